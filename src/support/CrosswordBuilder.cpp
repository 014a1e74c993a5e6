/*
 * Looks for a compact crossword with a beam search: words are added one at a time, and after each
 * step the best-scoring partial layouts are kept. For each state in the beam, BuildCrossword loads
 * the placements into one shared Scratch grid, tries the next word on every matching letter
 * through Fit, and ranks the results with Score. Positions are scratch-grid coordinates during the
 * search; ToLayout shifts the winner to start at row 0 and column 0.
 */
#include "support/CrosswordBuilder.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <tuple>

namespace Tessary {

namespace {

struct Placement {
  int word = 0;  // index into the input list
  int row = 0;
  int col = 0;
  bool vertical = false;
};

// The bounds are inclusive and updated with each placement, so scoring needs no pass over the
// letters. A lower score is better.
struct State {
  std::vector<Placement> placed;
  int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
  int crossings = 0;
  int score = 0;
};

// A square scratch grid, cleared in constant time by moving to a new stamp.
class Scratch {
 public:
  explicit Scratch(int size) : size_(size), origin_(size / 2), cells_(std::size_t(size) * std::size_t(size)) {}

  int Origin() const { return origin_; }

  // Raising the stamp makes the previous state's cells stale at once. At must run before the new
  // stamp is written, since it clears old directions by comparing stamps; at a crossing the stamp
  // already matches, so both direction bits stay set.
  void Load(const State& state, const std::vector<std::string>& words) {
    ++stamp_;
    for (const Placement& p : state.placed) {
      const std::string& word = words[std::size_t(p.word)];
      for (int i = 0; i < int(word.size()); ++i) {
        Cell& cell = At(p.vertical ? p.row + i : p.row, p.vertical ? p.col : p.col + i);
        cell.stamp = stamp_;
        cell.letter = word[std::size_t(i)];
        cell.directions |= p.vertical ? kDown : kAcross;
      }
    }
  }

  // Shared cells if `word` fits at (row, col) without touching anything it does not cross;
  // -1 when it does not fit or stays off the grid.
  int Fit(const std::string& word, int row, int col, bool vertical) const {
    int n = int(word.size());
    int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
    int lastRow = row + dr * (n - 1), lastCol = col + dc * (n - 1);
    // The one-cell margin lets the neighbour tests below look one cell past the word on every side
    // without leaving the grid.
    if (row < 1 || col < 1 || lastRow >= size_ - 1 || lastCol >= size_ - 1) return -1;
    // A letter just before or after the word would join its run and make it longer than the word.
    if (Filled(row - dr, col - dc) || Filled(lastRow + dr, lastCol + dc)) return -1;
    int shared = 0;
    std::uint8_t own = vertical ? kDown : kAcross;
    for (int i = 0; i < n; ++i) {
      int r = row + dr * i, c = col + dc * i;
      const Cell& cell = cells_[Index(r, c)];
      // A filled cell must hold the same letter and no word in this direction. Side neighbours are
      // tested on empty cells alone, because at a crossing they belong to the word being crossed.
      if (cell.stamp == stamp_) {
        if (cell.letter != word[std::size_t(i)] || (cell.directions & own)) return -1;
        ++shared;
      } else if (Filled(r + dc, c + dr) || Filled(r - dc, c - dr)) {
        return -1;  // would sit side by side with another word
      }
    }
    return shared;
  }

 private:
  static constexpr std::uint8_t kAcross = 1, kDown = 2;
  struct Cell {
    std::uint32_t stamp = 0;
    char letter = 0;
    std::uint8_t directions = 0;
  };
  std::size_t Index(int r, int c) const { return std::size_t(r) * std::size_t(size_) + std::size_t(c); }
  Cell& At(int r, int c) {
    Cell& cell = cells_[Index(r, c)];
    if (cell.stamp != stamp_) cell.directions = 0;
    return cell;
  }
  bool Filled(int r, int c) const { return cells_[Index(r, c)].stamp == stamp_; }

  int size_;
  int origin_;
  std::vector<Cell> cells_;
  std::uint32_t stamp_ = 0;
};

// Lower is better: 6 rows by 8 columns with 5 crossings worth 8 each score 48 + 8 - 40 = 16.
int Score(int rows, int cols, int crossings, const CrosswordOptions& options) {
  // Area first; a lopsided grid shows small cells on a phone, so the longer side costs a little.
  return rows * cols + std::max(rows, cols) - crossings * options.crossingWorth;
}

CrosswordLayout ToLayout(const State& state, const std::vector<std::string>& words, bool landscape) {
  CrosswordLayout layout;
  layout.rows = state.maxRow - state.minRow + 1;
  layout.cols = state.maxCol - state.minCol + 1;
  // Turning swaps rows with columns, which keeps the crossings: a 9x6 layout becomes 6x9, and a
  // down word at row 4, column 2 runs across from row 2, column 4.
  bool turn = landscape && layout.rows > layout.cols;
  if (turn) std::swap(layout.rows, layout.cols);
  std::vector<Placement> placed = state.placed;
  std::sort(placed.begin(), placed.end(), [](const Placement& a, const Placement& b) { return a.word < b.word; });
  for (const Placement& p : placed) {
    CrosswordWord word{words[std::size_t(p.word)], p.row - state.minRow, p.col - state.minCol, p.vertical};
    if (turn) {
      std::swap(word.row, word.col);
      word.vertical = !word.vertical;
    }
    layout.words.push_back(std::move(word));
  }
  return layout;
}

}  // namespace

std::optional<CrosswordLayout> BuildCrossword(const std::vector<std::string>& words, const CrosswordOptions& options) {
  if (words.empty()) return std::nullopt;
  std::size_t totalLetters = 0;
  for (const std::string& word : words) {
    if (word.size() < 2) return std::nullopt;
    totalLetters += word.size();
    if (totalLetters > std::size_t(kMaxCrosswordLetters)) return std::nullopt;
  }
  // Connected words reach at most totalLetters - 1 cells from the first letter, so this size holds
  // any layout: 20 letters give size 45 and origin 22, hence cells 3 to 41, inside Fit's limits of
  // 1 to 43. The letter limit caps the side at 805.
  Scratch scratch(2 * int(totalLetters) + 5);

  // Long words first: they offer the most letters for the rest to cross.
  std::vector<int> order(words.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (words[std::size_t(a)].size() != words[std::size_t(b)].size())
      return words[std::size_t(a)].size() > words[std::size_t(b)].size();
    // Equal lengths go in text order, so reordering the input does not change the search.
    return words[std::size_t(a)] < words[std::size_t(b)];
  });

  State first;
  int origin = scratch.Origin();
  first.placed.push_back({order[0], origin, origin, false});
  first.minRow = first.maxRow = origin;
  first.minCol = origin;
  first.maxCol = origin + int(words[std::size_t(order[0])].size()) - 1;
  std::vector<State> beam{first};

  // A word that fits nowhere yet waits until the others have given it something to cross.
  std::deque<int> waiting(order.begin() + 1, order.end());
  int failuresInARow = 0;
  // Holds a placement and the totals it would give, so full states are copied just for the
  // candidates that are kept.
  struct Candidate {
    int parent;
    Placement placement;
    int crossings;
    int minRow, maxRow, minCol, maxCol;
    int score;
  };
  std::vector<Candidate> candidates;
  while (!waiting.empty()) {
    int next = waiting.front();
    waiting.pop_front();
    const std::string& word = words[std::size_t(next)];
    int n = int(word.size());
    candidates.clear();
    for (int s = 0; s < int(beam.size()); ++s) {
      const State& state = beam[std::size_t(s)];
      scratch.Load(state, words);
      std::size_t firstOfState = candidates.size();
      for (const Placement& other : state.placed) {
        const std::string& placedWord = words[std::size_t(other.word)];
        for (int j = 0; j < int(placedWord.size()); ++j) {
          int r = other.vertical ? other.row + j : other.row;
          int c = other.vertical ? other.col : other.col + j;
          for (int i = 0; i < n; ++i) {
            if (word[std::size_t(i)] != placedWord[std::size_t(j)]) continue;
            bool vertical = !other.vertical;
            // Starts the word so that its letter i lands on (r, c): with i = 2 at row 10, column
            // 14, a down word starts at row 8, column 14.
            Placement p{next, vertical ? r - i : r, vertical ? c : c - i, vertical};
            int shared = scratch.Fit(word, p.row, p.col, p.vertical);
            if (shared <= 0) continue;
            // A word crossing two others is found once per crossing; keep one.
            bool seen = false;
            // The comparison starts at firstOfState because the same placement under another
            // parent is a different layout.
            for (std::size_t k = firstOfState; k < candidates.size() && !seen; ++k) {
              const Placement& q = candidates[k].placement;
              seen = q.row == p.row && q.col == p.col && q.vertical == p.vertical;
            }
            if (seen) continue;
            int endRow = p.vertical ? p.row + n - 1 : p.row, endCol = p.vertical ? p.col : p.col + n - 1;
            Candidate candidate{s,
                                p,
                                state.crossings + shared,
                                std::min(state.minRow, p.row),
                                std::max(state.maxRow, endRow),
                                std::min(state.minCol, p.col),
                                std::max(state.maxCol, endCol),
                                0};
            candidate.score = Score(candidate.maxRow - candidate.minRow + 1, candidate.maxCol - candidate.minCol + 1,
                                    candidate.crossings, options);
            candidates.push_back(candidate);
          }
        }
      }
    }
    if (candidates.empty()) {
      // next is already out of the queue, so with three words waiting the third failure in a row
      // makes 3 > 2 and ends the search: each was tried against the same unchanged beam.
      if (++failuresInARow > int(waiting.size())) return std::nullopt;  // nothing left can help it
      waiting.push_back(next);
      continue;
    }
    failuresInARow = 0;
    // At least one candidate is kept, even for a beamWidth of zero or less.
    std::size_t keep = std::min(candidates.size(), std::size_t(std::max(1, options.beamWidth)));
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(keep), candidates.end(),
                      [](const Candidate& a, const Candidate& b) {
                        // partial_sort is not stable, so ties are settled by parent and then
                        // position, a combination no two candidates share; this keeps the result
                        // repeatable.
                        if (a.score != b.score) return a.score < b.score;
                        if (a.parent != b.parent) return a.parent < b.parent;
                        const Placement &p = a.placement, &q = b.placement;
                        return std::tie(p.row, p.col, p.vertical) < std::tie(q.row, q.col, q.vertical);
                      });
    std::vector<State> nextBeam;
    nextBeam.reserve(keep);
    for (std::size_t k = 0; k < keep; ++k) {
      const Candidate& c = candidates[k];
      // Copied, not moved, as one parent may have several kept children.
      State state = beam[std::size_t(c.parent)];
      state.placed.push_back(c.placement);
      state.crossings = c.crossings;
      state.minRow = c.minRow;
      state.maxRow = c.maxRow;
      state.minCol = c.minCol;
      state.maxCol = c.maxCol;
      state.score = c.score;
      nextBeam.push_back(std::move(state));
    }
    beam = std::move(nextBeam);
  }
  const State& best =
      *std::min_element(beam.begin(), beam.end(), [](const State& a, const State& b) { return a.score < b.score; });
  return ToLayout(best, words, options.landscape);
}

}  // namespace Tessary
