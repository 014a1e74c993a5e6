#pragma once
// Where game code asks for particle effects by id: raises the particle channels that the
// ParticleManager listens to. Channels left unset make the requests no-ops.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/StaticInstance.h"
#include "support/GameEventKinds.h"

class EventManager : public Platform::Component, public Platform::StaticInstance<EventManager> {
 public:
  std::shared_ptr<Game::Events::StringVector3Event> playParticles;
  std::shared_ptr<Game::Events::PlayParticlesAdvEvent> playParticlesAdv;
  std::shared_ptr<Game::Events::StringVector3IntEvent> emitParticles;

  void PlayParticles(const std::string& id, Platform::Vec3 pos);
  void PlayParticlesAdv(const std::string& id, Platform::Vec3 pos, float startSize, Platform::Color color,
                        Platform::GameObject* trans, Platform::Vec3 scale);
  void EmitParticles(const std::string& id, Platform::Vec3 pos, int count);

 protected:
  void OnCreate() override { TakeInstance(); }
  void OnDestroy() override { ReleaseInstance(); }
};
