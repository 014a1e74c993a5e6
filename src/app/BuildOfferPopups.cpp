// The popups of advertising and sales: the consent question ("ad_consent"), the special offer
// ("special_offer") and the local store's purchase card ("local_purchase").
#include "app/HouseAdNetwork.h"
#include "app/LocalPurchasePopup.h"
#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "app/PurchaseButtons.h"
#include "platform/Button.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "services/IAPButton.h"
#include "services/StoreManager.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

// Centres a 130 high button across the panel. The x comes from the panel's size at this moment, so
// the panel must have its final width first. The y is the button's centre counted down from the
// panel's top: buttons at 720 and 880 leave a gap of 160 - 130 = 30.
ButtonParts WideButton(GameObject* panel, const std::string& name, float y, Color color, const std::string& caption,
                       float width = 640) {
  LabelStyle style;
  style.size = 46;
  style.bold = true;
  style.bestFit = true;
  return PillButton(panel, name, {panel->rect().Size().x * 0.5f, y}, {width, 130}, color, caption, style);
}

GameObject* RoundBadge(GameObject* panel, float y, Color color, const std::string& icon) {
  GameObject* badge = Node(panel, "Badge");
  // Centred like the buttons: at y 130 the 150 wide disc spans 55 to 205 below the panel's top.
  PlaceTopLeft(badge, {panel->rect().Size().x * 0.5f, y}, {150, 150});
  AddShape(badge, ShapeKind::Circle, color)->raycastTarget = false;
  IconChild(badge, "Icon", icon, 90)->raycastTarget = false;
  return badge;
}

void BuildConsent(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, AdsManager::kConsentPopupId, {880, 1060}, 940, shell);
  GameObject* panel = shell.panel;
  RoundBadge(panel, 130, Theme::kPlay, Art::kSettings);
  Heading(panel, "Title", "YOUR ADS, YOUR CHOICE", 290, 58);
  Body(panel, "Body",
       "Quillmere shows a few advertisements to stay free. May they be chosen to suit you? "
       "Until you say yes they are not personalized. You can change this in Settings at any time.",
       480, {760, 260});
  // Read once while building and captured as a plain pointer by both buttons, so BuildManagers has
  // to have set it before this runs.
  AdsManager* ads = ctx.refs.adsManager;
  // Both answers record the choice first and hide the popup second, so anything that reacts to the
  // closing already finds the consent set. No close button is added here; each button names its
  // answer in the action it hides with.
  WideButton(panel, "ConsentPersonalizedButton", 720, Theme::kGood, "YES, PERSONALISE")
      .button->onClick.Add([ads, popup] {
        ads->SetConsentPersonalized();
        popup->HideWithAction("personalized");
      });
  WideButton(panel, "ConsentNonPersonalizedButton", 880, Theme::kPlay, "NO, KEEP THEM GENERAL")
      .button->onClick.Add([ads, popup] {
        ads->SetConsentNonPersonalized();
        popup->HideWithAction("non_personalized");
      });
}

// One line of what the offer holds: an icon and a count.
void OfferItem(GameObject* row, const std::string& name, float x, const std::string& icon, Color color, int count) {
  GameObject* item = Node(row, name);
  // The positions are centres. Inside the 150 square the disc spans 7 to 103 from the top and the
  // count 105 to 145, so the two don't touch.
  PlaceTopLeft(item, {x, 92}, {150, 150});
  GameObject* disc = Node(item, "Disc");
  PlaceTopLeft(disc, {75, 55}, {96, 96});
  AddShape(disc, ShapeKind::Circle, color)->raycastTarget = false;
  IconChild(disc, "Icon", icon, 60)->raycastTarget = false;
  LabelStyle style;
  style.size = 36;
  style.bold = true;
  style.color = Theme::Ink();
  GameObject* countObject = Node(item, "Count");
  PlaceTopLeft(countObject, {75, 125}, {150, 40});
  Label(countObject, "Text", "x" + std::to_string(count), style)->raycastTarget = false;
}

void BuildSpecialOffer(BuildContext& ctx) {
  const StoreOffer* offer = FindOffer(kSpecialOfferProduct);
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, StoreManager::kOfferPopupId, {900, 1180}, 960, shell);
  GameObject* panel = shell.panel;
  GameObject* ribbon = Card(panel, "Ribbon", {450, 95}, {520, 90}, Theme::kBadge, 45, false);
  LabelStyle ribbonStyle;
  ribbonStyle.size = 44;
  ribbonStyle.bold = true;
  Label(ribbon, "Text", "SPECIAL OFFER", ribbonStyle)->raycastTarget = false;
  GameObject* coin = Node(panel, "Coin");
  PlaceTopLeft(coin, {450, 270}, {190, 190});
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  Heading(panel, "Title", offer->product.title, 430, 64);
  // Title, coins, counts and price are all read from the offer record, so a change to the offer
  // shows on the card without touching this layout.
  Body(panel, "Coins", std::to_string(offer->coins) + " coins and help for the road", 505, {780, 60}, Theme::kBodySize,
       Theme::Ink());
  GameObject* items = Card(panel, "Items", {450, 660}, {780, 190}, Theme::PaperDim(), 30, false);
  // The four centres lie evenly about 390, the middle of the 780 wide card: 100 and 680, then 290
  // and 490.
  OfferItem(items, "Hints", 100, Art::kHint, Theme::kAccent, offer->hints);
  OfferItem(items, "Picks", 290, Art::kPick, Theme::kPlay, offer->picks);
  OfferItem(items, "MultiHints", 490, Art::kMultiHint, Theme::kAccent, offer->multiHints);
  OfferItem(items, "MultiPicks", 680, Art::kMultiPick, Theme::kPlay, offer->multiPicks);
  Platform::Text* caption = Body(panel, "TimeLeft", "A LIMITED TIME OFFER", 830, {800, 70}, 42, Theme::kBadge);
  // Hands the caption to the store manager, which must be in the scene by now. If none is found,
  // the text simply stays as written above.
  if (auto* manager = ctx.scene.FindComponent<StoreManager>()) manager->offerWindowTime = caption;

  ButtonParts buy = WideButton(panel, "SpecialOfferBuyButton", 980, Theme::kGood, offer->product.price, 480);
  IAPButton* iap = MakePurchaseButton(buy.object, buy.caption, *offer, ctx.refs.purchaseStore);
  // Hides with false, meaning not cancelled, since the purchase went through. The offer is closed
  // before the thank-you popup is shown, so the two are not asked for at once.
  iap->onPurchaseComplete.Add([popup](const Platform::StoreProduct&) {
    popup->Hide(false);
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show("product_purchased");
  });
  Body(panel, "Note", "Paid once; the offer's coins and charges are yours at once.", 1110, {780, 50},
       Theme::kSmallSize);
  CloseButton(panel, popup, "SpecialOfferCloseButton");
}

void BuildLocalPurchase(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<LocalPurchasePopup>(ctx, LocalPurchasePopup::kId, {860, 1080}, 960, shell);
  GameObject* panel = shell.panel;
  RoundBadge(panel, 130, Theme::kAccent, Art::kStore);
  Heading(panel, "Title", "TEST PURCHASE", 280, 62);
  GameObject* tag = Card(panel, "LocalTag", {430, 365}, {460, 60}, Theme::kBadge.WithAlpha(0.15f), 30, false);
  LabelStyle tagStyle;
  tagStyle.size = 30;
  tagStyle.bold = true;
  tagStyle.color = Theme::kBadge;
  Label(tag, "Text", "LOCAL TEST PURCHASE", tagStyle)->raycastTarget = false;
  // Product and price are built empty because this one popup serves every product; the confirm
  // hook below sends title and price, in that order, each time it shows the popup.
  popup->productText = Body(panel, "Product", "", 460, {760, 70}, 52, Theme::Ink());
  popup->priceText = Body(panel, "Price", "", 540, {760, 70}, 50, Theme::AccentDark());
  Body(panel, "Body",
       "This is a local test purchase: no money changes hands and nothing is charged. "
       "The store grants the product as a real purchase would.",
       660, {760, 150}, Theme::kCaptionSize);
  // The two buttons differ in how they close: this one hides with the kBuy action, the other as
  // cancelled. The hook below turns just the first into a yes.
  WideButton(panel, "PurchaseConfirmButton", 800, Theme::kGood, "CONFIRM TEST PURCHASE").button->onClick.Add([popup] {
    popup->HideWithAction(LocalPurchasePopup::kBuy);
  });
  WideButton(panel, "PurchaseCancelButton", 955, Theme::kLocked, "CANCEL", 400).button->onClick.Add([popup] {
    popup->Hide(true);
  });

  // Installs the question the store asks before a purchase. The popup manager is looked up on each
  // call rather than captured, and without one the answer is no at once, so the store isn't left
  // waiting.
  ctx.refs.purchaseStore->confirm = [](const Platform::StoreProduct& product, std::function<void(bool)> answer) {
    auto* popups = Fernwick::PopupManager::Exists() ? Fernwick::PopupManager::Instance() : nullptr;
    if (!popups) return answer(false);
    // Show returns before the player has chosen, so the answer function is captured by value to
    // stay alive until the popup closes.
    popups->Show(LocalPurchasePopup::kId, Fernwick::PopupData{product.title, product.price},
                 [answer](bool cancelled, const std::optional<Fernwick::PopupData>& out) {
                   // The pointer form of any_cast gives null for another type instead of throwing.
                   // Closing with no data, an empty list or something other than a std::string
                   // therefore leaves action null.
                   const std::string* action =
                       out && !out->empty() ? std::any_cast<std::string>(&out->front()) : nullptr;
                   // A yes needs all three: not cancelled, an action present, and that action
                   // being kBuy. Confirming gives false, "present" and kBuy, so the answer is
                   // true; the cancel button gives cancelled, so it is false.
                   answer(!cancelled && action && *action == LocalPurchasePopup::kBuy);
                 });
  };
}

}  // namespace

void BuildHouseAds(BuildContext& ctx);

// Run this after BuildManagers, which sets the ads manager and the purchase store that these
// popups use while they are being built.
void BuildAdvertising(BuildContext& ctx) {
  BuildConsent(ctx);
  BuildSpecialOffer(ctx);
  BuildLocalPurchase(ctx);
  BuildHouseAds(ctx);
}

}  // namespace Quill
