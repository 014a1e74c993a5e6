// quillmere-levels: the content designer's tool for level tables, level files and the catalogue.
#include <iostream>

#include "Commands.h"
#include "platform/Log.h"

namespace {
// Writes to standard error, so redirecting standard output to a file does not capture the help.
// The command names in this text are kept in step with the comparisons in main by hand.
void PrintUsage() {
  std::cerr
      << "usage: quillmere-levels COMMAND ...\n"
         "  import TABLE OUT_DIR [--blocked FILE] [--dictionary FILE] [--seed N]\n"
         "      level table (CSV) -> one level file per row in OUT_DIR\n"
         "  generate OUT_DIR [--dictionary FILE] [--valid FILE] [--blocked FILE] [--uncommon FILE] [--common FILE] "
         "[--seed N]\n"
         "      propose level tables for the whole catalogue from the dictionary\n"
         "  verify CATALOGUE [--blocked FILE] [--common FILE]\n"
         "      check the catalogue and every level it lists; non-zero exit on any breach\n"
         "  stats CATALOGUE [--blocked FILE] [--common FILE]\n"
         "      print the content figures: blocked and obscure words, plurals, repeats, letters and words per band\n"
         "  stats DB\n"
         "      per-level funnels of an analytics collector database (a .db, .sqlite or .sqlite3 file)\n"
         "  organize CATALOGUE\n"
         "      fill the catalogue's level lists from the level files beside it\n"
         "  build CONTENT_DIR [--dictionary FILE] [--valid FILE] [--seed N]\n"
         "      generate, import, organize and verify the whole content folder\n"
         "      (its blocked-words.txt, uncommon-words.txt and common-words.txt steer the choice of words)\n"
         "  frequencies INDEX_JSON OUT_FILE [--min-count N]\n"
         "      cut the common band from a word-frequency list (see tools/install-frequencies.sh)\n";
}
}  // namespace

// Returns 2 when the command is absent or unknown; otherwise the handler's return value becomes
// the exit status unchanged.
int main(int argc, char** argv) {
  Platform::Log::SetEcho(false);  // the commands print their own messages
  // Skips the program name: "verify FILE" gives argc 3 and two arguments.
  Arguments args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintUsage();
    return 2;
  }
  // Copied rather than referenced, because the erase below invalidates references into args.
  std::string command = args.front();
  // Handlers get only what follows the command: "import t.csv out --seed 7" leaves four arguments.
  args.erase(args.begin());
  // Matching is exact and case-sensitive, so "Import" falls through to the error below.
  if (command == "import") return RunImport(args);
  if (command == "generate") return RunGenerate(args);
  if (command == "verify") return RunVerify(args);
  if (command == "organize") return RunOrganize(args);
  if (command == "build") return RunBuild(args);
  // Both forms of stats, catalogue and database, go to this one handler.
  if (command == "stats") return RunStats(args);
  if (command == "frequencies") return RunFrequencies(args);
  // An empty first argument also ends here, since args itself is not empty; the quotes make it
  // visible.
  std::cerr << "unknown command \"" << command << "\"\n";
  PrintUsage();
  return 2;
}
