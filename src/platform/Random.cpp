/*
 * Generates PCG32 numbers and maps them to int and float ranges. Random's static functions lock
 * g_mutex and forward to the one g_stream, which SetSeed() or the first draw creates. A replay
 * needs the same seed and the same order of calls, since all of them draw from one sequence.
 */
#include "platform/Random.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <random>

namespace Platform {

RandomStream::RandomStream(std::uint64_t seed) { Seed(seed); }

void RandomStream::Seed(std::uint64_t seed) {
  // The reference PCG32 seeding sequence.
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

std::uint32_t RandomStream::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kIncrement;
  auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rotation is 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits 32 bits even for the full int range; rejection keeps every value equally likely.
  auto span = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
  // Unsigned wrap makes this 2^32 mod span. For span 10 it is 6: draws 0 to 5 are rejected,
  // leaving 4294967290 values, a multiple of 10.
  std::uint32_t threshold = (0u - span) % span;
  std::uint32_t r;
  do r = NextU32();
  while (r < threshold);
  return static_cast<int>(std::int64_t(minInclusive) + std::int64_t(r % span));
}

float RandomStream::Value() { return static_cast<float>(double(NextU32()) / 4294967295.0); }

float RandomStream::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return min;
  double t = double(NextU32()) / 4294967295.0;
  // The subtraction is done in double because max - min can overflow a float, as with -3e38 and
  // 3e38.
  double value = double(min) + (double(max) - double(min)) * t;
  float result = static_cast<float>(value);
  // Rounding to float must not step outside the two ends.
  float lo = std::fmin(min, max), hi = std::fmax(min, max);
  return result < lo ? lo : result > hi ? hi : result;
}

namespace {
std::mutex g_mutex;
std::optional<RandomStream> g_stream;

// The caller must hold g_mutex, which guards both the creation and the use of the stream.
RandomStream& Global() {
  if (!g_stream) {
    std::random_device device;
    g_stream.emplace((std::uint64_t(device()) << 32) ^ device());
  }
  return *g_stream;
}
}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  std::lock_guard lock(g_mutex);
  g_stream.emplace(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  std::lock_guard lock(g_mutex);
  return Global().Range(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
  std::lock_guard lock(g_mutex);
  return Global().Range(min, max);
}

float Random::Value() {
  std::lock_guard lock(g_mutex);
  return Global().Value();
}

}  // namespace Platform
