#pragma once
// The parts of speech the definitions know, in the order an answer lists them.
#include <array>
#include <cstdint>
#include <string_view>

namespace Definitions {

enum class Pos : std::uint8_t { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };
inline constexpr int kPosCount = 4;
inline constexpr std::array<Pos, kPosCount> kAllPos = {Pos::Noun, Pos::Verb, Pos::Adjective, Pos::Adverb};

// The name an answer lists the part under ("noun", "verb", "adjective", "adverb").
constexpr std::string_view PosName(Pos pos) {
  constexpr std::array<std::string_view, kPosCount> names = {"noun", "verb", "adjective", "adverb"};
  return names[std::size_t(pos)];
}

}  // namespace Definitions
