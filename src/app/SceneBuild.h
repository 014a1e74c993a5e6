#pragma once
// Shared by the scene builders (one source per screen or popup); not for use outside src/app.
#include "app/SceneRefs.h"
#include "app/UiKit.h"

namespace Quill {

struct BuildContext {
  Platform::Scene& scene;
  const SceneSettings& settings;
  SceneRefs& refs;
};

void BuildBackground(BuildContext& ctx);
void BuildHomeScreen(BuildContext& ctx);
void BuildPackScreen(BuildContext& ctx);
void BuildLevelScreen(BuildContext& ctx);
void BuildGameScreen(BuildContext& ctx);
void BuildTopBar(BuildContext& ctx);
void BuildPopups(BuildContext& ctx);
// Settings, store, rating, video reward, free coins, purchase thanks, word definition.
void BuildSmallPopups(BuildContext& ctx);
// The help button and mode, the lessons of the first and third levels, and their small popups.
void BuildTutorials(BuildContext& ctx);
// The question Escape on the home screen asks before the app ends.
void BuildQuitConfirm(BuildContext& ctx);
void BuildManagers(BuildContext& ctx);
// The house advertisements' cards and banner, the consent question, the special offer and the
// local store's purchase card.
void BuildAdvertising(BuildContext& ctx);
// The daily gift's manager and popup.
void BuildDailyReward(BuildContext& ctx);
// The keyboard focus and its ring, drawn over everything.
void BuildKeyboardFocus(BuildContext& ctx);
// Binds buttons to the managers once both exist (before the tree is activated).
void WireButtons(BuildContext& ctx);

// A full-screen page with its screen component.
Platform::GameObject* MakeScreen(BuildContext& ctx, const std::string& id);

}  // namespace Quill
