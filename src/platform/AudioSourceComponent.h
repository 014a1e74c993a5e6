#pragma once
// An audio source living on a scene object: its sound ends when the object is deactivated or
// destroyed, as a sound made by that object should.
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace Platform {

class AudioSourceComponent : public Component {
 public:
  // Without a mixer it plays through the process-wide one, Audio().
  explicit AudioSourceComponent(AudioMixer* mixer = nullptr) : source_(mixer) {}
  AudioSource& Source() { return source_; }
  const AudioSource& Source() const { return source_; }
  std::string TypeName() const override { return "AudioSourceComponent"; }

 protected:
  void OnDisable() override { source_.Stop(); }
  void OnDestroy() override { source_.Stop(); }

 private:
  AudioSource source_;
};

}  // namespace Platform
