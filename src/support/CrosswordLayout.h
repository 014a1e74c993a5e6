#pragma once
// A crossword: words placed on a grid of rows and columns, and the rules a good one keeps.
#include <string>
#include <vector>

namespace Tessary {

struct CrosswordWord {
  std::string word;
  int row = 0;  // first letter
  int col = 0;
  bool vertical = false;

  int Length() const { return int(word.size()); }
  int RowAt(int i) const { return vertical ? row + i : row; }
  int ColAt(int i) const { return vertical ? col : col + i; }
};

struct CrosswordLayout {
  int rows = 0;
  int cols = 0;
  std::vector<CrosswordWord> words;

  int Area() const { return rows * cols; }
};

// Cells shared by two words.
int CrosswordCrossings(const CrosswordLayout& layout);

// Every word can be reached from every other through crossings.
bool CrosswordConnected(const CrosswordLayout& layout);

// Each rule the layout breaks, as a readable line; empty when it is a good crossword: every word
// inside the grid, crossing words agree on their letter, no two words overlap along one line,
// every run of two or more letters along a row or column is exactly one of the words (so nothing
// touches side by side or end to end), the words are connected, and no grid edge row or column
// is empty.
std::vector<std::string> CrosswordProblems(const CrosswordLayout& layout);

}  // namespace Tessary
