#include "game/LoadExtraWordsWorker.h"

#include "platform/FileText.h"
#include "platform/Log.h"

namespace Tessary {

void LoadExtraWordsWorker::Begin() { allWords = std::make_unique<WordSet>(); }

void LoadExtraWordsWorker::DoWork() {
  if (wordFileContents.empty() && !wordFilePath.empty()) {
    if (auto text = Platform::ReadFileText(wordFilePath)) {
      wordFileContents = std::move(*text);
    } else {
      Platform::Log::Error("[GameController] Could not read the word file " + wordFilePath +
                           "; no extra words can be found");
    }
  }
  if (!wordFileContents.empty()) AddWords(std::move(wordFileContents), *allWords);
  wordFileContents.clear();
  wordFileContents.shrink_to_fit();
  Stop();
}

void LoadExtraWordsWorker::AddWords(const std::string& text, WordSet& into) { into.AddText(std::string_view(text)); }
void LoadExtraWordsWorker::AddWords(std::string&& text, WordSet& into) { into.AddText(std::move(text)); }

}  // namespace Tessary
