#pragma once
// Every picture the game shows is drawn by the program at start-up and registered by name in the
// sprite registry: white icons (tinted by the image that shows them), the coin, and one travel
// background per style named in the catalogue ("skyline", "temple", ...), plus the home sky.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quill::Art {

// Icon sprite names.
inline const std::string kHint = "icon-hint";
inline const std::string kPick = "icon-pick";
inline const std::string kMultiHint = "icon-multi-hint";
inline const std::string kMultiPick = "icon-multi-pick";
inline const std::string kShuffle = "icon-shuffle";
inline const std::string kCoin = "icon-coin";  // in its own colours
inline const std::string kBack = "icon-back";
inline const std::string kSettings = "icon-settings";
inline const std::string kStore = "icon-store";
inline const std::string kExtraWords = "icon-extra-words";
inline const std::string kLock = "icon-lock";
inline const std::string kCheck = "icon-check";
inline const std::string kPlay = "icon-play";
inline const std::string kPlane = "icon-plane";
inline const std::string kCalendar = "icon-calendar";
inline const std::string kStar = "icon-star";

// Digit pictures for the points counters: "digit-0" .. "digit-9", white, 120 x 168.
std::string DigitSprite(int digit);
// The thousands separator drawn to go with them, 48 x 168.
inline const std::string kDigitComma = "digit-comma";

// The background of the home and pack screens.
inline const std::string kHomeBackground = "home";

// Background styles the art knows. A category's background picture is registered under its
// style's own name ("skyline"), so the catalogue's names are the sprite names.
const std::vector<std::string>& BackgroundStyles();
std::string BackgroundSprite(const std::string& style);

// A drawn picture waiting to be registered (drawing is safe on any thread; registering is done
// on the main thread).
struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};
std::vector<Picture> DrawIcons();
Picture DrawHomeBackground();
void Register(std::vector<Picture> pictures);

// Draws and registers every icon and background, all at once (tests, tools).
void RegisterAll();
// The icons and the home background: what the first frame shows (about 20 ms).
void RegisterIcons();
void RegisterHomeBackground();
void RegisterBackgrounds();

// The category backgrounds take longer to draw than a start-up should wait, so they are drawn on
// a worker thread while the home screen shows; the main thread registers them when they are done
// (the sprite registry is only touched from the main thread).
class BackgroundArtLoader {
 public:
  // `extraNames`: styles named by the catalogue that the art does not know; each gets the
  // default picture under its own name.
  explicit BackgroundArtLoader(std::vector<std::string> extraNames = {});
  ~BackgroundArtLoader();  // waits for the worker
  BackgroundArtLoader(const BackgroundArtLoader&) = delete;
  BackgroundArtLoader& operator=(const BackgroundArtLoader&) = delete;
  // Registers the pictures if the worker has finished; true once they are registered.
  bool Poll();
  // Waits for the worker and registers the pictures (before a screenshot, say).
  void Finish();
  bool Done() const { return registered_; }

 private:
  struct Work;
  std::unique_ptr<Work> work_;
  bool registered_ = false;
};

}  // namespace Quill::Art
