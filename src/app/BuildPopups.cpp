// The level-complete card and the extra-words popup (the small popups are BuildSmallPopups.cpp).
#include <functional>
#include <string>
#include <vector>

#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGrid.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "shell/ExtraWordsPopup.h"
#include "shell/LevelCompletePopup.h"
#include "shell/PointTextUpdater.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;
using Platform::Image;
using Platform::ShapeKind;
using Platform::Text;

namespace {

// The digits of a points counter: images in a row, the units rightmost.
Tessary::PointTextUpdater* PointsCounter(GameObject* holder, Platform::Color tint) {
  // Children are added units first, so reversing the arrangement puts child 0 at the right-hand
  // end. The group only positions them: with size control and expansion off, each digit keeps its
  // own 60 by 84 and the comma its narrower 24 by 84.
  auto* layout = holder->AddComponent<Platform::HorizontalLayoutGroup>();
  layout->reverseArrangement = true;
  layout->spacing = 4;
  layout->childAlignment = Platform::ChildAlignment::MiddleCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto* counter = holder->AddComponent<Tessary::PointTextUpdater>();
  // Pushed in order from 0 to 9, so a digit's sprite sits at the index equal to the digit.
  // Changing the order would make the counter show wrong figures.
  for (int d = 0; d < 10; ++d) counter->numbers.push_back(Art::DigitSprite(d));
  for (int place = 0; place < Tessary::PointTextUpdater::kMaxPlaces; ++place) {
    GameObject* digit = Node(holder, "Digit" + std::to_string(place));
    Place(digit, {0.5f, 0.5f}, {60, 84});
    Image* image = AddSprite(digit, Art::DigitSprite(0), tint);
    image->raycastTarget = false;
    counter->numberPlaces.push_back(image);
    // All the places are made up front but start hidden, so a place has to be activated before it
    // shows.
    digit->SetActive(false);
    // The comma is created straight after the hundreds digit, which makes it the fourth child and
    // puts it between hundreds and thousands. For 1,234 the children run 4, 3, 2, comma, 1, and
    // the reversed row reads them from right to left.
    if (place == 2) {
      GameObject* comma = Node(holder, "Separator");
      Place(comma, {0.5f, 0.5f}, {24, 84});
      counter->groupSeparator = AddSprite(comma, Art::kDigitComma, tint);
      counter->groupSeparator->raycastTarget = false;
      comma->SetActive(false);
    }
  }
  return counter;
}

}  // namespace

// This stands between the two unnamed namespaces so that other source files can link to it, while
// PointsCounter stays private to this one.
Tessary::PointTextUpdater* HomePointsCounter(GameObject* holder) { return PointsCounter(holder, Theme::Ink()); }

namespace {

// The level-complete card's size, and the centre line its sections sit on.
constexpr Platform::Vec2 kCardSize{940, 1440};
// Half of 940 is 470. Sections placed from the card's top left corner use it as their x, so a new
// card width keeps them centred.
constexpr float kCardCentreX = kCardSize.x / 2;
constexpr float kCardCentreY = 1000;  // on the canvas
// Each section's centre from the top of the card.
constexpr float kLogoY = 40;
// These centres go with the heights given in the Add functions. The names are 260 high and cover
// 380 to 640, the points 640 to 790, the progress 800 to 970, the extra words 993 to 1077, the
// next button 1145 to 1295 and the stay button 1330 to 1400, inside the card's 1440. Making one
// section taller means moving those below it.
constexpr float kNamesY = 510;
constexpr float kPointsY = 715;
constexpr float kProgressY = 885;
constexpr float kExtraWordsY = 1035;
constexpr float kNextButtonY = 1220;
constexpr float kStayButtonY = 1365;
// The width leaves (940 - 892) / 2 = 24 on each side, the same as the margin at the top. The
// picture ends at 24 + 350 = 374, just above the names, which begin at 380.
constexpr Platform::Vec2 kPictureSize{892, 350};
constexpr float kPictureTopMargin = 24;
constexpr Platform::Vec2 kNextButtonSize{600, 150};

// The destination's picture across the top of the panel, framed like a postcard (inside the
// panel's rounded corners).
void AddPicture(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  GameObject* picture = Node(panel, "Picture");
  // Anchor and pivot are both at the top centre, so the offset is the gap above the picture and
  // has to be negative to move it down.
  Place(picture, {0.5f, 1}, kPictureSize, {0, -kPictureTopMargin}, {0.5f, 1});
  popup->backgroundImage = AddSprite(picture, Art::BackgroundSprite("skyline"));
  popup->backgroundImage->raycastTarget = false;
  GameObject* fade = Node(picture, "Fade");
  // Leaving 220 free at the top of a 350 high picture limits the fade to its lowest 130.
  Fill(fade, 0, 0, 0, 220);
  // Both ends of the gradient are the paper colour, one with no opacity and one solid, so the
  // picture dissolves into the panel without passing through another tint.
  Image* fadeImage = AddShape(fade, ShapeKind::Gradient, Theme::Paper().WithAlpha(0));
  fadeImage->color2 = Theme::Paper();
  fadeImage->raycastTarget = false;
}

// The star badge that pops in first.
void AddLogo(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  GameObject* logo = Node(panel, "Logo");
  // With its centre at 40 and a height of 220, the badge runs from -70 to 150: it sticks out 70
  // above the card and overlaps the picture.
  PlaceTopLeft(logo, {kCardCentreX, kLogoY}, {220, 220});
  AddShape(logo, ShapeKind::Circle, Theme::kAccent)->raycastTarget = false;
  IconChild(logo, "Ring", Art::kStar, 130, Theme::kWhite);
  popup->logo = logo;
}

// The destination's name, its country and the level just finished.
void AddNames(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  GameObject* names = Node(panel, "PackName");
  PlaceTopLeft(names, {kCardCentreX, kNamesY}, {860, 260});
  LabelStyle packStyle;
  packStyle.size = 84;
  packStyle.bold = true;
  packStyle.color = Theme::Ink();
  packStyle.bestFit = true;
  popup->packNameText = Label(names, "PackNameText", "", packStyle);
  // The three lines share the 260 high box through their bottom and top insets. Measured from the
  // bottom, the name has 150 to 250, the country 95 to 145 and the level 20 to 90, so they do not
  // touch; a larger font needs its neighbours' insets changed too.
  Fill(popup->packNameText->gameObject(), 0, 150, 0, 10);
  LabelStyle subStyle;
  subStyle.size = 40;
  subStyle.color = Theme::InkSoft();
  popup->packSubNameText = Label(names, "PackSubNameText", "", subStyle);
  Fill(popup->packSubNameText->gameObject(), 0, 95, 0, 115);
  LabelStyle levelStyle;
  levelStyle.size = 46;
  levelStyle.bold = true;
  levelStyle.color = Theme::kGood;
  popup->levelText = Label(names, "LevelText", "", levelStyle);
  Fill(popup->levelText->gameObject(), 0, 20, 0, 170);
  popup->packNameCompletedContainer = names;
}

// Points, captioned as on the home screen: tapping them (the passport) also plays on.
void AddPoints(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  GameObject* points = Card(panel, "Points", {kCardCentreX, kPointsY}, {600, 150}, Theme::PaperDim(), 32, false);
  LabelStyle pointsCaption;
  pointsCaption.size = 34;
  pointsCaption.bold = true;
  pointsCaption.color = Theme::InkSoft();
  pointsCaption.align = Platform::TextAlign::Left;
  GameObject* caption = Node(points, "Caption");
  Place(caption, {0, 0.5f}, {180, 60}, {130, 0});
  Label(caption, "Text", "POINTS", pointsCaption)->raycastTarget = false;
  GameObject* digits = Node(points, "Digits");
  // The 80 to the right makes room for the caption, which covers 40 to 220 of the card's width.
  Place(digits, {0.5f, 0.5f}, {640, 180}, {80, 0});
  // Scaling the holder shrinks digits, comma and gaps together, so the shared counter needs no
  // second set of sizes. A digit of 60 by 84 comes out at about 43 by 60, and "1,234", 280 wide
  // with its gaps, at about 202.
  digits->rect().SetLocalScale({0.72f, 0.72f, 1});
  popup->gamePointsText = PointsCounter(digits, Theme::Ink());
  popup->passportButton = AddButton(points);
  // The handler keeps a bare pointer to the popup, as do the other handlers on this card, so these
  // buttons must not outlive it.
  popup->passportButton->onClick.Add([popup] { popup->OnPassportClicked(); });
  popup->gamePointsContainer = points;
}

// Category progress with its coin prize.
void AddCategoryProgress(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  GameObject* progress = Node(panel, "CategoryProgress");
  PlaceTopLeft(progress, {kCardCentreX, kProgressY}, {820, 170});
  LabelStyle catStyle;
  catStyle.size = 38;
  catStyle.color = Theme::Ink();
  popup->categoryText = Label(progress, "CategoryText", "", catStyle);
  Fill(popup->categoryText->gameObject(), 0, 80, 0, 0);
  GameObject* slider = Node(progress, "Bar");
  // The bar is shifted 40 to the left of centre to leave room for the coin: in the 820 wide
  // container it covers 20 to 720.
  Place(slider, {0.5f, 0}, {700, 44}, {-40, 30}, {0.5f, 0});
  AddShape(slider, ShapeKind::RoundedRect, Theme::PaperDim(), 22);
  GameObject* fill = Node(slider, "Fill");
  // Both horizontal anchors sit on the left edge and the size is zero, so the fill starts with no
  // width but the full height of the bar. The slider takes it from there through fillRect.
  fill->rect().SetAnchors({0, 0}, {0, 1});
  fill->rect().SetPivot({0, 0.5f});
  fill->rect().SetSizeDelta({0, 0});
  popup->categoryProgressBar = AddShape(fill, ShapeKind::RoundedRect, Theme::kPlay, 22);
  popup->categoryProgressBar->raycastTarget = false;
  auto* bar = slider->AddComponent<Platform::Slider>();
  // The bar only displays progress; the player must not be able to drag it.
  bar->interactable = false;
  bar->fillRect = fill;
  popup->categoryProgressSlider = bar;
  GameObject* prize = Node(progress, "CoinPrize");
  // The coin covers 742 to 838, clear of the bar's end at 720. Its bottom at 4 and height of 96
  // put its middle at 52, the same as the bar's, which runs from 30 to 74.
  Place(prize, {1, 0}, {96, 96}, {-30, 4}, {0.5f, 0});
  AddSprite(prize, Art::kCoin)->raycastTarget = false;
  popup->categoryCoinPrizeIcon = prize;
  popup->categoryProgressContainer = progress;
}

// Extra words.
void AddExtraWords(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  GameObject* extra = Card(panel, "ExtraWords", {kCardCentreX, kExtraWordsY}, {520, 84}, Theme::kPlay, 42, false);
  LabelStyle extraStyle;
  extraStyle.size = 40;
  extraStyle.bold = true;
  popup->extraWordsText = Label(extra, "ExtraWordsText", "", extraStyle);
  // The right inset of 100 keeps the text off the coin, which takes up 20 to 92 from the right
  // edge.
  Fill(popup->extraWordsText->gameObject(), 30, 0, 100, 0);
  GameObject* marker = Node(extra, "CoinMarker");
  Place(marker, {1, 0.5f}, {72, 72}, {-56, 0});
  AddSprite(marker, Art::kCoin)->raycastTarget = false;
  popup->extraWordsCoinMarker = marker;
  popup->extraWordsContainer = extra;
}

// Next level, and "stay" to look at the finished board.
void AddButtons(GameObject* panel, Tessary::LevelCompletePopup* popup) {
  LabelStyle nextStyle;
  nextStyle.size = 64;
  nextStyle.bold = true;
  ButtonParts next = PillButton(panel, "NextLevelButton", {kCardCentreX, kNextButtonY}, kNextButtonSize, Theme::kAccent,
                                "LEVEL 2", nextStyle, Art::kPlay);
  next.button->onClick.Add([popup] { popup->OnPlayNextClicked(); });
  popup->nextLevelButton = next.object;
  popup->nextLevelButtonText = next.caption;
  LabelStyle stayStyle;
  stayStyle.size = 36;
  stayStyle.color = Theme::InkSoft();
  GameObject* stay = Node(panel, "StayButton");
  PlaceTopLeft(stay, {kCardCentreX, kStayButtonY}, {360, 70});
  // The face is fully transparent, so only the caption is seen while the button still has a shape
  // of 360 by 70.
  AddShape(stay, ShapeKind::RoundedRect, Platform::Color(0, 0, 0, 0), 40);
  Label(stay, "Caption", "VIEW BOARD", stayStyle);
  AddButton(stay)->onClick.Add([popup] { popup->OnBackClicked(); });
}

// MakePopup fills in the shell, and each Add function then hangs its section on the panel and
// stores in the popup the objects it has to update later. A pointer left unset here would reach
// the popup's own code that way.
void BuildLevelComplete(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Tessary::LevelCompletePopup>(ctx, "level_complete", kCardSize, kCardCentreY, shell);
  popup->canAndroidBackClosePopup = true;
  GameObject* panel = shell.panel;
  // A tap anywhere on the card (or around it) skips the celebration; the buttons on it take
  // their own taps.
  for (GameObject* target : {shell.object->FindChild("Scrim"), panel}) {
    auto* skip = AddButton(target);
    // Keeping the scale at 1 stops the whole card from shrinking under the finger when it is
    // pressed.
    skip->pressedScale = 1.0f;
    skip->onClick.Add([popup] { popup->OnCardTapped(); });
  }

  // The picture goes in before the badge because the two overlap and later children are drawn on
  // top.
  AddPicture(panel, popup);
  AddLogo(panel, popup);
  AddNames(panel, popup);
  AddPoints(panel, popup);
  AddCategoryProgress(panel, popup);
  AddExtraWords(panel, popup);
  AddButtons(panel, popup);
}

// One word of the extra-words list: a pill with the word; tapping it asks for its meaning.
Platform::Prefab ExtraWordRow() {
  // The prefab is a name and a function that builds a new row under the given parent on each call.
  // The function captures nothing, so it can be kept and called after this one has returned.
  return {"ExtraWord", [](GameObject* parent) {
            GameObject* row = parent->scene().CreateObject("ExtraWord", parent);
            // This has to match the grid's cell size in BuildExtraWords. The corner radius of 42
            // is half the height, which gives the pill its round ends.
            Place(row, {0.5f, 0.5f}, {240, 84});
            AddShape(row, ShapeKind::RoundedRect, Theme::PaperDim(), 42);
            auto* entry = row->AddComponent<ExtraWord>();
            LabelStyle style;
            style.size = 40;
            style.bold = true;
            style.color = Theme::Ink();
            style.bestFit = true;
            entry->text = Label(row, "Word", "", style, 16, 6);
            // The text lets taps through to the row, which carries the button.
            entry->text->raycastTarget = false;
            AddButton(row)->onClick.Add([entry] { entry->LoadBonusWord(); });
            return row;
          }};
}

void BuildExtraWords(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<ExtraWordsPopup>(ctx, "extra_words", {880, 1000}, 960, shell);
  Heading(shell.panel, "Title", "EXTRA WORDS", 90);
  GameObject* info = Node(shell.panel, "Info");
  PlaceTopLeft(info, {440, 170}, {760, 60});
  LabelStyle infoStyle;
  infoStyle.size = 34;
  infoStyle.color = Theme::InkSoft();
  Label(info, "Text", "Each one pays a coin when you finish the level", infoStyle);
  GameObject* content = Node(shell.panel, "Words");
  Fill(content, 60, 60, 60, 240);
  auto* grid = content->AddComponent<Platform::GridLayoutGroup>();
  // Three columns fill the width exactly: 3 x 240 + 2 x 20 = 760, which is the panel's 880 less 60
  // on each side. Changing a cell, a gap or an inset means redoing this sum. Six rows, or 18
  // words, take 604 of the 700 in height.
  grid->cellSize = {240, 84};
  grid->spacing = {20, 20};
  grid->constraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = Platform::ChildAlignment::UpperCenter;
  popup->content = content;
  // No rows are made here: the popup gets the place for them and the recipe to build them.
  popup->extraWordTemplate = ExtraWordRow();
  CloseButton(shell.panel, popup);
}

}  // namespace

// The ids given to MakePopup are what a popup is shown by, so renaming one means changing its
// callers as well.
void BuildPopups(BuildContext& ctx) {
  BuildLevelComplete(ctx);
  BuildExtraWords(ctx);
}

}  // namespace Quill
