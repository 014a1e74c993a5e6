#pragma once
// Where the mixer's output goes: a sound card, or nowhere (headless runs, machines without one).
#include <memory>

#include "platform/AudioMixer.h"

namespace Platform {

class AudioDevice {
 public:
  explicit AudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts pulling sound from the mixer; false (after logging why) when the device cannot run.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Whether anything is heard: false for the silent device.
  virtual bool ProducesSound() const = 0;
  // Called once per frame with the game time that passed. A real device is driven by its own
  // clock and ignores it; the silent one moves playback on by it.
  virtual void Update(float deltaSeconds) {}
  // The app went to the background (true) or came back (false).
  virtual void SetPaused(bool paused) {}
  // The process is about to end: stop pulling from the mixer for good, leaving what the system
  // frees at exit to the system. Closing is the safe default.
  virtual void LeaveForExit() { Close(); }

  AudioMixer& Mixer() const { return mixer_; }

 private:
  AudioMixer& mixer_;
};

// Plays nothing, but keeps time: voices advance by the frame time so one-shot sounds end when
// their clip would have, exactly as with a sound card.
class SilentAudioDevice final : public AudioDevice {
 public:
  using AudioDevice::AudioDevice;
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool ProducesSound() const override { return false; }
  void Update(float deltaSeconds) override;
  void SetPaused(bool paused) override { paused_ = paused; }

 private:
  bool open_ = false;
  bool paused_ = false;
};

// The process-wide mixer the game's sound code plays through.
AudioMixer& Audio();
// The device driving it. Until another is installed this is an open silent device.
AudioDevice& AudioOutput();
// Opens `device` and makes it the output; when it fails to open (it logs why), the output goes
// back to silence and false is returned. The previous device is closed first.
bool InstallAudioDevice(std::unique_ptr<AudioDevice> device);
// Closes the current device and returns to silence; call before the platform library shuts down.
void ShutdownAudio();
// For the end of the process: the current device stops pulling from the mixer at once (a sound
// card is not closed and drained, which costs a few buffers' time) and the output returns to
// silence.
void LeaveAudioForExit();

}  // namespace Platform
