/*
 * Owns the one mixer and the device that drives it, both built on first use with an open silent
 * device. Installing, shutting down and leaving replace the device but keep the mixer, so groups
 * and voices survive a switch.
 */
#include "platform/AudioDevice.h"

namespace Platform {

bool SilentAudioDevice::Open() {
  open_ = true;
  return true;
}

void SilentAudioDevice::Close() { open_ = false; }

void SilentAudioDevice::Update(float deltaSeconds) {
  if (open_ && !paused_ && deltaSeconds > 0) Mixer().Advance(deltaSeconds);
}

namespace {

// The device is declared after the mixer so it is destroyed first and never outlives it.
struct AudioState {
  AudioMixer mixer;
  std::unique_ptr<AudioDevice> device;

  AudioState() { UseSilence(); }
  void UseSilence() {
    // The assignment destroys the previous device, so callers close it or call LeaveForExit()
    // first.
    device = std::make_unique<SilentAudioDevice>(mixer);
    device->Open();
  }
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

AudioMixer& Audio() { return State().mixer; }

AudioDevice& AudioOutput() { return *State().device; }

bool InstallAudioDevice(std::unique_ptr<AudioDevice> device) {
  AudioState& state = State();
  state.device->Close();
  // A null device counts as a failed open and also ends in silence.
  if (device && device->Open()) {
    state.device = std::move(device);
    return true;
  }
  state.UseSilence();
  return false;
}

void ShutdownAudio() {
  AudioState& state = State();
  state.device->Close();
  state.UseSilence();
}

void LeaveAudioForExit() {
  AudioState& state = State();
  state.device->LeaveForExit();
  state.UseSilence();
}

}  // namespace Platform
