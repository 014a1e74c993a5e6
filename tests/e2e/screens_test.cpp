// Every screen, and the level-complete popup, rendered as the player sees them: the picture is
// not blank, and the captions that screen must show are in the scene and drawn where they sit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "GameFixture.h"
#include "app/Theme.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/PixelTarget.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace QuillTest {

namespace {

using Platform::Rgba8;

int Luma(Rgba8 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

// Distinct colours over a coarse grid of the whole frame: a blank or one-colour frame has few.
size_t DistinctColours(const Platform::PixelTarget& target) {
  std::set<uint32_t> colours;
  for (int y = 0; y < target.Height(); y += 8)
    for (int x = 0; x < target.Width(); x += 8)
      if (auto p = target.ReadPixel(x, y)) colours.insert(uint32_t(p->r) << 16 | uint32_t(p->g) << 8 | p->b);
  return colours.size();
}

// Text is drawn where its label sits: within its rectangle some pixels stand out strongly from
// the rectangle's typical brightness (glyph strokes against their backdrop).
bool InkInside(const Platform::PixelTarget& target, const Platform::Text& label) {
  Platform::Vec2 corners[4];
  label.rectTransform().WorldCorners(corners);
  float sx = target.Width() / Platform::Scene::kCanvasWidth, sy = target.Height() / Platform::Scene::kCanvasHeight;
  int x0 = int(corners[0].x * sx), x1 = int(corners[2].x * sx);
  int y0 = int((Platform::Scene::kCanvasHeight - corners[2].y) * sy),
      y1 = int((Platform::Scene::kCanvasHeight - corners[0].y) * sy);
  std::vector<Rgba8> pixels;
  for (int y = std::max(0, y0); y < std::min(target.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(target.Width(), x1); ++x)
      if (auto p = target.ReadPixel(x, y)) pixels.push_back(*p);
  if (pixels.size() < 20) return false;
  std::vector<int> lumas;
  for (auto p : pixels) lumas.push_back(Luma(p));
  std::nth_element(lumas.begin(), lumas.begin() + lumas.size() / 2, lumas.end());
  int median = lumas[lumas.size() / 2];
  // The backdrop's typical colour: a pixel of median brightness.
  Rgba8 backdrop = pixels[0];
  for (auto p : pixels)
    if (Luma(p) == median) {
      backdrop = p;
      break;
    }
  size_t strong = 0;
  for (auto p : pixels)
    strong += std::max({std::abs(p.r - backdrop.r), std::abs(p.g - backdrop.g), std::abs(p.b - backdrop.b)}) > 80;
  return strong >= 8;
}

struct Expect {
  std::string screenshot;
  std::vector<std::string> captions;
};

void CheckFrame(GameRun& run, const Expect& expect) {
  run.app->FinishArt();
  Platform::PixelTarget* target = run.driver->Render();
  ASSERT_NE(target, nullptr);
  EXPECT_GT(DistinctColours(*target), 40u) << expect.screenshot << " looks blank";
  for (const auto& caption : expect.captions) {
    const Platform::Text* label = VisibleLabel(run.app->scene(), caption);
    ASSERT_NE(label, nullptr) << expect.screenshot << ": no visible caption \"" << caption << "\"";
    EXPECT_TRUE(InkInside(*target, *label)) << expect.screenshot << ": \"" << caption << "\" is not drawn";
  }
  const char* keep = std::getenv("QUILL_E2E_SCREENSHOTS");
  if (keep) target->SavePng((std::filesystem::path(keep) / (expect.screenshot + ".png")).string());
}

}  // namespace

TEST(Screens, EachScreenIsDrawnWithItsCaptions) {
  const std::string dataDir = FreshDataDir("screens");
  GameRun run(dataDir);
  run.Do("wait 0.5");
  CheckFrame(run, {"main", {"QUILLMERE", "LEVEL 1", "DAILY PUZZLE", "5,400 Miles\nTraveled", "1 City\nVisited"}});

  run.Do("tap PlayButton");
  run.Do("wait 1");
  CheckFrame(run, {"first_level_tutorial", {"Make your first word", "SKIP"}});
  run.Do("tap TutorialCloseButton");
  run.Do("wait 0.5");
  CheckFrame(run, {"game", {"Tokyo 1", "Japan"}});

  auto words = run.State()["level"]["words"].AsArray();
  for (const auto& w : words) run.Do("word " + w.AsString());
  run.Do("wait 6");
  CheckFrame(run, {"level_complete", {"LEVEL 1 COMPLETED", "Tokyo", "LEVEL 2"}});

  run.Do("tap NextLevelButton");
  run.Do("wait 1");
  run.Do("tap BackButton");
  run.Do("wait 1");
  ASSERT_EQ(run.State()["screen"].AsString(), "pack");
  CheckFrame(run, {"pack", {"DESTINATIONS", "Tokyo", "Shibuya", "Levels 1 - 4"}});

  run.Do("tap Category_0_0");
  run.Do("wait 1");
  ASSERT_EQ(run.State()["screen"].AsString(), "level");
  CheckFrame(run, {"level", {"Shibuya", "LEVEL 1", "LEVEL 2"}});

  run.Do("tap StoreButton");
  run.Do("wait 1");
  CheckFrame(run, {"store", {"COIN STORE"}});
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest
