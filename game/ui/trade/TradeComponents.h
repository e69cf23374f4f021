// The buy confirmations', market's, build dialog's and store's components and click actions.
#pragma once

void registerTradeComponents();
