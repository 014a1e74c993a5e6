#pragma once
// Builds the dictionary of valid extra words off the main thread: one lower-cased, trimmed word
// per line of the word file.
#include <memory>
#include <string>

#include "game/WordSet.h"
#include "game/Worker.h"

namespace Tessary {

class LoadExtraWordsWorker : public Worker {
 public:
  // The dictionary text; when empty, the file at wordFilePath is read on the worker's thread.
  std::string wordFileContents;
  std::string wordFilePath;
  // The result; read it only once Stopped() is true.
  std::unique_ptr<WordSet> allWords;

  // The set for a word file's text, by the line rules above.
  static void AddWords(const std::string& text, WordSet& into);
  static void AddWords(std::string&& text, WordSet& into);  // reuses the text's memory

 protected:
  void Begin() override;
  void DoWork() override;
};

}  // namespace Tessary
