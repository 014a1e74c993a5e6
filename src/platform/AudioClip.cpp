/*
 * Moves the name and samples into a new clip without checking them, then returns it as
 * pointer-to-const.
 */
#include "platform/AudioClip.h"

namespace Platform {

AudioClipPtr MakeAudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples = std::move(samples);
  clip->channels = channels;
  clip->sampleRate = sampleRate;
  return clip;
}

}  // namespace Platform
