// The home screen ("main"): the game's name, the travel statistics card (points, miles and
// cities), the big play button "LEVEL n", the daily puzzle button and the settings button.
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/UIController.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;
using Platform::ShapeKind;
using Platform::Text;

namespace {

Text* Statistic(GameObject* card, const std::string& name, float x, const std::string& icon, const std::string& text) {
  GameObject* column = Node(card, name);
  PlaceTopLeft(column, {x, 250}, {300, 190});
  IconChild(column, "Icon", icon, 64, Theme::kPlay, {0, 58});
  LabelStyle style;
  style.size = 40;
  style.bold = true;
  style.color = Theme::Ink();
  Text* label = Label(column, "Text", text, style);
  Fill(label->gameObject(), 0, 0, 0, 80);
  label->lineSpacing = 0.95f;
  return label;
}

}  // namespace

void BuildHomeScreen(BuildContext& ctx) {
  GameObject* screen = MakeScreen(ctx, "main");
  ctx.refs.mainScreen = screen;

  // Title.
  GameObject* title = Node(screen, "Title");
  PlaceTopLeft(title, {540, 390}, {980, 170});
  LabelStyle titleStyle;
  titleStyle.size = 150;
  titleStyle.bold = true;
  Label(title, "Text", "QUILLMERE", titleStyle);
  GameObject* tagline = Node(screen, "Tagline");
  PlaceTopLeft(tagline, {540, 490}, {900, 60});
  LabelStyle tagStyle;
  tagStyle.size = 44;
  tagStyle.color = Platform::Color(1, 1, 1, 0.85f);
  Label(tagline, "Text", "Spell your way around the world", tagStyle);

  // Travel statistics.
  GameObject* card =
      Card(screen, "TravelCard", {540, 800}, {880, 380}, Theme::Paper().WithAlpha(0.94f), Theme::kCornerRadius);
  GameObject* pointsRow = Node(card, "Points");
  PlaceTopLeft(pointsRow, {440, 80}, {800, 110});
  LabelStyle caption;
  caption.size = 34;
  caption.bold = true;
  caption.color = Theme::InkSoft();
  GameObject* pointsCaption = Node(pointsRow, "Caption");
  Place(pointsCaption, {0, 0.5f}, {260, 60}, {150, 0});
  Label(pointsCaption, "Text", "POINTS", caption)->alignment = Platform::TextAlign::Left;
  // The counter's digits are 120 x 168 at up to three places; shown here at half size.
  GameObject* digits = Node(pointsRow, "Digits");
  Place(digits, {1, 0.5f}, {760, 180}, {-190, 0});
  digits->rect().SetLocalScale({0.5f, 0.5f, 1});
  ctx.refs.pointsDigits = digits;
  GameObject* divider = Node(card, "Divider");
  PlaceTopLeft(divider, {440, 145}, {760, 4});
  AddShape(divider, ShapeKind::Solid, Theme::PaperDim())->raycastTarget = false;
  ctx.refs.milesTraveledText = Statistic(card, "Miles", 230, Art::kPlane, "0 Miles\nTraveled");
  ctx.refs.citiesVisitedText = Statistic(card, "Cities", 650, Art::kStar, "1 City\nVisited");

  // Play.
  LabelStyle playStyle;
  playStyle.size = 84;
  playStyle.bold = true;
  ButtonParts play =
      PillButton(screen, "PlayButton", {540, 1330}, {660, 190}, Theme::kAccent, "LEVEL 1", playStyle, Art::kPlay);
  play.button->onClick.Add([] {
    if (auto* ui = Tessary::UIController::Instance()) ui->OnMainScreenPlayClicked();
  });
  ctx.refs.playButton = play.object;
  ctx.refs.playButtonText = play.caption;

  LabelStyle dailyStyle;
  dailyStyle.size = 50;
  dailyStyle.bold = true;
  ButtonParts daily = PillButton(screen, "DailyButton", {540, 1560}, {560, 130}, Theme::kPlay, "DAILY PUZZLE",
                                 dailyStyle, Art::kCalendar);
  daily.button->onClick.Add([] {
    // The puzzle starts only when the game screen will show it.
    if (auto* screens = Fernwick::ScreenManager::Instance(); screens && screens->SwitchRefused("game")) return;
    if (auto* gc = Tessary::GameController::Instance()) gc->StartDailyPuzzle();
  });
  ctx.refs.dailyButtonText = daily.caption;
  ctx.refs.dailyButtonIcon = daily.icon;
  ctx.refs.dailyButtonFace = daily.face;

  // Settings, in the top corner where the other screens have their back button. It belongs to
  // the screen, so a brand-new player has it before any level was played.
  ButtonParts settings = RoundIconButton(screen, "SettingsButton", {95, 92}, 110, Theme::kGlassStrong, Art::kSettings);
  settings.button->onClick.Add([] {
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Toggle("settings");
  });
}

}  // namespace Quill
