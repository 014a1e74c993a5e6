#pragma once
// Our own short definitions of the common words WordNet leaves out ("the", "she", "from"), read
// from a small text file of ours: one meaning a line,
//   word | part of speech | definition | example
// where the example may be left out, the part of speech is one of PosName's names, and lines
// that are blank or start with '#' are skipped.
#include <cstddef>
#include <string_view>
#include <vector>

#include "definitions/WordNetText.h"

namespace Definitions {

struct OwnDefinitionsRead {
  std::size_t meanings = 0;
  std::vector<std::size_t> badLines;  // 1-based numbers of the lines that were not read
};

// Adds every well-formed line's meaning to the reader's lexicon.
OwnDefinitionsRead AddOwnDefinitions(std::string_view text, WordNetReader& reader);

}  // namespace Definitions
