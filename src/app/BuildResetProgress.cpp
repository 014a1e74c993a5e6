// The settings' "reset progress" row and the question it asks first: RESET starts the game
// again as a new player (the old save is kept aside), KEEP MY PROGRESS or a tap beside the card
// leaves everything as it was.
#include <ctime>

#include "app/PopupKit.h"
#include "app/ProgressReset.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/SaveManager.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

constexpr const char* kConfirmId = "reset_progress";

void BuildResetConfirm(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, kConfirmId, {820, 700}, 900, shell);
  popup->canAndroidBackClosePopup = true;
  GameObject* panel = shell.panel;
  const float middle = panel->rect().Size().x * 0.5f;
  Heading(panel, "Title", "RESET PROGRESS?", 100, 60);
  Body(panel, "Body", "Every level, coin and hint starts again. A copy of your old save is kept in the game's folder.",
       250, {700, 200});

  LabelStyle resetStyle;
  resetStyle.size = 50;
  resetStyle.bold = true;
  ButtonParts reset =
      PillButton(panel, "ResetConfirmButton", {middle, 460}, {440, 136}, Theme::kBadge, "RESET", resetStyle);
  reset.button->onClick.Add([] {
    if (auto* saves = Fernwick::SaveManager::Instance())
      ResetProgress(*saves, static_cast<long long>(std::time(nullptr)));
  });

  TextButton(panel, "ResetCancelButton", 600, "KEEP MY PROGRESS", 520)->onClick.Add([popup] { popup->Hide(true); });
  AddButton(shell.object->FindChild("Scrim"))->onClick.Add([popup] { popup->Hide(true); });
}

}  // namespace

void BuildResetProgressRow(BuildContext& ctx, Platform::GameObject* panel, float y) {
  TextButton(panel, "SettingsResetButton", y, "RESET PROGRESS", 520, 36)->onClick.Add([] {
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show(kConfirmId);
  });
  BuildResetConfirm(ctx);
}

}  // namespace Quill
