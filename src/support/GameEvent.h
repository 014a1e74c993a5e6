#pragma once
// Event channels: one component announces something by raising a shared channel object, and
// whoever reacts listens to the same channel, so neither holds a reference to the other.
// Channels are shared assets (held by std::shared_ptr); listeners are scene components
// (GameEventListener.h) that sit in a channel's list while they are enabled.
#include <cstddef>
#include <vector>

namespace Game::Events {

// The payload of channels that carry no data.
struct Void {
  constexpr bool operator==(const Void&) const = default;
};

template <class T>
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised(const T& item) = 0;
};

template <class T>
class BaseGameEvent {
 public:
  using PayloadType = T;

  BaseGameEvent() = default;
  virtual ~BaseGameEvent() = default;
  // A channel is one shared asset; copying it would split its listeners.
  BaseGameEvent(const BaseGameEvent&) = delete;
  BaseGameEvent& operator=(const BaseGameEvent&) = delete;

  // Calls the last registered listener first. Listeners may unregister themselves (or anyone
  // registered after them) while being called and every earlier one is still called once;
  // listeners registered during the raise wait for the next one. The list is not copied: each
  // step reads the live list, so a step whose index has fallen off the end is skipped.
  void Raise(T item) {
    for (std::size_t i = eventListeners.size(); i-- > 0;) {
      if (i >= eventListeners.size()) continue;
      eventListeners[i]->OnEventRaised(item);
    }
  }

  // Each listener is held at most once.
  void RegisterListener(IGameEventListener<T>* listener) {
    if (!listener || Contains(listener)) return;
    eventListeners.push_back(listener);
  }
  void UnregisterListener(IGameEventListener<T>* listener) {
    for (auto it = eventListeners.begin(); it != eventListeners.end(); ++it) {
      if (*it == listener) {
        eventListeners.erase(it);
        return;
      }
    }
  }

  bool Contains(const IGameEventListener<T>* listener) const {
    for (auto* l : eventListeners)
      if (l == listener) return true;
    return false;
  }
  std::size_t ListenerCount() const { return eventListeners.size(); }

 protected:
  std::vector<IGameEventListener<T>*> eventListeners;
};

}  // namespace Game::Events
