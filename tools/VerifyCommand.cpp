// verify CATALOGUE: every breach of the level rules, with its file; non-zero exit on any.
#include <iostream>

#include "Commands.h"
#include "Files.h"
#include "support/LevelGenVerify.h"

using Tessary::BlockedWordList;
using Tessary::CatalogueProblems;
using Tessary::ContentRules;
using Tessary::LevelFileReader;

namespace fs = std::filesystem;

namespace {
// Level paths come from the catalogue and must stay inside its folder.
bool StaysInside(const std::string& path) {
  // Judges the path's text alone. An empty or absolute path fails, and so does any ".." part, even
  // in "levels/../a.json", which would end up inside. Whole parts are compared, so a file named
  // "..a.json" passes.
  fs::path relative(path);
  bool inside = !path.empty() && !relative.is_absolute();
  for (const fs::path& part : relative) inside = inside && part != "..";
  return inside;
}
}  // namespace

// Loads both lists before testing either, so both failures are printed. An empty path counts as an
// empty list, not as a failure.
std::optional<ContentRules> LoadContentRules(const fs::path& blockedFile, const fs::path& commonFile) {
  std::optional<BlockedWordList> blocked = LoadBlocked(blockedFile);
  std::optional<std::vector<std::string>> common = LoadWordList(commonFile);
  if (!blocked || !common) return std::nullopt;
  return ContentRules{std::move(*blocked), {common->begin(), common->end()}};
}

// The returned reader owns its copy of the folder but refers to the caller's problems, which must
// outlive it. Refused paths are added there; a file that cannot be read just yields nothing.
LevelFileReader LevelsBeside(const fs::path& catalogue, std::vector<std::string>& problems) {
  return [base = catalogue.parent_path(), &problems](const std::string& path) -> std::optional<std::string> {
    if (!StaysInside(path)) {
      problems.push_back(path + ": the path leaves the catalogue's folder");
      return std::nullopt;
    }
    return ReadTextFile(base / path);
  };
}

int VerifyCatalogue(const fs::path& catalogue, const fs::path& blockedFile, const fs::path& commonFile) {
  std::optional<std::string> text = ReadTextFile(catalogue);
  if (!text) {
    std::cerr << catalogue.string() << ": cannot be read\n";
    return 1;
  }
  std::optional<ContentRules> rules = LoadContentRules(blockedFile, commonFile);
  if (!rules) return 2;
  // A missing list weakens the check but does not stop it, so these warnings stay out of the
  // problem count and the exit code.
  if (blockedFile.empty()) std::cerr << "warning: no blocked-word list; blocked words are not checked\n";
  if (commonFile.empty())
    std::cerr << "warning: no " << kCommonWordsFile << "; target words are not checked for being common\n";
  int levels = 0;
  std::vector<std::string> problems;
  LevelFileReader readBeside = LevelsBeside(catalogue, problems);
  // Wraps the reader to count requests, so a refused or unreadable path is included in the number
  // of levels checked.
  LevelFileReader read = [&](const std::string& path) {
    ++levels;
    return readBeside(path);
  };
  // The call finishes before the loop body first runs, so refused paths already stand in problems,
  // ahead of the rule breaches.
  for (std::string& problem : CatalogueProblems(*text, catalogue.string(), read, *rules))
    problems.push_back(std::move(problem));
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  std::cout << levels << " levels checked, " << problems.size() << " problems\n";
  return problems.empty() ? 0 : 1;
}

int RunVerify(const Arguments& given) {
  Arguments args = given;
  std::string blockedPath, commonPath;
  if (!TakeOption(args, "--blocked", blockedPath) || !TakeOption(args, "--common", commonPath)) return 2;
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels verify CATALOGUE [--blocked FILE] [--common FILE]\n";
    return 2;
  }
  fs::path catalogue = args[0];
  fs::path blockedFile =
      blockedPath.empty() ? FirstExisting({catalogue.parent_path() / "blocked-words.txt"}) : fs::path(blockedPath);
  fs::path commonFile =
      commonPath.empty() ? FirstExisting({catalogue.parent_path() / kCommonWordsFile}) : fs::path(commonPath);
  // An empty path here means that no default was found, which VerifyCatalogue answers with a
  // warning.
  return VerifyCatalogue(catalogue, blockedFile, commonFile);
}
