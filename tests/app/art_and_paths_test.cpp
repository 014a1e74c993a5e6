// The program-drawn art and the search for the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GamePaths.h"
#include "app/ProceduralArt.h"
#include "platform/Sprites.h"

namespace {

// Share of pixels that are not fully transparent.
double Coverage(const Platform::SpriteImage& image) {
  size_t on = 0;
  // Four bytes make a pixel, with alpha last, so the loop reads bytes 3, 7, 11 and so on. Each
  // comparison adds 0 or 1: a faint alpha of 1 counts as much as 255.
  for (size_t i = 3; i < image.rgba.size(); i += 4) on += image.rgba[i] > 0;
  return double(on) / double(image.width * image.height);
}

TEST(Art, EveryIconAndBackgroundIsDrawn) {
  // Emptied first so that a sprite registered earlier in the process cannot stand in for one
  // RegisterAll() failed to draw.
  Platform::Sprites::Clear();
  Quill::Art::RegisterAll();
  for (const auto& name : {Quill::Art::kHint, Quill::Art::kPick, Quill::Art::kMultiHint, Quill::Art::kMultiPick,
                           Quill::Art::kShuffle, Quill::Art::kCoin, Quill::Art::kBack, Quill::Art::kSettings,
                           Quill::Art::kStore, Quill::Art::kExtraWords, Quill::Art::kLock, Quill::Art::kCheck}) {
    const auto* icon = Platform::Sprites::Find(name);
    // Must be an ASSERT, since the pointer is dereferenced just below.
    ASSERT_NE(icon, nullptr) << name;
    // An icon is a shape on a clear ground: neither empty nor a filled square.
    EXPECT_GT(Coverage(*icon), 0.05) << name;
    EXPECT_LT(Coverage(*icon), 0.8) << name;
  }
  for (int d = 0; d < 10; ++d) EXPECT_NE(Platform::Sprites::Find(Quill::Art::DigitSprite(d)), nullptr);
  for (const auto& style : Quill::Art::BackgroundStyles()) {
    const auto* picture = Platform::Sprites::Find(Quill::Art::BackgroundSprite(style));
    ASSERT_NE(picture, nullptr) << style;
    // Exact comparison works here: when every pixel counts, two equal numbers are divided and the
    // result is exactly 1.
    EXPECT_EQ(Coverage(*picture), 1.0) << style;  // opaque: it fills the screen
  }
}

TEST(Art, ACatalogueStyleTheArtDoesNotKnowStillGetsAPicture) {
  Platform::Sprites::Clear();
  {
    // The loader is destroyed at the end of this block, so the pictures looked up below must
    // outlive it in the sprite registry.
    Quill::Art::BackgroundArtLoader loader({"volcano", ""});
    loader.Finish();
    EXPECT_TRUE(loader.Done());
  }
  EXPECT_NE(Platform::Sprites::Find("volcano"), nullptr);
  // This style is not in the list given to the loader, yet it has to be there afterwards.
  EXPECT_NE(Platform::Sprites::Find("skyline"), nullptr);
}

TEST(Paths, ContentOverrideMustHoldACatalogue) {
  auto dir = std::filesystem::temp_directory_path() / "quill-paths-test";
  // A catalogue left by a run that stopped before its cleanup would make the first, failing lookup
  // succeed.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "content");
  std::string error;
  EXPECT_FALSE(Quill::ResolvePaths((dir / "content").string(), (dir / "data").string(), error));
  EXPECT_NE(error.find("catalogue.json"), std::string::npos);

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next lookup.
  std::ofstream(dir / "content" / "catalogue.json") << "{\"packs\":[]}";
  error.clear();
  auto paths = Quill::ResolvePaths((dir / "content").string(), (dir / "data").string(), error);
  ASSERT_TRUE(paths) << error;
  EXPECT_EQ(std::filesystem::path(paths->cataloguePath).filename(), "catalogue.json");
  // A data folder passed in comes back unchanged, with no slash added.
  EXPECT_EQ(paths->dataDir, (dir / "data").string());
  std::filesystem::remove_all(dir);
}

TEST(Paths, TheShippedContentIsFoundWithoutBeingNamed) {
  std::string error;
  auto dir = std::filesystem::temp_directory_path() / "quill-paths-data";
  auto paths = Quill::ResolvePaths("", dir.string(), error);
  ASSERT_TRUE(paths) << error;
  // A returned path is not enough; the file it names has to exist on disk.
  EXPECT_TRUE(std::filesystem::exists(paths->cataloguePath));
  EXPECT_TRUE(std::filesystem::exists(paths->blockedWordsPath));
}

}  // namespace
