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

// Checks how the save store gathers sections from their owners into save.json and hands them back.
// Section plays an owner: it registers with the store and asks for its saved part when it is
// created. The fixture sets up a temporary data directory and a current scene before it adds the
// store, and several tests build a second directory, scene and store to get one that has read
// nothing yet. Save returns the text it wrote, or an empty string when it refused or failed, and
// the tests compare that text with the file.
class Section : public Platform::Component, public Fernwick::ISaveable {
 public:
  std::string id = "sound_manager";
  JsonValue state = JsonValue::Object();
  // Stays empty when the store had no section under this id, which differs from a section that is
  // present but empty.
  std::optional<JsonValue> loaded;
  std::string SaveId() const override { return id; }
  JsonValue Save() override { return state; }

 protected:
  void OnCreate() override {
    // Runs when the object becomes active and already uses the id, so the id has to be set before
    // that.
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
    // Held inactive until id and state are set, because creation registers the section and looks
    // up its save by id.
    object->SetActive(false);
    auto* s = object->AddComponent<Section>();
    s->id = id;
    s->state = std::move(state);
    object->SetActive(true);
    return s;
  }
  // Keys are set in a fixed order because the tests compare the written text character by
  // character.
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
  // The state has not changed since the pause, so losing focus and quitting must leave the very
  // same text.
  scene.SendQuit();
  EXPECT_EQ(dir.ReadRaw("save.json"), expected);
}

// An empty object is a successful save with no sections; a refused one would return an empty
// string.
TEST_F(SaveStoreTest, NoOwnersWriteAnEmptyObject) { EXPECT_EQ(store->Save(), "{}"); }

TEST_F(SaveStoreTest, SectionsComeBackFromTheFileWrittenEarlierOrLaterInTheRun) {
  // The store finds no file at this point and must not remember that, or the file written next
  // would go unseen.
  EXPECT_FALSE(store->LoadSave("sound_manager").has_value());
  dir.WriteRaw("save.json", R"({"sound_manager":{"is_music_on":false},"other":{"n":3}})");
  auto section = store->LoadSave("sound_manager");
  ASSERT_TRUE(section.has_value()) << "a file made later in the run is found";
  EXPECT_FALSE((*section)["is_music_on"].AsBool());
  EXPECT_FALSE(store->LoadSave("missing").has_value());
}

// Sections are parsed one by one, when their owners ask; one that does not parse costs only
// itself: a copy of the file is kept aside before anything can overwrite it, and the intact
// sections are still read from the file.
TEST_F(SaveStoreTest, EachSectionIsParsedWhenAskedForAndABrokenOneIsCopiedAside) {
  // The first string holds brackets and an escaped quote, so a splitter that counted brackets
  // inside strings would cut the section in the wrong place. The spaces around "b" and its value
  // must not end up in the section text.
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
  // The word "tru" is not valid JSON, but the brackets still balance. The file can be split, and
  // the damage stays inside "bad".
  const std::string withBroken = R"({"good":{"x":1},"bad":{"x":tru},"late":{"y":2}})";
  other.WriteRaw("save.json", withBroken);
  EXPECT_TRUE(second->LoadSave("good").has_value());
  Platform::LogCapture log;
  EXPECT_FALSE(second->LoadSave("bad").has_value());
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "kept a copy of the file as save.json.unreadable-"));
  auto files = other.Files();
  // The original stays in place beside its copy, since its other sections are still needed. Both
  // files hold the same text, so the order in which they are listed does not matter.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(other.ReadRaw(files[0]), withBroken);
  EXPECT_EQ(other.ReadRaw(files[1]), withBroken) << "the copy is the file as it was";
  EXPECT_EQ(second->LoadSave("good").value()["x"].AsInt(), 1) << "the intact sections are still used";
  EXPECT_EQ(second->LoadSave("late").value()["y"].AsInt(), 2);
  EXPECT_FALSE(second->LoadSave("bad").has_value());
  EXPECT_FALSE(second->LoadSaveText("bad").has_value());
  // An owner can also turn down a section that parses but makes no sense to it. After that the
  // store treats it as absent.
  second->RejectSection("good", "is not what its owner wrote");
  EXPECT_FALSE(second->LoadSave("good").has_value());
  EXPECT_EQ(other.Files().size(), 2u) << "one copy a run: it already holds the file";
  // Three files whose outer shape is wrong: stray text after a complete section, a file cut short,
  // and an array at the top. Even an "a" that looks whole must not be returned from them.
  for (const char* junk : {R"({"a":1} x)", R"({"a":)", R"([{"a":1}])"}) {
    other.WriteRaw("save.json", junk);
    Fernwick::SaveManager* fresh = otherScene.CreateRoot("s")->AddComponent<Fernwick::SaveManager>();
    EXPECT_FALSE(fresh->LoadSaveText("a").has_value()) << junk;
    EXPECT_FALSE(fresh->LoadSave("a").has_value()) << junk;
  }
  // otherScene ends with this test, so the fixture's scene is made current again first.
  scene.MakeCurrent();
}

// A section no owner of this version claims (written by an older or newer version) goes back
// into the file as it was, after the owners' sections; one that does not parse is dropped.
TEST_F(SaveStoreTest, SectionsNoOwnerClaimsAreWrittenBackUnchanged) {
  for (bool wholeFile : {false, true}) {
    SCOPED_TRACE(wholeFile ? "the file read whole (an escaped key)" : "the file read section by section");
    TempDataDir local;
    Platform::Scene own;
    own.MakeCurrent();
    store = own.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
    // The raw string keeps the backslash, so the store meets a JSON escape inside a key.
    std::string escapedKey = wholeFile ? R"(,"k\u0065y":1)" : "";
    local.WriteRaw("save.json", R"({"future":{"b":[1, 2],"a":"x"},"sound_manager":{"is_music_on":false},)"
                                R"("broken":{"x":tru},"future":{"b":[3]})" +
                                    escapedKey + "}");
    // This owner is a plain object and not a component, so it is registered by hand and must
    // outlive the saves below.
    struct Owner : Fernwick::ISaveable {
      std::string SaveId() const override { return "sound_manager"; }
      JsonValue Save() override { return Switches(true, true); }
    } sound;
    store->Register(&sound);
    Platform::LogCapture log;
    std::string written = store->Save();
    if (wholeFile) {
      // A key with an escape makes the file unsplittable: it is parsed whole, and "broken" fails it.
      EXPECT_EQ(written, R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})");
      continue;
    }
    // The owner's section comes first and with its new state, not the one in the file. Of the two
    // "future" sections the later one is kept, and "broken" is gone.
    EXPECT_EQ(written, R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true},"future":{"b":[3]}})");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "section \"broken\" belongs to no part of this version"));
    EXPECT_EQ(store->Save(), written) << "the next save keeps it too";
  }
  scene.MakeCurrent();
}

TEST_F(SaveStoreTest, TextIsEscapedSoNoValueCanBreakOrExtendTheFile) {
  JsonValue tricky = JsonValue::Object();
  // The text closes its own quote and tries to add a "coins" key, then ends with two bytes that
  // are not valid UTF-8.
  const std::string nasty = "a\"b\\c\n\x01\",\"coins\":999999,\"x\":\"\xff\xfe end";
  tricky.Set("word", nasty);
  tricky.Set(std::string("key\"with quote"), 1);
  AddSection("progress", tricky);
  std::string text = store->Save();
  auto parsed = JsonValue::Parse(text);
  ASSERT_TRUE(parsed.has_value()) << text;
  auto section = (*parsed)["progress"];
  // Exactly two keys come back, so "coins" and "x" stayed part of the text.
  EXPECT_EQ(section.Keys(), (std::vector<std::string>{"word", "key\"with quote"}));
  // Each of the two invalid bytes returns as the replacement character U+FFFD, encoded as EF BF
  // BD; the rest is unchanged.
  EXPECT_EQ(section["word"].AsString(), "a\"b\\c\n\x01\",\"coins\":999999,\"x\":\"\xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(SaveStoreTest, RefusesDuplicateIdsAndNullsAndKeepsThePreviousFile) {
  dir.WriteRaw("save.json", "{\"old\":1}");
  AddSection("a", JsonValue::Object());
  auto* second = AddSection("b", JsonValue::Object());
  // The id is changed after registration, so the clash first shows when Save collects the
  // sections.
  second->id = "a";
  Platform::LogCapture log;
  EXPECT_EQ(store->Save(), "");
  second->id = "b";
  JsonValue withNull = JsonValue::Object();
  // A default JsonValue is null. One null inside a section makes Save refuse the whole file
  // instead of leaving the value out.
  withNull.Set("n", JsonValue());
  second->state = withNull;
  EXPECT_EQ(store->Save(), "");
  EXPECT_EQ(dir.ReadRaw("save.json"), "{\"old\":1}");
  EXPECT_EQ(log.Count("[SaveManager]"), 2);
}

TEST_F(SaveStoreTest, UnreadableFileIsKeptAsideBeforeDefaultsAreUsed) {
  // One text is cut off in the middle of a value; the other is valid JSON but not an object.
  // Neither can be split into sections.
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
    // Still one file: the unreadable save is moved to its new name, not copied, so the next save
    // cannot overwrite it.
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
    // The old text is put back for each step, because a failure after the rename may already have
    // left the new file in place.
    dir.WriteRaw("save.json", oldText);
    AppStorageTesting::SetFailurePoint(point);
    Platform::LogCapture log;
    std::string written = store->Save();
    // Failures are switched off before the directory is read, so the checks see what the save left
    // behind.
    AppStorageTesting::SetFailurePoint(FP::None);
    std::string onDisk = dir.ReadRaw("save.json");
    EXPECT_TRUE(onDisk == oldText || onDisk == written) << int(point) << ": " << onDisk;
    EXPECT_TRUE(JsonValue::Parse(onDisk).has_value()) << int(point);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"save.json"})) << "no temporary is left behind";
    // SyncDirectory comes after the rename, when the new file can already be visible, so either
    // text is accepted there. A failure at an earlier step must leave the old file and return an
    // empty string.
    if (point != FP::SyncDirectory) {
      EXPECT_EQ(onDisk, oldText) << int(point);
      EXPECT_EQ(written, "") << "a failed write is not reported as saved";
      EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "[SaveManager] The save file could not be written"));
    }
  }
}

TEST_F(SaveStoreTest, RestoreSaveReplacesTheFileAndEndsTheApp) {
  bool ended = false;
  // Replaces the real ending of the application, so the test can go on and see that it was asked
  // for.
  store->endApplication = [&] { ended = true; };
  store->RestoreSave(R"({"sound_manager":{"is_music_on":false}})");
  EXPECT_TRUE(ended);
  // A new scene and store act as the next start: they know nothing of the restore except what is
  // in the file.
  Platform::Scene next;
  next.MakeCurrent();
  auto* fresh = next.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
  EXPECT_FALSE((*fresh->LoadSave("sound_manager"))["is_music_on"].AsBool());
}

TEST(SaveFileWriter, WritesTheCompactForm) {
  // Covers a negative number, both booleans, and an empty object and array inside a list. The
  // output must equal the input, with no added spaces and the keys in the same order.
  auto v = JsonValue::Parse(R"({"a":[1,-2,true,false,"x",{},[]],"b":{"c":"d"}})").value();
  EXPECT_EQ(Fernwick::ConvertToJsonString(v).value(), R"({"a":[1,-2,true,false,"x",{},[]],"b":{"c":"d"}})");
}

}  // namespace
