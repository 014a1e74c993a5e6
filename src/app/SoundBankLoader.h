#pragma once
// Synthesising every sound takes longer than a start-up should wait, so the bank is built on
// worker threads once the first frame is up (started any earlier, those threads slow the
// start-up down), and handed to the sound manager on the main thread when it is done (nothing
// plays before the home screen's music, a second in).
#include <memory>
#include <vector>

#include "game/LevelData.h"

namespace Fernwick {
class SoundManager;
}

namespace Quill {

class SoundBankLoader {
 public:
  SoundBankLoader();
  ~SoundBankLoader();  // waits for the worker
  SoundBankLoader(const SoundBankLoader&) = delete;
  SoundBankLoader& operator=(const SoundBankLoader&) = delete;

  // The catalogue's level files: the worker reads their wheels so that there is a letter sound
  // for every place of the largest one (at least SoundBank's default). Set before Start.
  void SetLevelFiles(std::vector<Tessary::LevelFileSource> levelFiles);
  // Starts the worker (once).
  void Start();
  // Registers the clips with `sounds` if the worker has finished; true once registered.
  bool Poll(Fernwick::SoundManager* sounds);
  // Starts the worker if needed, waits for it, then registers.
  void Finish(Fernwick::SoundManager* sounds);
  bool Done() const { return registered_; }

 private:
  struct Work;
  std::unique_ptr<Work> work_;
  bool started_ = false;
  bool registered_ = false;
};

}  // namespace Quill
