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
            AddShape(cell, ShapeKind::RoundedRect, Theme::CellOutline(), Theme::kTileRadius);
            constexpr float inset = Theme::kCellOutlineWidth, innerRadius = Theme::kTileRadius - inset;
            Image* face = ShapeChild(cell, "Face", ShapeKind::RoundedRect, Theme::CellFace(), innerRadius);
            Fill(face->gameObject(), inset, inset, inset, inset);
            auto* component = cell->AddComponent<Tessary::WordBoardCell>();
            Image* tile = ShapeChild(cell, "Tile", ShapeKind::RoundedRect, Theme::kWhite, innerRadius);
            Fill(tile->gameObject(), inset, inset, inset, inset);
            // A slightly darker lower edge makes found tiles read as raised.
            Image* edge = ShapeChild(tile->gameObject(), "Edge", ShapeKind::RoundedRect,
                                     Platform::Color(0, 0, 0, 0.14f), innerRadius);
            Fill(edge->gameObject(), 0, 0, 0, kCellTemplateSize - 2 * inset - 14);
            LabelStyle style;
            style.size = 100;
            style.bold = true;
            style.color = Theme::CellFoundText();
            component->letterText = Label(cell, "LetterText", "", style);
            component->letterBackground = tile;
            component->blankFace = face;
            // Hinted letters in soft slate on the empty face; found ones white on the filled tile.
            component->normalTextColor = Theme::CellHintText();
            component->foundTextColor = Theme::CellFoundText();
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
            style.color = Theme::Ink();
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

// The game screen's layout, in canvas units from the top left unless said.
constexpr Vec2 kSelectedLettersCentre{540, 1060};
constexpr Vec2 kSelectedLettersSize{900, 120};
constexpr float kWheelGlowSize = 740;
constexpr float kWheelLineThickness = 26;
constexpr float kLetterWheelSize = 440;  // resized per letter count by the wheel itself
constexpr float kShuffleButtonSize = 118;
// The utility columns either side of the wheel, and each row's height from the wheel's centre.
constexpr float kLeftColumnX = 112;
constexpr float kRightColumnX = 968;
constexpr float kUpperUtilityRow = -220;
constexpr float kLowerUtilityRow = 10;
constexpr float kCornerButtonRow = 250;
constexpr float kCornerButtonSize = 130;
constexpr float kBoardSideMargin = 40;
constexpr Vec2 kFinishedNextButtonSize{600, 150};

// The wheel's centre from the top of the canvas.
constexpr float WheelY() { return Theme::kHeight - Theme::kWheelCenterFromBottom; }

Tessary::SelectedLetters* BuildSelectedLetters(GameObject* screen) {
  GameObject* selected = Node(screen, "SelectedLetters");
  PlaceTopLeft(selected, kSelectedLettersCentre, kSelectedLettersSize);
  auto* selectedLetters = selected->AddComponent<Tessary::SelectedLetters>();
  GameObject* selectedContainer = Node(selected, "Container");
  Fill(selectedContainer);
  selectedContainer->AddComponent<Platform::FadeGroup>()->blocksInput = false;
  GameObject* tile = Node(selectedContainer, "Tile");
  Place(tile, {0.5f, 0.5f}, {120, 110});
  Image* tileImage = AddShape(tile, ShapeKind::RoundedRect, Theme::Paper(), 30);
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
  selStyle.color = Theme::Ink();
  Text* selText = Label(tile, "SelectedLettersText", "", selStyle);
  selText->wrap = false;
  GameObject* correct = Node(selected, "CorrectLetters");
  Fill(correct);
  selectedLetters->container = selectedContainer;
  selectedLetters->backgroundImage = tileImage;
  selectedLetters->selectedLettersText = selText;
  selectedLetters->correctLettersContainer = &correct->rect();
  selectedContainer->SetActive(false);
  return selectedLetters;
}

struct WheelParts {
  Tessary::LetterWheel* wheel = nullptr;
  Platform::FadeGroup* group = nullptr;
};

WheelParts BuildWheel(GameObject* screen, SceneRefs& refs) {
  GameObject* wheelArea = Node(screen, "WheelArea");
  Place(wheelArea, {0.5f, 0}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize}, {0, Theme::kWheelCenterFromBottom});
  auto* wheelGroup = wheelArea->AddComponent<Platform::FadeGroup>();
  refs.wheelArea = wheelArea;
  GameObject* glow = Node(wheelArea, "WheelGlow");
  Place(glow, {0.5f, 0.5f}, {kWheelGlowSize, kWheelGlowSize});
  AddShape(glow, ShapeKind::Circle, Theme::kWheelGlow)->raycastTarget = false;
  GameObject* disc = Node(wheelArea, "Wheel");
  Place(disc, {0.5f, 0.5f}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize});
  AddShape(disc, ShapeKind::Circle, Theme::WheelDisc())->raycastTarget = false;
  SoftShadow(disc, Theme::kWheelDiscSize * 0.5f, 18, 12, 1.2f);
  GameObject* lineObject = Node(wheelArea, "Line");
  Place(lineObject, {0.5f, 0.5f}, {Theme::kWheelDiscSize, Theme::kWheelDiscSize});
  auto* line = lineObject->AddComponent<Tessary::UILine>();
  line->thickness = kWheelLineThickness;
  line->raycastTarget = false;
  GameObject* wheelObject = Node(wheelArea, "LetterWheel");
  Place(wheelObject, {0.5f, 0.5f}, {kLetterWheelSize, kLetterWheelSize});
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
  wheel->normalTextColor = Theme::Ink();
  wheel->selectedTextColor = Theme::kWhite;
  wheel->scaleInfos = WheelSizes();
  refs.letterWheel = wheel;
  ButtonParts shuffle = RoundIconButton(
      wheelArea, "ShuffleButton", {Theme::kWheelDiscSize * 0.5f, Theme::kWheelDiscSize * 0.5f}, kShuffleButtonSize,
      Platform::Color(0.12f, 0.16f, 0.26f, 0.12f), Art::kShuffle, Theme::InkSoft(), false);
  shuffle.button->onClick.Add([wheel] { wheel->Scramble(); });
  wheel->shuffleButton = shuffle.button;
  GameObject* arrow = Node(wheelArea, "NotificationArrow");
  Place(arrow, {0.5f, 1}, {90, 90}, {0, 40});
  AddSprite(arrow, Art::kPlay, Theme::kWhite)->raycastTarget = false;
  arrow->rect().SetLocalRotationZ(-90);
  arrow->SetActive(false);
  wheel->notificationArrow = arrow;
  return {wheel, wheelGroup};
}

struct Utilities {
  UtilityButton hint, pick, multiHint, multiPick;
};

Utilities BuildUtilities(GameObject* screen, const GameController& gc) {
  const float wheelY = WheelY();
  Utilities u;
  u.hint = MakeUtility(screen, "HintButton", {kLeftColumnX, wheelY + kUpperUtilityRow}, Art::kHint, Theme::kAccent);
  u.pick = MakeUtility(screen, "PickButton", {kLeftColumnX, wheelY + kLowerUtilityRow}, Art::kPick, Theme::kPlay);
  u.multiHint = MakeUtility(screen, "MultiHintButton", {kRightColumnX, wheelY + kUpperUtilityRow}, Art::kMultiHint,
                            Theme::kAccent);
  u.multiPick =
      MakeUtility(screen, "MultiPickButton", {kRightColumnX, wheelY + kLowerUtilityRow}, Art::kMultiPick, Theme::kPlay);
  u.hint.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->ShowHint();
  });
  u.pick.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->TogglePlayerSelectingHint();
  });
  u.multiHint.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->ShowMultiHint();
  });
  u.multiPick.object->GetComponent<Platform::Button>()->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->TogglePlayerSelectingMultiHint();
  });
  u.hint.price->SetText(std::to_string(gc.Settings().coinCostPerHint));
  u.pick.price->SetText(std::to_string(gc.Settings().coinCostPerTargetHint));
  u.multiHint.price->SetText(std::to_string(gc.Settings().coinCostPerMultiHint));
  u.multiPick.price->SetText(std::to_string(gc.Settings().coinCostPerTargetMultiHint));
  return u;
}

struct CornerButtons {
  GameObject* extraWordsButton = nullptr;
  Tessary::ExtraWords* extraWords = nullptr;
  GameObject* getCoinsButton = nullptr;
};

// Extra words found, and free coins for a video.
CornerButtons BuildCornerButtons(GameObject* screen) {
  const float wheelY = WheelY();
  CornerButtons c;
  ButtonParts extra =
      RoundIconButton(screen, "ExtraWordsButton", {kLeftColumnX, wheelY + kCornerButtonRow}, kCornerButtonSize,
                      Platform::Color(1, 1, 1, 0.92f), Art::kExtraWords, Theme::kPlay);
  Text* extraCount = nullptr;
  Badge(extra.object, "Count", {112, 18}, 60, Theme::kPlay, &extraCount);
  c.extraWords = extra.object->AddComponent<Tessary::ExtraWords>();
  c.extraWords->extraWordsText = extraCount;
  extra.button->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->OpenExtraWords();
  });
  ButtonParts getCoins = RoundIconButton(screen, "GetCoinsButton", {kRightColumnX, wheelY + kCornerButtonRow},
                                         kCornerButtonSize, Platform::Color(1, 1, 1, 0.92f), Art::kCoin, Theme::kWhite);
  LabelStyle freeStyle;
  freeStyle.size = 30;
  freeStyle.bold = true;
  freeStyle.color = Theme::kWhite;
  GameObject* freeTag = Card(getCoins.object, "Free", {65, 136}, {110, 46}, Theme::kGood, 23, false);
  Label(freeTag, "Caption", "FREE", freeStyle);
  getCoins.button->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->GetCoins();
  });
  c.extraWordsButton = extra.object;
  c.getCoinsButton = getCoins.object;
  return c;
}

// Dims everything but the board (and the chosen utility, which the UI controller lifts above it)
// while a target is chosen.
GameObject* BuildPickOverlay(GameObject* screen, SceneRefs& refs) {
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
  refs.hintSelectText = instructionText;
  return overlay;
}

struct Boards {
  GameObject* area = nullptr;
  Tessary::WordBoardGrid* grid = nullptr;
  Tessary::WordBoardList* list = nullptr;
};

// Above the overlay, so its cells stay lit and tappable while picking.
Boards BuildBoards(GameObject* screen) {
  GameObject* boardArea = Node(screen, "BoardArea");
  Place(boardArea, {0.5f, 1}, {Theme::kWidth - 2 * kBoardSideMargin, Theme::kBoardHeight}, {0, -Theme::kBoardTop},
        {0.5f, 1});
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
  return {boardArea, grid, list};
}

// A finished board's way on: in the wheel's place, shown only while a finished level stays on
// screen (the UI controller shows and hides it).
void BuildFinishedBoardNext(GameObject* screen, SceneRefs& refs) {
  LabelStyle nextStyle;
  nextStyle.size = 64;
  nextStyle.bold = true;
  ButtonParts next = PillButton(screen, "BoardNextLevelButton", {Theme::kWidth / 2, WheelY()}, kFinishedNextButtonSize,
                                Theme::kAccent, "LEVEL 2", nextStyle, Art::kPlay);
  next.button->onClick.Add([] {
    if (auto* g = GameController::Instance()) g->PlayOnFromFinishedBoard();
  });
  next.object->SetActive(false);
  refs.finishedBoardNextButton = next.object;
  refs.finishedBoardNextButtonText = next.caption;
}

}  // namespace

void BuildGameScreen(BuildContext& ctx) {
  GameObject* screen = MakeScreen(ctx, "game");
  ctx.refs.gameScreen = screen;
  GameController* gc = ctx.refs.gameController;

  // Built in drawing order: later siblings take taps first.
  Tessary::SelectedLetters* selectedLetters = BuildSelectedLetters(screen);
  WheelParts wheel = BuildWheel(screen, ctx.refs);
  Utilities u = BuildUtilities(screen, *gc);
  CornerButtons corners = BuildCornerButtons(screen);
  GameObject* overlay = BuildPickOverlay(screen, ctx.refs);
  Boards boards = BuildBoards(screen);
  BuildFinishedBoardNext(screen, ctx.refs);

  // ---- The game controller's references ----
  gc->wordBoardGrid = boards.grid;
  gc->wordBoardList = boards.list;
  gc->letterWheel = wheel.wheel;
  gc->selectedLetters = selectedLetters;
  gc->extraWords = corners.extraWords;
  gc->grid = boards.area;
  gc->letterWheelContainer = wheel.group;
  gc->hintButton = u.hint.object;
  gc->hintCostContainer = u.hint.costContainer;
  gc->storedHintsContainer = u.hint.storedContainer;
  gc->storedHints = u.hint.storedCount;
  gc->pickCostContainer = u.pick.costContainer;
  gc->storedPicksContainer = u.pick.storedContainer;
  gc->storedPicks = u.pick.storedCount;
  gc->multiHintCostContainer = u.multiHint.costContainer;
  gc->storedMultiHintsContainer = u.multiHint.storedContainer;
  gc->storedMultiHints = u.multiHint.storedCount;
  gc->multiPickCostContainer = u.multiPick.costContainer;
  gc->storedMultiPicksContainer = u.multiPick.storedContainer;
  gc->storedMultiPicks = u.multiPick.storedCount;
  // The first levels teach the wheel alone; the utilities join when the player has the idea.
  gc->buttonRequirements = {{u.hint.object, 1},
                            {u.pick.object, 1},
                            {u.multiHint.object, 1},
                            {u.multiPick.object, 1},
                            {corners.extraWordsButton, 1},
                            {corners.getCoinsButton, 1}};

  ctx.refs.hintSelectOverlay = overlay;
  ctx.refs.hintSelectIcon = u.pick.face;
  ctx.refs.multiHintSelectIcon = u.multiPick.face;
  ctx.refs.hintPrice = u.hint.price;
  ctx.refs.pickPrice = u.pick.price;
  ctx.refs.multiHintPrice = u.multiHint.price;
  ctx.refs.multiPickPrice = u.multiPick.price;
}

}  // namespace Quill
