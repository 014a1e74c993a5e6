#pragma once
// Every sound the game plays, synthesised at start-up: nothing recorded is shipped.
#include <map>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace Quill {

class SoundBank {
 public:
  // Words can be as long as the letter wheel allows; one letter sound per place in a selection.
  static constexpr int kDefaultMaxLetters = 10;
  static constexpr const char* kBackgroundMusic = "bkg-music";
  static constexpr const char* kJukeboxMusic = "jukebox-music";
  // The sound a button without its own makes.
  static constexpr const char* kButtonClick = "button-click";

  // Clips per sound id; music ids may hold several tracks (the jukebox picks among them), every
  // other id holds one clip. Ids outside 1..`maxLetters` places are not built.
  using Clips = std::map<std::string, std::vector<Platform::AudioClipPtr>>;
  static Clips Build(int maxLetters = kDefaultMaxLetters);

  // The ids Build() produces, sound effects first, then the two music ids.
  static std::vector<std::string> Ids(int maxLetters = kDefaultMaxLetters);
  static bool IsMusic(const std::string& id);
  // "lttr3" for the third letter of a selection, "lttr3-rev" for taking it back.
  static std::string LetterId(int place, bool takenBack);
};

}  // namespace Quill
