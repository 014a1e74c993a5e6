/*
 * Gives each payload type a named channel class and a listener class tied to it. Raising a channel
 * walks the listeners registered with it, and each one hands the payload to its configured
 * response. A listener joins its channel on enable and leaves it on disable, so a raise reaches
 * only those registered at that moment. The channel class is part of the listener's type, so
 * giving a listener a channel of another kind does not compile.
 */
#pragma once
// Every channel kind and its listener. A channel adds nothing to BaseGameEvent but its payload
// (VoidEvent also raises without one); a listener adds nothing to BaseGameEventListener.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "support/GameEvent.h"
#include "support/GameEventListener.h"
#include "support/GameEventPayloads.h"

namespace Game::Events {

// The using declaration is needed because the Raise declared here would otherwise hide the
// inherited one that takes a Void.
class VoidEvent : public BaseGameEvent<Void> {
 public:
  using BaseGameEvent<Void>::Raise;
  // Forwards to the inherited overload, so listeners receive a Void payload whichever form the
  // caller used.
  void Raise() { Raise(Void{}); }
};

class BoolEvent : public BaseGameEvent<bool> {};
class IntEvent : public BaseGameEvent<std::int32_t> {};
class FloatEvent : public BaseGameEvent<float> {};
class DoubleEvent : public BaseGameEvent<double> {};
class StringEvent : public BaseGameEvent<std::string> {};
// The payload is a bare pointer and the channel does not keep the object alive. A callback that
// needs the object after the raise has to hold it through a weak handle.
class ObjectEvent : public BaseGameEvent<Platform::GameObject*> {};
class ColorEvent : public BaseGameEvent<Platform::Color> {};
class Vector3Event : public BaseGameEvent<Platform::Vec3> {};
// Sprite is only forward declared in the payload header. That is enough to carry the pointer, but
// reading through it needs the full type.
class SpriteEvent : public BaseGameEvent<const Sprite*> {};
class Collider2DEvent : public BaseGameEvent<const Collider2D*> {};
class BoolBoolEvent : public BaseGameEvent<BoolBool> {};
class IntIntEvent : public BaseGameEvent<IntInt> {};
class IntDoubleEvent : public BaseGameEvent<IntDouble> {};
class DoubleDoubleEvent : public BaseGameEvent<DoubleDouble> {};
class StringVector3Event : public BaseGameEvent<StringVector3> {};
class StringVector3IntEvent : public BaseGameEvent<StringVector3Int> {};
// This payload has no equality operator, unlike the other structs used here; channels only copy
// and pass payloads, so they do not need one.
class PlayParticlesAdvEvent : public BaseGameEvent<PlayParticlesAdv> {};
class ProgressEvent : public BaseGameEvent<Progress> {};
class UtilityUsageEvent : public BaseGameEvent<UtilityUsage> {};

// Listeners take (channel, response) like their base.
class VoidListener : public BaseGameEventListener<Void, VoidEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
// Both arguments of the inherited constructor have defaults, so a listener can be created bare and
// given its channel and response before it is enabled.
class BoolListener : public BaseGameEventListener<bool, BoolEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class IntListener : public BaseGameEventListener<std::int32_t, IntEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class FloatListener : public BaseGameEventListener<float, FloatEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class DoubleListener : public BaseGameEventListener<double, DoubleEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class StringListener : public BaseGameEventListener<std::string, StringEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class ObjectListener : public BaseGameEventListener<Platform::GameObject*, ObjectEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class ColorListener : public BaseGameEventListener<Platform::Color, ColorEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class Vector3Listener : public BaseGameEventListener<Platform::Vec3, Vector3Event> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class SpriteListener : public BaseGameEventListener<const Sprite*, SpriteEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class Collider2DListener : public BaseGameEventListener<const Collider2D*, Collider2DEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class BoolBoolListener : public BaseGameEventListener<BoolBool, BoolBoolEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class IntIntListener : public BaseGameEventListener<IntInt, IntIntEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class IntDoubleListener : public BaseGameEventListener<IntDouble, IntDoubleEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class DoubleDoubleListener : public BaseGameEventListener<DoubleDouble, DoubleDoubleEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
// Raise takes its payload by value once and passes that same object to each listener by const
// reference, so the string is not copied again per listener.
class StringVector3Listener : public BaseGameEventListener<StringVector3, StringVector3Event> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class StringVector3IntListener : public BaseGameEventListener<StringVector3Int, StringVector3IntEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
// The parent in the payload is a weak handle, so a response must resolve it when used and accept
// that it may be empty.
class PlayParticlesAdvListener : public BaseGameEventListener<PlayParticlesAdv, PlayParticlesAdvEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class ProgressListener : public BaseGameEventListener<Progress, ProgressEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};
class UtilityUsageListener : public BaseGameEventListener<UtilityUsage, UtilityUsageEvent> {
 public:
  using BaseGameEventListener::BaseGameEventListener;
};

}  // namespace Game::Events
