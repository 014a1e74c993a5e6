#pragma once
// Timing for tests that compare how an operation's cost grows: the fastest of a few runs, since
// one run is easily slowed by other work on the machine.
#include <algorithm>
#include <chrono>

namespace QuillTest {

template <class Work>
double FastestSeconds(Work&& work, int runs = 5) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace QuillTest
