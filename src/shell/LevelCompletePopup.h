#pragma once
// The popup "level_complete": a timed celebration of the figures the game controller hands it,
// closing with "play_next" (next-level button, swipe, passport), "back", or no out data (the
// "HOME" caption of the last level, or the device back key). A tap on the card skips the
// celebration to its end.
#include <memory>
#include <optional>
#include <string>

#include "platform/Routine.h"
#include "shell/Popup.h"

namespace Platform {
class Button;
class Image;
class Slider;
class Text;
enum class SwipeDirection;
}  // namespace Platform

namespace Tessary {

struct ActiveLevel;
class PointTextUpdater;

// The eleven values of the popup's input, in order.
struct LevelCompleteData {
  std::shared_ptr<ActiveLevel> level;
  bool alreadyCompleted = false;
  int pointsBefore = 0;
  int pointsAwarded = 0;
  int categoryCoins = 0;
  int categoryCoinsBefore = 0;
  int categoryCoinsAfter = 0;
  int extraWords = 0;
  int extraCoinsBefore = 0;
  int extraCoinsAfter = 0;
  bool lastLevel = false;

  // Nothing (logged) when the values are missing or of the wrong kind.
  static std::optional<LevelCompleteData> From(const std::optional<Fernwick::PopupData>& data);
};

class LevelCompletePopup : public Fernwick::Popup {
 public:
  static constexpr const char* PlayNextAction = "play_next";
  static constexpr const char* BackAction = "back";

  // ---- Configuration ----
  Platform::Image* backgroundImage = nullptr;
  Platform::Text* packNameText = nullptr;
  Platform::Text* packSubNameText = nullptr;
  Platform::Text* levelText = nullptr;
  Platform::Text* categoryText = nullptr;
  Platform::Text* extraWordsText = nullptr;
  Platform::GameObject* extraWordsCoinMarker = nullptr;
  Platform::Text* nextLevelButtonText = nullptr;
  Platform::GameObject* nextLevelButton = nullptr;
  PointTextUpdater* gamePointsText = nullptr;
  Platform::Slider* categoryProgressSlider = nullptr;
  Platform::Image* categoryProgressBar = nullptr;
  Platform::GameObject* categoryCoinPrizeIcon = nullptr;
  Platform::GameObject* logo = nullptr;
  Platform::GameObject* packNameCompletedContainer = nullptr;
  Platform::GameObject* gamePointsContainer = nullptr;
  Platform::GameObject* categoryProgressContainer = nullptr;
  Platform::GameObject* extraWordsContainer = nullptr;
  // The button inside gamePointsContainer.
  Platform::Button* passportButton = nullptr;
  // Particle effect played (through EventManager) when the sequence ends; "" plays none.
  std::string levelledUpParticles = "levelled-up";

  // ---- State ----
  Platform::RoutineHandle animationEnumerator;
  std::optional<LevelCompleteData> shownData;
  float categoryProgressTarget = 0;

  bool SequenceRunning() const;

  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;
  // Any close (buttons, swipe, the device back key) stops the sequence and shows the balance.
  void OnHiding() override;
  // A tap on the card while the celebration runs jumps to its end: counts finished, coins
  // credited and shown, the next-level button live.
  void OnCardTapped();
  void SkipToEnd();
  void OnPlayNextClicked();
  void OnBackClicked();
  void OnPassportClicked();
  void TryShowRateUs();
  void OnSwipe(Platform::SwipeDirection direction);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Routine Animate(LevelCompleteData data);
  Platform::Routine FillBar(float target);
  void PopIn(Platform::GameObject* panel, const char* sound);
  void StopSequence();
  // What the sequence leaves behind when it has run to its end.
  void ShowEndState(const LevelCompleteData& data);
  void FinishSequence();
  void ShowCurrentCoins();
  void Close(std::optional<Fernwick::PopupData> outData);

  unsigned long long swipeHandler_ = 0;
};

}  // namespace Tessary
