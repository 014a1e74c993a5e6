#pragma once
// Wires particle requests from EventManager to a ParticleManager: the channels EventManager
// raises (made here when it has none yet) and three listeners on the manager's object whose
// responses call the manager. Scene set-up calls it once.
class EventManager;
class ParticleManager;

namespace ParticleChannels {

void Connect(EventManager& events, ParticleManager& particles);

}  // namespace ParticleChannels
