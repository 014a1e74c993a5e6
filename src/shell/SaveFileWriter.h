#pragma once
// Turns a save section tree into the compact text of the save file. Strings and keys are escaped
// as JSON requires and invalid UTF-8 is replaced, so no text a section holds can break the file
// or smuggle members into it.
#include <optional>
#include <string>

#include "platform/Json.h"

namespace Fernwick {

// The compact text, or nothing (with `error` set) when the tree holds a null, which no section
// may contain.
std::optional<std::string> ConvertToJsonString(const Platform::JsonValue& value, std::string* error = nullptr);

// Appends `text` as a quoted JSON string.
void AppendJsonString(std::string& out, const std::string& text);

}  // namespace Fernwick
