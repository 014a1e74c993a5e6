#pragma once
// Fetches the definitions of the level's words and of the bonus words found, keeps them as
// display texts, and shows them in the popup "word_definition" when a found word is tapped.
//
// Requests go to the definitions service (`serverUrl`, the word escaped into the query) on the
// network worker and never hold a frame. When the service cannot be reached, answers badly, or
// the game runs offline, the words are looked up in the local index shipped with the game.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/StaticInstance.h"
#include "services/DefinitionData.h"

namespace Platform::Net {
struct HttpRequest;
}  // namespace Platform::Net

namespace Definitions {
class DefinitionIndex;
}
namespace Fernwick {
class WordDefinitionPopup;
}
namespace Platform::Net {
struct HttpResponse;
}

class WordDefinitionManager : public Platform::Component, public Platform::StaticInstance<WordDefinitionManager> {
 public:
  static constexpr const char* kPopupId = "word_definition";
  static constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8444";
  WordDefinitionManager();
  ~WordDefinitionManager() override;

  // Configuration.
  std::string serverUrl = kDefaultServerUrl;  // scheme, host and port; the path and query are fixed
  bool offline = false;                       // send nothing; answer from the local index only
  std::string localIndexPath;                 // the game's copy of the index; "" for none
  long requestTimeoutMs = 5000;
  std::size_t maxAnswerBytes = 256 * 1024;
  Fernwick::WordDefinitionPopup* popup = nullptr;

  std::vector<DefinitionData> cachedData;
  std::unordered_map<std::string, std::string> cachedText;
  std::vector<std::string> loadedWords;
  bool loadAfterCaching = false;
  bool cachingWords = false;

  // At every level start: forgets the previous level's definitions and fetches the active
  // level's target words, one request at a time.
  void CacheWordData(const std::string& lang);
  // The same for a given list of words.
  void CacheLevelWords(const std::vector<std::string>& words, const std::string& lang);
  void CacheBonusWord(const std::string& word);
  // Shows the popup for one or two words (a tapped found cell, an extra-words entry).
  void Ping(const std::vector<std::string>& words);
  void LoadBonusWord(const std::string& word);
  // Shows the text of the first (or the index-th) word of the popup.
  void LoadData();
  void LoadData(int index);

  // The request URL for `word`: both values escaped, so no word can change the request.
  std::string Url(const std::string& word, const std::string& lang) const;
  // The request for `word`: its URL, the time-out and the cap on the answer's size.
  Platform::Net::HttpRequest Request(const std::string& word, const std::string& lang) const;
  // The text shown for `word` ("" when there is none).
  std::string TextOf(const std::string& word) const;
  // What the popup shows now.
  const std::string& ShownText() const { return shownText_; }

 protected:
  void OnCreate() override { TakeInstance(); }
  void OnDestroy() override;

 private:
  Platform::Routine FetchLevelWords(std::vector<std::string> words, std::string lang, int generation);
  Platform::Routine FetchBonusWord(std::string word, int generation);
  // Adds the answer for `word` to the cache, from the service when it answered well, otherwise
  // from the local index; `reply` is null when nothing was sent.
  void Absorb(const std::string& word, const Platform::Net::HttpResponse* reply, bool logFailure);
  void AbsorbLocal(const std::string& word);
  bool ShouldSend() const { return !offline && !serviceUnreachable_; }
  const Definitions::DefinitionIndex* LocalIndex();
  void Show(const std::string& text);

  int generation_ = 0;
  // Set once a request of this level found no service, so the level's other words do not each
  // wait for the network to give up.
  bool serviceUnreachable_ = false;
  Platform::RoutineHandle levelRoutine_{};
  std::unique_ptr<Definitions::DefinitionIndex> localIndex_;
  bool localIndexTried_ = false;
  std::string shownText_;
};
