// The look the settings file names: "dark" or "light"; anything else, or nothing, is the light
// look (an unknown value is logged). Saving the look keeps the file's other members.
#include <gtest/gtest.h>

#include "../platform/services_TempDataDir.h"
#include "app/ComfortSettings.h"
#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/Log.h"

using Quill::Theme::Mode;

TEST(ThemeSetting, TheFileNamesTheLookAndAnythingElseIsLight) {
  struct Case {
    const char* file;  // nullptr: no settings file
    Mode mode;
    bool logged;
  };
  const Case cases[] = {
      {nullptr, Mode::Light, false},
      {R"({"theme":"dark"})", Mode::Dark, false},
      {R"({"theme":"light"})", Mode::Light, false},
      {R"({"theme":"Dark"})", Mode::Light, true},
      {R"({"theme":true})", Mode::Light, true},
      {"not json", Mode::Light, false},
  };
  for (const Case& c : cases) {
    QuillTest::TempDataDir data;
    if (c.file) data.WriteRaw("settings.json", c.file);
    Platform::LogCapture log;
    EXPECT_EQ(Quill::ReadComfortSettings().theme, c.mode) << (c.file ? c.file : "no file");
    EXPECT_EQ(log.Contains("Unknown theme"), c.logged) << (c.file ? c.file : "no file");
  }
}

TEST(ThemeSetting, SavingTheLookKeepsTheOtherSettings) {
  QuillTest::TempDataDir data;
  data.WriteRaw("settings.json", R"({"offline":true,"largeText":true})");
  ASSERT_TRUE(Quill::SaveThemeSetting(Mode::Dark));
  Quill::ComfortSettings s = Quill::ReadComfortSettings();
  EXPECT_EQ(s.theme, Mode::Dark);
  EXPECT_TRUE(s.largeText);
  auto file = Platform::JsonValue::Parse(Platform::AppStorage::ReadText("settings.json").value_or(""));
  ASSERT_TRUE(file);
  EXPECT_TRUE((*file)["offline"].AsBool());
  ASSERT_TRUE(Quill::SaveThemeSetting(Mode::Light));
  EXPECT_EQ(Quill::ReadComfortSettings().theme, Mode::Light);
}
