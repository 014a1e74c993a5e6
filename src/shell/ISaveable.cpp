/*
 * Supplies the default section text by serialising what Save() returns.
 */
#include "shell/ISaveable.h"

#include "shell/SaveFileWriter.h"

namespace Fernwick {

std::optional<std::string> ISaveable::SaveText(std::string* error) { return ConvertToJsonString(Save(), error); }

}  // namespace Fernwick
