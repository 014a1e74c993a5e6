#include "app/SoundBankLoader.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "app/ReleaseFreedMemory.h"
#include "app/SoundBank.h"
#include "shell/SoundManager.h"

namespace Quill {

namespace {

// Letter places the bank needs: one per letter of the largest wheel in the catalogue.
int LargestWheel(const std::vector<Tessary::LevelFileSource>& levelFiles) {
  int largest = SoundBank::kDefaultMaxLetters;
  for (const auto& file : levelFiles)
    if (auto text = file.Read()) largest = std::max(largest, Tessary::WheelLetterCount(*text));
  return largest;
}

// The bank is made from numbers alone and its clips never change, so a process makes it once: a
// game started again in the same process (after a progress reset) takes the first one's clips.
SoundBank::Clips MadeOnce(int maxLetters) {
  static std::mutex mutex;
  static std::map<int, SoundBank::Clips> made;
  std::lock_guard lock(mutex);
  auto found = made.find(maxLetters);
  if (found == made.end()) found = made.emplace(maxLetters, SoundBank::Build(maxLetters)).first;
  return found->second;
}

}  // namespace

struct SoundBankLoader::Work {
  std::vector<Tessary::LevelFileSource> levelFiles;
  SoundBank::Clips clips;
  std::atomic<bool> finished{false};
  std::thread thread;
};

SoundBankLoader::SoundBankLoader() : work_(std::make_unique<Work>()) {}

void SoundBankLoader::SetLevelFiles(std::vector<Tessary::LevelFileSource> levelFiles) {
  if (!started_) work_->levelFiles = std::move(levelFiles);
}

void SoundBankLoader::Start() {
  if (started_) return;
  started_ = true;
  Work* work = work_.get();
  work->thread = std::thread([work] {
    work->clips = MadeOnce(LargestWheel(work->levelFiles));
    work->levelFiles.clear();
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
      sounds->RegisterClips(id, clips,
                            SoundBank::IsMusic(id) ? Fernwick::SoundType::Music : Fernwick::SoundType::SoundEffect);
  work_->clips.clear();
  registered_ = true;
  ReleaseFreedMemory();
}

}  // namespace Quill
