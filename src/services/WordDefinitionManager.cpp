/*
 * Collects word definitions into `cachedData` and turns them into the lookup texts that the popup
 * shows. Level words are fetched one after another by a single routine, while each bonus word gets
 * a routine of its own. Either kind compares its generation number with the current one after
 * waiting, so an answer for an earlier level is discarded. Ping shows words at once, or remembers
 * them and shows their text when the level's fetching ends.
 */
#include "services/WordDefinitionManager.h"

#include <memory>
#include <optional>

#include "definitions/DefinitionIndex.h"
#include "definitions/WordCheck.h"
#include "game/ActiveLevel.h"
#include "game/GameController.h"
#include "game/LevelData.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "shell/PopupManager.h"
#include "shell/WordDefinitionPopup.h"

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;

namespace {

using Reply = std::shared_ptr<std::optional<HttpResponse>>;

// The reply slot is shared by the callback and the waiting routine. If the routine is stopped
// first, the callback still holds the slot and writes into live memory.
Reply Send(HttpRequest request) {
  auto reply = std::make_shared<std::optional<HttpResponse>>();
  Platform::Net::SendAsync(std::move(request), [reply](const HttpResponse& response) { *reply = response; });
  return reply;
}

}  // namespace

WordDefinitionManager::WordDefinitionManager() = default;
WordDefinitionManager::~WordDefinitionManager() = default;

void WordDefinitionManager::OnDestroy() { ReleaseInstance(); }

// Trailing slashes are trimmed from the base, so exactly one stands before the query however
// serverUrl was written.
std::string WordDefinitionManager::Url(const std::string& word, const std::string& lang) const {
  std::string base = serverUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/?define=" + Platform::Net::UrlEscape(word) + "&lang=" + Platform::Net::UrlEscape(lang);
}

// The request for one word, with the manager's time-out and answer cap.
HttpRequest WordDefinitionManager::Request(const std::string& word, const std::string& lang) const {
  HttpRequest request;
  request.url = Url(word, lang);
  request.timeoutMs = requestTimeoutMs;
  request.maxBodyBytes = maxAnswerBytes;
  return request;
}

std::string WordDefinitionManager::TextOf(const std::string& word) const {
  // Lookup is by the ASCII lower-case form, so "Word" and "word" find the same text.
  auto found = cachedText.find(Definitions::AsciiLower(word));
  return found == cachedText.end() ? std::string() : found->second;
}

const Definitions::DefinitionIndex* WordDefinitionManager::LocalIndex() {
  // Opened on first need: mapping it costs a few system calls, and a game that never shows a
  // definition never touches it.
  if (!localIndexTried_ && !localIndexPath.empty()) {
    // Set before opening, so an index that fails to open is neither retried nor logged again for
    // each word. An empty path leaves the flag unset, and a path configured later still gets its
    // try.
    localIndexTried_ = true;
    std::string error;
    localIndex_ = Definitions::DefinitionIndex::Open(localIndexPath, &error);
    if (!localIndex_) Platform::Log::Warning("[WordDefinitionManager] No offline definitions: " + error);
  }
  return localIndex_.get();
}

// Without an active level the list stays empty, yet CacheLevelWords still runs and clears the
// previous definitions.
void WordDefinitionManager::CacheWordData(const std::string& lang) {
  std::vector<std::string> words;
  auto* gc = Tessary::GameController::Instance();
  if (gc && gc->CurrentActiveLevel() && gc->CurrentActiveLevel()->levelData)
    for (const auto& w : gc->CurrentActiveLevel()->levelData->Words()) words.push_back(w.Word);
  CacheLevelWords(words, lang);
}

void WordDefinitionManager::CacheLevelWords(const std::vector<std::string>& words, const std::string& lang) {
  StopRoutine(levelRoutine_);
  // Stopping the handle covers only the level routine; bonus routines still waiting see the new
  // number and quit. Clearing the flag below lets each level try the service afresh.
  ++generation_;
  cachedData.clear();
  cachedText.clear();
  serviceUnreachable_ = false;
  levelRoutine_ = StartRoutine(FetchLevelWords(words, lang, generation_));
}

void WordDefinitionManager::CacheBonusWord(const std::string& word) { StartRoutine(FetchBonusWord(word, generation_)); }

// The words and language are taken by value because the routine outlives the call that started it.
Platform::Routine WordDefinitionManager::FetchLevelWords(std::vector<std::string> words, std::string lang,
                                                         int generation) {
  cachingWords = true;
  for (const auto& word : words) {
    // Asked again for each word, since Absorb may have marked the service unreachable on the one
    // before; the remaining words then go straight to the local index.
    if (!ShouldSend()) {
      Absorb(word, nullptr, false);
      continue;
    }
    Reply reply = Send(Request(word, lang));
    Platform::WaitUntil arrival([reply] { return reply->has_value(); });
    co_await arrival;
    // Leaves `cachingWords` alone, as by now it belongs to the newer level's routine.
    if (generation != generation_) co_return;
    Absorb(word, &**reply, false);
  }
  cachedText = BuildDefinitionTexts(cachedData);
  cachingWords = false;
  // Someone asked for words during the fetch. This call reaches Ping's last branch, because
  // cachingWords is already false.
  if (loadAfterCaching) Ping(loadedWords);
}

Platform::Routine WordDefinitionManager::FetchBonusWord(std::string word, int generation) {
  if (ShouldSend()) {
    // Bonus words are always requested in English, whatever language the level's words were
    // fetched in.
    Reply reply = Send(Request(word, "en"));
    Platform::WaitUntil arrival([reply] { return reply->has_value(); });
    co_await arrival;
    // The level changed meanwhile: the word belongs to a cache that is gone.
    if (generation != generation_) co_return;
    Absorb(word, &**reply, true);
  } else {
    Absorb(word, nullptr, true);
  }
  // Rebuilt from all cached entries, so the level's texts stay alongside the bonus word's.
  cachedText = BuildDefinitionTexts(cachedData);
}

// Only a request that did not complete marks the service unreachable. An HTTP error, such as 500,
// sends just this word to the local index, and the next word is still requested.
void WordDefinitionManager::Absorb(const std::string& word, const HttpResponse* reply, bool logFailure) {
  if (!reply) return AbsorbLocal(word);
  if (!reply->Completed()) {
    if (logFailure) Platform::Log::Warning("[WordDefinitionManager] " + word + ": " + reply->error);
    serviceUnreachable_ = true;
    return AbsorbLocal(word);
  }
  // 404 is the service saying it does not know the word, with an empty list.
  if (reply->status == 200 || reply->status == 404) {
    std::vector<DefinitionData> entries;
    // A parsed answer is final even when it holds no entries: the local index is not consulted for
    // a word the service does not know.
    if (ParseDefinitionAnswer(reply->body, word, entries)) {
      for (auto& e : entries) cachedData.push_back(std::move(e));
      return;
    }
    Platform::Log::Warning("[WordDefinitionManager] The definitions service's answer for " + word +
                           " is not a list of definitions");
  } else if (logFailure) {
    Platform::Log::Warning("[WordDefinitionManager] " + word + ": HTTP " + std::to_string(reply->status));
  }
  AbsorbLocal(word);
}

void WordDefinitionManager::AbsorbLocal(const std::string& word) {
  if (const auto* index = LocalIndex()) {
    for (auto& e : FromIndexEntries(index->Lookup(word))) cachedData.push_back(std::move(e));
    // The answer is copied out, and a few words' lookups would otherwise keep megabytes of the
    // index resident for the rest of the session.
    index->ReleasePages();
  }
}

void WordDefinitionManager::LoadBonusWord(const std::string& word) { Ping({word}); }

// There are three cases. While the level is being fetched, the popup opens without text and the
// words are remembered, a later call replacing an earlier one. Otherwise the text is shown at
// once. The last branch is the deferred call from FetchLevelWords, which fills in the text without
// opening the popup again.
void WordDefinitionManager::Ping(const std::vector<std::string>& words) {
  if (words.empty()) return;
  if (popup) {
    popup->ShowLoading(cachingWords);
    popup->ShowWords(words);
  }
  auto open = [] {
    if (Fernwick::PopupManager::Exists()) Fernwick::PopupManager::Instance()->Show(kPopupId);
  };
  if (cachingWords) {
    loadedWords = words;
    Show("");
    open();
    loadAfterCaching = true;
  } else if (!loadAfterCaching) {
    loadedWords = words;
    Show("");
    LoadData();
    open();
  } else {
    LoadData();
    loadAfterCaching = false;
  }
}

void WordDefinitionManager::LoadData() { LoadData(0); }

void WordDefinitionManager::LoadData(int index) {
  // The negative check comes first because the cast to size_t would turn -1 into a huge index.
  if (index < 0 || std::size_t(index) >= loadedWords.size()) return;
  if (popup) popup->SelectCaption(index);
  Show(TextOf(loadedWords[std::size_t(index)]));
}

void WordDefinitionManager::Show(const std::string& text) {
  // Recorded even without a popup, so ShownText stays current.
  shownText_ = text;
  if (popup) popup->ShowText(text, cachingWords);
}
