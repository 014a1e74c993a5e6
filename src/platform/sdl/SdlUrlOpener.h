#pragma once
// Opens addresses in the system's browser (or the store app for a store address) through SDL.
#include "platform/UrlOpener.h"

namespace Platform {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace Platform
