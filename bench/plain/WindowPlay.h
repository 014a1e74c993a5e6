#pragma once
// Plays the game inside its real window loop: a component in the scene that, at set wall-clock
// delays one after another, taps named objects and types words as a player's input would
// arrive (queued to the event system, so the game sees them as window input), and keeps the wall
// time of every shown frame, so a benchmark can read the frame times of each stretch it marked.
// A frame the window did not show (its picture unchanged) is followed by a sleep the loop chose;
// the time until the next frame is left out, as no player waits on it.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/StillFrame.h"

namespace Quill {
class GameApp;
}

namespace Bench {

class WindowPlay final : public Platform::Component {
 public:
  explicit WindowPlay(Quill::GameApp& app) : app_(app) {}
  // Adds one to the game's scene.
  static WindowPlay& Attach(Quill::GameApp& app);

  // `seconds` after the previous step (after the first frame for the first step).
  void Then(double seconds, std::function<void()> action);
  void ThenTap(double seconds, const std::string& name);
  // The same when the object shows then (a lesson that opens on some levels only).
  void ThenTapIfShown(double seconds, const std::string& name);
  // Types every word of the level on the board, one letter a frame, each submitted with Return
  // and `gap` seconds before the next.
  void ThenTypeLevelWords(double seconds, double gap);
  // Starts (or ends, with an empty label) the stretch of frames kept under `label`.
  void ThenMark(double seconds, const std::string& label);
  void ThenQuit(double seconds);

  // Seconds between the frames of each marked stretch.
  const std::map<std::string, std::vector<double>>& FrameTimes() const { return times_; }
  // What went wrong (a tap on an object that was not showing), empty when nothing did.
  const std::string& Error() const { return error_; }

  void OnUpdate(float dt) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Step {
    double delay;  // after the previous step ran
    std::function<void()> action;
  };
  // Steps that run before the rest of the plan.
  void InsertNext(std::vector<Step> steps);
  void Tap(const std::string& name, bool required);
  void Send(Platform::InputEvent::Type type, const std::string& key, const std::string& text, Platform::Vec2 at = {});

  Quill::GameApp& app_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  double lastStep_ = 0;  // seconds after the first frame
  bool started_ = false;
  bool releasePending_ = false;  // the step at next_ is a tap's release, due this frame
  Clock::time_point start_, last_;
  std::string marking_;
  std::map<std::string, std::vector<double>> times_;
  Platform::DrawList shown_;         // the picture of the frame before this one
  Platform::StillFrameWatch watch_;  // the window's own test of whether that frame was shown
  std::string error_;
};

}  // namespace Bench
