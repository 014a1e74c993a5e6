#pragma once
// The service's answer body: a JSON array of entries, each with "word", "phonetic", "origin" and
// "meaning" (one member per part of speech, in order, each an array of objects with
// "definition", "example" and "synonyms"). A form note is the first object of its part.
#include <string>
#include <vector>

#include "definitions/Entry.h"

namespace Definitions {

std::string EntriesJson(const std::vector<Entry>& entries);

}  // namespace Definitions
