/*
 * Checks how the platform layer finds the user's language, opens web addresses and keeps the
 * screen size. These calls depend on process-wide state, namely environment variables, the
 * language override, the opener command and the stored size, so the tests that change it put it
 * back afterwards. Opening an address is observed from outside: a small shell script takes the
 * opener's place and leaves a record, which the test polls for.
 */
#include "engine/platform/System.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/log_capture.h"
#include "support/TempDir.h"

namespace {

namespace System = eng::System;

TEST(SystemTest, LanguageFromLocaleNames) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The language is the part before '_', '-', '.' or '@', in lower case. Two or three letters pass
  // ("ru", "fil"), while a longer word, a digit or a space gives no language, and neither do the
  // names "C" and "POSIX".
  const Case cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"ru", "ru"},       {"en_US", "en"},
      {"de_DE@euro", "de"},  {"uk.UTF-8", "uk"}, {"RU_ru", "ru"},
      {"fil_PH", "fil"},     {"ru-RU", "ru"},    {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},      {"", ""},
      {"english", ""},       {"r1_RU", ""},      {"ru RU", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(System::languageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

class SystemLanguageTest : public ::testing::Test {
 protected:
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* name : kVars) {
      const char* value = std::getenv(name);
      // nullopt records a variable that was not set, which TearDown must unset again; setting it
      // to an empty string would leave the environment different from before.
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVars); ++i) {
      if (saved[i]) {
        setenv(kVars[i], saved[i]->c_str(), 1);
      } else {
        unsetenv(kVars[i]);
      }
    }
    System::setLanguageOverride("");
  }
  static void setVar(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  // Parallel to kVars: saved[i] is the earlier value of kVars[i].
  std::vector<std::optional<std::string>> saved;
};

TEST_F(SystemLanguageTest, FirstSetVariableWinsAndTheOverrideBeatsAll) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // The order is LC_ALL, LC_MESSAGES, LANG. A set "C" still wins: with LANG at ru_RU the answer is
  // the default "en", because the search does not move on to the next variable.
  const Case cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"}, {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "de"},
      {"fr_FR", "de_DE", "ru_RU", "fr"},       {"", "", "ru_RU", "ru"},  // empty means unset
      {"C", nullptr, "ru_RU", "en"},           {nullptr, nullptr, nullptr, "en"},
  };
  for (const Case& c : cases) {
    setVar("LC_ALL", c.lcAll);
    setVar("LC_MESSAGES", c.lcMessages);
    setVar("LANG", c.lang);
    EXPECT_EQ(System::systemLanguage(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
        << (c.lang ? c.lang : "-");
  }
  // The last row left the other two variables unset, so LANG alone decides once the override is
  // lifted.
  setVar("LANG", "ru_RU.UTF-8");
  System::setLanguageOverride("en");
  EXPECT_EQ(System::systemLanguage(), "en");
  System::setLanguageOverride("");
  EXPECT_EQ(System::systemLanguage(), "ru");
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records how many arguments it got and the first one, then exits.
    opener = dir.file("opener");
    // The script writes beside itself, to a .tmp file that it then renames to .out. A rename shows
    // the whole record at once, so the polling reader cannot pick up half of it.
    ASSERT_TRUE(eng::Files::writeFile(
        opener, "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n"));
    ::chmod(opener.c_str(), 0755);
    System::setUrlOpener(opener);
  }
  void TearDown() override { System::setUrlOpener("xdg-open"); }

  // Waits for the opener's record, if it was started at all.
  std::optional<std::string> record(std::chrono::seconds patience) const {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
      if (auto text = eng::Files::readFile(opener + ".out")) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  TempDir dir;
  std::string opener;
};

TEST_F(OpenUrlTest, PassesTheAddressAsOneVerbatimArgument) {
  // Full of characters that mean something to a shell. If one parsed this address, it would be
  // split at '&' and ';', and touch would create the file checked for below.
  const std::string url = "https://example.org/privacy?a=1&b=$(touch${IFS}pwned);x='y'|z`id`";
  ASSERT_TRUE(System::openUrl(url));
  // The record is the argument count, then the first argument. The 20 seconds are an upper limit;
  // the wait ends as soon as the record appears.
  EXPECT_EQ(record(std::chrono::seconds(20)), "1\n" + url);
  EXPECT_FALSE(eng::Files::fileExists("pwned"));
}

TEST_F(OpenUrlTest, RefusesEverythingButWebAddresses) {
  test::LogCapture logs;
  // Covers other schemes, text that looks like an option, a scheme without a host, a space or line
  // break inside the address, and an address with no scheme.
  const char* refused[] = {
      "",        "file:///etc/passwd",      "javascript:alert(1)",          "ftp://example.org/", "-h",
      "http://", "https://example.org/a b", "https://example.org/\n--help", "example.org"};
  for (const char* url : refused) EXPECT_FALSE(System::openUrl(url)) << url;
  EXPECT_EQ(logs.lines().size(), std::size(refused));
  // Has to wait the full second, since a wrongly started opener would need time to write. It also
  // has to come before the accepted address below, whose record stays on disk.
  EXPECT_EQ(record(std::chrono::seconds(1)), std::nullopt);

  // The scheme is matched without regard to case, but the address is passed on as written.
  EXPECT_TRUE(System::openUrl("HTTP://EXAMPLE.ORG/"));
  EXPECT_EQ(record(std::chrono::seconds(20)), "1\nHTTP://EXAMPLE.ORG/");

  System::setUrlOpener(dir.file("no-such-opener"));
  EXPECT_FALSE(System::openUrl("https://example.org/"));
}

TEST(ScreenTest, SizeIgnoresEmptyWindows) {
  // The size is global, so it is remembered here and put back at the end for other tests.
  int w = eng::Screen::width(), h = eng::Screen::height();
  eng::Screen::setSize(720, 1280);
  EXPECT_EQ(eng::Screen::width(), 720);
  EXPECT_EQ(eng::Screen::height(), 1280);
  eng::Screen::setSize(0, 0);
  EXPECT_EQ(eng::Screen::width(), 720);
  EXPECT_EQ(eng::Screen::height(), 1280);
  eng::Screen::setSize(w, h);
}

}  // namespace
