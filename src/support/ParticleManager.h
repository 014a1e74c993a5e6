#pragma once
// Plays named particle effects. Each id maps to a template system under this object: a play
// makes a short-lived copy of it where asked, an emit bursts from the template itself.
// Requests arrive through the particle channels that EventManager raises.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "support/GameEventPayloads.h"
#include "support/ParticleSettings.h"
#include "support/SerializedDictionaryKinds.h"

class ParticleManager : public Platform::Component {
 public:
  ParticleDict particles;  // effect id -> template system
  // With no effects configured when it is created, the manager sets up the game's own looks.
  bool useDefaultEffects = true;

  void PlayParticles(const Game::Events::StringVector3& info);
  void PlayParticlesAdv(const Game::Events::PlayParticlesAdv& info);
  void EmitParticles(const Game::Events::StringVector3Int& info);
  // Plays `id` at the middle of the canvas.
  void PlayDefault(const std::string& id);

  // Makes a template for `id` under this object (replacing one of that id) and returns it.
  Platform::ParticleSystem* AddEffect(const std::string& id, const Platform::ParticleSettings& settings);
  // The game's effects (ParticleLooks), except ids already configured.
  void AddDefaultEffects();

 protected:
  void OnCreate() override;

 private:
  // The template of `id`; logs and answers null when there is none.
  Platform::ParticleSystem* Template(const std::string& id) const;
  // A fresh copy of the template under `parent`, not yet playing.
  Platform::ParticleSystem* Spawn(const std::string& id, const Platform::ParticleSystem& source,
                                  Platform::GameObject* parent);
  // Places and plays a copy, and removes it once its play is over.
  void PlayAndExpire(Platform::ParticleSystem& instance, Platform::Vec3 worldPosition);
};
