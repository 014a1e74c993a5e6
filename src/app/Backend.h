#pragma once
// What the game takes from its platform backend beyond the engine's own services: text measured
// with real fonts, and the pixel target headless pictures are drawn into. The SDL build supplies
// both (SdlBackend.cpp); the rest of the app sees only the engine's interfaces.
#include <memory>

#include "platform/TextMetrics.h"
#include "platform/headless/HeadlessDriver.h"

namespace Quill::Backend {

// Text metrics on the installed fonts, keeping the font library open while they live.
std::unique_ptr<Platform::TextMetrics> OpenFonts();
// Makes the offscreen targets screenshots are drawn into.
Platform::HeadlessDriver::TargetFactory ScreenshotTargets();

}  // namespace Quill::Backend
