#pragma once
// One letter of a word: the multi-pick names the cells around a chosen one with these.

namespace Tessary {

class WordData;

struct RadiusLetterData {
  const WordData* wordData = nullptr;
  int letterIndex = 0;
  RadiusLetterData() = default;
  RadiusLetterData(const WordData& word, int index) : wordData(&word), letterIndex(index) {}
};

}  // namespace Tessary
