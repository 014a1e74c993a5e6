// Keeps the ALSA library from printing its own error lines while SDL probes the sound card.
// Without a card, ALSA writes a burst of low-level lines to stderr before SDL gives up; the
// game reports the outcome itself in one line, so those are noise to a player.
#pragma once

namespace Platform {

class QuietAlsa {
 public:
  QuietAlsa();   // silences ALSA's error printer, when the ALSA library is present
  ~QuietAlsa();  // puts ALSA's own printer back
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using SetHandler = int (*)(void*);
  SetHandler setHandler_ = nullptr;
};

}  // namespace Platform
