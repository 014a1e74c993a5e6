// organize CATALOGUE: the catalogue's level lists, filled by the level organiser from the level
// files in the "levels" folder beside it.
#include <algorithm>
#include <charconv>
#include <iostream>

#include "Commands.h"
#include "Files.h"
#include "platform/Json.h"
#include "support/LevelOrganizer.h"

namespace fs = std::filesystem;
using Platform::JsonValue;

namespace {
// Category and Pack mirror the catalogue's packs and categories by position; OrganizeCatalogue
// copies the file names in, lets the organiser change them and copies them back to the JSON.
struct Category {
  std::vector<std::string> levelFiles;
};
struct Pack {
  std::vector<Category> categoryInfos;
};

constexpr std::string_view kDailyPrefix = "Daily_";

// The digits must run to the end of the stem: "Daily_12" gives 12, while "Daily_", "Daily_12b" and
// a number too large for int give nothing.
std::optional<int> DailyNumber(const std::string& stem) {
  if (!stem.starts_with(kDailyPrefix)) return std::nullopt;
  int number = 0;
  const char* begin = stem.data() + kDailyPrefix.size();
  const char* end = stem.data() + stem.size();
  auto [stop, error] = std::from_chars(begin, end, number);
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return number;
}
}  // namespace

// Rewrites the catalogue in place. The write is the last step that can fail, so an earlier error
// return leaves the file as it was.
int OrganizeCatalogue(const fs::path& catalogue) {
  std::optional<std::string> text = ReadTextFile(catalogue);
  std::string error;
  std::optional<JsonValue> root = text ? JsonValue::Parse(*text, &error) : std::nullopt;
  if (!root || !(*root)["packs"].IsArray()) {
    std::cerr << catalogue.string() << ": " << (text ? "not a catalogue (" + error + ")" : "cannot be read") << "\n";
    return 1;
  }
  fs::path levelsDir = catalogue.parent_path() / "levels";
  std::vector<std::pair<int, std::string>> regular, daily;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception; the test after the loop tells this from a folder without levels.
  std::error_code listError;
  for (const fs::directory_entry& entry : fs::directory_iterator(levelsDir, listError)) {
    if (entry.path().extension() != ".json") continue;
    std::string stem = entry.path().stem().string();
    std::string relative = "levels/" + entry.path().filename().string();
    // Daily names are tried first, so the level-number branch sees just the stems that DailyNumber
    // refused.
    if (std::optional<int> n = DailyNumber(stem)) {
      daily.push_back({*n, relative});
    } else if (std::optional<int> n = Tessary::LevelOrganizer::LevelNumberOf(stem);
               n && stem.starts_with(Tessary::LevelOrganizer::kLevelPrefix)) {
      if (!Tessary::LevelOrganizer::PlacementOf(*n))
        std::cerr << (levelsDir / entry.path().filename()).string() << ": level number " << *n
                  << " belongs to no category; left out\n";
      regular.push_back({*n, relative});
    } else {
      std::cerr << (levelsDir / entry.path().filename()).string() << ": not a level file name; left out\n";
    }
  }
  if (listError) {
    std::cerr << levelsDir.string() << ": cannot be listed\n";
    return 1;
  }
  // Directory order is unspecified, so the lists are sorted, by number before path: level 2 comes
  // before level 10, which plain text order would reverse.
  std::sort(regular.begin(), regular.end());
  std::sort(daily.begin(), daily.end());

  Tessary::LevelOrganizer organizer;
  for (const auto& [n, file] : regular) organizer.levels.push_back(file);
  if (!organizer.OrganizeSpecial()) return 1;

  std::vector<JsonValue> packs = (*root)["packs"].AsArray();
  // Sized exactly like the JSON packs and categories, because the loops below use the same p and c
  // for both.
  std::vector<Pack> catalogueShape(packs.size());
  for (std::size_t p = 0; p < packs.size(); ++p) {
    std::vector<JsonValue> categories = packs[p]["categories"].AsArray();
    catalogueShape[p].categoryInfos.resize(categories.size());
    for (std::size_t c = 0; c < categories.size(); ++c)
      for (const JsonValue& file : categories[c]["levels"].AsArray())
        catalogueShape[p].categoryInfos[c].levelFiles.push_back(file.AsString());
  }
  // Works on catalogueShape in place; the JSON values are not touched until the rebuild below.
  organizer.Organize(catalogueShape);
  // The daily puzzles are the nameless pack's, in one category; a named pack after the ten
  // destinations stays as the organiser left it: empty.
  for (std::size_t p = Tessary::LevelOrganizer::kDestinationCount; p < packs.size(); ++p) {
    // The test for no categories also guards the categoryInfos[0] access on the next line.
    if (!packs[p]["packName"].AsString().empty() || catalogueShape[p].categoryInfos.empty()) continue;
    for (const auto& [n, file] : daily) catalogueShape[p].categoryInfos[0].levelFiles.push_back(file);
  }

  JsonValue newPacks = JsonValue::Array();
  int listed = 0;
  for (std::size_t p = 0; p < packs.size(); ++p) {
    // Packs and categories are copies, so each changed one must be set or appended back to count.
    // Copying also carries over their other members, such as packName.
    JsonValue pack = packs[p];
    std::vector<JsonValue> categories = pack["categories"].AsArray();
    JsonValue newCategories = JsonValue::Array();
    for (std::size_t c = 0; c < categories.size(); ++c) {
      JsonValue category = categories[c];
      JsonValue files = JsonValue::Array();
      for (const std::string& file : catalogueShape[p].categoryInfos[c].levelFiles) files.Append(file);
      // Counts daily puzzles as well as regular levels.
      listed += int(files.Size());
      category.Set("levels", files);
      newCategories.Append(category);
    }
    pack.Set("categories", newCategories);
    newPacks.Append(pack);
  }
  // Replaces "packs" alone; the other members of the root are written back with it.
  root->Set("packs", newPacks);
  if (!WriteTextFile(catalogue, root->Dump(2) + "\n")) return 1;
  std::cout << listed << " level files listed in " << catalogue.string() << "\n";
  return 0;
}

int RunOrganize(const Arguments& args) {
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels organize CATALOGUE\n";
    return 2;
  }
  return OrganizeCatalogue(args[0]);
}
