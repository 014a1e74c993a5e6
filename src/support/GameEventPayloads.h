#pragma once
// The value types carried by event channels, and the two utility enumerations they report.
// All are plain values, copied on every raise.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace Game::Events {

enum class UtilityType : std::int32_t { Hint = 0, Pick = 1, MultiHint = 2, MultiPick = 3, Shuffle = 4, Ads = 5 };
enum class PurchaseType : std::int32_t { None = 0, Coins = 1, Stored = 2 };

// The engine has no sprite asset or 2D collider types of its own; these opaque handles let the
// channel kinds for them exist for scene data.
class Sprite;
class Collider2D;

struct BoolBool {
  bool a = false;
  bool b = false;
  constexpr BoolBool() = default;
  constexpr BoolBool(bool a_, bool b_) : a(a_), b(b_) {}
  constexpr bool operator==(const BoolBool&) const = default;
};

struct IntInt {
  std::int32_t a = 0;
  std::int32_t b = 0;
  constexpr IntInt() = default;
  constexpr IntInt(std::int32_t a_, std::int32_t b_) : a(a_), b(b_) {}
  constexpr bool operator==(const IntInt&) const = default;
};

struct IntDouble {
  std::int32_t a = 0;
  double b = 0;
  constexpr IntDouble() = default;
  constexpr IntDouble(std::int32_t a_, double b_) : a(a_), b(b_) {}
  constexpr bool operator==(const IntDouble&) const = default;
};

struct DoubleDouble {
  double a = 0;
  double b = 0;
  constexpr DoubleDouble() = default;
  constexpr DoubleDouble(double a_, double b_) : a(a_), b(b_) {}
  constexpr bool operator==(const DoubleDouble&) const = default;
};

// A particle request: effect id and world position.
struct StringVector3 {
  std::string a;
  Platform::Vec3 b;
  StringVector3() = default;
  StringVector3(std::string a_, Platform::Vec3 b_) : a(std::move(a_)), b(b_) {}
  bool operator==(const StringVector3&) const = default;
};

// A particle burst: effect id, world position and particle count.
struct StringVector3Int {
  std::string a;
  Platform::Vec3 b;
  std::int32_t c = 0;
  StringVector3Int() = default;
  StringVector3Int(std::string a_, Platform::Vec3 b_, std::int32_t c_) : a(std::move(a_)), b(b_), c(c_) {}
  bool operator==(const StringVector3Int&) const = default;
};

// A particle request with its looks: id, world position, start size, colour, parent (empty
// for none; a parent destroyed meanwhile reads as none) and scale.
struct PlayParticlesAdv {
  std::string a;
  Platform::Vec3 b;
  float c = 0;
  Platform::Color d;
  Platform::Weak<Platform::GameObject> e;
  Platform::Vec3 f{1, 1, 1};
  PlayParticlesAdv() = default;
  PlayParticlesAdv(std::string id, Platform::Vec3 pos, float startSize, Platform::Color color,
                   Platform::Weak<Platform::GameObject> trans, Platform::Vec3 scale)
      : a(std::move(id)), b(pos), c(startSize), d(color), e(std::move(trans)), f(scale) {}
};

struct Progress {
  std::int32_t coins = 0;
  std::int32_t storedHintsAvailable = 0;
  std::int32_t storedPicksAvailable = 0;
  std::int32_t storedMultiHintsAvailable = 0;
  std::int32_t storedMultiPicksAvailable = 0;
  constexpr Progress() = default;
  constexpr Progress(std::int32_t coins_, std::int32_t hints, std::int32_t picks, std::int32_t multiHints,
                     std::int32_t multiPicks)
      : coins(coins_),
        storedHintsAvailable(hints),
        storedPicksAvailable(picks),
        storedMultiHintsAvailable(multiHints),
        storedMultiPicksAvailable(multiPicks) {}
  constexpr bool operator==(const Progress&) const = default;
};

struct UtilityUsage {
  UtilityType utilityType = UtilityType::Hint;
  PurchaseType purchaseType = PurchaseType::None;
  constexpr UtilityUsage() = default;
  constexpr UtilityUsage(UtilityType utility, PurchaseType purchase) : utilityType(utility), purchaseType(purchase) {}
  constexpr bool operator==(const UtilityUsage&) const = default;
};

}  // namespace Game::Events
