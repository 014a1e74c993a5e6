#pragma once
// Switches the full-screen pages by id, follows the fixed back map and answers the device back
// key (a popup first, then the screens, and on the home screen the app ends).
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

  // One press of the device back key.
  void OnBackKey();

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void Show(const std::string& screenId, bool back, bool immediate);
  unsigned long long backHandler_ = 0;
  int backPresses_ = 0;
};

}  // namespace Fernwick
