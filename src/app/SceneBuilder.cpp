// The order of the tree is the drawing order: background, screens, the top bar, popups, and the
// layer of flying coins on top; the services come next (they draw nothing), so that when the
// tree is activated every widget has run its creation step before the game controller's runs.
// The keyboard's focus ring comes after them, over everything.
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "game/GameController.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "shell/Screen.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;

GameObject* MakeScreen(BuildContext& ctx, const std::string& id) {
  GameObject* screen = Node(ctx.refs.screens, "Screen_" + id);
  Fill(screen);
  screen->AddComponent<Platform::FadeGroup>();
  auto* component = screen->AddComponent<Fernwick::Screen>();
  component->id = id;
  for (auto* t : {&component->showTransition, &component->hideTransition}) {
    t->animate = true;
    t->animationType = Fernwick::TransitionInfo::Type::Fade;
    t->animationDuration = Theme::kScreenFade;
    t->animationStyle = Fernwick::AnimationStyle::EaseOut;
  }
  ctx.refs.screenComponents.push_back(component);
  return screen;
}

void BuildBackground(BuildContext& ctx) {
  GameObject* background = Node(ctx.refs.root, "Background");
  Fill(background);
  auto* image = AddSprite(background, Art::kHomeBackground);
  image->raycastTarget = false;
  ctx.refs.backgroundImage = image;
}

SceneRefs BuildGameScene(Platform::Scene& scene, const SceneSettings& settings) {
  SceneRefs refs;
  BuildContext ctx{scene, settings, refs};
  // Built inactive and switched on at the end: creation steps run only once everything is set.
  refs.root = scene.CreateObject("Game", scene.Canvas());
  refs.root->SetActive(false);
  Fill(refs.root);

  BuildBackground(ctx);
  refs.screens = Node(refs.root, "Screens");
  Fill(refs.screens);
  refs.topBar = Node(refs.root, "TopBar");
  Fill(refs.topBar);
  refs.popups = Node(refs.root, "Popups");
  Fill(refs.popups);
  // Effects play over the popups (confetti over the level-complete card), under the coins.
  refs.particles = Node(refs.root, "Particles");
  Fill(refs.particles);
  refs.overlay = Node(refs.root, "FlyingCoins");
  Fill(refs.overlay);
  refs.advertisements = Node(refs.root, "Advertisements");
  Fill(refs.advertisements);
  refs.managers = Node(refs.root, "Services");
  Fill(refs.managers);

  // The services first (the widgets take references to them), placed last in drawing order.
  BuildManagers(ctx);
  BuildHomeScreen(ctx);
  BuildPackScreen(ctx);
  BuildLevelScreen(ctx);
  BuildGameScreen(ctx);
  BuildTopBar(ctx);
  BuildPopups(ctx);
  BuildSmallPopups(ctx);
  BuildTutorials(ctx);
  BuildQuitConfirm(ctx);
  BuildDailyReward(ctx);
  BuildAdvertising(ctx);
  BuildKeyboardFocus(ctx);
  WireButtons(ctx);

  refs.root->SetActive(true);
  return refs;
}

}  // namespace Quill
