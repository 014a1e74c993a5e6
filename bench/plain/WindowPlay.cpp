/*
 * Runs a list of delayed steps from the scene's own update and times the frames in between. The
 * planning methods only append steps; each update first records the interval since the last one,
 * then runs the steps that are due. Actions queue input events, switch the label that intervals
 * are kept under, or insert further steps right after themselves.
 */
#include "plain/WindowPlay.h"

#include "app/GameApp.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "platform/headless/HeadlessDriver.h"

namespace Bench {

using Platform::InputEvent;

WindowPlay& WindowPlay::Attach(Quill::GameApp& app) {
  return *app.scene().CreateRoot("BenchWindowPlay")->AddComponent<WindowPlay>(app);
}

void WindowPlay::Send(InputEvent::Type type, const std::string& key, const std::string& text, Platform::Vec2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.key = key;
  e.text = text;
  scene().Service<Platform::EventSystem>().QueueInput(std::move(e));
}

void WindowPlay::Then(double seconds, std::function<void()> action) { steps_.push_back({seconds, std::move(action)}); }

void WindowPlay::InsertNext(std::vector<Step> steps) {
  // The running step has already moved next_ past itself, so these land directly after it and
  // before the rest of the plan.
  steps_.insert(steps_.begin() + std::ptrdiff_t(next_), std::make_move_iterator(steps.begin()),
                std::make_move_iterator(steps.end()));
}

void WindowPlay::ThenTap(double seconds, const std::string& name) {
  Then(seconds, [this, name] { Tap(name, true); });
}

void WindowPlay::ThenTapIfShown(double seconds, const std::string& name) {
  Then(seconds, [this, name] { Tap(name, false); });
}

void WindowPlay::ThenTypeLevelWords(double seconds, double gap) {
  Then(seconds, [this, gap] {
    // The words are read when the step runs, not when it is planned, so they belong to the level
    // then on the board.
    auto state = Platform::JsonValue::Parse(app_.StateJson());
    if (!state) return;
    std::vector<Step> typing;
    double before = 0;
    // The extra pass at i == n leaves the letter empty and sends Return: "POT" makes four steps,
    // P, O, T and Return.
    for (const auto& word : (*state)["level"]["words"].AsArray())
      for (std::size_t i = 0, n = word.AsString().size(); i <= n; ++i) {
        std::string letter = i < n ? word.AsString().substr(i, 1) : "";
        typing.push_back({i == 0 ? before : 1.0 / 60, [this, letter] {
                            if (letter.empty())
                              Send(InputEvent::Type::Key, "Return", "");
                            else
                              Send(InputEvent::Type::Text, "", letter);
                          }});
        before = gap;
      }
    InsertNext(std::move(typing));
  });
}

void WindowPlay::ThenMark(double seconds, const std::string& label) {
  Then(seconds, [this, label] { marking_ = label; });
}

void WindowPlay::ThenQuit(double seconds) {
  Then(seconds, [this] { app_.RequestQuit(); });
}

void WindowPlay::Tap(const std::string& name, bool required) {
  Platform::GameObject* target = app_.FindActive(name);
  if (!target) {
    // Only the first failure is kept.
    if (required && error_.empty()) error_ = "no active object named " + name;
    return;
  }
  Platform::Vec2 at = Platform::HeadlessDriver::CentreOf(*target);
  Send(InputEvent::Type::PointerDown, "", "", at);
  // The release comes with the next frame's input, as a click's does.
  InsertNext({{0, [this, at] { Send(InputEvent::Type::PointerUp, "", "", at); }}});
  releasePending_ = true;
}

void WindowPlay::OnUpdate(float /*dt*/) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    start_ = last_ = now;
  }
  // The scene as the last frame left it: what that frame drew.
  Platform::BuildDrawList(scene(), shown_);
  // Asked on every update, marked or not, so the watch sees each picture in turn.
  bool lastShown = watch_.ShouldPresent(shown_);
  if (!marking_.empty() && lastShown) times_[marking_].push_back(std::chrono::duration<double>(now - last_).count());
  last_ = now;
  double elapsed = std::chrono::duration<double>(now - start_).count();
  if (releasePending_) {
    releasePending_ = false;
    // Runs the release whatever its delay, and returns so that no later step shares its frame.
    auto release = std::move(steps_[next_++].action);
    release();
    lastStep_ = elapsed;
    return;
  }
  // Each step resets lastStep_ to the current time, so a following step with zero delay runs in
  // this same update while one of 1/60 s waits for a later one. A tap ends the loop, keeping press
  // and release in separate frames.
  while (next_ < steps_.size() && elapsed - lastStep_ >= steps_[next_].delay && !releasePending_) {
    // Moved out before the call, because an action may insert steps and reallocate the vector that
    // held it.
    auto action = std::move(steps_[next_++].action);
    action();
    lastStep_ = elapsed;
  }
}

}  // namespace Bench
