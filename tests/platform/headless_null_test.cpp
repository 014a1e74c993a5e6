// The headless driver with no rendering backend (the null configuration): frames, input and the
// virtual clock work; a picture fails with a log line instead of reaching for a backend.
#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

TEST(HeadlessNull, RunsFramesButTakesNoPicturesWithoutATarget) {
  Platform::Scene scene;
  Platform::HeadlessDriver driver(scene);
  driver.Advance(0.5f);
  EXPECT_NEAR(driver.Elapsed(), 0.5, 1e-6);

  Platform::LogCapture log;
  EXPECT_EQ(driver.Render(), nullptr);
  EXPECT_FALSE(driver.Screenshot("/tmp/quill-null-backend.png"));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no rendering backend"));
  EXPECT_EQ(driver.RenderedFrames(), 0);
}

}  // namespace
