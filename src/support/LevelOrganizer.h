#pragma once
// Sorts the level files by level number into the ten destinations and their five categories,
// then writes those lists into a catalogue. Works on any pack type whose
// `categoryInfos[c].levelFiles` is a list of file names, so it needs no game headers.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

// Category index -> level files of that category, in play order.
using IntTextAssetDict = std::map<int, std::vector<std::string>>;

class LevelOrganizer {
 public:
  static constexpr int kDestinationCount = 10;
  static constexpr int kCategoriesPerDestination = 5;
  static constexpr std::string_view kLevelPrefix = "Quillmere_";

  struct Placement {
    int pack = 0;
    int category = 0;
  };
  // The destination and category whose level range holds `levelNumber`, or nothing.
  static std::optional<Placement> PlacementOf(int levelNumber);
  // The first and last level number of a category.
  static std::pair<int, int> RangeOf(int pack, int category);
  // The level number a level file stands for: its name without folder and extension, with every
  // "Quillmere_" removed, read as a decimal integer; nothing when it is not one.
  static std::optional<int> LevelNumberOf(std::string_view levelFile);

  // All level files to sort.
  std::vector<std::string> levels;
  IntTextAssetDict tokyo, india, brazil, spain, australia, mexico, china, southKorea, egypt, unitedStates;

  // Every destination gets a fresh map with categories 0 to 4, each empty.
  void ResetLists();
  // Sorts `levels` into the destination lists. Stops, with a log line, at the first file whose
  // name is not a level number, and answers false then.
  bool OrganizeSpecial();

  // Destination p in pack order.
  IntTextAssetDict& Destination(int p);
  const IntTextAssetDict& Destination(int p) const;

  // Writes the lists into the catalogue: every category of packs 0 to 9 is replaced by its
  // destination list (empty beyond category 4); every category of a pack after the ten
  // destinations is emptied (the daily puzzles are filled in afterwards by their own step).
  template <class PackInfo>
  void Organize(std::vector<PackInfo>& packInfos) const {
    for (std::size_t p = 0; p < packInfos.size(); ++p) {
      auto& categories = packInfos[p].categoryInfos;
      for (std::size_t c = 0; c < categories.size(); ++c) {
        auto& files = categories[c].levelFiles;
        files.clear();
        if (p >= std::size_t(kDestinationCount)) continue;
        const IntTextAssetDict& destination = Destination(int(p));
        auto list = destination.find(int(c));
        if (list != destination.end()) files.assign(list->second.begin(), list->second.end());
      }
    }
  }

 private:
  std::array<IntTextAssetDict*, kDestinationCount> Destinations();
};

}  // namespace Tessary
