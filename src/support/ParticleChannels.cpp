/*
 * Connects three particle request channels to the manager's methods through listener components
 * placed on the manager's own object.
 */
#include "support/ParticleChannels.h"

#include <memory>

#include "platform/GameObject.h"
#include "support/EventManager.h"
#include "support/GameEventKinds.h"
#include "support/ParticleManager.h"

namespace ParticleChannels {

namespace {

// The payload type is deduced from the method, so a caller names only the listener type.
template <class Listener, class Channel, class Payload>
void Listen(ParticleManager& particles, std::shared_ptr<Channel>& channel,
            void (ParticleManager::*method)(const Payload&)) {
  // An existing channel is kept, so whoever already holds it stays connected.
  if (!channel) channel = std::make_shared<Channel>();
  Game::Events::EventResponse<Payload> response;
  response.AddListener(&particles, method);
  particles.gameObject()->AddComponent<Listener>(channel, std::move(response));
}

}  // namespace

// Each call adds three more listeners, so repeating it would leave duplicates on the object.
void Connect(EventManager& events, ParticleManager& particles) {
  using namespace Game::Events;
  Listen<StringVector3Listener>(particles, events.playParticles, &ParticleManager::PlayParticles);
  Listen<PlayParticlesAdvListener>(particles, events.playParticlesAdv, &ParticleManager::PlayParticlesAdv);
  Listen<StringVector3IntListener>(particles, events.emitParticles, &ParticleManager::EmitParticles);
}

}  // namespace ParticleChannels
