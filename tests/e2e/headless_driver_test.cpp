// The headless driver: frames on the virtual clock, input in top-left canvas units reaching the
// scene's buttons, and pictures only when asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/OffscreenTarget.h"

namespace {

using Platform::HeadlessDriver;

TEST(HeadlessDriver, AdvanceRunsWholeFramesOfTheFixedFrameTime) {
  struct Case {
    float dt, seconds;
    int frames;
  } cases[] = {{1 / 60.f, 0.5f, 30}, {1 / 60.f, 1.0f, 60}, {1 / 60.f, 0.001f, 1}, {0.1f, 0.25f, 3}, {0.1f, 0, 0}};
  for (const auto& c : cases) {
    Platform::Scene scene;
    HeadlessDriver driver(scene, c.dt);
    driver.Advance(c.seconds);
    EXPECT_EQ(scene.FrameCount(), c.frames) << c.dt << " " << c.seconds;
    EXPECT_NEAR(scene.Time(), c.frames * c.dt, 1e-4);
  }
  Platform::Scene scene;
  HeadlessDriver bad(scene, -1);  // refused: the default frame time is used
  EXPECT_FLOAT_EQ(bad.FrameTime(), HeadlessDriver::kDefaultFrameTime);
}

TEST(HeadlessDriver, TapAtAnObjectsCentreClicksItsButtonAndNothingElse) {
  Platform::Scene scene;
  HeadlessDriver driver(scene);
  auto makeButton = [&](const char* name, Platform::Vec2 pos, int& clicks) {
    auto* o = scene.CreateObject(name);
    o->rect().SetFixed({0, 1}, {200, 100}, pos);  // anchored at the canvas' top-left corner
    o->AddComponent<Platform::Image>();
    o->AddComponent<Platform::Button>()->onClick.Add([&clicks] { ++clicks; });
    return o;
  };
  int a = 0, b = 0;
  auto* first = makeButton("A", {150, -100}, a);
  makeButton("B", {600, -1500}, b);
  driver.Step();
  Platform::Vec2 centre = HeadlessDriver::CentreOf(*first);
  EXPECT_NEAR(centre.x, 150, 1e-3);
  EXPECT_NEAR(centre.y, 100, 1e-3);  // top-left origin, y down
  driver.Tap(centre);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // A press that is dragged off and released elsewhere is no click.
  driver.Press(centre);
  driver.Step();
  driver.Drag({900, 1800});
  driver.Release({900, 1800});
  driver.Step();
  EXPECT_EQ(a, 1);
}

TEST(HeadlessDriver, RendersOnlyWhenAPictureIsAskedFor) {
  Platform::Scene scene;
  HeadlessDriver driver(scene);
  driver.SetTargetFactory(&Platform::OffscreenTarget::Create);
  auto* box = scene.CreateObject("Box");
  box->rect().SetStretch();
  box->AddComponent<Platform::Image>()->SetColor({1, 0, 0, 1});
  driver.Advance(1);
  EXPECT_EQ(driver.RenderedFrames(), 0);
  auto path = (std::filesystem::temp_directory_path() / "quill-headless-driver.png").string();
  ASSERT_TRUE(driver.Screenshot(path));
  EXPECT_EQ(driver.RenderedFrames(), 1);
  EXPECT_TRUE(std::filesystem::file_size(path) > 0);
  auto* target = driver.Render();
  ASSERT_NE(target, nullptr);
  auto pixel = target->ReadPixel(270, 480);
  ASSERT_TRUE(pixel);
  EXPECT_GT(pixel->r, 240);
  EXPECT_LT(pixel->g, 20);
  std::filesystem::remove(path);
}

}  // namespace
