#pragma once
// Sprites read from image files, decoded by SDL_image into the engine's sprite registry.
#include <string>

namespace Platform::Sprites {

// Reads a PNG file into a sprite; false (and a log line) when the file cannot be read.
bool LoadPng(const std::string& name, const std::string& path);

}  // namespace Platform::Sprites
