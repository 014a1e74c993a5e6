#pragma once
// How large a grid level may be: what the board can show, checked wherever a level file is read
// (the game and the verifier), before any cell arithmetic is done with its numbers.
#include <string>

namespace Platform {
class JsonValue;
}

// The most rows or columns a grid board shows: at 30 across the board's width a cell is about
// 30 canvas units, the smallest whose letter still reads.
inline constexpr int kMaxBoardSide = 30;

// Why a grid level file (parsed) cannot be shown, or "": its row and column counts must lie in
// 0 to kMaxBoardSide, and each word's start and length within the largest board (far beyond
// it, the end positions would overflow). A word that leaves its own smaller grid passes here.
std::string GridLimitProblem(const Platform::JsonValue& level);
