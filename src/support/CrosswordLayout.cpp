/*
 * Checks a finished layout against the crossword rules and counts its crossings. Cells turns the
 * words into a map from (row, column) to a letter and the words through it, and the other
 * functions work from that map. CrosswordProblems passes its list so that clashes are reported
 * while the map is filled; the crossing count and the connection test pass null and get the map
 * alone.
 */
#include "support/CrosswordLayout.h"

#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace Tessary {

namespace {
struct Cell {
  char letter = 0;
  int across = -1;  // index of the horizontal word through the cell
  int down = -1;
};

using CellMap = std::map<std::pair<int, int>, Cell>;

// Fills the cells, noting letter clashes and same-direction overlaps on the way.
CellMap Cells(const CrosswordLayout& layout, std::vector<std::string>* problems) {
  CellMap cells;
  for (int w = 0; w < int(layout.words.size()); ++w) {
    const CrosswordWord& word = layout.words[std::size_t(w)];
    for (int i = 0; i < word.Length(); ++i) {
      Cell& cell = cells[{word.RowAt(i), word.ColAt(i)}];
      int& slot = word.vertical ? cell.down : cell.across;
      // Reported once for each shared cell, so two words overlapping on three cells give three
      // lines.
      if (slot >= 0 && problems) {
        problems->push_back("\"" + word.word + "\" overlaps \"" + layout.words[std::size_t(slot)].word +
                            "\" along the same line");
      }
      // The later word takes the slot, while the first letter written to the cell stays as the one
      // later words are compared with.
      slot = w;
      if (cell.letter != 0 && cell.letter != word.word[std::size_t(i)] && problems) {
        problems->push_back("\"" + word.word + "\" and another word disagree at row " + std::to_string(word.RowAt(i)) +
                            ", column " + std::to_string(word.ColAt(i)) + " ('" + std::string(1, cell.letter) +
                            "' vs '" + word.word[std::size_t(i)] + "')");
      }
      if (cell.letter == 0) cell.letter = word.word[std::size_t(i)];
    }
  }
  return cells;
}

// Finds the root of x's set; each visited entry is pointed at its grandparent, which shortens
// later walks.
int Find(std::vector<int>& parent, int x) {
  while (parent[std::size_t(x)] != x) x = parent[std::size_t(x)] = parent[std::size_t(parent[std::size_t(x)])];
  return x;
}
}  // namespace

int CrosswordCrossings(const CrosswordLayout& layout) {
  int crossings = 0;
  for (const auto& [at, cell] : Cells(layout, nullptr))
    if (cell.across >= 0 && cell.down >= 0) ++crossings;
  return crossings;
}

bool CrosswordConnected(const CrosswordLayout& layout) {
  // Returns before Find would read parent[0] of an empty vector.
  if (layout.words.empty()) return true;
  std::vector<int> parent(layout.words.size());
  std::iota(parent.begin(), parent.end(), 0);
  // A crossing joins the sets of its two words; the layout is connected if all words then share
  // one root.
  for (const auto& [at, cell] : Cells(layout, nullptr))
    if (cell.across >= 0 && cell.down >= 0) parent[std::size_t(Find(parent, cell.across))] = Find(parent, cell.down);
  int root = Find(parent, 0);
  for (int w = 1; w < int(layout.words.size()); ++w)
    if (Find(parent, w) != root) return false;
  return true;
}

std::vector<std::string> CrosswordProblems(const CrosswordLayout& layout) {
  std::vector<std::string> problems;
  if (layout.rows <= 0 || layout.cols <= 0) problems.push_back("grid has no rows or columns");
  for (const CrosswordWord& word : layout.words) {
    if (word.word.size() < 2) problems.push_back("\"" + word.word + "\" is too short for a grid");
    // Checking the first and last letters is enough, as a word runs straight down or to the right.
    int lastRow = word.RowAt(word.Length() - 1), lastCol = word.ColAt(word.Length() - 1);
    if (word.row < 0 || word.col < 0 || lastRow >= layout.rows || lastCol >= layout.cols) {
      problems.push_back("\"" + word.word + "\" lies outside the " + std::to_string(layout.rows) + "x" +
                         std::to_string(layout.cols) + " grid");
    }
  }
  // The map takes any coordinates, so words outside the grid still go through the remaining
  // checks.
  CellMap cells = Cells(layout, &problems);

  // Every run of two or more letters must be exactly one placed word.
  std::set<std::tuple<int, int, bool, int>> wordSpans;
  for (const CrosswordWord& word : layout.words) wordSpans.insert({word.row, word.col, word.vertical, word.Length()});
  auto occupied = [&](int r, int c) { return cells.count({r, c}) > 0; };
  for (const auto& [at, cell] : cells) {
    auto [r, c] = at;
    for (bool vertical : {false, true}) {
      int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
      if (occupied(r - dr, c - dc)) continue;  // not the start of a run
      int length = 1;
      while (occupied(r + dr * length, c + dc * length)) ++length;
      // "CAT" across at row 0, column 0 and "SUN" across at row 0, column 3 make one run of length
      // 6; no word has that span, so "CATSUN" is reported. Length 1 is a letter with no neighbour
      // in this direction.
      if (length >= 2 && !wordSpans.count({r, c, vertical, length})) {
        std::string run;
        // Every cell of the run is occupied, so this lookup adds nothing to the map being walked.
        for (int i = 0; i < length; ++i) run.push_back(cells[{r + dr * i, c + dc * i}].letter);
        problems.push_back("letters \"" + run + "\" at row " + std::to_string(r) + ", column " + std::to_string(c) +
                           (vertical ? " down" : " across") + " are not one of the words");
      }
    }
  }

  if (!CrosswordConnected(layout)) problems.push_back("the words are not all connected");

  if (!cells.empty() && layout.rows > 0 && layout.cols > 0) {
    bool top = false, bottom = false, left = false, right = false;
    for (const auto& [at, cell] : cells) {
      // A 3x5 grid needs letters in rows 0 and 2 and in columns 0 and 4.
      top |= at.first == 0;
      bottom |= at.first == layout.rows - 1;
      left |= at.second == 0;
      right |= at.second == layout.cols - 1;
    }
    if (!(top && bottom && left && right)) problems.push_back("the grid has an empty edge row or column");
  }
  return problems;
}

}  // namespace Tessary
