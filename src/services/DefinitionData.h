#pragma once
// Definitions as the game keeps them: the entries of the definitions service's answers (or of
// the local index), and the display text built from them.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "definitions/Entry.h"

struct Meaning {
  std::string type;  // part of speech
  std::string definition;
  std::string example;
  std::vector<std::string> synonyms;
};

struct DefinitionData {
  std::string word;  // lower case
  std::string phonetic;
  std::string origin;
  std::vector<Meaning> meanings;  // never empty in a stored entry
};

// The service's answer for `askedWord`, or false when the body is not a JSON array. Entries
// that are not objects, that have no meanings, or that are about another word than the one
// asked are left out; members of the wrong type read as empty.
bool ParseDefinitionAnswer(std::string_view body, std::string_view askedWord, std::vector<DefinitionData>& out);
// The same entries from the local index.
std::vector<DefinitionData> FromIndexEntries(const std::vector<Definitions::Entry>& entries);

// Rich display text per lower-case word, reflecting each entry once, in order.
std::unordered_map<std::string, std::string> BuildDefinitionTexts(const std::vector<DefinitionData>& data);
