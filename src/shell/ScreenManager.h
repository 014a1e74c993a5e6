#pragma once
// Switches the full-screen pages by id, follows the fixed back map and answers the device back
// key (a popup first, then the screens, and on the home screen the app ends). The desktop's
// Escape, which the window reports as a key and then as the back key, asks before it ends.
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "shell/SingletonComponent.h"

namespace Fernwick {

class Screen;

class ScreenManager : public SingletonComponent<ScreenManager> {
 public:
  // ---- Configuration ----
  std::string homeScreenId = "main";
  std::vector<Screen*> screens;
  // How the app ends when the back key is pressed on the home screen (set by the app; the
  // default only logs).
  std::function<void()> endApplication;
  // Asked when the back key has no popup to close, before it leaves the current screen: true
  // when the screen used the press itself (the game ends a pick selection with it).
  std::function<bool()> screenTakesBack;
  // Asked first, before any popup: a full-screen card over everything (an advertisement) answers
  // the back key itself, true when it did.
  std::function<bool()> overlayTakesBack;
  // The popup that Escape on the home screen opens to ask before the app ends ("" ends at once,
  // as the device back key always does); Escape again while it is on top confirms.
  std::string quitConfirmPopupId;

  // ---- State ----
  std::vector<std::string> backStack;  // screens left by forward navigation, oldest first
  Screen* currentScreen = nullptr;
  Platform::Event<std::string, std::string> OnSwitchingScreens;  // (fromScreenId, toScreenId)
  Platform::Event<std::string> OnShowingScreen;

  const std::string& HomeScreenId() const { return homeScreenId; }
  // The current screen's id, "" when there is none.
  const std::string& CurrentScreenId() const;

  // Forward navigation to `screenId`; nothing when it is already current.
  void Show(const std::string& screenId);
  void Back();
  void BackTo(const std::string& screenId);
  void Home();
  void ClearBackStack() { backStack.clear(); }
  Screen* GetScreenById(const std::string& id) const;
  // True, with the "clicking too fast" line, while a screen switch has just happened and a new
  // one would be refused; a caller about to switch checks it before doing anything else.
  bool SwitchRefused(const std::string& screenId) const;

  // One press of the device back key; `escape` when it came from the desktop's Escape key.
  void OnBackKey(bool escape = false);
  // Ends the app the way the back key on the home screen does.
  void EndApplication();

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void Show(const std::string& screenId, bool back, bool immediate);
  bool QuitQuestionOnTop() const;
  unsigned long long backHandler_ = 0, keyHandler_ = 0;
  // Back presses as they arrived this frame, each marked when Escape came just before it.
  std::vector<bool> backPresses_;
  bool escapeKeyPending_ = false;
};

}  // namespace Fernwick
