#pragma once
// The parts of speech the definitions know, in the order an answer lists them. WordNet has the
// first four; the others hold our own definitions of the common words it leaves out ("the",
// "she", "from").
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Definitions {

enum class Pos : std::uint8_t {
  Noun = 0,
  Verb = 1,
  Adjective = 2,
  Adverb = 3,
  Pronoun = 4,
  Determiner = 5,
  Preposition = 6,
  Conjunction = 7,
  Interjection = 8,
};
inline constexpr int kPosCount = 9;
inline constexpr std::array<Pos, kPosCount> kAllPos = {Pos::Noun,        Pos::Verb,        Pos::Adjective,
                                                       Pos::Adverb,      Pos::Pronoun,     Pos::Determiner,
                                                       Pos::Preposition, Pos::Conjunction, Pos::Interjection};
// The parts WordNet's database files are split into.
inline constexpr std::array<Pos, 4> kWordNetPos = {Pos::Noun, Pos::Verb, Pos::Adjective, Pos::Adverb};

// The name an answer lists the part under ("noun", "verb", ...).
constexpr std::string_view PosName(Pos pos) {
  constexpr std::array<std::string_view, kPosCount> names = {
      "noun", "verb", "adjective", "adverb", "pronoun", "determiner", "preposition", "conjunction", "interjection"};
  return names[std::size_t(pos)];
}

constexpr std::optional<Pos> PosFromName(std::string_view name) {
  for (Pos pos : kAllPos)
    if (PosName(pos) == name) return pos;
  return std::nullopt;
}

}  // namespace Definitions
