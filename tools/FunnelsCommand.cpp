// stats DB: the per-level funnels of a collector's database (a file ending in .db, .sqlite or
// .sqlite3; anything else is read as a catalogue).
#include <filesystem>
#include <iostream>

#include "Commands.h"

#ifdef QUILL_WITH_FUNNELS
#include "EventStore.h"
#include "Funnels.h"
#endif

bool IsDatabasePath(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  return extension == ".db" || extension == ".sqlite" || extension == ".sqlite3";
}

int RunFunnels(const Arguments& args) {
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels stats DB\n";
    return 2;
  }
#ifdef QUILL_WITH_FUNNELS
  if (!std::filesystem::exists(args[0])) {
    std::cerr << args[0] << ": no such database\n";
    return 1;
  }
  std::string error;
  auto store = Collector::OpenSqliteStore(args[0], error);
  if (!store) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << Collector::FunnelsText(Collector::ComputeFunnels(*store));
  return 0;
#else
  std::cerr << "quillmere-levels was built without SQLite (install libsqlite3-dev and rebuild) and cannot read "
            << args[0] << "\n";
  return 1;
#endif
}
