#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/QuietAlsa.h"

namespace Platform {

namespace {
constexpr int kWantedRate = 48000;
constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz: short enough for letter taps
}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : AudioDevice(mixer) {}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
  if (device_) return true;
  QuietAlsa quiet;  // the warning below says what happened, in one line
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("[Audio] No audio output (") + SDL_GetError() + "); the game runs silent");
      return false;
    }
    initialisedSubsystem_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioDevice::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Format and channel count are fixed (SDL converts if the card differs); the rate may follow
  // the card so SDL does not resample twice.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Warning(std::string("[Audio] No audio device could be opened (") + SDL_GetError() + "); the game runs silent");
    if (initialisedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedSubsystem_ = false;
    return false;
  }
  sampleRate_ = obtained.freq;
  Mixer().SetOutputRate(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (initialisedSubsystem_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initialisedSubsystem_ = false;
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::LeaveForExit() {
  if (device_) SDL_PauseAudioDevice(device_, 1);
  device_ = 0;
  initialisedSubsystem_ = false;  // quitting the subsystem would close the device after all
}

void SdlAudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->Mixer().Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

bool OpenSdlAudio() { return InstallAudioDevice(std::make_unique<SdlAudioDevice>(Audio())); }

}  // namespace Platform
