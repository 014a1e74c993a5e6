// stats CATALOGUE: the content figures of a catalogue (blocked and obscure words, plurals,
// repeats, letters and words per band of levels). stats DB: the level funnels of a collector's
// database (FunnelsCommand.cpp).
#include <iostream>

#include "Commands.h"
#include "Files.h"
#include "support/LevelGenStats.h"

using Tessary::ContentFigures;
using Tessary::ContentRules;
using Tessary::FiguresText;
using Tessary::MeasureCatalogue;

namespace fs = std::filesystem;

int RunStats(const Arguments& given) {
  // Tested on the untouched arguments, so a database goes to RunFunnels only when it is the sole
  // argument; with any option beside it, the catalogue path below is taken.
  if (given.size() == 1 && IsDatabasePath(given[0])) return RunFunnels(given);
  Arguments args = given;
  std::string blockedPath, commonPath;
  if (!TakeOption(args, "--blocked", blockedPath) || !TakeOption(args, "--common", commonPath)) return 2;
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels stats CATALOGUE [--blocked FILE] [--common FILE]\n";
    return 2;
  }
  fs::path catalogue = args[0];
  std::optional<std::string> text = ReadTextFile(catalogue);
  if (!text) {
    std::cerr << catalogue.string() << ": cannot be read\n";
    return 1;
  }
  // Each default is looked for in the catalogue's own folder. When none is found the path stays
  // empty, and LoadContentRules turns that into an empty list instead of an error.
  fs::path blockedFile =
      blockedPath.empty() ? FirstExisting({catalogue.parent_path() / "blocked-words.txt"}) : fs::path(blockedPath);
  fs::path commonFile =
      commonPath.empty() ? FirstExisting({catalogue.parent_path() / kCommonWordsFile}) : fs::path(commonPath);
  std::optional<ContentRules> rules = LoadContentRules(blockedFile, commonFile);
  if (!rules) return 2;
  // The reader from LevelsBeside keeps a reference to this vector and fills it while measuring, so
  // it is printed only after MeasureCatalogue returns. These problems do not change the exit code.
  std::vector<std::string> unreadable;
  ContentFigures figures = MeasureCatalogue(*text, LevelsBeside(catalogue, unreadable), rules->blocked, rules->common);
  for (const std::string& problem : unreadable) std::cerr << problem << "\n";
  std::cout << FiguresText(figures, !rules->common.empty());
  return 0;
}
