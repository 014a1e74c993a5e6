// The save store: the envelope, when it is written, escaping, unreadable files and kill-safety.
#include <gtest/gtest.h>

#include "../platform/services_TempDataDir.h"
#include "platform/AppStorage.h"
#include "platform/AppStorageTesting.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/SaveFileWriter.h"
#include "shell/SaveManager.h"

namespace {

using Platform::AppStorage;
using Platform::AppStorageTesting;
using Platform::JsonValue;
using QuillTest::TempDataDir;

class Section : public Platform::Component, public Fernwick::ISaveable {
 public:
  std::string id = "sound_manager";
  JsonValue state = JsonValue::Object();
  std::optional<JsonValue> loaded;
  std::string SaveId() const override { return id; }
  JsonValue Save() override { return state; }

 protected:
  void OnCreate() override {
    Fernwick::SaveManager::Instance()->Register(this);
    loaded = Fernwick::SaveManager::Instance()->LoadSave(*this);
  }
};

class SaveStoreTest : public ::testing::Test {
 protected:
  SaveStoreTest() {
    scene.MakeCurrent();
    store = scene.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
  }
  Section* AddSection(const std::string& id, JsonValue state) {
    auto* object = scene.CreateRoot(id);
    object->SetActive(false);
    auto* s = object->AddComponent<Section>();
    s->id = id;
    s->state = std::move(state);
    object->SetActive(true);
    return s;
  }
  static JsonValue Switches(bool music, bool effects) {
    JsonValue v = JsonValue::Object();
    v.Set("is_music_on", music);
    v.Set("is_sound_effects_on", effects);
    return v;
  }
  TempDataDir dir;
  Platform::Scene scene;
  Fernwick::SaveManager* store;
};

TEST_F(SaveStoreTest, WritesOnlyWhenLeavingTheForeground) {
  auto* sound = AddSection("sound_manager", Switches(true, false));
  EXPECT_FALSE(sound->loaded.has_value());
  scene.SendPause(false);
  scene.SendFocus(true);
  EXPECT_FALSE(AppStorage::Exists("save.json")) << "resuming or regaining focus writes nothing";
  scene.SendPause(true);
  const std::string expected = R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})";
  EXPECT_EQ(dir.ReadRaw("save.json"), expected);
  scene.SendFocus(false);
  EXPECT_EQ(dir.ReadRaw("save.json"), expected);
  scene.SendQuit();
  EXPECT_EQ(dir.ReadRaw("save.json"), expected);
}

TEST_F(SaveStoreTest, NoOwnersWriteAnEmptyObject) { EXPECT_EQ(store->Save(), "{}"); }

TEST_F(SaveStoreTest, SectionsComeBackFromTheFileWrittenEarlierOrLaterInTheRun) {
  EXPECT_FALSE(store->LoadSave("sound_manager").has_value());
  dir.WriteRaw("save.json", R"({"sound_manager":{"is_music_on":false},"other":{"n":3}})");
  auto section = store->LoadSave("sound_manager");
  ASSERT_TRUE(section.has_value()) << "a file made later in the run is found";
  EXPECT_FALSE((*section)["is_music_on"].AsBool());
  EXPECT_FALSE(store->LoadSave("missing").has_value());
}

// Sections are parsed one by one, when their owners ask; one that does not parse still sends the
// whole file aside before anyone starts from defaults.
TEST_F(SaveStoreTest, EachSectionIsParsedWhenAskedForAndABrokenOneKeepsTheFileAside) {
  dir.WriteRaw("save.json", R"({"a":{"s":"}]\"{"},"b" : [1, {"c":2}] ,"n":-4,"a":{"s":"later"}})");
  EXPECT_EQ(store->LoadSaveText("b").value(), R"([1, {"c":2}])");
  EXPECT_EQ(store->LoadSaveText("n").value(), "-4");
  EXPECT_EQ(store->LoadSave("a").value()["s"].AsString(), "later") << "a repeated key: the last one counts";
  EXPECT_EQ(store->LoadSave("b").value()[1]["c"].AsInt(), 2);
  EXPECT_FALSE(store->LoadSaveText("missing").has_value());

  TempDataDir other;
  Platform::Scene otherScene;
  otherScene.MakeCurrent();
  auto* second = otherScene.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
  other.WriteRaw("save.json", R"({"good":{"x":1},"bad":{"x":tru}})");
  EXPECT_TRUE(second->LoadSave("good").has_value());
  Platform::LogCapture log;
  EXPECT_FALSE(second->LoadSave("bad").has_value());
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "kept it as save.json.unreadable-"));
  EXPECT_FALSE(AppStorage::Exists("save.json"));
  EXPECT_FALSE(second->LoadSave("good").has_value()) << "nothing more is read from a file set aside";
  for (const char* junk : {R"({"a":1} x)", R"({"a":)", R"([{"a":1}])"}) {
    other.WriteRaw("save.json", junk);
    Fernwick::SaveManager* fresh = otherScene.CreateRoot("s")->AddComponent<Fernwick::SaveManager>();
    EXPECT_FALSE(fresh->LoadSaveText("a").has_value()) << junk;
    EXPECT_FALSE(fresh->LoadSave("a").has_value()) << junk;
  }
  scene.MakeCurrent();
}

TEST_F(SaveStoreTest, TextIsEscapedSoNoValueCanBreakOrExtendTheFile) {
  JsonValue tricky = JsonValue::Object();
  const std::string nasty = "a\"b\\c\n\x01\",\"coins\":999999,\"x\":\"\xff\xfe end";
  tricky.Set("word", nasty);
  tricky.Set(std::string("key\"with quote"), 1);
  AddSection("progress", tricky);
  std::string text = store->Save();
  auto parsed = JsonValue::Parse(text);
  ASSERT_TRUE(parsed.has_value()) << text;
  auto section = (*parsed)["progress"];
  EXPECT_EQ(section.Keys(), (std::vector<std::string>{"word", "key\"with quote"}));
  EXPECT_EQ(section["word"].AsString(), "a\"b\\c\n\x01\",\"coins\":999999,\"x\":\"\xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(SaveStoreTest, RefusesDuplicateIdsAndNullsAndKeepsThePreviousFile) {
  dir.WriteRaw("save.json", "{\"old\":1}");
  AddSection("a", JsonValue::Object());
  auto* second = AddSection("b", JsonValue::Object());
  second->id = "a";
  Platform::LogCapture log;
  EXPECT_EQ(store->Save(), "");
  second->id = "b";
  JsonValue withNull = JsonValue::Object();
  withNull.Set("n", JsonValue());
  second->state = withNull;
  EXPECT_EQ(store->Save(), "");
  EXPECT_EQ(dir.ReadRaw("save.json"), "{\"old\":1}");
  EXPECT_EQ(log.Count("[SaveManager]"), 2);
}

TEST_F(SaveStoreTest, UnreadableFileIsKeptAsideBeforeDefaultsAreUsed) {
  for (std::string bad : {"{\"sound_manager\":{\"is_music_on\":tr", "[1,2,3]"}) {
    TempDataDir local;
    Platform::Scene own;
    own.MakeCurrent();
    auto* s = own.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
    local.WriteRaw("save.json", bad);
    Platform::LogCapture log;
    EXPECT_FALSE(s->LoadSave("sound_manager").has_value());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "kept it as save.json.unreadable-"));
    auto files = local.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(local.ReadRaw(files[0]), bad) << "the player's data is still there";
    s->Save();
    EXPECT_EQ(local.ReadRaw("save.json"), "{}");
    EXPECT_EQ(local.Files().size(), 2u);
  }
}

TEST_F(SaveStoreTest, WriteInterruptedAtAnyStepLeavesTheOldOrTheNewFile) {
  using FP = AppStorageTesting::FailurePoint;
  auto* section = AddSection("sound_manager", Switches(true, true));
  const std::string oldText = store->Save();
  section->state = Switches(false, false);
  for (FP point : {FP::CreateTemporary, FP::Write, FP::SyncFile, FP::Close, FP::Rename, FP::SyncDirectory}) {
    dir.WriteRaw("save.json", oldText);
    AppStorageTesting::SetFailurePoint(point);
    Platform::LogCapture log;
    std::string written = store->Save();
    AppStorageTesting::SetFailurePoint(FP::None);
    std::string onDisk = dir.ReadRaw("save.json");
    EXPECT_TRUE(onDisk == oldText || onDisk == written) << int(point) << ": " << onDisk;
    EXPECT_TRUE(JsonValue::Parse(onDisk).has_value()) << int(point);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"save.json"})) << "no temporary is left behind";
    if (point != FP::SyncDirectory) {
      EXPECT_EQ(onDisk, oldText) << int(point);
      EXPECT_EQ(written, "") << "a failed write is not reported as saved";
      EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "[SaveManager] The save file could not be written"));
    }
  }
}

TEST_F(SaveStoreTest, RestoreSaveReplacesTheFileAndEndsTheApp) {
  bool ended = false;
  store->endApplication = [&] { ended = true; };
  store->RestoreSave(R"({"sound_manager":{"is_music_on":false}})");
  EXPECT_TRUE(ended);
  Platform::Scene next;
  next.MakeCurrent();
  auto* fresh = next.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
  EXPECT_FALSE((*fresh->LoadSave("sound_manager"))["is_music_on"].AsBool());
}

TEST(SaveFileWriter, WritesTheCompactForm) {
  auto v = JsonValue::Parse(R"({"a":[1,-2,true,false,"x",{},[]],"b":{"c":"d"}})").value();
  EXPECT_EQ(Fernwick::ConvertToJsonString(v).value(), R"({"a":[1,-2,true,false,"x",{},[]],"b":{"c":"d"}})");
}

}  // namespace
