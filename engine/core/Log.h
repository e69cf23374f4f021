// Plain log lines at information, warning and error level, to stderr and an optional file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng::Log {

enum class Level { Info, Warning, Error };

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

// The game switches its logger off in some scenes; errors of the engine itself still print.
void setEnabled(bool enabled);
bool enabled();
void setMinLevel(Level level);
// Also append every line to this file ("" stops it).
void setFile(const std::string& path);
// Tests capture lines instead of printing them; pass {} to stop.
// Returns the previous sink. Lines still reach the file, not stderr.
using Sink = std::function<void(Level, std::string_view)>;
Sink setSink(Sink sink);

}  // namespace eng::Log
