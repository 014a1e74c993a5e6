// "Quit Quillmere?": Escape on the home screen asks before the window closes (Escape again, or
// QUIT, confirms; KEEP PLAYING or a tap beside the card stays).
#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/ScreenManager.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

void BuildQuitConfirm(BuildContext& ctx) {
  static const std::string kId = "quit_confirm";
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, kId, {820, 640}, 900, shell);
  popup->canAndroidBackClosePopup = true;
  GameObject* panel = shell.panel;
  const float middle = panel->rect().Size().x * 0.5f;

  GameObject* badge = Node(panel, "Badge");
  PlaceTopLeft(badge, {middle, 0}, {150, 150});
  AddShape(badge, ShapeKind::Circle, Theme::kPlay)->raycastTarget = false;
  IconChild(badge, "Icon", Art::kPlane, 90)->raycastTarget = false;
  Heading(panel, "Title", "QUIT QUILLMERE?", 150, 60);
  Body(panel, "Body", "Your progress is saved.", 250, {680, 60});

  LabelStyle quitStyle;
  quitStyle.size = 50;
  quitStyle.bold = true;
  ButtonParts quit = PillButton(panel, "QuitButton", {middle, 400}, {440, 136}, Theme::kAccent, "QUIT", quitStyle);
  quit.button->onClick.Add([] {
    if (auto* screens = Fernwick::ScreenManager::Instance()) screens->EndApplication();
  });

  TextButton(panel, "QuitCancelButton", 540, "KEEP PLAYING", 420)->onClick.Add([popup] { popup->Hide(true); });
  // A tap beside the card is a "no" too.
  AddButton(shell.object->FindChild("Scrim"))->onClick.Add([popup] { popup->Hide(true); });

  ctx.refs.screenManager->quitConfirmPopupId = kId;
}

}  // namespace Quill
