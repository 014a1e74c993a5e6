#pragma once
// How one particle effect looks and moves: what a ParticleSystem emits and how each particle
// changes over its life. Plain data, set up with the scene (see ParticleLooks.h for the game's
// own effects).
#include <array>

#include "platform/Easing.h"
#include "platform/Math.h"

namespace Platform {

// What each particle is drawn as.
enum class ParticleShape {
  Circle,         // soft dot or puff
  RoundedSquare,  // tile-like chip
  Rectangle,      // confetti strip (`aspect` sets its proportions)
  Ring,           // outline that reads as a ripple when it grows
  Star,           // five-pointed star
  Sparkle,        // thin four-pointed twinkle
  Coin,           // shaded gold disc
};

// A value picked uniformly between `min` and `max` for each new particle.
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float both) : min(both), max(both) {}
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  constexpr float Max() const { return min > max ? min : max; }
};

struct ParticleSettings {
  static constexpr int kMaxPalette = 6;

  ParticleShape shape = ParticleShape::Circle;

  // Timing. A system emits for `duration` seconds after `startDelay` (again and again when
  // `looping`); its particles then live out their own lifetimes.
  float duration = 1.0f;
  bool looping = false;
  float startDelay = 0;
  int burstCount = 10;     // particles emitted at once when each cycle starts
  float rateOverTime = 0;  // particles per second while emitting
  int maxParticles = 100;  // live particles at most; emission beyond it is dropped

  // Start values (canvas units, seconds, degrees).
  ParticleRange startLifetime{0.6f, 1.0f};
  ParticleRange startSpeed{150, 300};
  ParticleRange startSize{20, 30};
  ParticleRange startRotation{0};
  ParticleRange angularVelocity{0};
  // Each particle takes one palette colour at random.
  std::array<Color, kMaxPalette> palette{Color{1, 1, 1, 1}};
  int paletteSize = 1;

  // Emitter: particles leave from a disc of `emitterRadius` around the pivot, heading within
  // `spreadDegrees` around `directionDegrees` (0 = right, 90 = up; 360 = every way).
  float emitterRadius = 0;
  float directionDegrees = 90;
  float spreadDegrees = 360;

  // Motion.
  Vec2 gravity{0, 0};  // canvas units / s^2 (y up, so falling is negative)
  float drag = 0;      // fraction of speed lost per second, exponential

  // Over the lifetime (0 = born, 1 = gone): size multiplier and colour multiplier.
  float sizeStart = 1, sizeEnd = 1;
  Ease sizeEase = Ease::Linear;
  Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
  Ease colorEase = Ease::Linear;

  // Shape details.
  float aspect = 1;             // width / height of Rectangle particles
  float cornerRadius = 0.25f;   // RoundedSquare corners, as a fraction of the side
  float ringThickness = 0.12f;  // Ring width, as a fraction of the size
  // A flip about the vertical axis (coins spinning, confetti tumbling), in turns per second.
  ParticleRange flutter{0};

  void SetColor(Color c) {
    palette[0] = c;
    paletteSize = 1;
  }
  // The longest time one play of the effect can show anything.
  float TotalLifetime() const { return startDelay + duration + startLifetime.Max(); }
};

}  // namespace Platform
