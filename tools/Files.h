#pragma once
// File access for the designer tools.
#include <filesystem>
#include <optional>
#include <string>

std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// Writes through a temporary file and a rename, so a failed run leaves the old file whole.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);
// The first of the candidates that exists, or an empty path.
std::filesystem::path FirstExisting(std::initializer_list<std::filesystem::path> candidates);
