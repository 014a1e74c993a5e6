#include "app/SoundBankLoader.h"

#include <atomic>
#include <thread>

#include "app/SoundBank.h"
#include "shell/SoundManager.h"

namespace Quill {

struct SoundBankLoader::Work {
  SoundBank::Clips clips;
  std::atomic<bool> finished{false};
  std::thread thread;
};

SoundBankLoader::SoundBankLoader() : work_(std::make_unique<Work>()) {}

void SoundBankLoader::Start() {
  if (started_) return;
  started_ = true;
  Work* work = work_.get();
  work->thread = std::thread([work] {
    work->clips = SoundBank::Build();
    work->finished.store(true, std::memory_order_release);
  });
}

SoundBankLoader::~SoundBankLoader() {
  if (work_->thread.joinable()) work_->thread.join();
}

bool SoundBankLoader::Poll(Fernwick::SoundManager* sounds) {
  if (registered_ || !started_) return registered_;
  if (!work_->finished.load(std::memory_order_acquire)) return false;
  Finish(sounds);
  return true;
}

void SoundBankLoader::Finish(Fernwick::SoundManager* sounds) {
  if (registered_) return;
  Start();
  if (work_->thread.joinable()) work_->thread.join();
  if (sounds)
    for (auto& [id, clips] : work_->clips)
      sounds->RegisterClips(id, clips, SoundBank::IsMusic(id) ? Fernwick::SoundType::Music : Fernwick::SoundType::SoundEffect);
  work_->clips.clear();
  registered_ = true;
}

}  // namespace Quill
