#pragma once
// Runs the registered benchmarks and keeps each one's adjusted real time in milliseconds, so a
// benchmark's main can print ratios against a baseline measured in the same run.
#include <benchmark/benchmark.h>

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
