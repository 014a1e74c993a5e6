/*
 * Reads and writes whole files for the tools as bytes, with no newline translation. Failures come
 * back as an empty optional or false; only writing prints a message, so a caller that reads
 * reports the problem itself.
 */
#include "Files.h"

#include <fstream>
#include <iostream>
#include <sstream>

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Tells a read that broke off partway from a complete one, so partial text is not returned.
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename. The temporary file sits beside the
    // target, so the rename stays within one folder.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::cerr << path.string() << ": cannot be written\n";
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::cerr << path.string() << ": cannot be written (" << error.message() << ")\n";
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

std::filesystem::path FirstExisting(std::initializer_list<std::filesystem::path> candidates) {
  std::error_code error;
  for (const std::filesystem::path& candidate : candidates)
    if (!candidate.empty() && std::filesystem::exists(candidate, error)) return candidate;
  return {};
}
