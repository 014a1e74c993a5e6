#pragma once
// The sound card through SDL: float stereo at 48 kHz, filled from the mixer on SDL's audio thread.
#include <cstdint>

#include "platform/AudioDevice.h"

namespace Platform {

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(AudioMixer& mixer);
  ~SdlAudioDevice() override;

  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return device_ != 0; }
  bool ProducesSound() const override { return device_ != 0; }
  void SetPaused(bool paused) override;
  // Paused and forgotten: SDL's close waits out two buffers of drain, which an exiting process
  // need not. Once paused, SDL no longer calls Fill, so the mixer may go away before the thread.
  void LeaveForExit() override;

  int SampleRate() const { return sampleRate_; }

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  bool initialisedSubsystem_ = false;
};

// Makes the sound card the output of Audio() when there is one; otherwise logs one line and
// stays silent. Returns whether sound will be heard.
bool OpenSdlAudio();

}  // namespace Platform
