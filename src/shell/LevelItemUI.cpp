/*
 * Fills one row of the level list from a level and its pack's colour. The controller decides
 * whether the level is locked or completed, and those two flags drive the indicators, the button,
 * the preview and the animation. A row may be set up again for another level, so both outcomes of
 * a choice are written out, which clears what the previous level left behind.
 */
#include "shell/LevelItemUI.h"

#include "game/GameController.h"
#include "game/LevelData.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "platform/UIAnimationCore.h"
#include "shell/LevelPreviewText.h"

namespace Tessary {

void LevelItemUI::Setup(const LevelData& levelData, Platform::Color packColor) {
  // The preview's own placement is captured once, before the first override below; a later reading
  // would take the previous level's setting for the default.
  if (!initialized && levelPreview) {
    defaultRadius = levelPreview->radius;
    defaultFontSize = int(levelPreview->fontSize);
    defaultYPos = levelPreview->rectTransform().anchoredPosition().y;
    initialized = true;
  }
  auto* controller = GameController::Exists() ? GameController::Instance() : nullptr;
  // Without a controller, levels numbered above 1 count as locked and none as completed.
  bool locked = controller ? controller->IsLevelLocked(levelData) : levelData.GameLevelNumber > 1;
  bool completed = controller && controller->IsLevelCompleted(levelData);

  if (lockedIndicator) lockedIndicator->SetActive(locked);
  if (completedIndicator) completedIndicator->SetActive(completed);
  if (levelPreview) levelPreview->gameObject()->SetActive(!locked);
  if (auto* button = UIButton()) button->SetInteractable(!locked);
  if (displayNameText) displayNameText->SetText("LEVEL " + std::to_string(levelData.GameLevelNumber));

  const std::string& letters = levelData.Letters();  // parses the level file on first use
  if (levelPreview) {
    levelPreview->SetText(letters);
    int count = int(LevelPreviewText::Glyphs(letters).size());
    const LevelPreviewSetting* setting = nullptr;
    for (const auto& s : letterPreviewSettings)
      if (s.letterCount == count) {
        setting = &s;
        break;
      }
    levelPreview->radius = setting ? setting->radius : defaultRadius;
    levelPreview->fontSize = float(setting ? setting->fontSize : defaultFontSize);
    auto& rect = levelPreview->rectTransform();
    rect.SetAnchoredPosition({rect.anchoredPosition().x, setting ? setting->yPos : defaultYPos});
  }
  for (auto* graphic : coloredGraphics)
    if (graphic) graphic->SetColor(packColor);

  bool current = !locked && !completed;
  for (auto* anim : gameObject()->GetComponents<Platform::UIAnimationCore>()) {
    if (anim->id != currentLevelAnimationId) continue;
    if (current)
      anim->Play();
    else
      anim->Stop();
  }
  // Stopping an animation midway can leave the row scaled, so x and y go back to 1 while z is
  // kept.
  if (!current) {
    auto z = rectTransform().localScale().z;
    rectTransform().SetLocalScale({1, 1, z});
  }
}

}  // namespace Tessary
