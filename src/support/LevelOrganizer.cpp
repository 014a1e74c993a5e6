/*
 * Maps level numbers to a destination and category through one table of last level numbers, and
 * sorts level files by it. OrganizeSpecial empties the lists, reads a number from each file name,
 * and appends the file where that number belongs. Files keep their order from `levels`; they are
 * not ordered by number. It has to run before Organize, which copies the lists as they stand.
 */
#include "support/LevelOrganizer.h"

#include <charconv>

#include "platform/Log.h"

namespace Tessary {
namespace {
// The last level number of each category, destination by destination; each range starts one
// after the previous one ends.
constexpr int kLastLevel[LevelOrganizer::kDestinationCount][LevelOrganizer::kCategoriesPerDestination] = {
    {4, 8, 12, 16, 24},        {36, 52, 68, 84, 100},        {116, 132, 148, 164, 180}, {196, 212, 228, 244, 260},
    {276, 292, 308, 324, 340}, {356, 372, 388, 404, 420},    {436, 452, 468, 484, 500}, {532, 564, 596, 628, 660},
    {692, 724, 756, 804, 852}, {900, 948, 1000, 1052, 1104},
};
}  // namespace

// Both indexes must be in range; they are not checked. Pack 0, category 1 gives {5, 8}; pack 1,
// category 0 starts after pack 0's last level, giving {25, 36}.
std::pair<int, int> LevelOrganizer::RangeOf(int pack, int category) {
  int first = 1;
  if (category > 0) {
    first = kLastLevel[pack][category - 1] + 1;
  } else if (pack > 0) {
    first = kLastLevel[pack - 1][kCategoriesPerDestination - 1] + 1;
  }
  return {first, kLastLevel[pack][category]};
}

std::optional<LevelOrganizer::Placement> LevelOrganizer::PlacementOf(int levelNumber) {
  if (levelNumber <= 0) return std::nullopt;
  // The table rises throughout, so the first last level not below the number decides: 30 passes 24
  // and stops at 36, pack 1, category 0.
  for (int p = 0; p < kDestinationCount; ++p)
    for (int c = 0; c < kCategoriesPerDestination; ++c)
      if (levelNumber <= kLastLevel[p][c]) return Placement{p, c};
  return std::nullopt;
}

std::optional<int> LevelOrganizer::LevelNumberOf(std::string_view levelFile) {
  std::string_view name = levelFile;
  // The folder goes first, so a dot in a folder name cannot be taken for the extension.
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  std::string digits;
  for (std::size_t at = 0; at < name.size();) {
    if (name.substr(at, kLevelPrefix.size()) == kLevelPrefix) {
      at += kLevelPrefix.size();
    } else {
      digits.push_back(name[at++]);
    }
  }
  int number = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, number);
  // The whole rest must be digits: "12b" stops early and a number too large for int sets the
  // error. A minus sign does parse, and PlacementOf then turns the negative number away.
  if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::array<IntTextAssetDict*, LevelOrganizer::kDestinationCount> LevelOrganizer::Destinations() {
  // This order must match the rows of kLastLevel, since a pack index is used for both.
  return {&tokyo, &india, &brazil, &spain, &australia, &mexico, &china, &southKorea, &egypt, &unitedStates};
}

IntTextAssetDict& LevelOrganizer::Destination(int p) { return *Destinations()[std::size_t(p)]; }

const IntTextAssetDict& LevelOrganizer::Destination(int p) const {
  return const_cast<LevelOrganizer*>(this)->Destination(p);
}

void LevelOrganizer::ResetLists() {
  for (IntTextAssetDict* destination : Destinations()) {
    destination->clear();
    for (int c = 0; c < kCategoriesPerDestination; ++c) (*destination)[c] = {};
  }
}

bool LevelOrganizer::OrganizeSpecial() {
  ResetLists();
  for (const std::string& file : levels) {
    std::optional<int> number = LevelNumberOf(file);
    // Files sorted before the bad name stay in their lists.
    if (!number) {
      Platform::Log::Warning("[LevelOrganizer] Not a level number: \"" + file + "\"; stopped sorting there");
      return false;
    }
    // A number outside the table, such as 1105, is skipped without a log line and sorting goes on.
    if (std::optional<Placement> at = PlacementOf(*number)) Destination(at->pack)[at->category].push_back(file);
  }
  return true;
}

}  // namespace Tessary
