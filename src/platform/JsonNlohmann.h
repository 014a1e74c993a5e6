#pragma once
// Bridges JsonValue and the full JSON library, for the few .cpp files that need its whole API.
// Heavy: include it from .cpp files only, never from a header.
#include <nlohmann/json.hpp>

#include "platform/Json.h"

namespace Platform {

using OrderedJson = nlohmann::ordered_json;

// A copy of the value as a library object.
OrderedJson ToNlohmann(const JsonValue& value);
// Read-only view of the value's own storage (valid while `value` lives and is not changed).
const OrderedJson& NlohmannView(const JsonValue& value);
JsonValue FromNlohmann(OrderedJson json);

}  // namespace Platform
