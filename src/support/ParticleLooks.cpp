/*
 * Builds the settings of each built-in particle effect and offers them as one table keyed by id.
 * Each builder starts from default settings, or from another look, and changes only what sets its
 * effect apart. All builds the table once, and Find searches it, so both hand out the same shared
 * entries. A new look needs a builder, an id and a row in that table.
 */
#include "support/ParticleLooks.h"

namespace ParticleLooks {

namespace {

using Platform::Color;
using Platform::Ease;
using Platform::ParticleSettings;
using Platform::ParticleShape;

// Puffs grow from 0.6 to 1.8 times their start size, so one that starts at 44 ends near 79, while
// drag slows them.
ParticleSettings Puff() {
  ParticleSettings s;
  s.shape = ParticleShape::Circle;
  s.duration = 0.1f;
  s.burstCount = 14;
  s.startLifetime = {0.45f, 0.75f};
  s.startSpeed = {120, 280};
  s.startSize = {24, 44};
  s.drag = 4.0f;
  s.sizeStart = 0.6f;
  s.sizeEnd = 1.8f;
  s.sizeEase = Ease::EaseOutQuad;
  s.palette = {Color::RGB(0xFFFFFF, 0.85f), Color::RGB(0xFFF4D6, 0.8f), Color::RGB(0xE8F1FF, 0.8f)};
  // Has to match the number of colours listed in the palette; change the two together.
  s.paletteSize = 3;
  s.colorEase = Ease::EaseInQuad;
  return s;
}

// The start size and colour are usually those of the picked tile.
ParticleSettings TilePop() {
  ParticleSettings s;
  s.shape = ParticleShape::RoundedSquare;
  s.duration = 0.1f;
  s.burstCount = 5;
  s.startLifetime = {0.35f, 0.5f};
  s.startSpeed = {0, 70};
  s.startSize = {110};
  s.startRotation = {-20, 20};
  s.angularVelocity = {-90, 90};
  s.sizeStart = 0.9f;
  s.sizeEnd = 1.6f;
  // The ease-out puts most of the growth early: halfway through its life a tile is already at
  // about 1.51 of its 0.9 to 1.6 range.
  s.sizeEase = Ease::EaseOutCubic;
  s.colorStart = {1, 1, 1, 0.7f};
  s.colorEnd = {1, 1, 1, 0};
  s.cornerRadius = 0.2f;
  s.SetColor(Color::RGB(0xF6B545));
  return s;
}

// Requested with a small start size; the rings widen from it.
ParticleSettings Ripples() {
  ParticleSettings s;
  s.shape = ParticleShape::Ring;
  s.duration = 0.3f;
  s.burstCount = 1;
  // At 7 a second over 0.3 seconds, about two more rings follow the one from the burst.
  s.rateOverTime = 7;
  s.startLifetime = {0.55f, 0.7f};
  s.startSpeed = {0};
  s.startSize = {5};
  s.sizeStart = 2;
  // With the default start size of 5, a ring widens from 10 to 120; a larger requested size scales
  // both ends.
  s.sizeEnd = 24;
  s.sizeEase = Ease::EaseOutCubic;
  s.ringThickness = 0.08f;
  s.colorEase = Ease::EaseInSine;
  return s;
}

// The burst of 10 is followed by about 6 more, 24 a second for a quarter of a second, so the
// twinkles do not all appear at once.
ParticleSettings Twinkles() {
  ParticleSettings s;
  s.shape = ParticleShape::Sparkle;
  s.duration = 0.25f;
  s.burstCount = 10;
  s.rateOverTime = 24;
  s.startLifetime = {0.5f, 0.9f};
  s.startSpeed = {60, 220};
  s.startSize = {44, 76};
  s.emitterRadius = 30;
  s.angularVelocity = {-120, 120};
  s.drag = 2.5f;
  s.sizeStart = 1;
  // Twinkles vanish by shrinking to nothing, so their colour may end at 0.3 alpha without a
  // visible pop.
  s.sizeEnd = 0;
  s.sizeEase = Ease::EaseInQuad;
  s.colorEnd = {1, 1, 1, 0.3f};
  s.palette = {Color::RGB(0xFFE27A), Color::RGB(0xFFFFFF), Color::RGB(0xFFC83D)};
  s.paletteSize = 3;
  return s;
}

ParticleSettings Stars() {
  ParticleSettings s;
  s.shape = ParticleShape::Star;
  s.duration = 0.1f;
  s.burstCount = 10;
  s.startLifetime = {0.55f, 0.85f};
  s.startSpeed = {180, 380};
  s.startSize = {18, 30};
  s.startRotation = {-30, 30};
  s.angularVelocity = {-240, 240};
  // Negative y pulls downwards, so the stars spread out and then sink.
  s.gravity = {0, -500};
  s.drag = 1.5f;
  s.sizeEnd = 0.4f;
  s.colorEase = Ease::EaseInCubic;
  s.palette = {Color::RGB(0xFFF3B0), Color::RGB(0xFFFFFF), Color::RGB(0xFFD45C)};
  s.paletteSize = 3;
  return s;
}

ParticleSettings Coins() {
  ParticleSettings s;
  s.shape = ParticleShape::Coin;
  s.duration = 0.1f;
  s.burstCount = 12;
  s.startLifetime = {0.8f, 1.2f};
  s.startSpeed = {700, 1100};
  s.startSize = {34, 46};
  // 90 degrees points up, against the gravity below. Leaving drag aside, a coin launched straight
  // up at 1100 peaks after half a second, well within its shortest life of 0.8, so it is seen
  // falling too.
  s.directionDegrees = 90;
  s.spreadDegrees = 70;
  s.gravity = {0, -2200};
  s.flutter = {1.5f, 3.0f};
  s.colorStart = {1, 1, 1, 1};
  s.colorEnd = {1, 1, 1, 0};
  // The fifth-power ease holds the fade back: at half its life a coin has lost only about 3
  // percent of its alpha.
  s.colorEase = Ease::EaseInQuint;
  s.SetColor(Color::RGB(0xFFD23F));
  return s;
}

ParticleSettings Confetti() {
  ParticleSettings s;
  s.shape = ParticleShape::Rectangle;
  s.duration = 0.4f;
  s.burstCount = 70;
  s.rateOverTime = 60;
  // One play makes about 94 pieces, 70 at once and 60 a second for 0.4 seconds, so the cap leaves
  // room.
  s.maxParticles = 160;
  s.startLifetime = {2.0f, 3.0f};
  s.startSpeed = {900, 1600};
  s.startSize = {16, 26};
  s.aspect = 0.5f;
  s.emitterRadius = 60;
  s.directionDegrees = 90;
  s.spreadDegrees = 80;
  s.startRotation = {0, 360};
  s.angularVelocity = {-360, 360};
  s.gravity = {0, -1300};
  s.drag = 1.2f;
  s.flutter = {1.0f, 2.5f};
  s.colorStart = {1, 1, 1, 1};
  s.colorEnd = {1, 1, 1, 0};
  s.colorEase = Ease::EaseInQuint;
  s.palette = {Color::RGB(0xFF5A5F), Color::RGB(0xFFC145), Color::RGB(0x3DCCC7),
               Color::RGB(0x6A8EFF), Color::RGB(0xB967FF), Color::RGB(0x7BD389)};
  s.paletteSize = 6;
  return s;
}

// Small, slow circles released close together keep a steady shimmer while the effect loops.
ParticleSettings Glow() {
  ParticleSettings s;
  s.shape = ParticleShape::Circle;
  s.duration = 1;
  s.looping = true;
  s.burstCount = 2;
  s.rateOverTime = 10;
  s.maxParticles = 30;
  s.startLifetime = {0.5f, 0.8f};
  s.startSpeed = {10, 40};
  s.startSize = {30, 50};
  s.emitterRadius = 25;
  s.sizeStart = 0.5f;
  s.sizeEnd = 1.4f;
  s.colorStart = {1, 1, 1, 0.7f};
  s.colorEnd = {1, 1, 1, 0};
  s.SetColor(Color::RGB(0xFFE08A));
  return s;
}

ParticleSettings PulseRing() {
  ParticleSettings s;
  s.shape = ParticleShape::Ring;
  s.duration = 0.6f;
  s.looping = true;
  s.burstCount = 1;
  s.maxParticles = 6;
  // A ring outlives the 0.6 second cycle, so a new one starts while the previous is still
  // widening.
  s.startLifetime = {1.1f};
  s.startSpeed = {0};
  s.startSize = {120};
  s.sizeStart = 0.8f;
  s.sizeEnd = 2.0f;
  s.sizeEase = Ease::EaseOutSine;
  s.ringThickness = 0.05f;
  s.colorStart = {1, 1, 1, 0.8f};
  s.colorEnd = {1, 1, 1, 0};
  s.SetColor(Color::RGB(0xFFE9A8));
  return s;
}

// Starts from Stars, so changes there to shape, duration, spin, drag or easing carry over to this
// look as well.
ParticleSettings RewardBurst() {
  ParticleSettings s = Stars();
  s.burstCount = 30;
  s.maxParticles = 60;
  s.startLifetime = {0.9f, 1.4f};
  s.startSpeed = {300, 700};
  s.startSize = {24, 40};
  s.gravity = {0, -700};
  s.palette = {Color::RGB(0xFF6B6B), Color::RGB(0xFFD93D), Color::RGB(0x6BCB77), Color::RGB(0x4D96FF),
               Color::RGB(0xFFFFFF)};
  // Stars left this at 3, so it must be raised along with the longer palette.
  s.paletteSize = 5;
  return s;
}

}  // namespace

const std::vector<std::pair<std::string, ParticleSettings>>& All() {
  // Built on the first call and kept until the program ends, so pointers from Find stay valid.
  static const std::vector<std::pair<std::string, ParticleSettings>> looks = {
      {std::string(kHint), Puff()},
      {std::string(kPick), TilePop()},
      {std::string(kMultiHint), Ripples()},
      {std::string(kMultiPick), Twinkles()},
      {std::string(kWordFound), Stars()},
      {std::string(kCoins), Coins()},
      {std::string(kLevelComplete), Confetti()},
      {std::string(kLetterSelected), Glow()},
      {std::string(kHelpGlow), PulseRing()},
      {std::string(kDailyReward), RewardBurst()},
  };
  return looks;
}

const ParticleSettings* Find(std::string_view id) {
  for (const auto& [key, look] : All())
    if (key == id) return &look;
  return nullptr;
}

}  // namespace ParticleLooks
