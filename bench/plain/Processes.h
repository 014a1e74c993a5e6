#pragma once
// Whole processes for the window benchmarks: a virtual X display to open real windows on, and
// a child program run to its end with its wall time and peak memory.
#include <sys/types.h>

#include <string>
#include <vector>

namespace Bench {

// An Xvfb server of its own for the benchmark's life; without Xvfb, children fall back to SDL's
// offscreen video driver (Ok() false then).
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  bool Ok() const { return pid_ > 0; }
  // The environment of a child drawing on this display (with silent audio unless set).
  std::vector<std::string> ChildEnvironment() const;

 private:
  pid_t pid_ = 0;
  std::string name_;
};

struct ChildRun {
  bool ok = false;  // started and exited with 0
  double seconds = 0;
  double peakMb = 0;  // the child's peak resident memory
};

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

}  // namespace Bench
