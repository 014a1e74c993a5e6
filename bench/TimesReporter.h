#pragma once
// Runs the registered benchmarks and keeps each one's adjusted real time in milliseconds, so a
// benchmark's main can print ratios against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

struct TimesReporter : benchmark::ConsoleReporter {
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// The middle value (0 for none): what a benchmark reports of repeated timings on a shared machine.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}
