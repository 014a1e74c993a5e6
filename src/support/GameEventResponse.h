#pragma once
// What a listener does with a payload: an ordered list of callbacks set up with the scene.
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/Component.h"

namespace Game::Events {

template <class T>
class EventResponse {
 public:
  using Callback = std::function<void(const T&)>;

  void AddListener(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  // A method of a scene component; skipped once the component is destroyed.
  template <class C, class Method>
  requires std::is_base_of_v<Platform::Component, C>
  void AddListener(C* target, Method method) {
    if (!target) return;
    auto weak = target->template WeakAs<C>();
    callbacks_.push_back([weak, method](const T& item) {
      if (C* live = weak.Get())
        if (!live->IsDestroyed()) (live->*method)(item);
    });
  }
  void RemoveAllListeners() { callbacks_.clear(); }
  std::size_t Count() const { return callbacks_.size(); }

  // Calls each callback in list order; callbacks added during the call wait for the next one.
  void Invoke(const T& item) const {
    auto snapshot = callbacks_;
    for (auto& callback : snapshot) callback(item);
  }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace Game::Events
