/*
 * Turns a palette colour into the colour a viewer with the given vision would see. A check can
 * loop over kVisions, pass its colours through SeenWith and name the failing case with VisionName.
 * Colours go in and come out as sRGB, and alpha is left as it is.
 */
#pragma once
// Colour-vision simulation for palette checks: the full-severity protanopia, deuteranopia and
// tritanopia matrices of Machado, Oliveira and Fernandes (2009), applied in linear RGB.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Math.h"

namespace QuillTest {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

inline const char* VisionName(Vision v) {
  switch (v) {
    case Vision::Normal:
      return "normal vision";
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
  }
  // Reached just for a value outside the enum.
  return "?";
}

inline Platform::Color SeenWith(Vision v, Platform::Color c) {
  using M = std::array<std::array<float, 3>, 3>;
  static constexpr M kProtan{
      {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
  static constexpr M kDeutan{
      {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
  static constexpr M kTritan{
      {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};
  // Returned untouched, so normal vision picks up no rounding from the conversions.
  if (v == Vision::Normal) return c;
  const M& m = v == Vision::Protanopia ? kProtan : v == Vision::Deuteranopia ? kDeutan : kTritan;
  auto lin = [](float x) { return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f); };
  auto srgb = [](float x) {
    // The matrices can leave the range: pure red under tritanopia gives about 1.256 red and -0.078
    // green, which become 1 and 0.
    x = std::clamp(x, 0.0f, 1.0f);
    return x <= 0.0031308f ? x * 12.92f : 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
  };
  float in[3] = {lin(c.r), lin(c.g), lin(c.b)}, out[3];
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return {srgb(out[0]), srgb(out[1]), srgb(out[2]), c.a};
}

}  // namespace QuillTest
