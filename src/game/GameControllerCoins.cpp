// Coins, the extra-words button, the dictionary loader and its hand-over, analytics reports.
#include "board/HelpRequests.h"
#include "game/CoinController.h"
#include "game/GameController.h"
#include "game/Saturating.h"
#include "platform/FileText.h"
#include "platform/Log.h"
#include "services/Analytics.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"
#include "support/BlockedWords.h"

namespace Tessary {

// Adds to the coin balance, loads the word lists and reports play events. The dictionary passes
// through a fixed sequence: LoadWordFile prepares a worker, the next OnUpdate starts its thread,
// and the first frame that finds the worker stopped moves its set into allWords.
// FinishLoadingWords forces the same sequence at once. OnUpdate also runs the two clocks that
// TryWiggle tests. The analytics methods build an event from their own fields, then append the
// same snapshot of game state.
void GameController::GiveCoins(int coins, bool applyMultiplier) {
  coins_ = SaturatingAdd(coins_, applyMultiplier ? Times(coins, settings_.coinsMultiplier) : coins);
}

// Leaves coinsMultiplier out, so the amount is credited as given, and passes the new balance to
// the coin display, which GiveCoins does not do.
void GameController::GiveCoinsIAP(int coins) {
  coins_ = SaturatingAdd(coins_, coins);
  if (auto* coinController = CoinController::Instance()) coinController->SetCoinsText(coins_, false, 0.05f);
}

void GameController::OpenExtraWords() {
  if (helpMode) {
    ShowHelpTooltip("extra-words");
    return;
  }
  if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show("extra_words");
}

void GameController::ShowHelpTooltip(const std::string& id) { HelpRequests::ShowTooltip(id); }

void GameController::LoadBadWords() {
  // Cleared before the early returns, so a missing or unreadable file leaves an empty list and not
  // the previous one.
  badWords.clear();
  if (settings_.blockedWordsFile.empty()) {
    Platform::Log::Warning("[GameController] No blocked-word list is configured; every dictionary word is accepted");
    return;
  }
  auto text = Platform::ReadFileText(settings_.blockedWordsFile);
  if (!text) {
    Platform::Log::Error("[GameController] Could not read the blocked-word list " + settings_.blockedWordsFile +
                         "; every dictionary word is accepted");
    return;
  }
  badWords = ParseBlockedWords(*text);  // sorted, as IsBlockedWord needs it
}

void GameController::LoadWordFile() {
  // An earlier loader must end before its worker is replaced; StartWordLoader later assigns
  // loaderThread_, and assigning over a joinable std::thread terminates the program.
  JoinLoaderThread();
  auto worker = std::make_shared<LoadExtraWordsWorker>();
  worker->wordFilePath = settings_.wordFile;
  if (settings_.wordFile.empty())
    Platform::Log::Warning("[GameController] No word file is configured; no extra words can be found");
  loadExtraWordsWorker = worker;
  // The list is read from the game's first frame on: nothing needs it before a level is played,
  // and reading it while the window opens and the first screen is made slows both down.
  wordLoaderPending_ = true;
}

void GameController::StartWordLoader() {
  // The pending flag lets one LoadWordFile start one thread, although OnUpdate calls this every
  // frame.
  if (!wordLoaderPending_ || !loadExtraWordsWorker) return;
  wordLoaderPending_ = false;
  // The thread keeps its own reference, so the worker outlives an early hand-over.
  loaderThread_ = std::thread([worker = loadExtraWordsWorker] { worker->Run(); });
}

void GameController::TakeLoadedWords() {
  // Polled each frame without blocking. Once the worker has stopped, the join comes before its set
  // is touched, and the reset at the end turns later calls into no-ops.
  if (!loadExtraWordsWorker || !loadExtraWordsWorker->Stopped()) return;
  JoinLoaderThread();
  allWords = std::move(loadExtraWordsWorker->allWords);
  if (!allWords) allWords = std::make_unique<WordSet>();
  loadExtraWordsWorker.reset();
}

void GameController::FinishLoadingWords() {
  // Started here in case no frame has run yet; without that the join would have no thread to wait
  // for and the worker would not be taken over. Blocks until the file is read.
  StartWordLoader();
  JoinLoaderThread();
  TakeLoadedWords();
}

void GameController::OnUpdate(float dt) {
  StartWordLoader();
  TakeLoadedWords();
  auto* screens = Fernwick::ScreenManager::Instance();
  auto* popups = Fernwick::PopupManager::Instance();
  // Word loading above goes on under any screen, but the clocks stand still outside the game
  // screen or under a popup, so that time does not count as idling.
  if (!screens || screens->CurrentScreenId() != "game" || (popups && popups->ArePopupsActive())) return;
  _inactiveTime += dt;
  _wiggleCooldown += dt;
  TryWiggle();
}

void GameController::PlaySound(const std::string& id) {
  if (auto* sound = Fernwick::SoundManager::Instance()) sound->Play(id);
}

void GameController::PlayLevelStartSound() {
  PlaySound(playLevelStartedLong ? "level-started" : "level-started-short");
}

namespace {
void AppendSharedState(AnalyticsEvent& event, const GameController& gc) {
  event.params.push_back({"failCount", gc._failCount});
  event.params.push_back({"inactiveTime", gc._inactiveTime});
  event.params.push_back({"storedHints", gc.StoredHints()});
  event.params.push_back({"storedPicks", gc.StoredPicks()});
  event.params.push_back({"storedMultiHints", gc.StoredMultiHints()});
  event.params.push_back({"storedMultiPicks", gc.StoredMultiPicks()});
  event.params.push_back({"coins", gc.Coins()});
  // Reports 0 when no level is active.
  int levelNumber = gc.CurrentActiveLevel() ? gc.CurrentActiveLevel()->levelData->GameLevelNumber : 0;
  event.params.push_back({"levelNumber", levelNumber});
  event.params.push_back({"points", gc.GamePoints()});
}

const char* UtilityName(UtilityType type) {
  switch (type) {
    case UtilityType::Hint:
      return "Hint";
    case UtilityType::Pick:
      return "Pick";
    case UtilityType::MultiHint:
      return "MultiHint";
    case UtilityType::MultiPick:
      return "MultiPick";
    case UtilityType::Shuffle:
      return "Shuffle";
    case UtilityType::Ads:
      return "Ads";
  }
  return "";
}
}  // namespace

void GameController::UtilityAnalytics(UtilityType utilityType, bool coinsUsed) {
  AnalyticsEvent event{"utilityUsed",
                       {{"utilityType", std::string(UtilityName(utilityType))}, {"coinsUsed", coinsUsed}}};
  AppendSharedState(event, *this);
  Analytics::RecordEvent(std::move(event));
}

void GameController::WordSelectedAnalytics(const std::string& word, SearchResult searchResult) {
  AnalyticsEvent event{"wordSelected", {{"word", word}, {"searchResult", std::string(ToString(searchResult))}}};
  AppendSharedState(event, *this);
  Analytics::RecordEvent(std::move(event));
}

}  // namespace Tessary
