#include "game/LoadExtraWordsWorker.h"

#include <algorithm>
#include <cstring>

#include "platform/FileText.h"
#include "platform/Log.h"

namespace Tessary {

void LoadExtraWordsWorker::Begin() { allWords = std::make_unique<WordSet>(); }

void LoadExtraWordsWorker::DoWork() {
  bool unreadable = false;
  if (wordFileContents.empty() && !wordFilePath.empty()) {
    // A folder or a file that fails half-way reads as nothing, like a missing one.
    int error = 0;
    if (auto text = Platform::ReadFileText(wordFilePath, &error)) {
      wordFileContents = std::move(*text);
    } else {
      unreadable = true;
      Platform::Log::Error("[GameController] Could not read the word file " + wordFilePath + " (" +
                           std::strerror(error) + "); no extra words can be found");
    }
  }
  if (!wordFileContents.empty()) AddWords(wordFileContents, *allWords);
  wordFileContents.clear();
  wordFileContents.shrink_to_fit();
  // Blank lines read as the empty word, which is no word.
  bool noWords = allWords->empty() || (allWords->size() == 1 && allWords->count(""));
  if (noWords && !unreadable && !wordFilePath.empty())
    Platform::Log::Error("[GameController] The word file " + wordFilePath + " holds no words; no extra words can be found");
  Stop();
}

void LoadExtraWordsWorker::AddWords(const std::string& text, WordSet& into) {
  into.reserve(into.size() + size_t(std::count(text.begin(), text.end(), '\n')) + 1);
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
  std::string word;
  const char* data = text.data();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t b = start, e = end;
    while (b < e && isSpace(data[b])) ++b;
    while (e > b && isSpace(data[e - 1])) --e;
    // Most lines are already clean lower-case words: insert them without building a copy first.
    bool clean = true;
    for (size_t i = b; i < e && clean; ++i) clean = data[i] != '\r' && !(data[i] >= 'A' && data[i] <= 'Z');
    if (clean) {
      into.emplace(data + b, e - b);
    } else {
      word.clear();
      for (size_t i = b; i < e; ++i) {
        char c = data[i];
        if (c == '\r') continue;
        word += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
      }
      into.insert(word);
    }
    start = end + 1;
  }
}

}  // namespace Tessary
