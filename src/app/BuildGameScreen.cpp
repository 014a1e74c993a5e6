// The game screen: the board at the top, the selected letters, the letter wheel with its shuffle
// button at the bottom, the four utility buttons with their prices and badges on either side of
// the wheel, the extra-words and get-coins buttons below them, and the pick overlay.
#include <string>

#include "app/BoardCellName.h"
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/UILine.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/ActiveLevel.h"
#include "game/ExtraWords.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;
using Platform::Image;
using Platform::ShapeKind;
using Platform::Text;
using Platform::Vec2;
using Tessary::GameController;

namespace {

constexpr float kCellTemplateSize = 150;
// From just below the board to the bottom edge, centred on the wheel.
constexpr float kWheelTouchHeight = 900;

Platform::Prefab CellTemplate() {
  return {"WordBoardCell", [](GameObject* parent) {
            GameObject* cell = parent->scene().CreateObject("Cell", parent);
            Place(cell, {0.5f, 0.5f}, {kCellTemplateSize, kCellTemplateSize});
            // The outline is the cell's own image, so taps on it reach the cell's button; the
            // opaque face and the found tile sit inside it.
            AddShape(cell, ShapeKind::RoundedRect, Theme::kCellOutline, Theme::kTileRadius);
            constexpr float inset = Theme::kCellOutlineWidth, innerRadius = Theme::kTileRadius - inset;
            Image* face = ShapeChild(cell, "Face", ShapeKind::RoundedRect, Theme::kCellFace, innerRadius);
            Fill(face->gameObject(), inset, inset, inset, inset);
            auto* component = cell->AddComponent<Tessary::WordBoardCell>();
            Image* tile = ShapeChild(cell, "Tile", ShapeKind::RoundedRect, Theme::kWhite, innerRadius);
            Fill(tile->gameObject(), inset, inset, inset, inset);
            // A slightly darker lower edge makes found tiles read as raised.
            Image* edge = ShapeChild(tile->gameObject(), "Edge", ShapeKind::RoundedRect, Platform::Color(0, 0, 0, 0.14f),
                                     innerRadius);
            Fill(edge->gameObject(), 0, 0, 0, kCellTemplateSize - 2 * inset - 14);
            LabelStyle style;
            style.size = 100;
            style.bold = true;
            style.color = Theme::kCellFoundText;
            component->letterText = Label(cell, "LetterText", "", style);
            component->letterBackground = tile;
            component->blankFace = face;
            // Hinted letters in soft slate on the empty face; found ones white on the filled tile.
            component->normalTextColor = Theme::kCellHintText;
            component->foundTextColor = Theme::kCellFoundText;
            GameObject* coin = Node(cell, "Coin");
            Place(coin, {1, 1}, {56, 56}, {-22, -22});
            AddSprite(coin, Art::kCoin)->raycastTarget = false;
            coin->SetActive(false);
            component->coinObject = coin;
            auto* button = cell->AddComponent<Platform::Button>();
            button->pressedScale = 1.0f;
            button->onClick.Add([component] { component->OnClick(); });
            cell->AddComponent<BoardCellName>();
            return cell;
          }};
}

Platform::Prefab LetterTemplate() {
  return {"LetterUI", [](GameObject* parent) {
            GameObject* letter = parent->scene().CreateObject("Letter", parent);
            Place(letter, {0.5f, 0.5f}, {170, 170});
            auto* component = letter->AddComponent<Tessary::LetterUI>();
            GameObject* indicator = Node(letter, "SelectedIndicator");
            Fill(indicator, 4, 4, 4, 4);
            component->selectedIndicator = AddShape(indicator, ShapeKind::Circle, Theme::kPlay);
            component->selectedIndicator->raycastTarget = false;
            indicator->SetActive(false);
            GameObject* sparkle = Node(letter, "SelectedParticles");
            Fill(sparkle, -18, -18, -18, -18);
            AddShape(sparkle, ShapeKind::Ring, Platform::Color(1, 1, 1, 0.55f), 6)->raycastTarget = false;
            sparkle->SetActive(false);
            component->selectedParticles = sparkle;
            LabelStyle style;
            style.size = 118;
            style.bold = true;
            style.color = Theme::kInk;
            component->letterText = Label(letter, "LetterText", "", style);
            // A tap in tap-typing mode that lands on a letter label keeps the word going.
            component->letterText->raycastTarget = true;
            return letter;
          }};
}

std::vector<Tessary::ScaleInfo> WheelSizes() {
  // letter count, letter scale, wheel rectangle, disc, glow, hit radius
  return {
      {2, 1.15f, 330, 600, 700, 95}, {3, 1.15f, 340, 600, 700, 95}, {4, 1.08f, 370, 610, 710, 92},
      {5, 1.0f, 400, 620, 720, 88},  {6, 0.92f, 420, 630, 730, 80}, {7, 0.85f, 440, 640, 740, 72},
      {8, 0.78f, 450, 640, 740, 64}, {9, 0.72f, 460, 640, 740, 58}, {10, 0.66f, 466, 640, 740, 52},
  };
}

struct UtilityButton {
  GameObject* object = nullptr;
  GameObject* costContainer = nullptr;
  GameObject* storedContainer = nullptr;
  Text* storedCount = nullptr;
  Text* price = nullptr;
  Image* face = nullptr;
};

UtilityButton MakeUtility(GameObject* parent, const std::string& name, Vec2 centre, const std::string& icon,
                          Platform::Color color) {
  UtilityButton u;
  ButtonParts b = RoundIconButton(parent, name, centre, Theme::kUtilityButton, color, icon);
  u.object = b.object;
  u.face = b.face;
  // Price tag under the button: a coin and the price.
  GameObject* cost = Card(u.object, "Cost", {Theme::kUtilityButton * 0.5f, Theme::kUtilityButton + 6}, {132, 52},
                          Platform::Color(0.05f, 0.08f, 0.15f, 0.72f), 26, false);
  GameObject* coin = Node(cost, "Coin");
  Place(coin, {0, 0.5f}, {40, 40}, {28, 0});
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  LabelStyle priceStyle;
  priceStyle.size = 34;
  priceStyle.bold = true;
  priceStyle.color = Theme::kAccent;
  u.price = Label(cost, "Price", "0", priceStyle, 0, 0);
  Fill(u.price->gameObject(), 50, 0, 10, 0);
  u.costContainer = cost;
  // Stored charges: a badge on the upper right.
  u.storedContainer = Badge(u.object, "Stored", {Theme::kUtilityButton - 18, 18}, 64, Theme::kBadge, &u.storedCount);
  return u;
}

}  // namespace

void BuildGameScreen(BuildContext& ctx) {
  GameObject* screen = MakeScreen(ctx, "game");
  ctx.refs.gameScreen = screen;
  GameController* gc = ctx.refs.gameController;

  // ---- Selected letters (between the board and the wheel) ----
  GameObject* selected = Node(screen, "SelectedLetters");
  PlaceTopLeft(selected, {540, 1060}, {900, 120});
  auto* selectedLetters = selected->AddComponent<Tessary::SelectedLetters>();
  GameObject* selectedContainer = Node(selected, "Container");
  Fill(selectedContainer);
  selectedContainer->AddComponent<Platform::FadeGroup>()->blocksInput = false;
  GameObject* tile = Node(selectedContainer, "Tile");
  Place(tile, {0.5f, 0.5f}, {120, 110});
  Image* tileImage = AddShape(tile, ShapeKind::RoundedRect, Theme::kWhite, 30);
  tileImage->raycastTarget = false;
  auto* tileLayout = tile->AddComponent<Platform::HorizontalLayoutGroup>();
  tileLayout->padding = {36, 36, 8, 8};
  tileLayout->childControlWidth = tileLayout->childControlHeight = true;
  tileLayout->childForceExpandWidth = tileLayout->childForceExpandHeight = false;
  tileLayout->childAlignment = Platform::ChildAlignment::MiddleCenter;
  auto* tileFit = tile->AddComponent<Platform::ContentSizeFitter>();
  tileFit->horizontalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  LabelStyle selStyle;
  selStyle.size = 78;
  selStyle.bold = true;
  selStyle.color = Theme::kInk;
  Text* selText = Label(tile, "SelectedLettersText", "", selStyle);
  selText->wrap = false;
  GameObject* correct = Node(selected, "CorrectLetters");
  Fill(correct);
  selectedLetters->container = selectedContainer;
  selectedLetters->backgroundImage = tileImage;
  selectedLetters->selectedLettersText = selText;
  selectedLetters->correctLettersContainer = &correct->rect();
  selectedContainer->SetActive(false);

  // ---- Wheel ----
  GameObject* wheelArea = Node(screen, "WheelArea");
  Place(wheelArea, {0.5f, 0}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize}, {0, Theme::kWheelCenterFromBottom});
  auto* wheelGroup = wheelArea->AddComponent<Platform::FadeGroup>();
  ctx.refs.wheelArea = wheelArea;
  GameObject* glow = Node(wheelArea, "WheelGlow");
  Place(glow, {0.5f, 0.5f}, {740, 740});
  AddShape(glow, ShapeKind::Circle, Theme::kWheelGlow)->raycastTarget = false;
  GameObject* disc = Node(wheelArea, "Wheel");
  Place(disc, {0.5f, 0.5f}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize});
  AddShape(disc, ShapeKind::Circle, Theme::kWheelDiscColor)->raycastTarget = false;
  SoftShadow(disc, Theme::kWheelDiscSize * 0.5f, 18, 12, 1.2f);
  GameObject* lineObject = Node(wheelArea, "Line");
  Place(lineObject, {0.5f, 0.5f}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize});
  auto* line = lineObject->AddComponent<Tessary::UILine>();
  line->thickness = 26;
  line->raycastTarget = false;
  GameObject* wheelObject = Node(wheelArea, "LetterWheel");
  Place(wheelObject, {0.5f, 0.5f}, {440, 440});
  auto* wheel = wheelObject->AddComponent<Tessary::LetterWheel>();
  // Presses that begin anywhere below the board, beside the wheel too, belong to the wheel: that
  // is how a tap off the letters and off the disc submits a typed word. The buttons and the
  // board are later siblings of the wheel, so they still take their own taps.
  GameObject* touchArea = Node(wheelObject, "WheelTouchArea");
  Place(touchArea, {0.5f, 0.5f}, {Theme::kWidth, kWheelTouchHeight});
  AddShape(touchArea, ShapeKind::Solid, Platform::Color(1, 1, 1, 0));
  // Invisible, but it catches presses anywhere on the disc, letters on its rim included; a tap
  // on it while typing keeps the word going, a tap beyond it submits. The wheel's own rectangle
  // is resized per letter count, so the catcher keeps the disc's size instead of stretching.
  GameObject* catcher = Node(wheelObject, "LetterWheelContainer");
  Place(catcher, {0.5f, 0.5f}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize});
  AddShape(catcher, ShapeKind::Circle, Platform::Color(1, 1, 1, 0));
  wheel->wheel = &disc->rect();
  wheel->wheelGlow = &glow->rect();
  wheel->uiLine = line;
  wheel->letterUITemplate = LetterTemplate();
  wheel->normalTextColor = Theme::kInk;
  wheel->selectedTextColor = Theme::kWhite;
  wheel->scaleInfos = WheelSizes();
  ctx.refs.letterWheel = wheel;
  ButtonParts shuffle =
      RoundIconButton(wheelArea, "ShuffleButton", {Theme::kWheelDiscSize * 0.5f, Theme::kWheelDiscSize * 0.5f}, 118,
                      Platform::Color(0.12f, 0.16f, 0.26f, 0.12f), Art::kShuffle, Theme::kInkSoft, false);
  shuffle.button->onClick.Add([wheel] { wheel->Scramble(); });
  wheel->shuffleButton = shuffle.button;
  GameObject* arrow = Node(wheelArea, "NotificationArrow");
  Place(arrow, {0.5f, 1}, {90, 90}, {0, 40});
  AddSprite(arrow, Art::kPlay, Theme::kWhite)->raycastTarget = false;
  arrow->rect().SetLocalRotationZ(-90);
  arrow->SetActive(false);
  wheel->notificationArrow = arrow;

  // ---- Utilities, either side of the wheel ----
  const float wheelY = Theme::kHeight - Theme::kWheelCenterFromBottom;
  UtilityButton hint = MakeUtility(screen, "HintButton", {112, wheelY - 220}, Art::kHint, Theme::kAccent);
  UtilityButton pick = MakeUtility(screen, "PickButton", {112, wheelY + 10}, Art::kPick, Theme::kPlay);
  UtilityButton multiHint = MakeUtility(screen, "MultiHintButton", {968, wheelY - 220}, Art::kMultiHint, Theme::kAccent);
  UtilityButton multiPick = MakeUtility(screen, "MultiPickButton", {968, wheelY + 10}, Art::kMultiPick, Theme::kPlay);
  hint.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->ShowHint();
  });
  pick.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->TogglePlayerSelectingHint();
  });
  multiHint.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->ShowMultiHint();
  });
  multiPick.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->TogglePlayerSelectingMultiHint();
  });
  hint.price->SetText(std::to_string(gc->Settings().coinCostPerHint));
  pick.price->SetText(std::to_string(gc->Settings().coinCostPerTargetHint));
  multiHint.price->SetText(std::to_string(gc->Settings().coinCostPerMultiHint));
  multiPick.price->SetText(std::to_string(gc->Settings().coinCostPerTargetMultiHint));

  // Extra words found, and free coins for a video.
  ButtonParts extra = RoundIconButton(screen, "ExtraWordsButton", {112, wheelY + 250}, 130,
                                      Platform::Color(1, 1, 1, 0.92f), Art::kExtraWords, Theme::kPlay);
  Text* extraCount = nullptr;
  Badge(extra.object, "Count", {112, 18}, 60, Theme::kPlay, &extraCount);
  auto* extraWords = extra.object->AddComponent<Tessary::ExtraWords>();
  extraWords->extraWordsText = extraCount;
  extra.button->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->OpenExtraWords();
  });
  ButtonParts getCoins = RoundIconButton(screen, "GetCoinsButton", {968, wheelY + 250}, 130,
                                         Platform::Color(1, 1, 1, 0.92f), Art::kCoin, Theme::kWhite);
  LabelStyle freeStyle;
  freeStyle.size = 30;
  freeStyle.bold = true;
  freeStyle.color = Theme::kWhite;
  GameObject* freeTag = Card(getCoins.object, "Free", {65, 136}, {110, 46}, Theme::kGood, 23, false);
  Label(freeTag, "Caption", "FREE", freeStyle);
  getCoins.button->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->GetCoins();
  });

  // ---- Pick overlay: dims everything but the board (and the chosen utility, which the UI
  // controller lifts above it) while a target is chosen ----
  GameObject* overlay = Node(screen, "HintSelectOverlay");
  Fill(overlay);
  AddShape(overlay, ShapeKind::Solid, Platform::Color(0.02f, 0.04f, 0.10f, 0.55f));
  overlay->SetActive(false);
  // What to do now, in the gap between the board and the wheel.
  GameObject* instruction = Card(overlay, "HintSelectInstruction", {540, Theme::kBoardTop + Theme::kBoardHeight + 70},
                                 {860, 96}, Platform::Color(0.02f, 0.04f, 0.10f, 0.72f), 48, false);
  CardFace(instruction)->raycastTarget = false;
  LabelStyle instructionStyle;
  instructionStyle.size = 42;
  instructionStyle.bold = true;
  instructionStyle.bestFit = true;
  Text* instructionText = Label(instruction, "Text", "", instructionStyle, 40, 0);
  instructionText->raycastTarget = false;
  ctx.refs.hintSelectText = instructionText;

  // ---- Board (above the overlay, so its cells stay lit and tappable while picking) ----
  GameObject* boardArea = Node(screen, "BoardArea");
  Place(boardArea, {0.5f, 1}, {1080 - 2 * 40.f, Theme::kBoardHeight}, {0, -Theme::kBoardTop}, {0.5f, 1});
  GameObject* gridObject = Node(boardArea, "GridBoard");
  Fill(gridObject);
  auto* grid = gridObject->AddComponent<Tessary::WordBoardGrid>();
  grid->maxCellSize = Theme::kMaxCellSize;
  grid->cellSpacing = 10;
  grid->wordBoardCellTemplate = CellTemplate();
  GameObject* listObject = Node(boardArea, "ListBoard");
  Fill(listObject);
  auto* list = listObject->AddComponent<Tessary::WordBoardList>();
  list->wordBoardCellTemplate = CellTemplate();
  list->spaceBetweenLetters = 8;
  list->spaceBetweenRows = 14;
  list->spaceBetweenColumns = 40;
  // Found cells take the pack's colour, deep enough for their white letters.
  auto foundFill = [](const Tessary::ActiveLevel& level) {
    return level.packInfo ? Theme::FoundCellFill(*level.packInfo) : Theme::kPlay;
  };
  grid->foundTileColor = foundFill;
  list->foundTileColor = foundFill;

  // ---- A finished board's way on: in the wheel's place, shown only while a finished level
  // stays on screen (the UI controller shows and hides it) ----
  LabelStyle nextStyle;
  nextStyle.size = 64;
  nextStyle.bold = true;
  ButtonParts next = PillButton(screen, "BoardNextLevelButton", {540, wheelY}, {600, 150}, Theme::kAccent, "LEVEL 2",
                                nextStyle, Art::kPlay);
  next.button->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->PlayOnFromFinishedBoard();
  });
  next.object->SetActive(false);
  ctx.refs.finishedBoardNextButton = next.object;
  ctx.refs.finishedBoardNextButtonText = next.caption;

  // ---- The game controller's references ----
  gc->wordBoardGrid = grid;
  gc->wordBoardList = list;
  gc->letterWheel = wheel;
  gc->selectedLetters = selectedLetters;
  gc->extraWords = extraWords;
  gc->grid = boardArea;
  gc->letterWheelContainer = wheelGroup;
  gc->hintButton = hint.object;
  gc->hintCostContainer = hint.costContainer;
  gc->storedHintsContainer = hint.storedContainer;
  gc->storedHints = hint.storedCount;
  gc->pickCostContainer = pick.costContainer;
  gc->storedPicksContainer = pick.storedContainer;
  gc->storedPicks = pick.storedCount;
  gc->multiHintCostContainer = multiHint.costContainer;
  gc->storedMultiHintsContainer = multiHint.storedContainer;
  gc->storedMultiHints = multiHint.storedCount;
  gc->multiPickCostContainer = multiPick.costContainer;
  gc->storedMultiPicksContainer = multiPick.storedContainer;
  gc->storedMultiPicks = multiPick.storedCount;
  // The first levels teach the wheel alone; the utilities join when the player has the idea.
  gc->buttonRequirements = {{hint.object, 1}, {pick.object, 1}, {multiHint.object, 1}, {multiPick.object, 1},
                            {extra.object, 1}, {getCoins.object, 1}};

  ctx.refs.hintSelectOverlay = overlay;
  ctx.refs.hintSelectIcon = pick.face;
  ctx.refs.multiHintSelectIcon = multiPick.face;
  ctx.refs.hintPrice = hint.price;
  ctx.refs.pickPrice = pick.price;
  ctx.refs.multiHintPrice = multiHint.price;
  ctx.refs.multiPickPrice = multiPick.price;
}

}  // namespace Quill
