// The teaching layers: the help button on the game screen's top bar with the help mode it
// switches, the first level's lesson, the utilities lesson of the third level, the hint
// button's "stuck?" bubble and the note before the first ads. The lessons and the help mode
// sit lowest among the popups, so a popup opened from inside them (the store, say) shows above.
#include <string>
#include <vector>

#include "app/EnableAnimations.h"
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "app/TutorialArt.h"
#include "board/FernwickUILine.h"
#include "board/LetterWheel.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/FirstLevelTutorial.h"
#include "shell/HelpPopup.h"
#include "shell/PopupManager.h"
#include "shell/UtilitiesTutorial.h"
#include "support/GameEventKinds.h"
#include "support/UJellyAnimator.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;
using Platform::Image;
using Platform::ShapeKind;
using Platform::Text;
using Tessary::GameController;

namespace {

// A full-screen popup whose content is shown at once (the lifted controls must not fade with
// it); only its dimming layer, when it has one, fades in.
template <class P>
P* Layer(BuildContext& ctx, const std::string& id, bool dim, GameObject*& content) {
  GameObject* object = Node(ctx.refs.popups, "Popup_" + id);
  Fill(object);
  if (dim) {
    GameObject* scrim = Node(object, "Scrim");
    Fill(scrim);
    AddShape(scrim, ShapeKind::Solid, Theme::kScrim);  // also keeps taps off the dimmed controls
    scrim->AddComponent<FadeInOnEnable>();
  }
  content = Node(object, "Content");
  Fill(content);
  auto* popup = object->AddComponent<P>();
  popup->animType = Fernwick::Popup::AnimType::Swing;  // from where it is to where it is
  popup->animDuration = 0.25f;
  popup->animContainer = content;
  object->SetActive(false);
  ctx.refs.popupManager->popupInfos.push_back({id, popup});
  return popup;
}

// Where a lesson puts the controls it lifts: above the dimming layer, below its own bubbles.
GameObject* LiftedLayer(GameObject* content) {
  GameObject* lifted = Node(content, "Lifted");
  Fill(lifted);
  return lifted;
}

// A light disc behind where a see-through control sits (the shuffle button on the wheel), so
// the control stands out once it is lifted off its dimmed background.
void Spot(GameObject* layer, GameObject* control, float diameter) {
  if (!control) return;
  GameObject* spot = Node(layer, control->name() + "Spot");
  Place(spot, {0, 0}, {diameter, diameter});
  spot->rect().SetPosition(control->rect().Position());
  AddShape(spot, ShapeKind::Circle, Theme::WheelDisc())->raycastTarget = false;
}

GameObject* Find(GameObject* under, const std::string& name) {
  GameObject* found = under ? under->FindChild(name) : nullptr;
  if (!found) Platform::Log::Error("[Quillmere] The tutorials found no " + name + " to point at");
  return found;
}

LabelStyle Style(float size, bool bold, Platform::Color color) {
  LabelStyle s;
  s.size = size;
  s.bold = bold;
  s.color = color;
  return s;
}

// A speech bubble: a light card with a small tail on one side, pointing at what it explains.
enum class Tail { None, Down, Left };
GameObject* Bubble(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Tail tail,
                   float tailAlong = 0.5f) {
  GameObject* bubble = Card(parent, name, centre, size, Theme::Paper(), 40);
  if (tail != Tail::None) {
    GameObject* tip = Node(bubble, "Tail");
    if (tail == Tail::Down)
      Place(tip, {tailAlong, 0}, {44, 44}, {0, 4});
    else
      Place(tip, {0, tailAlong}, {44, 44}, {4, 0});
    tip->rect().SetLocalRotationZ(45);
    AddShape(tip, ShapeKind::RoundedRect, Theme::Paper(), 6)->raycastTarget = false;
    // Below the face, so only its point shows.
    tip->SetSiblingIndex(bubble->FindChild("Face")->SiblingIndex());
  }
  CardFace(bubble)->raycastTarget = false;
  return bubble;
}

// A bubble with a bold first line and a softer second one.
GameObject* TwoLineBubble(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Tail tail,
                          const std::string& title, const std::string& body) {
  GameObject* bubble = Bubble(parent, name, centre, size, tail);
  Text* heading = Label(bubble, "Title", title, Style(52, true, Theme::Ink()), 40, 0);
  Fill(heading->gameObject(), 40, size.y * 0.48f, 40, 22);
  Text* line = Label(bubble, "Body", body, Style(38, false, Theme::InkSoft()), 40, 0);
  Fill(line->gameObject(), 40, 22, 40, size.y * 0.52f);
  bubble->AddComponent<UJellyAnimator>();
  return bubble;
}

// "SKIP" in the top right corner: ends the lesson that shows it.
void SkipButton(GameObject* parent, Fernwick::Popup* popup) {
  LabelStyle style = Style(36, true, Theme::Ink());
  ButtonParts skip = PillButton(parent, "TutorialCloseButton", {950, 222}, {180, 80}, Theme::Paper(), "SKIP", style);
  skip.button->onClick.Add([popup] { popup->Hide(true); });
}

// The pointing hand, its fingertip at the container's origin.
GameObject* Hand(GameObject* container, float size, float angle) {
  GameObject* hand = Node(container, "Pointer");
  Place(hand, {0.5f, 0.5f}, {size, size}, {}, Art::kHandTip);
  hand->rect().SetLocalRotationZ(angle);
  AddSprite(hand, Art::kHand)->raycastTarget = false;
  return hand;
}

Fernwick::UILine* PathLine(GameObject* parent, const std::string& name) {
  GameObject* object = Node(parent, name);
  Fill(object);
  auto* line = object->AddComponent<Fernwick::UILine>();
  line->thickness = 30;
  // See-through, so the letters it runs over still read.
  line->SetColor(Theme::kPlay.WithAlpha(0.45f));
  line->raycastTarget = false;
  return line;
}

// Help mode's switch, left of the level title (shown with the game screen's title group).
GameObject* BuildHelpButton(BuildContext& ctx) {
  GameObject* group = ctx.refs.gameFadeContainer;
  // The title group lets taps through to the bar; the help button must take them.
  group->GetComponent<Platform::FadeGroup>()->blocksInput = true;
  ButtonParts help = RoundIconButton(group, "HelpButton", {212, 92}, 96, Theme::kGlassStrong, Art::kHelp);
  help.button->onClick.Add([] {
    if (auto* gc = GameController::Instance()) gc->ToggleHelpMode();
  });
  return help.object;
}

void BuildHelp(BuildContext& ctx, GameObject* helpButton) {
  GameObject* content = nullptr;
  auto* popup = Layer<HelpPopup>(ctx, "help", true, content);
  GameObject* object = popup->gameObject();
  // The glow sits under the lifted controls: it lights the tapped one from behind.
  GameObject* glow = Node(object, "Glow");
  Place(glow, {0.5f, 0.5f}, {460, 460});
  AddSprite(glow, Art::kGlow, Platform::Color::RGB(0xFFE08A))->raycastTarget = false;
  glow->SetActive(false);
  glow->SetSiblingIndex(content->SiblingIndex());
  popup->particles = glow;
  Spot(content, Find(ctx.refs.gameScreen, "ShuffleButton"), 150);

  GameObject* bubble = Bubble(object, "Bubble", {540, 640}, {920, 300}, Tail::None);
  Text* tooltip = Label(bubble, "Tooltip", HelpPopup::kIntroText, Style(38, false, Theme::Ink()), 44, 30);
  tooltip->lineSpacing = 1.1f;
  popup->tooltip = tooltip;
  popup->animator = bubble->AddComponent<UJellyAnimator>();
  LabelStyle done = Style(46, true, Theme::kWhite);
  ButtonParts close = PillButton(object, "HelpCloseButton", {540, 880}, {400, 120}, Theme::kPlay, "GOT IT", done);
  close.button->onClick.Add([popup] {
    auto* gc = GameController::Instance();
    if (gc && gc->helpMode)
      gc->ToggleHelpMode();
    else
      popup->Hide(true);
  });

  const GameController* gc = ctx.refs.gameController;
  GameObject* screen = ctx.refs.gameScreen;
  // A name, then at most two short lines (each fits the bubble on one line).
  auto text = [](const std::string& name, const std::string& line, const std::string& more = "") {
    return "<size=125%>" + name + "</size>\n" + line + (more.empty() ? "" : "\n" + more);
  };
  auto orCoins = [](const std::string& stored, int coins) {
    return "Stored " + stored + " go first, then " + std::to_string(coins) + " coins.";
  };
  struct Row {
    const char* id;
    GameObject* control;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"hint", Find(screen, "HintButton"),
       text("Hint", "Reveals one letter you haven't found yet.", orCoins("hints", gc->Settings().coinCostPerHint))},
      {"multi-hint", Find(screen, "MultiHintButton"),
       text("Multi-hint",
            "Reveals " + std::to_string(gc->Settings().numToShowForMultiHint) + " letters at once, anywhere.",
            orCoins("multi-hints", gc->Settings().coinCostPerMultiHint))},
      {"pick", Find(screen, "PickButton"),
       text("Pick", "Tap it, then tap a tile to reveal it.", orCoins("picks", gc->Settings().coinCostPerTargetHint))},
      {"multi-pick", Find(screen, "MultiPickButton"),
       text("Multi-pick", "Reveals a tile and its neighbors.",
            orCoins("multi-picks", gc->Settings().coinCostPerTargetMultiHint))},
      {"get-coins", Find(screen, "GetCoinsButton"), text("Free coins", "Watch a short video to earn free coins.")},
      {"extra-words", Find(screen, "ExtraWordsButton"),
       text("Extra words", "Real words that aren't on the board.", "Each pays a coin when the level is done.")},
      {"shuffle", Find(screen, "ShuffleButton"),
       text("Shuffle", "Mixes up the letters on the wheel.", "A fresh look often helps!")},
      {"store", Find(ctx.refs.topBar, "StoreButton"), text("Store", "Get more coins for hints and picks.")},
  };
  for (const auto& row : rows)
    if (row.control) popup->toPull.push_back({row.id, row.control, row.text, true, true});
  // Lifted too, so help is left where it was entered; it switches help off, so never explains.
  popup->toPull.push_back({"help", helpButton, "", false, false});
}

void BuildFirstLevel(BuildContext& ctx) {
  GameObject* content = nullptr;
  auto* popup = Layer<FirstLevelTutorial>(ctx, "first_level_tutorial", true, content);
  GameController* gc = ctx.refs.gameController;
  popup->letterWheel = ctx.refs.wheelArea;
  popup->grid = gc->grid;
  popup->selectedLetters = Find(ctx.refs.gameScreen, "SelectedLetters");
  popup->goalTransform = LiftedLayer(content);
  // Lightened tiles go back to the board's own blank colour: the cells serve every later level.
  popup->lightColor = Theme::CellFace();
  popup->dimColor = Theme::Colors().cellDimmed;
  // The fingertip rests just below a letter's middle, so the letter stays in sight.
  popup->pointOffset = {6, -26};

  GameObject* tooltips = Node(content, "Tooltips");
  Fill(tooltips);
  auto* fader = tooltips->AddComponent<Platform::FadeGroup>();
  fader->blocksInput = false;
  popup->fader = fader;
  const Vec2 centre{540, 930}, size{780, 170};
  popup->firstTooltip = TwoLineBubble(tooltips, "FirstTooltip", centre, size, Tail::Down, "Make your first word",
                                      "Slide your finger over T, O and P");
  popup->secondTooltip = TwoLineBubble(tooltips, "SecondTooltip", centre, size, Tail::Down, "Great! One more",
                                       "Now slide over P, O and T");

  popup->line = PathLine(content, "Line");
  popup->subLine = PathLine(content, "SubLine");
  GameObject* pointer = Node(content, "PointerContainer");
  Place(pointer, {0, 0}, {0, 0});
  popup->pointerContainer = pointer;
  popup->pointer = Hand(pointer, 170, 12);
  GameObject* tip = Node(pointer, "PointerPoint");
  Place(tip, {0.5f, 0.5f}, {0, 0});
  popup->pointerPoint = tip;
  SkipButton(content, popup);

  // The hand and its path step aside while the player traces.
  Tessary::LetterWheel* wheel = ctx.refs.letterWheel;
  if (!wheel->onPointerDown) wheel->onPointerDown = std::make_shared<Game::Events::VoidEvent>();
  if (!wheel->onPointerUp) wheel->onPointerUp = std::make_shared<Game::Events::VoidEvent>();
  GameObject* object = popup->gameObject();
  auto* down = object->AddComponent<Game::Events::VoidListener>(wheel->onPointerDown);
  down->eventResponse.emplace().AddListener([popup](const Game::Events::Void&) { popup->FadeOut(); });
  auto* up = object->AddComponent<Game::Events::VoidListener>(wheel->onPointerUp);
  up->eventResponse.emplace().AddListener([popup](const Game::Events::Void&) { popup->FadeIn(); });
}

// One utility in the lesson's bubble: its icon and what it does.
void UtilityLine(GameObject* bubble, float y, const std::string& icon, Platform::Color tint, const std::string& text) {
  GameObject* badge = Node(bubble, "Icon");
  PlaceTopLeft(badge, {100, y}, {76, 76});
  AddShape(badge, ShapeKind::Circle, tint)->raycastTarget = false;
  IconChild(badge, "Glyph", icon, 46);
  GameObject* line = Node(bubble, "Line");
  PlaceTopLeft(line, {460, y}, {600, 70});
  LabelStyle style = Style(38, false, Theme::Ink());
  style.align = Platform::TextAlign::Left;
  Label(line, "Text", text, style);
}

void BuildUtilities(BuildContext& ctx) {
  GameObject* content = nullptr;
  auto* popup = Layer<UtilitiesTutorial>(ctx, "utilities_tutorial", true, content);
  popup->hintButton = ctx.refs.gameController->hintButton;
  popup->shuffleButton = Find(ctx.refs.gameScreen, "ShuffleButton");
  popup->goalTransform = LiftedLayer(content);
  Spot(popup->goalTransform, popup->shuffleButton, 150);

  // Its bottom (and tail) stays where the hint button can be pointed at.
  GameObject* bubble = Bubble(content, "Tooltip", {560, 835}, {820, 390}, Tail::Down, 0.12f);
  Text* heading = Label(bubble, "Title", "Need a hand?", Style(52, true, Theme::Ink()), 40, 0);
  Fill(heading->gameObject(), 40, 300, 40, 20);
  UtilityLine(bubble, 150, Art::kHint, Theme::kAccent, "The bulb shows you a letter");
  UtilityLine(bubble, 240, Art::kShuffle, Theme::InkSoft(), "Shuffle mixes up the wheel");
  // The extra-words button shows only once a level has one: say early that they exist.
  UtilityLine(bubble, 330, Art::kExtraWords, Theme::kPlay, "Other real words pay a coin each");
  bubble->AddComponent<UJellyAnimator>();

  // A hand beside the hint button, nudging towards it.
  GameObject* hand = Node(content, "Pointer");
  PlaceTopLeft(hand, {196, 1300}, {0, 0});
  Hand(hand, 150, 35);
  hand->AddComponent<BobOnEnable>()->offset = {-22, 22};
  SkipButton(content, popup);
}

// Shown by the hint button's nudge for a few seconds; it takes no taps.
void BuildWiggleTooltip(BuildContext& ctx) {
  GameObject* object = Node(ctx.refs.popups, "Popup_wiggle-tooltip");
  Fill(object);
  GameObject* hint = ctx.refs.gameController->hintButton;
  Vec2 hintCentre = hint ? hint->rect().anchoredPosition() : Vec2{112, -1230};
  GameObject* bubble = Bubble(object, "Bubble", {hintCentre.x + 330, -hintCentre.y}, {470, 130}, Tail::Left);
  Label(bubble, "Text", "Stuck? Tap the bulb!", Style(42, true, Theme::Ink()), 30, 0);
  auto* popup = object->AddComponent<Fernwick::Popup>();
  popup->playSounds = false;
  popup->animType = Fernwick::Popup::AnimType::Zoom;
  popup->animDuration = Theme::kPopupAnim;
  popup->animCurve = Platform::AnimationCurve::EaseInOut();
  popup->animContainer = bubble;
  popup->CG()->blocksInput = false;
  object->SetActive(false);
  ctx.refs.popupManager->popupInfos.push_back({"wiggle-tooltip", popup});
}

// Before the first level that may show an ad.
void BuildAdNotice(BuildContext& ctx) {
  GameObject* object = Node(ctx.refs.popups, "Popup_ad_notice");
  Fill(object);
  GameObject* scrim = Node(object, "Scrim");
  Fill(scrim);
  AddShape(scrim, ShapeKind::Solid, Theme::kScrim);
  GameObject* panel = Card(object, "Panel", {540, 900}, {860, 640}, Theme::Paper(), Theme::kCornerRadius);
  GameObject* badge = Node(panel, "Badge");
  PlaceTopLeft(badge, {430, 0}, {150, 150});
  AddShape(badge, ShapeKind::Circle, Theme::kAccent)->raycastTarget = false;
  IconChild(badge, "Icon", Art::kPlane, 90);
  GameObject* title = Node(panel, "Title");
  PlaceTopLeft(title, {430, 140}, {760, 84});
  Label(title, "Text", "A QUICK WORD", Style(60, true, Theme::Ink()));
  GameObject* body = Node(panel, "Body");
  PlaceTopLeft(body, {430, 300}, {740, 200});
  Label(body, "Text", "Now and then a short ad may play between levels. It keeps the trip free.",
        Style(40, false, Theme::InkSoft()));
  auto* popup = object->AddComponent<Fernwick::Popup>();
  ButtonParts ok = PillButton(panel, "AdNoticeOkButton", {430, 520}, {420, 130}, Theme::kPlay, "GOT IT",
                              Style(48, true, Theme::kWhite));
  ok.button->onClick.Add([popup] { popup->Hide(false); });
  popup->animType = Fernwick::Popup::AnimType::Zoom;
  popup->animDuration = Theme::kPopupAnim;
  popup->animCurve = Platform::AnimationCurve::EaseInOut();
  popup->animContainer = panel;
  object->SetActive(false);
  ctx.refs.popupManager->popupInfos.push_back({"ad_notice", popup});
}

}  // namespace

void BuildTutorials(BuildContext& ctx) {
  GameObject* helpButton = BuildHelpButton(ctx);
  BuildWiggleTooltip(ctx);
  BuildAdNotice(ctx);
  // Lowest among the popups, in this order from the bottom: help, the first lesson, the second.
  BuildUtilities(ctx);
  ctx.refs.popups->children().back()->SetAsFirstSibling();
  BuildFirstLevel(ctx);
  ctx.refs.popups->children().back()->SetAsFirstSibling();
  BuildHelp(ctx, helpButton);
  ctx.refs.popups->children().back()->SetAsFirstSibling();
}

}  // namespace Quill
