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
  if (!wordFileContents.empty()) AddWords(std::move(wordFileContents), *allWords);
  wordFileContents.clear();
  wordFileContents.shrink_to_fit();
  // Blank lines read as the empty word, which is no word.
  bool noWords = allWords->empty() || (allWords->size() == 1 && allWords->count(""));
  if (noWords && !unreadable && !wordFilePath.empty())
    Platform::Log::Error("[GameController] The word file " + wordFilePath +
                         " holds no words; no extra words can be found");
  Stop();
}

void LoadExtraWordsWorker::AddWords(const std::string& text, WordSet& into) { into.AddText(std::string_view(text)); }
void LoadExtraWordsWorker::AddWords(std::string&& text, WordSet& into) { into.AddText(std::move(text)); }

}  // namespace Tessary
