#pragma once
// The points counter: one digit image per decimal place (index 0 = units), counting up to a new
// value with tick sounds.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TweenService.h"

namespace Platform {
class Image;
}

namespace Tessary {

class PointTextUpdater : public Platform::Component {
 public:
  static constexpr int kMaxPlaces = 5;

  // Sprite names of the ten digit pictures, index = digit.
  std::vector<std::string> numbers;
  // The digit images, index 0 = units, 1 = tens and so on.
  std::vector<Platform::Image*> numberPlaces;
  // Optional: a thousands separator between the hundreds and the thousands images, shown with
  // them ("12,345", as the miles beside the points are written) at `separatorWidth` times a
  // digit's width.
  Platform::Image* groupSeparator = nullptr;
  float separatorWidth = 0.4f;
  float audioCooldown = 0.05f;    // least time between two tick sounds
  int curPlaces = 0;              // digit images in use
  Platform::TweenId tweenId = 0;  // the running count-up, 0 when none

  bool Counting() const { return tweenId != 0; }

  // Shows `points`, at once or counting up from the value shown now over one second.
  void UpdateText(int points, bool instant, bool cancelExisting, bool silent);

  // The value the digit images show.
  int ShownValue() const;
  // Number of places a value needs (1 to 5).
  static int PlacesFor(int value);

 private:
  void FitPlaces(int value);
  void SetDigits(int value);
  void OnCountUpdate(float value, bool silent);

  std::vector<int> shownDigits_;  // digit on each image, parallel to numberPlaces
  int lastShown_ = 0;
  double lastTickTime_ = -1;
};

}  // namespace Tessary
