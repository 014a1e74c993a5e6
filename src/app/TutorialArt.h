#pragma once
// The pictures of the tutorials and the help mode: a pointing hand (in its own colours, so it
// reads over the light wheel and the dark dimming layer alike), the help button's question
// mark, and a soft round glow (both white, tinted by the image that shows them).
#include <string>
#include <utility>
#include <vector>

#include "app/ArtRaster.h"
#include "platform/Math.h"

namespace Quill::Art {

inline const std::string kHand = "icon-hand";
inline const std::string kHelp = "icon-help";
inline const std::string kGlow = "glow-soft";
// The fingertip on the hand picture, as fractions of its size from the bottom-left corner.
inline constexpr Platform::Vec2 kHandTip{0.47f, 0.94f};

// Drawn with the other icons (ProceduralIcons.cpp shares them out among its threads).
std::vector<std::pair<std::string, ArtRaster (*)()>> TutorialIconJobs();

}  // namespace Quill::Art
