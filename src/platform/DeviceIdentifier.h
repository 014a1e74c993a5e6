#pragma once
// The device's identifier for the online services: 128 random bits written as a version-4 UUID,
// made on the first start and kept in the data folder ("device_id"). It is never derived from
// the hardware or the user, so it says nothing about either and a fresh data folder is a fresh
// device.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The stored identifier, or a new one (stored for the next start). A missing or damaged file
// is replaced; when nothing can be stored the identifier lasts for this run only (logged).
std::string DeviceIdentifier();

// 128 bits from the operating system's random source, as lower-case UUID text.
std::string NewDeviceIdentifier();
// Whether `text` is what NewDeviceIdentifier makes.
bool IsDeviceIdentifier(std::string_view text);

}  // namespace Platform
