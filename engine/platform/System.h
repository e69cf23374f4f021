// What the game asks of the system: language, web pages, quitting, the screen size.
#pragma once

#include <string>
#include <string_view>

namespace eng::System {

// Lower-case language code of the user's locale (LC_ALL, else LC_MESSAGES, else LANG);
// "en" when none names a language. The override (--lang) wins.
std::string systemLanguage();
// "ru_RU.UTF-8" -> "ru"; "" for "C", "POSIX" or anything that is not a locale name.
std::string languageFromLocale(std::string_view locale);
// Takes a code or a locale name; "" clears the override.
void setLanguageOverride(std::string_view language);

// Opens an http(s) address with the desktop's opener, spawned with an argument
// vector (never a shell). False for any other address or when the spawn fails.
bool openUrl(const std::string& url);
// The opener program, "xdg-open" by default; looked up on PATH.
void setUrlOpener(std::string program);

void requestQuit();
bool quitRequested();
void clearQuitRequest();

}  // namespace eng::System

namespace eng::Screen {

// In pixels; the backend sets it, 1280 x 720 until then. A zero or negative size
// (a minimised window) is ignored.
int width();
int height();
void setSize(int width, int height);

}  // namespace eng::Screen
