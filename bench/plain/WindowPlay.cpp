#include "plain/WindowPlay.h"

#include "app/GameApp.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessDriver.h"

namespace Bench {

using Platform::InputEvent;

namespace {

void Send(Platform::Scene& scene, InputEvent::Type type, Platform::Vec2 at = {}, std::string key = "",
          std::string text = "") {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.key = std::move(key);
  e.text = std::move(text);
  scene.Service<Platform::EventSystem>().QueueInput(std::move(e));
}

}  // namespace

WindowPlay& WindowPlay::Attach(Quill::GameApp& app) {
  return *app.scene().CreateRoot("BenchWindowPlay")->AddComponent<WindowPlay>(app);
}

void WindowPlay::Queue(double seconds, std::function<void()> action) {
  planned_ += seconds;
  steps_.push_back({planned_, std::move(action)});
}

void WindowPlay::Then(double seconds, std::function<void()> action) { Queue(seconds, std::move(action)); }

void WindowPlay::ThenTap(double seconds, const std::string& name) {
  Queue(seconds, [this, name] { Tap(name); });
}

void WindowPlay::ThenType(double seconds, const std::string& word) {
  for (std::size_t i = 0; i < word.size(); ++i)
    Queue(i == 0 ? seconds : 1.0 / 60,
          [this, letter = word.substr(i, 1)] { Send(scene(), InputEvent::Type::Text, {}, "", letter); });
  Queue(1.0 / 60, [this] { Send(scene(), InputEvent::Type::Key, {}, "Return"); });
}

void WindowPlay::ThenMark(double seconds, const std::string& label) {
  Queue(seconds, [this, label] { marking_ = label; });
}

void WindowPlay::ThenQuit(double seconds) {
  Queue(seconds, [this] { app_.RequestQuit(); });
}

void WindowPlay::Tap(const std::string& name) {
  Platform::GameObject* target = app_.FindActive(name);
  if (!target) {
    if (error_.empty()) error_ = "no active object named " + name;
    return;
  }
  Platform::Vec2 at = Platform::HeadlessDriver::CentreOf(*target);
  Send(scene(), InputEvent::Type::PointerDown, at);
  // The release comes with the next frame's input, as a click's does.
  steps_.insert(steps_.begin() + std::ptrdiff_t(next_),
                {0, [this, at] { Send(scene(), InputEvent::Type::PointerUp, at); }});
  releasePending_ = true;
}

void WindowPlay::OnUpdate(float /*dt*/) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    start_ = last_ = now;
  }
  if (!marking_.empty()) times_[marking_].push_back(std::chrono::duration<double>(now - last_).count());
  last_ = now;
  double elapsed = std::chrono::duration<double>(now - start_).count();
  if (releasePending_) {
    releasePending_ = false;
    auto release = std::move(steps_[next_++].action);
    release();
    return;
  }
  while (next_ < steps_.size() && steps_[next_].at <= elapsed && !releasePending_) {
    auto action = std::move(steps_[next_++].action);
    action();
  }
}

}  // namespace Bench
