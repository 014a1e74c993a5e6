#pragma once
// Balances (coins, stored charges, game points) are 32-bit and stay within that range however
// much is added: a balance saved as the largest value must not wrap negative at the next award
// and be saved that way.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tessary {

// balance + amount, held at the int range's ends instead of wrapping.
inline int SaturatingAdd(int balance, std::int64_t amount) {
  // An int plus a product of two ints cannot overflow 64 bits.
  std::int64_t sum = std::int64_t(balance) + amount;
  return int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// amount times multiplier, for SaturatingAdd (in 64 bits, so it cannot overflow).
inline std::int64_t Times(int amount, int multiplier) { return std::int64_t(amount) * multiplier; }

}  // namespace Tessary
