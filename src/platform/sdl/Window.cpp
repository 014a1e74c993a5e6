#include "platform/sdl/Window.h"

#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/WindowFrameCap.h"

namespace Platform {

// Members in creation order, so they are destroyed in the reverse: textures, renderer, window, SDL.
struct Window::Parts {
  VideoSession video;
  Sdl::WindowPtr window;
  Sdl::RendererPtr sdl;
  std::unique_ptr<SdlRenderer> renderer;
  InputTranslator input;
  std::optional<WindowFrameCap> cap;
  Vec2 canvasSize{1080, 1920};
  WindowPlacement windowed;  // kept up to date while not full screen
  bool redraw = true;
  // The last picture, kept for frames where little changes: only the changed pixels are drawn
  // into it, and it is copied to the back buffer (whose contents after a present are undefined).
  // `kept` is false while it does not hold the last picture (a frame drawn straight to the back
  // buffer, a resize, lost render targets).
  Sdl::TexturePtr picture;
  int pictureWidth = 0, pictureHeight = 0;
  bool kept = false;
  bool targetsWork = true;
  // Makes sure `picture` is a target of this size; false when render targets do not work.
  bool KeepPicture(int width, int height);
};

namespace {

// The software renderer reports vertical sync but presents at once; only a hardware renderer
// that took the vsync flag really waits for the display.
bool PresentsWaitForDisplay(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE) &&
         std::string_view(info.name) != "software";
}

// An OpenGL renderer whose driver rasterises on the CPU (a virtual display, a machine without a
// graphics driver): SDL's own software renderer draws the same frames for a fraction of the CPU,
// without the driver's threads and its copies of every frame.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  std::string_view text(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(cpu) != std::string_view::npos) return true;
  return false;
}

// An X display without direct rendering (a virtual frame buffer, a remote display) leaves OpenGL
// only a CPU rasteriser, which takes tens of megabytes and a while to load just to find that out.
bool XDisplayWithoutDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // The library SDL already loaded; looked up here so the game does not link it itself.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = !query;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) direct = true;
  }
  SDL_UnloadObject(x11);
  return !direct;
#else
  (void)window;
  return false;
#endif
}

int DisplayRefreshHz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::vector<DisplayArea> Displays() {
  std::vector<DisplayArea> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  auto parts = std::make_unique<Parts>();
  if (!parts->video.Ok()) return nullptr;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int w = options.width > 0 ? options.width : 540, h = options.height > 0 ? options.height : 960;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  bool fullscreen = options.fullscreen;
  if (options.remembered) {
    WindowPlacement p = ClampToDisplays(*options.remembered, Displays());
    x = p.x, y = p.y, w = p.width, h = p.height;
    fullscreen = p.fullscreen;
  } else if (auto displays = Displays(); !displays.empty()) {
    WindowPlacement p = FirstPlacement(w, h, displays);
    x = p.x, y = p.y, w = p.width, h = p.height;
  }
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  parts->window.reset(SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags));
  if (!parts->window) {
    Log::Error(std::string("[Window] Could not open a window: ") + SDL_GetError());
    return nullptr;
  }
  if (!options.software && XDisplayWithoutDirectRendering(parts->window.get())) {
    Log::Info("[Window] The display has no direct rendering; drawing in software");
  } else if (!options.software) {
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    parts->sdl.reset(SDL_CreateRenderer(parts->window.get(), -1, accelerated));
    if (!parts->sdl) {
      Log::Warning(std::string("[Window] No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    } else if (DrawsOnTheCpu(parts->sdl.get())) {
      Log::Info("[Window] The graphics driver draws on the CPU; drawing in software");
      parts->sdl.reset();
    }
  }
  if (!parts->sdl) {
    // Into the window's own pixels: otherwise SDL may route them through a texture of an
    // accelerated renderer, the very driver left out above.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    parts->sdl.reset(SDL_CreateRenderer(parts->window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!parts->sdl) {
    Log::Error(std::string("[Window] Could not create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  parts->renderer = std::make_unique<SdlRenderer>(parts->sdl.get());
  double hz = RefreshOrDefault(DisplayRefreshHz(parts->window.get()));
  parts->cap.emplace(!PresentsWaitForDisplay(parts->sdl.get()), hz);
  if (parts->cap->Capped())
    Log::Info("[Window] The renderer does not wait for the display; frames are capped at " +
              std::to_string(std::lround(hz)) + " Hz");
  parts->windowed = {x, y, w, h, false};
  if (!fullscreen) SDL_GetWindowPosition(parts->window.get(), &parts->windowed.x, &parts->windowed.y);
  return std::unique_ptr<Window>(new Window(std::move(parts)));
}

Window::Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Window::~Window() = default;

std::vector<InputEvent> Window::Poll() {
  std::vector<InputEvent> events;
  Poll(events);
  return events;
}

void Window::Poll(std::vector<InputEvent>& out) {
  InputGeometry geometry{WindowSize(), DrawableSize(), parts_->canvasSize};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!IsFullscreen());
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      geometry = {WindowSize(), DrawableSize(), parts_->canvasSize};
    if (e.type == SDL_WINDOWEVENT && !IsFullscreen() &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED))
      parts_->windowed = Placement();
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
         e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
      parts_->redraw = true;
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      parts_->redraw = true;
      parts_->kept = false;
      if (e.type == SDL_RENDER_DEVICE_RESET) parts_->picture.reset();
    }
    parts_->input.Translate(e, geometry, out);
  }
}

void Window::WaitForEvent(double seconds) { SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000))); }

bool Window::IsHidden() const {
  return (SDL_GetWindowFlags(parts_->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::TakeRedrawRequest() { return std::exchange(parts_->redraw, false); }

namespace {

// A change smaller than this share of the target is drawn into the kept picture; a larger one
// straight to the back buffer, where the copy of the picture would only add work.
constexpr int kKeptPictureShare = 3;

}  // namespace

bool Window::Parts::KeepPicture(int width, int height) {
  if (!targetsWork || width <= 0 || height <= 0) return false;
  if (picture && pictureWidth == width && pictureHeight == height) return true;
  picture.reset();
  kept = false;
  picture =
      Sdl::MakeTexture(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!picture) {
    targetsWork = false;  // every frame is drawn whole then
    Log::Info(std::string("[Window] Drawing whole frames: no render target (") + SDL_GetError() + ")");
    return false;
  }
  SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeNearest);
  pictureWidth = width, pictureHeight = height;
  return true;
}

void Window::Present(const DrawList& list, const std::vector<std::size_t>* changed) {
  Parts& p = *parts_;
  p.canvasSize = {list.canvasWidth, list.canvasHeight};
  SdlRenderer& renderer = *p.renderer;
  renderer.BuildFrame(list);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(p.sdl.get(), &w, &h) != 0) w = h = 0;
  std::optional<PixelBox> damage = changed ? renderer.Damage(*changed) : std::nullopt;
  bool small = damage && std::int64_t(damage->w) * damage->h * kKeptPictureShare < std::int64_t(w) * h;
  if (small && p.KeepPicture(w, h) && SDL_SetRenderTarget(p.sdl.get(), p.picture.get()) == 0) {
    // A picture not kept yet is drawn whole first.
    if (!p.kept)
      renderer.DrawFrame(nullptr);
    else if (!damage->Empty())
      renderer.DrawFrame(&*damage);
    p.kept = true;
    SDL_SetRenderTarget(p.sdl.get(), nullptr);
    SDL_RenderCopy(p.sdl.get(), p.picture.get(), nullptr, nullptr);
  } else {
    renderer.DrawFrame(nullptr);
    p.kept = false;
  }
  SDL_RenderPresent(p.sdl.get());
  if (parts_->cap->AfterPresent())
    Log::Info("[Window] Presents do not wait for the display as the renderer said; frames are capped");
}

bool Window::SavePng(const std::string& path) {
  // The picture shown, exactly: the kept one when the last present came from it, else the frame
  // the renderer still holds from the last present (no copy of the list needed).
  if (parts_->kept && parts_->picture)
    SDL_RenderCopy(parts_->sdl.get(), parts_->picture.get(), nullptr, nullptr);
  else
    parts_->renderer->RedrawLast();
  return parts_->renderer->SavePng(path);
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen && !IsFullscreen()) parts_->windowed = Placement();
  const bool leaving = !fullscreen && IsFullscreen();
  if (SDL_SetWindowFullscreen(parts_->window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("[Window] Could not change full screen: ") + SDL_GetError());
    return;
  }
  // Not every driver puts the window back where it was (nor knows where, when it opened full
  // screen), so the windowed place is restored here.
  if (leaving) {
    const WindowPlacement& p = parts_->windowed;
    SDL_SetWindowSize(parts_->window.get(), p.width, p.height);
    SDL_SetWindowPosition(parts_->window.get(), p.x, p.y);
  }
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(parts_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowPlacement Window::Placement() const {
  if (IsFullscreen()) {
    WindowPlacement p = parts_->windowed;
    p.fullscreen = true;
    return p;
  }
  WindowPlacement p;
  SDL_GetWindowPosition(parts_->window.get(), &p.x, &p.y);
  SDL_GetWindowSize(parts_->window.get(), &p.width, &p.height);
  return p;
}

Vec2 Window::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(parts_->window.get(), &w, &h);
  return {float(w), float(h)};
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(parts_->sdl.get(), &w, &h) != 0) SDL_GetWindowSize(parts_->window.get(), &w, &h);
  return {float(w), float(h)};
}

bool Window::FramesCapped() const { return parts_->cap->Capped(); }

SdlRenderer& Window::Backend() { return *parts_->renderer; }

}  // namespace Platform
