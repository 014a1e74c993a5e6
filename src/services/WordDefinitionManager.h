#pragma once
// Fetches and caches word definitions from the definitions service.
//
// Minimal first version: records what the game asks to have cached; fetching comes with the
// online services work.
#include <string>
#include <vector>

#include "platform/Component.h"

class WordDefinitionManager : public Platform::Component {
 public:
  static inline WordDefinitionManager* instance = nullptr;

  // Starts caching the current level's words (called at every level start).
  void CacheWordData(const std::string& lang);
  void CacheBonusWord(const std::string& word);
  void LoadBonusWord(const std::string& word);
  // Shows the definitions of one or two words (a tapped found cell, an extra-words entry).
  // Until the definitions service is connected this records the request.
  void Ping(const std::vector<std::string>& words);

  std::vector<std::string> cachedLanguages;
  std::vector<std::string> bonusWords;
  std::vector<std::string> lastPinged;

 protected:
  void OnCreate() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
