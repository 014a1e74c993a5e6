// verify CATALOGUE: every breach of the level rules, with its file; non-zero exit on any.
#include <iostream>

#include "Commands.h"
#include "Files.h"
#include "support/LevelGenVerify.h"

namespace fs = std::filesystem;

int VerifyCatalogue(const fs::path& catalogue, const fs::path& blockedFile) {
  std::optional<std::string> text = ReadTextFile(catalogue);
  if (!text) {
    std::cerr << catalogue.string() << ": cannot be read\n";
    return 1;
  }
  std::optional<std::set<std::string>> blocked = LoadBlocked(blockedFile);
  if (!blocked) return 2;
  fs::path base = catalogue.parent_path();
  int levels = 0;
  std::vector<std::string> problems;
  LevelFileReader read = [&](const std::string& path) -> std::optional<std::string> {
    ++levels;
    // Level paths come from the catalogue and must stay inside its folder.
    fs::path relative(path);
    bool inside = !path.empty() && !relative.is_absolute();
    for (const fs::path& part : relative) inside = inside && part != "..";
    if (!inside) {
      problems.push_back(path + ": the path leaves the catalogue's folder");
      return std::nullopt;
    }
    return ReadTextFile(base / relative);
  };
  for (std::string& problem : CatalogueProblems(*text, catalogue.string(), read, *blocked)) problems.push_back(std::move(problem));
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  std::cout << levels << " levels checked, " << problems.size() << " problems\n";
  return problems.empty() ? 0 : 1;
}

int RunVerify(const Arguments& given) {
  Arguments args = given;
  std::string blockedPath;
  if (!TakeOption(args, "--blocked", blockedPath)) return 2;
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels verify CATALOGUE [--blocked FILE]\n";
    return 2;
  }
  fs::path catalogue = args[0];
  fs::path blockedFile = blockedPath.empty() ? FirstExisting({catalogue.parent_path() / "blocked-words.txt"}) : fs::path(blockedPath);
  return VerifyCatalogue(catalogue, blockedFile);
}
