#pragma once
// The words the definitions benchmarks ask for: every target word of the shipped catalogue, and
// an even sample of the bonus words the game accepts (dictionary words of three letters or more
// that are not blocked).
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/FileText.h"
#include "platform/Json.h"
#include "support/BlockedWords.h"

using Tessary::BlockedWordList;
using Tessary::IsBlockedWord;
using Tessary::ParseBlockedWords;

namespace DefinitionsSample {

inline std::vector<std::string> CatalogueTargets(const std::string& levelsDir) {
  std::set<std::string> words;
  for (const auto& file : std::filesystem::directory_iterator(levelsDir)) {
    auto text = Platform::ReadFileText(file.path().string());
    auto json = text ? Platform::JsonValue::Parse(*text) : std::nullopt;
    if (!json) continue;
    for (const auto& w : (*json)["words"].AsArray()) {
      std::string word = w["word"].AsString();
      for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (!word.empty()) words.insert(word);
    }
  }
  return {words.begin(), words.end()};
}

inline std::vector<std::string> AcceptedBonusWords(const std::string& dictionary, const std::string& blockedFile,
                                                   std::size_t count) {
  auto text = Platform::ReadFileText(dictionary);
  auto blockedText = Platform::ReadFileText(blockedFile);
  BlockedWordList blocked = ParseBlockedWords(blockedText ? *blockedText : "");
  std::vector<std::string> accepted;
  std::string_view rest = text ? std::string_view(*text) : std::string_view();
  while (!rest.empty()) {
    std::size_t cut = rest.find('\n');
    std::string word(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (word.size() >= 3 && !IsBlockedWord(word, blocked)) accepted.push_back(word);
  }
  std::vector<std::string> sample;
  for (std::size_t i = 0; i < count && !accepted.empty(); ++i) sample.push_back(accepted[i * accepted.size() / count]);
  return sample;
}

}  // namespace DefinitionsSample
