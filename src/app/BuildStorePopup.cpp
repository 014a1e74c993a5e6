// The coin store: the destination's picture as a header, the store's products (coin packs, the
// utility bundle, removing ads) that pop in one after another (an animator per row, started
// together by the store's own), and a line for what the store has to say.
#include <string>
#include <vector>

#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "app/PurchaseButtons.h"
#include "platform/Button.h"
#include "platform/Easing.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/Text.h"
#include "services/IAPButton.h"
#include "shell/StorePopup.h"
#include "support/UAnimator.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

constexpr float kPanelWidth = 900, kPanelHeight = 1500;
constexpr float kFirstOfferY = 440, kOfferStep = 150, kRowHeight = 134;

// The picture across the top of the panel, fading into the paper, with the title on it.
Platform::Image* Header(GameObject* panel) {
  GameObject* picture = Node(panel, "Picture");
  Place(picture, {0.5f, 1}, {kPanelWidth - 48, 270}, {0, -24}, {0.5f, 1});
  Platform::Image* image = AddSprite(picture, Art::kHomeBackground);
  image->raycastTarget = false;
  GameObject* fade = Node(picture, "Fade");
  // A little past the picture's foot, so no seam shows against the paper.
  Fill(fade, 0, -6, 0, 120);
  Platform::Image* fadeImage = AddShape(fade, ShapeKind::Gradient, Theme::Paper().WithAlpha(0));
  fadeImage->color2 = Theme::Paper();
  fadeImage->raycastTarget = false;
  GameObject* coin = Node(picture, "Coin");
  Place(coin, {0.5f, 1}, {130, 130}, {0, -46}, {0.5f, 1});
  SoftShadow(coin, 60, 10, 6);
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  Heading(panel, "Title", "COIN STORE", 330, 70);
  return image;
}

// The row's picture: a coin for coins, the hint for the bundle, a struck-out "AD" for removing ads.
void RowIcon(GameObject* row, const StoreOffer& offer) {
  GameObject* icon = Node(row, "Icon");
  Place(icon, {0, 0.5f}, {92, 92}, {78, 0});
  if (offer.removesAds) {
    AddShape(icon, ShapeKind::Circle, Theme::kBadge)->raycastTarget = false;
    LabelStyle style;
    style.size = 40;
    style.bold = true;
    Label(icon, "Text", "AD", style)->raycastTarget = false;
    GameObject* bar = Node(icon, "Strike");
    Place(bar, {0.5f, 0.5f}, {100, 10});
    bar->rect().SetLocalRotationZ(-40);
    AddShape(bar, ShapeKind::RoundedRect, Theme::kWhite, 5)->raycastTarget = false;
  } else if (offer.coins == 0) {
    AddShape(icon, ShapeKind::Circle, Theme::kAccent)->raycastTarget = false;
    IconChild(icon, "Hint", Art::kHint, 60)->raycastTarget = false;
  } else {
    AddSprite(icon, Art::kCoin)->raycastTarget = false;
  }
}

std::string RowCaption(const StoreOffer& offer) {
  if (offer.removesAds) return "No more ads";
  if (offer.coins == 0) return offer.product.title;
  return std::to_string(offer.coins) + " coins";
}

// A second line under the caption: the ribbon, or what a bundle holds.
std::string RowDetail(const StoreOffer& offer) {
  if (!offer.tag.empty()) return offer.tag;
  if (offer.removesAds) return "NO BREAKS OR BANNERS";
  if (offer.coins == 0)
    return std::to_string(offer.hints) + " HINTS, " + std::to_string(offer.picks) + " PICKS, " +
           std::to_string(offer.multiHints + offer.multiPicks) + " MULTIS";
  return "";
}

UAnimator* OfferRow(GameObject* offers, Fernwick::StorePopup* popup, Platform::PurchaseStore* store, int index,
                    const StoreOffer& offer) {
  float y = kFirstOfferY + float(index) * kOfferStep;
  GameObject* row = Card(offers, "StoreItem_" + std::to_string(index + 1), {kPanelWidth * 0.5f, y}, {800, kRowHeight},
                         Theme::PaperDim(), 30, false);
  RowIcon(row, offer);
  std::string detail = RowDetail(offer);
  LabelStyle amount;
  amount.size = 46;
  amount.bold = true;
  amount.color = Theme::Ink();
  amount.align = Platform::TextAlign::Left;
  amount.bestFit = true;
  Platform::Text* label = Label(row, "Amount", RowCaption(offer), amount);
  Fill(label->gameObject(), 150, detail.empty() ? 0 : 34, 270, detail.empty() ? 0 : 8);
  label->raycastTarget = false;
  if (!detail.empty()) {
    LabelStyle tagStyle;
    tagStyle.size = 24;
    tagStyle.bold = true;
    tagStyle.color = offer.tag.empty() ? Theme::InkSoft() : Theme::AccentDark();
    tagStyle.align = Platform::TextAlign::Left;
    tagStyle.bestFit = true;
    Platform::Text* tag = Label(row, "Tag", detail, tagStyle);
    Fill(tag->gameObject(), 152, 14, 262, 86);
    tag->raycastTarget = false;
  }
  LabelStyle price;
  price.size = 40;
  price.bold = true;
  price.bestFit = true;
  ButtonParts buy = PillButton(row, "StoreBuyButton_" + std::to_string(index + 1), {660, kRowHeight * 0.5f}, {220, 100},
                               Theme::kGood, offer.product.price, price);
  IAPButton* iap = MakePurchaseButton(buy.object, buy.caption, offer, store);
  std::string productId = offer.product.id;
  iap->onPurchaseComplete.Add(
      [popup, productId](const Platform::StoreProduct&) { popup->OnProductPurchases(productId); });
  iap->onPurchaseFailed.Add([popup](const std::string& reason) { popup->OnPurchaseFailed(reason); });

  auto* pop = row->AddComponent<UAnimator>();
  pop->animationType = AnimationType::Scale;
  pop->scaleFromZero = true;
  pop->desiredScale = {1, 1, 1};
  pop->animTime = 0.4f;
  pop->delay = 0.12f + 0.07f * float(index);
  pop->easingType = Platform::Ease::EaseOutBack;
  pop->cancelIfTweening = true;
  return pop;
}

}  // namespace

void BuildStorePopup(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::StorePopup>(ctx, "store", {kPanelWidth, kPanelHeight}, 960, shell);
  GameObject* panel = shell.panel;
  popup->backgroundImage = Header(panel);
  popup->homeSprite = Art::kHomeBackground;

  GameObject* offers = Node(panel, "Offers");
  Fill(offers);
  auto* all = offers->AddComponent<UAnimator>();
  all->animationType = AnimationType::Trigger;
  UAnimatorReference each;
  int index = 0;
  for (const StoreOffer& offer : StoreOffers())
    if (offer.product.id != kSpecialOfferProduct)
      each.animators.push_back(OfferRow(offers, popup, ctx.refs.purchaseStore, index++, offer)->WeakAs<UAnimator>());
  all->linkedAnimators.push_back(each);
  popup->shopItemAnimator = all;

  float belowRows = kFirstOfferY + float(index - 1) * kOfferStep + kRowHeight * 0.5f;
  popup->noticeText = Body(panel, "Notice", "", belowRows + 50, {800, 50}, Theme::kSmallSize, Theme::kBadge);
  Body(panel, "FreeNote", "Every extra word you find pays a coin", belowRows + 110, {800, 50}, Theme::kCaptionSize);
  // Closing the store goes through the manager's toggle, which then offers the free coins.
  CloseButton(panel, popup, "StoreCloseButton", [] {
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Toggle("store");
  });
}

}  // namespace Quill
