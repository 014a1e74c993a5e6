#pragma once
// The game's window: resizable and portrait by default, high-DPI, F11 toggles desktop full
// screen. It draws draw lists through SdlRenderer and reports input in canvas units.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/WindowPlacement.h"

namespace Platform {

class SdlRenderer;

struct WindowOptions {
  int width = 540, height = 960;  // window coordinates
  std::string title = "Quillmere";
  bool fullscreen = false;
  bool vsync = true;
  bool software = false;  // skip the accelerated renderer
  // Where the player left the window last time; wins over the size and full screen above and
  // is moved onto the displays there are now.
  std::optional<WindowPlacement> remembered;
};

class Window final : public Renderer {
 public:
  // Null (and a log line) when no window or renderer can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window() override;

  // Everything that happened since the last call. F11 also toggles full screen here.
  std::vector<InputEvent> Poll();
  void Poll(std::vector<InputEvent>& out);  // appends; lets a steady loop reuse its vector
  // Sleeps until an event arrives or `seconds` pass (the event stays queued for Poll).
  void WaitForEvent(double seconds);
  // Minimised or hidden: nothing drawn would be seen.
  bool IsHidden() const;
  // True once after the window was shown, exposed or resized: its picture must be drawn again.
  bool TakeRedrawRequest();
  // Draws the list and shows it, then holds to the display's refresh when the renderer does not.
  // With `changed`, the indices of the commands that differ from the list presented before, a
  // small change is drawn only where it shows.
  void Present(const DrawList& list, const std::vector<std::size_t>* changed = nullptr);
  void Render(const DrawList& list) override { Present(list); }
  // Draws the last presented frame again and reads it back from the window's renderer.
  bool SavePng(const std::string& path) override;

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // The windowed position and size (the last ones before going full screen) and the state.
  WindowPlacement Placement() const;
  Vec2 WindowSize() const;    // window coordinates
  Vec2 DrawableSize() const;  // pixels
  // True when presents are held to the refresh by the window (the renderer has no real vsync).
  bool FramesCapped() const;
  SdlRenderer& Backend();

  struct Parts;

 private:
  explicit Window(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace Platform
