#pragma once
// A scene component that is registered with its channel exactly while it is enabled and hands
// every payload it receives to its configured response.
#include <memory>
#include <optional>

#include "platform/Component.h"
#include "support/GameEvent.h"
#include "support/GameEventResponse.h"

namespace Game::Events {

template <class T, class E, class R = EventResponse<T>>
class BaseGameEventListener : public Platform::Component, public IGameEventListener<T> {
 public:
  using PayloadType = T;
  using ChannelType = E;
  using ResponseType = R;

  explicit BaseGameEventListener(std::shared_ptr<E> channel = nullptr, std::optional<R> response = std::nullopt)
      : eventResponse(std::move(response)), gameEvent_(channel) {}
  ~BaseGameEventListener() override { LeaveChannel(); }

  // The channel listened to; the listener does not keep it alive. Changing it while enabled
  // takes effect at the next enable.
  std::shared_ptr<E> GameEvent() const { return gameEvent_.lock(); }
  void SetGameEvent(std::shared_ptr<E> channel) { gameEvent_ = channel; }

  void OnEventRaised(const T& item) override {
    if (eventResponse) eventResponse->Invoke(item);
  }

  // The configured response; none means payloads are received and ignored.
  std::optional<R> eventResponse;

 protected:
  void OnEnable() override {
    if (auto channel = gameEvent_.lock()) {
      channel->RegisterListener(this);
      registeredWith_ = channel;
    }
  }
  // Leaves the channel it joined even if GameEvent was changed since, so no channel is left
  // holding a listener that is about to go away.
  void OnDisable() override { LeaveChannel(); }

 private:
  void LeaveChannel() {
    if (auto channel = registeredWith_.lock()) channel->UnregisterListener(this);
    registeredWith_.reset();
  }

  std::weak_ptr<E> gameEvent_;
  std::weak_ptr<E> registeredWith_;
};

}  // namespace Game::Events
