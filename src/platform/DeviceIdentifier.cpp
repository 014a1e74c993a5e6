/*
 * Loads the identifier kept in app storage, or makes, stores and returns a new one when the stored
 * text is absent or fails the format check. Random bytes become text in NewDeviceIdentifier, and
 * IsDeviceIdentifier checks that same layout on the way back in.
 */
#include "platform/DeviceIdentifier.h"

#include <array>
#include <cstdint>
#include <random>

#include "platform/AppStorage.h"
#include "platform/Log.h"
#include "platform/os/SecureRandom.h"

namespace Platform {

namespace {

constexpr std::string_view kFileName = "device_id";

std::array<std::uint8_t, 16> RandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  if (!Os::SecureRandomBytes(bytes.data(), bytes.size())) {
    // Used only when the operating system call reports failure; each byte keeps the low 8 bits of
    // one draw.
    std::random_device device;
    for (auto& b : bytes) b = std::uint8_t(device());
  }
  return bytes;
}

}  // namespace

std::string NewDeviceIdentifier() {
  auto bytes = RandomBytes();
  bytes[6] = std::uint8_t((bytes[6] & 0x0f) | 0x40);  // version 4: random
  // Only the top two bits are fixed, so 0xff becomes 0xbf and this digit is 8, 9, a or b.
  bytes[8] = std::uint8_t((bytes[8] & 0x3f) | 0x80);  // the standard variant
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0f];
  }
  return text;
}

bool IsDeviceIdentifier(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = text[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string DeviceIdentifier() {
  if (auto stored = AppStorage::ReadText(kFileName)) {
    std::string text = *stored;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The line ending written below is trimmed first, or the length would not be 36.
    if (IsDeviceIdentifier(text)) return text;
    Log::Warning("[DeviceIdentifier] The stored device identifier is damaged; making a new one");
  }
  std::string id = NewDeviceIdentifier();
  if (!AppStorage::WriteText(kFileName, id + "\n"))
    Log::Warning("[DeviceIdentifier] The device identifier could not be stored; it lasts for this run only");
  return id;
}

}  // namespace Platform
