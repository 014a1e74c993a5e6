// The keyboard focus: Tab and the arrows move it over the controls of the topmost layer (a house
// advertisement's card, else the open popup, else the screen with its top bar), Return and space
// press the focused one, and a two-tone ring shows where it is.
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "platform/GameObject.h"
#include "platform/KeyboardFocus.h"
#include "platform/RoundedOutline.h"
#include "shell/PopupManager.h"

namespace Quill {

using Platform::GameObject;

namespace {

constexpr float kRingWidth = 10;
constexpr float kEdgeWidth = 3;
constexpr float kRingRadius = 30;

Platform::RoundedOutline* Outline(GameObject* object, Theme::Color color, float radius, float width) {
  auto* outline = object->AddComponent<Platform::RoundedOutline>();
  outline->SetColor(color);
  outline->radius = radius;
  outline->thickness = width;
  outline->raycastTarget = false;
  return outline;
}

}  // namespace

void BuildKeyboardFocus(BuildContext& ctx) {
  GameObject* layer = Ui::Node(ctx.refs.root, "KeyboardFocus");
  Ui::Fill(layer);
  GameObject* ring = Ui::Node(layer, "FocusRing");
  Outline(ring, Theme::kFocusRing, kRingRadius, kRingWidth);
  GameObject* edge = Ui::Node(ring, "Edge");
  Ui::Fill(edge, kRingWidth, kRingWidth, kRingWidth, kRingWidth);
  Outline(edge, Theme::kFocusRingEdge, kRingRadius - kRingWidth, kEdgeWidth);
  ring->SetActive(false);

  auto* focus = layer->AddComponent<Platform::KeyboardFocus>();
  focus->ring = ring;
  GameObject* ads = ctx.refs.advertisements;
  GameObject* root = ctx.refs.root;
  focus->layers = [ads, root](std::vector<GameObject*>& layers) {
    layers.push_back(ads);
    auto* popups = Fernwick::PopupManager::Exists() ? Fernwick::PopupManager::Instance() : nullptr;
    if (popups && popups->ArePopupsActive()) layers.push_back(popups->activePopups.back()->gameObject());
    layers.push_back(root);
  };
}

}  // namespace Quill
