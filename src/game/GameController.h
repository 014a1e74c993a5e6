#pragma once
// The hub of play: the catalogue and the player's progression, starting levels, checking every
// submitted word, the utilities, completing levels and choosing what comes next. Its progress is
// one section of the save file.
//
// One header, sources split by concern: GameController.cpp (start-up, catalogue, progression),
// GameControllerLevels.cpp (starting and moving between levels), GameControllerWords.cpp
// (word checking and completion), GameControllerSave.cpp (the save section),
// GameControllerCoins.cpp (coins, extra words, dictionary), GameControllerPresentation.cpp
// (the completion sequence and button states), GameControllerUtilities.cpp (hints and picks).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/ActiveLevel.h"
#include "game/GameControllerSettings.h"
#include "game/LevelSaveDataMap.h"
#include "game/LoadExtraWordsWorker.h"
#include "game/PackInfo.h"
#include "game/SaveSectionText.h"
#include "game/SearchResult.h"
#include "game/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Json.h"
#include "platform/Routine.h"
#include "platform/Weak.h"
#include "shell/ISaveable.h"
#include "shell/Popup.h"
#include "support/GameEventPayloads.h"

namespace Platform {
class GameObject;
class FadeGroup;
class Text;
}  // namespace Platform

namespace Fernwick {
class SaveManager;
class ScreenManager;
}  // namespace Fernwick

namespace Tessary {

class WordBoardGrid;
class WordBoardList;
class LetterWheel;
class SelectedLetters;
class ExtraWords;

using UtilityType = Game::Events::UtilityType;

struct ButtonRequirement {
  Platform::GameObject* button = nullptr;
  int minLevel = 0;  // lowest GameLevelNumber that offers the button
};

class GameController : public SingletonComponent<GameController>, public Fernwick::ISaveable {
 public:
  GameController();
  ~GameController() override;

  // ---- Configuration (set with the scene) ----
  WordBoardGrid* wordBoardGrid = nullptr;
  WordBoardList* wordBoardList = nullptr;
  LetterWheel* letterWheel = nullptr;
  SelectedLetters* selectedLetters = nullptr;
  ExtraWords* extraWords = nullptr;
  std::vector<ButtonRequirement> buttonRequirements;
  std::vector<PackInfo> packInfos;
  Platform::GameObject* hintCostContainer = nullptr;
  Platform::GameObject* storedHintsContainer = nullptr;
  Platform::GameObject* pickCostContainer = nullptr;
  Platform::GameObject* storedPicksContainer = nullptr;
  Platform::GameObject* multiHintCostContainer = nullptr;
  Platform::GameObject* storedMultiHintsContainer = nullptr;
  Platform::GameObject* multiPickCostContainer = nullptr;
  Platform::GameObject* storedMultiPicksContainer = nullptr;
  Platform::Text* storedHints = nullptr;
  Platform::Text* storedPicks = nullptr;
  Platform::Text* storedMultiHints = nullptr;
  Platform::Text* storedMultiPicks = nullptr;
  Platform::GameObject* hintButton = nullptr;
  Platform::GameObject* grid = nullptr;  // the board's container
  Platform::FadeGroup* letterWheelContainer = nullptr;

  // ---- State ----
  std::vector<std::string> badWords;
  // Saved progress per level id, in the order records were first made or read.
  LevelSaveDataMap levelSaveDatas;
  std::shared_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;
  std::unique_ptr<WordSet> allWords;  // null until the dictionary has been handed over
  bool playLevelStartedLong = true;
  bool levelActive = false;
  bool helpMode = false;

  // Nudge timers (hints): not configurable.
  int failCount = 4;
  int _failCount = 0;
  float inactiveTime = 30;
  float _inactiveTime = 0;
  float wiggleCooldown = 15;
  float _wiggleCooldown = 15;

  // ---- Catalogue ----
  // Reads a catalogue file (packs, categories, level file paths relative to it) into packInfos;
  // false (logged) when the file cannot be read, leaving packInfos as it was.
  bool LoadCatalogue(const std::string& path);
  std::vector<PackInfo>& PackInfos() { return packInfos; }
  void CreateCategoryLevelDatas();

  // ---- Settings ----
  const GameControllerSettings& Settings() const { return settings_; }
  // Takes new settings; a value out of range is logged and its default kept.
  void SetSettings(const GameControllerSettings& settings) { settings_ = ValidatedSettings(settings); }
  // Changes some settings in place, checked the same way: ChangeSettings([](auto& s) { ... }).
  template <class Change>
  void ChangeSettings(Change&& change) {
    GameControllerSettings next = settings_;
    change(next);
    SetSettings(next);
  }

  // ---- Properties ----
  std::string SaveId() const override { return settings_.saveFileName; }
  std::string SaveFilePath() const;
  int CoinCostPerHint() const { return settings_.coinCostPerHint; }
  int CoinCostPerTargetHint() const { return settings_.coinCostPerTargetHint; }
  int CoinCostPerMultiHint() const { return settings_.coinCostPerMultiHint; }
  int CoinCostPerTargetMultiHint() const { return settings_.coinCostPerTargetMultiHint; }
  int CoinCostPerMultiTargetHint() const { return settings_.coinCostPerMultiHint; }
  const std::shared_ptr<ActiveLevel>& CurrentActiveLevel() const { return currentActiveLevel_; }
  int NextPackIndex() const { return nextPackIndex_; }
  int NextCategoryIndex() const { return nextCategoryIndex_; }
  int NextLevelIndex() const { return nextLevelIndex_; }
  int GamePoints() const { return gamePoints_; }
  int Coins() const { return coins_; }
  int StoredHints() const { return storedHints_; }
  int StoredPicks() const { return storedPicks_; }
  int StoredMultiHints() const { return storedMultiHints_; }
  int StoredMultiPicks() const { return storedMultiPicks_; }
  bool PlayerSelectingHint() const { return playerSelectingHint_; }
  bool PlayerSelectingMultiHint() const { return playerSelectingMultiHint_; }
  bool LastLevelCompleted() const { return lastLevelCompleted_; }
  int LastCompletedLevelNumber() const { return lastCompletedLevelNumber_; }
  bool DebugDisableLocking() const { return false; }

  // ---- Progression ----
  void SetNextLevelIndices();
  // Rewinds or forwards progress to a game level number (a debugging aid).
  void SetNextLevelIndices(int levelIndex);
  void SetNextLevelIndex(int nextLevelIndex) { nextLevelIndex_ = nextLevelIndex; }
  void SetCoins(int coins) { coins_ = coins; }
  void SetGamePoints(int gamePoints) { gamePoints_ = gamePoints; }
  void SetStoredHints(int v) { storedHints_ = v; }
  void SetStoredPicks(int v) { storedPicks_ = v; }
  void SetStoredMultiHints(int v) { storedMultiHints_ = v; }
  void SetStoredMultiPicks(int v) { storedMultiPicks_ = v; }
  void SetLastCompletedLevelNumber(int v) { lastCompletedLevelNumber_ = v; }

  bool IsLevelLocked(const LevelData& level) const;
  bool IsCategoryLocked(const CategoryInfo& category) const;
  bool IsPackLocked(const PackInfo& pack) const;
  bool IsLevelCompleted(const LevelData& level) const;
  bool IsCategoryCompleted(const CategoryInfo& category) const;
  bool IsPackCompleted(const PackInfo& pack) const;
  bool IsLastLevelInGameCompleted() const;

  std::shared_ptr<LevelData> GetLevelData(int packIndex, int categoryIndex, int levelIndex) const;
  std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& levelId) const;
  bool FindInfos(const std::string& levelId, PackInfo*& pack, CategoryInfo*& category,
                 std::shared_ptr<LevelData>& level);

  // ---- Starting levels ----
  void StartLevel(int packIndex, int categoryIndex, int levelIndex);
  void StartLevel(PackInfo& pack, CategoryInfo& category, int levelIndex);
  void StartLevel(PackInfo& pack, CategoryInfo& category, const std::shared_ptr<LevelData>& level);
  void StartLevel(std::shared_ptr<ActiveLevel> level);
  // Today's puzzle; one already solved today opens solved, to look at.
  void StartDailyPuzzle();
  // Whether today's daily puzzle has been solved.
  bool IsTodaysDailyPuzzleSolved() const;
  // The game screen's next-level button, shown on a finished board: moves on as the level
  // complete popup's next-level button would have.
  void PlayOnFromFinishedBoard();
  bool GetNextLevel(const ActiveLevel& level, PackInfo*& pack, CategoryInfo*& category, int& levelIndex);
  void PlayNextLevel(const ActiveLevel& level);
  bool IsLastLevel(const LevelData& levelData);
  void GetCoins();

  // ---- Words and completion ----
  void OnWordSelected(const std::string& word);
  void OnSelectedLettersUpdated(const std::string& letters);
  void ResetSelectedText();
  void FoundWord(ActiveLevel& level, const WordData& levelWordData);
  void FoundExtraWord(ActiveLevel& level, const std::string& word);
  void PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& word);
  void PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& word, int letterIndex);
  bool CheckIsFoundWord(ActiveLevel& level, const WordData& word);
  std::vector<const WordData*> CheckForFoundWords(ActiveLevel& level, const WordData& word);
  void ShowWordOnBoard(ActiveLevel& level, const WordData& word);
  void ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& words);
  bool IsBoardComplete(const ActiveLevel& level) const;
  void CompleteLevel(ActiveLevel& level);
  int CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;
  Platform::Routine ShowLevelCompletePopup(Fernwick::PopupData popupInData);
  void OnLevelCompletePopupClosed(bool cancelled, const std::optional<Fernwick::PopupData>& outData);
  // Whether the dictionary accepts `word` as an extra word (loaded, 3+ letters, not blocked).
  bool IsValidExtraWord(const std::string& word) const;

  // ---- Utilities (hints, picks, multi-hints, multi-picks) ----
  void ShowHint();
  void ShowMultiHint();
  void TogglePlayerSelectingHint();
  void TogglePlayerSelectingMultiHint();
  void EndPlayerSelectingHint();
  void EndPlayerSelectingMultiHint();
  // Ends both selection modes: the level they were for ends, or the player leaves it.
  void EndSelectionModes();
  void OnWordGridCellClicked(int row, int col);
  void ShowHint(ActiveLevel& level);
  int GetHintIndex(ActiveLevel& level, const WordData& levelWordData);
  void ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int letterIndex);
  void ShowMultiHint(ActiveLevel& level, int numberOfHints);
  void ShowMultiHintForGrid(ActiveLevel& level, int numberOfHints);
  void ShowMultiHintForList(ActiveLevel& level, int numberOfHints);
  void ShowLetterForTargetHint(const WordData& wordData, int letterIndex);
  void ShowLetterForTargetMultiHint(const WordData& wordData, int letterIndex);
  void UpdateHintTooltips();
  void UpdatePickTooltips();
  void UpdateMultiHintTooltips();
  void UpdateMultiPickTooltips();
  void GiveHints(int val);
  void GivePicks(int val);
  void GiveMultiHints(int val);
  void GiveMultiPicks(int val);
  void ToggleHelpMode();
  void OnInteractWithLetterWheel();
  void TryWiggle();
  // Ends a nudge in progress with the hint button back in its place.
  void StopHintNudge();

  // ---- Save section ----
  Platform::JsonValue Save() override;
  // The same section written straight to text (a veteran's holds a record per level).
  std::optional<std::string> SaveText(std::string* error = nullptr) override;
  Platform::JsonValue BackupSave();
  bool LoadSave();
  void ParseSaveData(const Platform::JsonValue& json);
  // Reads a section from its text: the writer's own form without building a tree (records stay
  // text until their level is used), anything else through the full parse. False when the text
  // is not a JSON object.
  bool ParseSaveText(std::string_view text);

  // ---- Coins, extra words, dictionary ----
  void GiveCoins(int coins, bool applyMultiplier);
  void GiveCoinsIAP(int coins);
  void OpenExtraWords();
  void LoadWordFile();
  // Reads the word list now, if it is not in yet, and hands it over (runs that must be the same
  // every time have it before their first frame).
  void FinishLoadingWords();
  // Reads blockedWordsFile into badWords (logged when missing).
  void LoadBadWords();
  // Shows a help-mode tooltip by id.
  void ShowHelpTooltip(const std::string& id);

  // ---- Analytics ----
  void UtilityAnalytics(UtilityType utilityType, bool coinsUsed);
  void WordSelectedAnalytics(const std::string& word, SearchResult searchResult);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

  // Protected state the utilities also change.
  bool playerSelectingHint_ = false;
  bool playerSelectingMultiHint_ = false;
  int coins_ = 0;
  int storedHints_ = 0;
  int storedPicks_ = 0;
  int storedMultiHints_ = 0;
  int storedMultiPicks_ = 0;

 private:
  void SubscribeToBoardsAndWheel();
  void FollowScreens();  // selection modes and the nudge end when the game screen is left
  void UnfollowScreens();
  // The back key on the game screen first ends a selection mode; true when it did.
  bool TakeBackKey();
  // The section in the save writer's exact form, turned into records without a tree and without
  // touching the controller (so a worker may do it); nothing for any other text.
  struct WriterSection {
    SectionText values;  // its levels list is moved into `levels`
    LevelSaveDataMap levels;
  };
  static std::optional<WriterSection> ReadWriterForm(std::string_view text);
  void TakeSection(WriterSection section);
  void TakeCounters(const SectionText& values);  // coins, stored helpers, points, last level
  void PlayLevelStartSound();
  void PlaySound(const std::string& id);
  void SetLevelButtonsClickable(bool clickable);
  void ShowButtonsForLevel(int gameLevelNumber);
  // Brings back what the completion sequence cleared away (board cells, utility buttons, the
  // wheel), fading in once the level complete popup has gone.
  void RevealLevelControls();
  // The boards and the wheel set up for `level` (its saved progress drawn on the board).
  void SetUpBoardsAndWheel(const ActiveLevel& level);
  // What the level complete popup's answer leads to: the controller's own answer handling, the
  // daily puzzle's way home, and the finished board for "back".
  void AnswerLevelComplete(bool cancelled, const std::optional<Fernwick::PopupData>& outData, bool lastLevel);
  // The level stays on screen finished: its board, its title and the next-level button.
  void ShowFinishedBoard(bool lastLevel);
  // Today's solved daily puzzle, every word on the board, nothing to play.
  void ShowSolvedDailyPuzzle(PackInfo& pack, CategoryInfo& category, const std::shared_ptr<LevelData>& level);
  // How long the level complete popup still needs to fade out; 0 when it is not showing.
  float LevelCompletePopupFadeTime() const;
  void JoinLoaderThread();
  void StartWordLoader();  // the loader thread, if LoadWordFile asked for one
  void TakeLoadedWords();  // the hand-over once the loader has stopped
  // The saved record of a level, fresh when there is none or it no longer fits the level.
  std::shared_ptr<LevelSaveData> UsableSaveData(const LevelData& level);

  GameControllerSettings settings_;
  std::shared_ptr<ActiveLevel> currentActiveLevel_;
  // Levels the progression passed by because they cannot be played (logged once each), by number.
  std::set<int> passedUnplayable_;
  int nextPackIndex_ = 0;
  int nextCategoryIndex_ = 0;
  int nextLevelIndex_ = 0;
  int gamePoints_ = 0;
  int lastCompletedLevelNumber_ = 0;
  bool lastLevelCompleted_ = false;
  // The completion sequence has cleared the board and controls away and nothing has brought
  // them back yet.
  bool levelControlsCleared_ = false;
  // The finished board on screen is the last level's (its next-level button goes back).
  bool finishedBoardIsLast_ = false;
  std::thread loaderThread_;
  // The hint button's place before the nudge moved it, while a nudge runs.
  std::optional<float> hintButtonRestX_;
  Platform::Weak<Fernwick::ScreenManager> followedScreens_;
  Platform::HandlerId screenSwitchHandler_ = 0;
  bool wordLoaderPending_ = false;
  // The store's progress section, read by LoadCatalogue while the level files load; LoadSave takes
  // it when it is for the same store and save id.
  struct PrefetchedSection {
    WriterSection section;
    std::string saveId;
    const Fernwick::SaveManager* store = nullptr;
  };
  std::optional<PrefetchedSection> prefetched_;
};

}  // namespace Tessary
