// The small popups: settings and the store (their own files), the rating question, the video
// reward, the free coins, the thank-you after a purchase and the word-definition frame.
#include "app/Links.h"
#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "services/WordDefinitionManager.h"
#include "shell/GetFreeCoinsPopup.h"
#include "shell/RateUsPopup.h"
#include "shell/RewardAdGrantedPopup.h"
#include "shell/WordDefinitionPopup.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

// The button is centred by taking half the width of its parent, so the parent must already have
// its size. In an 860 wide panel x becomes 430, and in the 660 wide button stack of the free coins
// popup 330.
ButtonParts MainButton(GameObject* panel, const std::string& name, float y, Color color, const std::string& caption,
                       float width = 520, const std::string& icon = "") {
  LabelStyle style;
  style.size = 50;
  style.bold = true;
  return PillButton(panel, name, {panel->rect().Size().x * 0.5f, y}, {width, 136}, color, caption, style, icon);
}

void BuildRateUs(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::RateUsPopup>(ctx, "rate_us", {860, 800}, 900, shell);
  // Both store addresses are handed over here, so this builder does not need to know which
  // platform it runs on.
  popup->androidUrl = Links::kStorePage;
  popup->iosUrl = Links::kStorePageIos;
  GameObject* panel = shell.panel;
  GameObject* stars = Node(panel, "Stars");
  PlaceTopLeft(stars, {430, 150}, {600, 130});
  for (int i = 0; i < 5; ++i) {
    // The stars form a shallow arch: the middle one is lifted 18, its neighbours 8 and the outer
    // two not at all.
    float lift = i == 2 ? 18.0f : (i == 1 || i == 3) ? 8.0f : 0.0f;
    float size = i == 2 ? 124.0f : 100.0f;
    // Counting from the middle star gives offsets of -232, -116, 0, 116 and 232. With the outer
    // stars 100 wide, the row spans 564 of the 600 available.
    IconChild(stars, "Star" + std::to_string(i + 1), Art::kStar, size, Theme::kAccent, {(float(i) - 2) * 116, lift})
        ->raycastTarget = false;
  }
  Heading(panel, "Title", "ENJOYING THE TRIP?", 300, 60);
  Body(panel, "Body", "A quick rating helps other travelers find Quillmere.", 420, {720, 130});
  // The rating is handled first and the popup hidden after it. The word passed on hiding tells the
  // two answers apart: "rate" here and "later" for the other button.
  MainButton(panel, "RateButton", 590, Theme::kAccent, "RATE NOW", 520, Art::kStar).button->onClick.Add([popup] {
    popup->RatePressed();
    popup->HideWithAction("rate");
  });
  TextButton(panel, "RateLaterButton", 715, "MAYBE LATER")->onClick.Add([popup] { popup->HideWithAction("later"); });
}

void BuildRewardGranted(BuildContext& ctx) {
  PopupShell shell;
  // The id comes from AdsManager, so the code that shows this popup and the code that builds it
  // cannot drift apart.
  auto* popup = MakePopup<Fernwick::RewardAdGrantedPopup>(ctx, AdsManager::kRewardPopupId, {820, 860}, 900, shell);
  GameObject* panel = shell.panel;
  Heading(panel, "Title", "THANKS FOR WATCHING!", 100, 58);
  GameObject* glow = Node(panel, "Glow");
  // The glow and the coin share the centre 410, 340, where 410 is half the panel's width. Move
  // them together.
  PlaceTopLeft(glow, {410, 340}, {300, 300});
  AddShape(glow, ShapeKind::Circle, Theme::kAccent.WithAlpha(0.16f))->raycastTarget = false;
  Platform::Image* inner = ShapeChild(glow, "Inner", ShapeKind::Circle, Theme::kAccent.WithAlpha(0.18f));
  inner->raycastTarget = false;
  // Insets of 45 make the inner circle 300 - 90 = 210 wide, a little more than the 190 of the
  // coin. Where the two circles overlap their opacities build up to 1 - 0.84 x 0.82, about 0.31,
  // which brightens the glow towards the middle.
  Fill(inner->gameObject(), 45, 45, 45, 45);
  GameObject* coin = Node(panel, "CoinMarker");
  PlaceTopLeft(coin, {410, 340}, {190, 190});
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  // The popup is given the coin's own object, which hangs on the panel and not on the glow, so it
  // can be handled apart from it.
  popup->coinMarker = coin;
  LabelStyle amount;
  amount.size = 96;
  amount.bold = true;
  amount.color = Theme::AccentDark();
  GameObject* amountObject = Node(panel, "CoinsRewarded");
  PlaceTopLeft(amountObject, {410, 555}, {600, 120});
  popup->coinsRewardedText = Label(amountObject, "Text", "x 0", amount);
  // The tap goes to the popup's own claim method instead of straight to Hide, and this builder
  // adds no close button beside it.
  MainButton(panel, "ClaimButton", 730, Theme::kGood, "CLAIM").button->onClick.Add([popup] {
    popup->OnClaimButtonClicked();
  });
}

// One way to free coins: an icon in a round badge and a line of text.
void WayToCoins(GameObject* panel, const std::string& name, float y, const std::string& icon, Color color,
                const std::string& text) {
  GameObject* row = Card(panel, name, {430, y}, {760, 130}, Theme::PaperDim(), 30, false);
  GameObject* badge = Node(row, "Badge");
  // The badge covers 28 to 116 from the left edge of the row, and the text starts at 140 to stay
  // clear of it.
  Place(badge, {0, 0.5f}, {88, 88}, {72, 0});
  AddShape(badge, ShapeKind::Circle, color)->raycastTarget = false;
  IconChild(badge, "Icon", icon, 52)->raycastTarget = false;
  LabelStyle style;
  style.size = 36;
  style.color = Theme::Ink();
  style.align = Platform::TextAlign::Left;
  Platform::Text* label = Label(row, "Text", text, style);
  Fill(label->gameObject(), 140, 0, 30, 0);
  // Neither the text nor the badge takes taps, since the row only informs and has no button.
  label->raycastTarget = false;
}

void BuildGetFreeCoins(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::GetFreeCoinsPopup>(ctx, "earn_free_coins", {860, 1000}, 940, shell);
  GameObject* panel = shell.panel;
  GameObject* coin = Node(panel, "Coin");
  PlaceTopLeft(coin, {430, 120}, {130, 130});
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  Heading(panel, "Title", "FREE COINS", 250, 64);
  // The rows are 130 high, so centres 150 apart leave a gap of 20. The second one ends at 605,
  // above the button stack, which begins at 635.
  WayToCoins(panel, "ExtraWordsWay", 390, Art::kExtraWords, Theme::kPlay, "Every extra word you find pays a coin");
  WayToCoins(panel, "CategoryWay", 540, Art::kStar, Theme::kAccent, "Finish a category to win its coin prize");
  // Stacked and centred, so the store button sits in the middle when no video can be offered.
  GameObject* buttons = Node(panel, "Buttons");
  // Two buttons of 136 and the spacing of 28 need 300 of the 320 in height. A third would not fit
  // without moving the stack.
  PlaceTopLeft(buttons, {430, 795}, {660, 320});
  auto* stack = buttons->AddComponent<Platform::VerticalLayoutGroup>();
  stack->spacing = 28;
  stack->childAlignment = Platform::ChildAlignment::MiddleCenter;
  // The group must leave the sizes alone so that the buttons keep the 660 by 136 they are made
  // with.
  stack->childControlWidth = stack->childControlHeight = false;
  stack->childForceExpandWidth = stack->childForceExpandHeight = false;
  ButtonParts video =
      MainButton(buttons, "GetFreeCoinsVideoButton", 0, Theme::kGood, "WATCH A VIDEO +50", 660, Art::kPlay);
  video.button->onClick.Add([popup] { popup->OnWatchVideoClicked(); });
  // The popup keeps the whole button object, so hiding it takes it out of the stack. The store
  // button is not kept, because it stays in place.
  popup->watchVideoButton = video.object;
  ButtonParts store =
      MainButton(buttons, "GetFreeCoinsStoreButton", 0, Theme::kPlay, "VISIT THE STORE", 660, Art::kStore);
  store.button->onClick.Add([popup] { popup->OnStoreClicked(); });
  CloseButton(panel, popup, "GetFreeCoinsCloseButton");
}

void BuildProductPurchased(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, "product_purchased", {820, 700}, 900, shell);
  GameObject* panel = shell.panel;
  GameObject* badge = Node(panel, "Badge");
  // The badge, title, text and button use the same positions as in BuildVideoUnavailable, so the
  // two notices look alike; a change to one layout belongs in the other too.
  PlaceTopLeft(badge, {410, 140}, {150, 150});
  AddShape(badge, ShapeKind::Circle, Theme::kGood)->raycastTarget = false;
  IconChild(badge, "Check", Art::kCheck, 90)->raycastTarget = false;
  Heading(panel, "Title", "THANK YOU!", 300, 64);
  Body(panel, "Body", "Your purchase is complete.\nEnjoy the trip!", 410, {680, 110});
  // OK passes false to Hide, unlike the cancel buttons of the quit and reset questions, which pass
  // true.
  MainButton(panel, "ProductPurchasedOkButton", 580, Theme::kPlay, "OK", 400).button->onClick.Add([popup] {
    popup->Hide(false);
  });
}

void BuildVideoUnavailable(BuildContext& ctx) {
  PopupShell shell;
  // This plain notice needs no popup class of its own: its text is fixed and its one button only
  // hides it.
  auto* popup = MakePopup<Fernwick::Popup>(ctx, AdsManager::kNoVideoPopupId, {820, 700}, 900, shell);
  GameObject* panel = shell.panel;
  GameObject* badge = Node(panel, "Badge");
  PlaceTopLeft(badge, {410, 140}, {150, 150});
  AddShape(badge, ShapeKind::Circle, Theme::kPlay)->raycastTarget = false;
  IconChild(badge, "Coin", Art::kCoin, 96)->raycastTarget = false;
  Heading(panel, "Title", "NO VIDEO RIGHT NOW", 300, 60);
  Body(panel, "Body", "There is no video to watch just now.\nEach extra word you find pays a coin.", 410, {700, 110});
  MainButton(panel, "VideoUnavailableOkButton", 580, Theme::kPlay, "OK", 400).button->onClick.Add([popup] {
    popup->Hide(false);
  });
}

void BuildWordDefinition(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::WordDefinitionPopup>(ctx, WordDefinitionManager::kPopupId, {900, 1240}, 960, shell);
  GameObject* panel = shell.panel;
  // The definitions manager reaches the popup through this pointer. Without a manager the popup is
  // still built, but nothing is linked to it.
  if (ctx.refs.definitions) ctx.refs.definitions->popup = popup;
  // The single heading and the pair of captions below share the height 100, so only one of the two
  // forms should be visible at a time.
  popup->wordSingle = Heading(panel, "DefinitionWord", "", 100, 70);
  // Two words crossing in a tapped cell: a caption each, side by side; the chosen one is filled.
  popup->chosenColor = Theme::kPlay;
  popup->otherColor = Theme::PaperDim();
  popup->chosenTextColor = Color(1, 1, 1, 1);
  popup->otherTextColor = Theme::InkSoft();
  LabelStyle wordStyle;
  wordStyle.size = 50;
  wordStyle.bold = true;
  wordStyle.bestFit = true;
  for (int i = 0; i < 2; ++i) {
    // The centres come out at 240 and 610. At 330 wide the captions cover 75 to 405 and 445 to
    // 775, with 40 between them.
    ButtonParts word = PillButton(panel, "DefinitionCaption_" + std::to_string(i), {240.f + 370.f * float(i), 100},
                                  {330, 100}, Theme::kPlay, "", wordStyle);
    (i == 0 ? popup->wordOne : popup->wordTwo) = word.caption;
    // Objects and faces are stored under the same index that the button passes to LoadData, so the
    // caption tapped and the word loaded stay in step.
    popup->captionObjects[i] = word.object;
    popup->captionFaces[i] = word.face;
    // The index is captured by value because the loop variable is gone by the time of a tap. The
    // manager is looked up at the tap too, and without one the tap does nothing.
    word.button->onClick.Add([i] {
      if (auto* definitions = WordDefinitionManager::instance) definitions->LoadData(i);
    });
    // The captions start hidden, since they are needed only when two words cross in the tapped
    // cell.
    word.object->SetActive(false);
  }
  GameObject* loading = Node(panel, "Loading");
  // This line covers 160 to 220, between the captions, which end at 150, and the card, which
  // starts at 250.
  PlaceTopLeft(loading, {450, 190}, {700, 60});
  LabelStyle loadingStyle;
  loadingStyle.size = Theme::kCaptionSize;
  loadingStyle.color = Theme::InkSoft();
  Label(loading, "Text", "Looking the word up...", loadingStyle);
  loading->SetActive(false);
  popup->loadingText = loading;

  // The text sits on a soft card of its own and scrolls inside it.
  GameObject* card = Node(panel, "DefinitionCard");
  // The insets leave a card of 820 by 950 in the 900 by 1240 panel. The view inside it is then 760
  // by 902, and that 760 is the width given to the text further down.
  Fill(card, 40, 40, 40, 250);
  AddShape(card, ShapeKind::RoundedRect, Theme::PaperDim(), 30)->raycastTarget = false;
  GameObject* view = Node(card, "Definition");
  Fill(view, 30, 24, 30, 24);
  // The face is invisible but, unlike the card and the text, still takes touches, so a drag on the
  // definition lands on the object that scrolls. The mask clips the text to this same area.
  AddShape(view, ShapeKind::Solid, Color(0, 0, 0, 0));
  view->AddComponent<Platform::Mask>()->showMaskGraphic = false;
  LabelStyle infoStyle;
  infoStyle.size = 40;
  infoStyle.color = Theme::Ink();
  infoStyle.align = Platform::TextAlign::Left;
  infoStyle.valign = Platform::TextVAlign::Top;
  // The text is the scrolled content: as tall as it asks to be, hanging from the top.
  popup->infoText = Label(view, "InfoText", "", infoStyle);
  popup->infoText->raycastTarget = false;
  GameObject* content = popup->infoText->gameObject();
  // The height starts at 0 and is set by the fitter from the text. With the pivot at the top, a
  // longer definition grows downwards and its first line stays in place.
  Place(content, {0.5f, 1}, {760, 0}, {}, {0.5f, 1});
  content->AddComponent<Platform::ContentSizeFitter>()->verticalFit =
      Platform::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<Platform::ScrollView>();
  scroll->content = content;
  // The view is both the scrolling object and its own viewport, so the text must remain its child.
  scroll->viewport = view;
  popup->scroll = scroll;

  // A word the definitions do not know: a friendly line in the middle of the card.
  GameObject* none = Node(card, "NoDefinition");
  Fill(none, 60, 60, 60, 60);
  LabelStyle noneStyle;
  noneStyle.size = 42;
  noneStyle.color = Theme::InkSoft();
  popup->noDefinitionText = Label(none, "Text", "", noneStyle);
  popup->noDefinitionText->raycastTarget = false;
  // This shares the card with the definition text and starts hidden, so that the two do not show
  // over each other.
  none->SetActive(false);
  popup->noDefinition = none;
  CloseButton(panel, popup, "DefinitionCloseButton");
}

}  // namespace

// Fill ctx.refs before calling this: the word definition builder reads the definitions manager
// from it, and the settings builder reads the house ads and may add a component to the managers
// object.
void BuildSmallPopups(BuildContext& ctx) {
  BuildStorePopup(ctx);
  BuildGetFreeCoins(ctx);
  BuildProductPurchased(ctx);
  BuildVideoUnavailable(ctx);
  BuildSettingsPopup(ctx);
  BuildRateUs(ctx);
  BuildRewardGranted(ctx);
  BuildWordDefinition(ctx);
}

}  // namespace Quill
