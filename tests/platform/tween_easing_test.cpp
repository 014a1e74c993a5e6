// Easing curves against their known values, and keyframed curves.
#include <gtest/gtest.h>

#include "platform/Easing.h"

using namespace Platform;

namespace {

// Checks the easing curves and the keyframed AnimationCurve at points whose results can be worked
// out on paper. A table gives each stored ease one row with its value at the middle, and the first
// test runs each row through Easing::Evaluate at 0, 0.5 and 1. The later tests cover stored
// numbers, the punch curve and interpolation between keys. They need no scene and share nothing
// but the constant table.
struct EaseCase {
  Ease ease;
  float half;  // value at t = 0.5
};

// Values at the middle worked out by hand from the standard formulas.
const EaseCase kCases[] = {
    {Ease::None, 0.75f},
    {Ease::EaseInSine, 0.2928932f},
    {Ease::EaseOutSine, 0.7071068f},
    {Ease::EaseInOutSine, 0.5f},
    {Ease::EaseInQuad, 0.25f},
    {Ease::EaseOutQuad, 0.75f},
    {Ease::EaseInOutQuad, 0.5f},
    {Ease::EaseInCubic, 0.125f},
    {Ease::EaseOutCubic, 0.875f},
    {Ease::EaseInOutCubic, 0.5f},
    {Ease::EaseInQuart, 0.0625f},
    {Ease::EaseOutQuart, 0.9375f},
    {Ease::EaseInOutQuart, 0.5f},
    {Ease::EaseInQuint, 0.03125f},
    {Ease::EaseOutQuint, 0.96875f},
    {Ease::EaseInOutQuint, 0.5f},
    {Ease::EaseInExpo, 0.03125f},
    {Ease::EaseOutExpo, 0.96875f},
    {Ease::EaseInOutExpo, 0.5f},
    {Ease::EaseInCirc, 0.1339746f},
    {Ease::EaseOutCirc, 0.8660254f},
    {Ease::EaseInOutCirc, 0.5f},
    {Ease::EaseInBack, -0.0876975f},
    {Ease::EaseOutBack, 1.0876975f},
    {Ease::EaseInOutBack, 0.5f},
    {Ease::EaseInElastic, -0.015625f},
    {Ease::EaseOutElastic, 1.015625f},
    {Ease::EaseInOutElastic, 0.5f},
    {Ease::EaseInBounce, 0.234375f},
    {Ease::EaseOutBounce, 0.765625f},
    {Ease::EaseInOutBounce, 0.5f},
};

TEST(TweenEasing, EveryStoredEaseStartsAtZeroEndsAtOneAndPassesItsMiddle) {
  ASSERT_EQ(std::size(kCases), size_t(kStoredEaseCount));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(Easing::Name(c.ease));
    // The row's position is compared with the enum's number, so an ease inserted in the middle
    // fails here instead of giving stored numbers another curve.
    EXPECT_EQ(static_cast<int>(c.ease), int(i)) << "stored numbers must keep their order";
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
  }
}

TEST(TweenEasing, StoredNumbersMapToTheirCurveAndOutOfRangeFallsBack) {
  EXPECT_EQ(Easing::FromIndex(11), Ease::EaseOutQuart);
  EXPECT_NEAR(Easing::Evaluate(Easing::FromIndex(11), 0.5f), 0.9375f, 1e-6f);
  // The table has 31 rows, numbered 0 to 30, so 31 is the first number past the end.
  EXPECT_EQ(Easing::FromIndex(31), Ease::None);
  EXPECT_EQ(Easing::FromIndex(-1), Ease::None);
  EXPECT_NEAR(Easing::Evaluate(Ease::EaseInQuad, 2.0f), 1.0f, 1e-6f);  // clamped
}

TEST(TweenEasing, PunchReturnsToItsStart) {
  // Punch ends at 0, so it cannot be a row of the table, where each curve must end at 1.
  EXPECT_EQ(Easing::Evaluate(Ease::EasePunch, 0), 0);
  EXPECT_EQ(Easing::Evaluate(Ease::EasePunch, 1), 0);
  EXPECT_GT(Easing::Evaluate(Ease::EasePunch, 0.15f), 0.5f);
}

TEST(TweenEasing, CurvesInterpolateTheirKeysWithTangents) {
  EXPECT_NEAR(AnimationCurve::Linear().Evaluate(0.25f), 0.25f, 1e-6f);
  AnimationCurve smooth = AnimationCurve::EaseInOut();
  // Two flat end keys give 3 x 0.25^2 - 2 x 0.25^3 = 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_EQ(smooth.Evaluate(-1), 0);  // holds the end values outside the keys
  EXPECT_EQ(smooth.Evaluate(3), 1);

  // Keys added out of order; an overshooting middle key is kept, not clamped.
  AnimationCurve bump;
  bump.AddKey({1, 0, 0, 0});
  bump.AddKey({0, 0, 0, 0});
  bump.AddKey({0.5f, 2, 0, 0});
  EXPECT_NEAR(bump.Evaluate(0.5f), 2, 1e-6f);
  // Halfway between the keys at 0 and 0.5 with flat tangents, so half of the rise to 2.
  EXPECT_NEAR(bump.Evaluate(0.25f), 1, 1e-6f);

  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.3f);  // an unset curve is the identity
}

}  // namespace
