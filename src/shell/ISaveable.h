#pragma once
// Something that keeps a section of the save file: it registers with the SaveManager when it is
// created, reads its section back right away, and hands in a fresh one whenever the file is written.
#include <optional>
#include <string>

#include "platform/Json.h"

namespace Fernwick {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // Key of the owner's section in the file; unique among registered owners.
  virtual std::string SaveId() const = 0;
  // The owner's current state as a JSON object, built fresh on every call. Only objects, arrays,
  // strings, booleans and integers belong in a section; null makes the save refuse to write.
  virtual Platform::JsonValue Save() = 0;
  // The section as the save file's compact text; the default writes Save(). Owners of large
  // sections override it to write their state straight to text (it must equal the default).
  // Nothing when the section cannot be written.
  virtual std::optional<std::string> SaveText(std::string* error = nullptr);
};

}  // namespace Fernwick
