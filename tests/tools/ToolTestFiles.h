/*
 * Loads whole files as bytes and resolves level paths against the catalogue's own folder; a file
 * that won't open gives nullopt, which keeps it distinct from an empty one.
 */
#pragma once
// Reading content and sample files in the tool tests.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/LevelGenVerify.h"

using Tessary::LevelFileReader;

namespace tooltest {
inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::filesystem::path SourceDir() { return std::filesystem::path(QUILL_TEST_DATA).parent_path().parent_path(); }

inline LevelFileReader ReaderBeside(const std::filesystem::path& catalogue) {
  // Holds its own copy of the folder, so the reader may outlive catalogue.
  return [dir = catalogue.parent_path()](const std::string& path) { return ReadFile(dir / path); };
}
}  // namespace tooltest
