#pragma once
// Scoped initialisation of the SDL parts the backend uses. SDL and SDL_ttf count their
// initialisations, so any number of windows, offscreen targets and font users can live and die in
// one process (tests create many); each guard undoes exactly what it did.
namespace Platform {

// The video and event subsystems (windows, input). Offscreen drawing does not need it.
class VideoSession {
 public:
  VideoSession();
  ~VideoSession();
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The font library; needs no display.
class FontSession {
 public:
  FontSession();
  ~FontSession();
  FontSession(const FontSession&) = delete;
  FontSession& operator=(const FontSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace Platform
