#include "services/WordDefinitionManager.h"

#include "platform/Log.h"

void WordDefinitionManager::CacheWordData(const std::string& lang) { cachedLanguages.push_back(lang); }
void WordDefinitionManager::CacheBonusWord(const std::string& word) { bonusWords.push_back(word); }
void WordDefinitionManager::LoadBonusWord(const std::string& word) { Ping({word}); }

void WordDefinitionManager::Ping(const std::vector<std::string>& words) {
  if (words.empty()) return;
  lastPinged = words;
  std::string list;
  for (const auto& w : words) list += (list.empty() ? "" : ", ") + w;
  Platform::Log::Info("[WordDefinitionManager] Definitions asked for " + list);
}
