#pragma once
// Seedable random numbers. The same seed gives the same sequence on every machine and library
// version: the generator (PCG32) and the mapping to ranges are our own, not the standard
// library's distributions, whose output differs between implementations.
#include <cstdint>

namespace Platform {

// One independent stream; not thread-safe on its own.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed);
  // Starts the sequence of `seed` again.
  void Seed(std::uint64_t seed);
  // The next 32 random bits.
  std::uint32_t NextU32();
  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included (the order of the two does not matter).
  float Range(float min, float max);
  // The float range, for double arguments.
  float Range(double min, double max) { return Range(float(min), float(max)); }
  // Uniform in [0, 1], both ends included.
  float Value();

 private:
  std::uint64_t state_ = 0;
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
};

// The process-wide stream the game draws from. Unseeded, it starts from an unpredictable seed;
// `--seed N` calls SetSeed so a run can be replayed. Safe to call from any thread.
class Random {
 public:
  // Restarts the shared stream from `seed`.
  static void SetSeed(std::uint64_t seed);
  // As RandomStream::Range and Value, on the shared stream.
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float min, float max);
  static float Range(double min, double max) { return Range(float(min), float(max)); }
  static float Value();
};

}  // namespace Platform
