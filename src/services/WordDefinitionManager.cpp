#include "services/WordDefinitionManager.h"

void WordDefinitionManager::CacheWordData(const std::string& lang) { cachedLanguages.push_back(lang); }
void WordDefinitionManager::CacheBonusWord(const std::string& word) { bonusWords.push_back(word); }
void WordDefinitionManager::LoadBonusWord(const std::string& word) {}
