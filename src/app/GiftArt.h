#pragma once
// The daily gift's pictures, drawn in their own colours: the wrapped box, the box opened with
// its lid flung off, the light that streams out of it, and a white sparkle to tint.
#include <string>
#include <utility>
#include <vector>

#include "app/ArtRaster.h"

namespace Quill::Art {

inline const std::string kGiftClosed = "gift-closed";
inline const std::string kGiftOpen = "gift-open";
inline const std::string kGiftRays = "gift-rays";
inline const std::string kSparkle = "gift-sparkle";

// (sprite name, drawing) for the icon drawers to share out.
std::vector<std::pair<std::string, ArtRaster (*)()>> GiftArtJobs();

}  // namespace Quill::Art
