/*
 * Turns particle requests into payloads and raises each on its own channel, unless reduced motion
 * is on or the channel is unset.
 */
#include "support/EventManager.h"

#include "platform/GameObject.h"
#include "platform/Motion.h"

// Particles are decoration on top of what an event already shows; reduced motion drops them.
void EventManager::PlayParticles(const std::string& id, Platform::Vec3 pos) {
  if (Platform::Motion::Reduced()) return;
  if (playParticles) playParticles->Raise(Game::Events::StringVector3(id, pos));
}

void EventManager::PlayParticlesAdv(const std::string& id, Platform::Vec3 pos, float startSize, Platform::Color color,
                                    Platform::GameObject* trans, Platform::Vec3 scale) {
  if (Platform::Motion::Reduced()) return;
  // The payload carries a weak handle instead of the raw pointer, so a listener that reads it
  // later can tell that the parent is gone. A null trans becomes an empty handle.
  Platform::Weak<Platform::GameObject> parent = trans ? trans->GetWeak() : Platform::Weak<Platform::GameObject>();
  if (playParticlesAdv)
    playParticlesAdv->Raise(Game::Events::PlayParticlesAdv(id, pos, startSize, color, parent, scale));
}

void EventManager::EmitParticles(const std::string& id, Platform::Vec3 pos, int count) {
  if (Platform::Motion::Reduced()) return;
  if (emitParticles) emitParticles->Raise(Game::Events::StringVector3Int(id, pos, count));
}
