// The coin store: the destination's picture as a header, four offers that pop in one after
// another (an animator per offer, started together by the store's own), and a line for what
// the store has to say.
#include <string>
#include <vector>

#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "platform/Button.h"
#include "platform/Easing.h"
#include "platform/Text.h"
#include "shell/StorePopup.h"
#include "support/UAnimator.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

struct Offer {
  const char* productId;
  int coins;
  const char* price;
  const char* tag;  // "" for none
};
const Offer kOffers[] = {
    {"coins_250", 250, "$0.99", ""},
    {"coins_800", 800, "$2.99", "POPULAR"},
    {"coins_2000", 2000, "$5.99", ""},
    {"coins_5000", 5000, "$11.99", "BEST VALUE"},
};

constexpr float kPanelWidth = 900;
constexpr float kFirstOfferY = 450, kOfferStep = 176;

// The picture across the top of the panel, fading into the paper, with the title on it.
Platform::Image* Header(GameObject* panel) {
  GameObject* picture = Node(panel, "Picture");
  Place(picture, {0.5f, 1}, {kPanelWidth - 48, 270}, {0, -24}, {0.5f, 1});
  Platform::Image* image = AddSprite(picture, Art::kHomeBackground);
  image->raycastTarget = false;
  GameObject* fade = Node(picture, "Fade");
  // A little past the picture's foot, so no seam shows against the paper.
  Fill(fade, 0, -6, 0, 120);
  Platform::Image* fadeImage = AddShape(fade, ShapeKind::Gradient, Theme::kPaper.WithAlpha(0));
  fadeImage->color2 = Theme::kPaper;
  fadeImage->raycastTarget = false;
  GameObject* coin = Node(picture, "Coin");
  Place(coin, {0.5f, 1}, {130, 130}, {0, -46}, {0.5f, 1});
  SoftShadow(coin, 60, 10, 6);
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  Heading(panel, "Title", "COIN STORE", 330, 70);
  return image;
}

UAnimator* OfferRow(GameObject* offers, Fernwick::StorePopup* popup, int index, const Offer& offer) {
  float y = kFirstOfferY + float(index) * kOfferStep;
  GameObject* row = Card(offers, "StoreItem_" + std::to_string(index + 1), {kPanelWidth * 0.5f, y}, {800, 156},
                         Theme::kPaperDim, 30, false);
  GameObject* coin = Node(row, "Coin");
  Place(coin, {0, 0.5f}, {96, 96}, {78, 0});
  AddSprite(coin, Art::kCoin)->raycastTarget = false;
  LabelStyle amount;
  amount.size = 50;
  amount.bold = true;
  amount.color = Theme::kInk;
  amount.align = Platform::TextAlign::Left;
  Platform::Text* label = Label(row, "Amount", std::to_string(offer.coins) + " coins", amount);
  Fill(label->gameObject(), 150, *offer.tag ? 30 : 0, 270, 0);
  label->raycastTarget = false;
  if (*offer.tag) {
    LabelStyle tagStyle;
    tagStyle.size = 26;
    tagStyle.bold = true;
    tagStyle.color = Theme::kAccentDark;
    tagStyle.align = Platform::TextAlign::Left;
    Platform::Text* tag = Label(row, "Tag", offer.tag, tagStyle);
    Fill(tag->gameObject(), 152, 18, 270, 100);
    tag->raycastTarget = false;
  }
  LabelStyle price;
  price.size = 42;
  price.bold = true;
  ButtonParts buy = PillButton(row, "StoreBuyButton_" + std::to_string(index + 1), {660, 78}, {220, 104},
                               Theme::kGood, offer.price, price);
  std::string productId = offer.productId;
  buy.button->onClick.Add([popup, productId] { popup->OnBuyClicked(productId); });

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
  auto* popup = MakePopup<Fernwick::StorePopup>(ctx, "store", {kPanelWidth, 1270}, 980, shell);
  GameObject* panel = shell.panel;
  popup->backgroundImage = Header(panel);
  popup->homeSprite = Art::kHomeBackground;

  GameObject* offers = Node(panel, "Offers");
  Fill(offers);
  auto* all = offers->AddComponent<UAnimator>();
  all->animationType = AnimationType::Trigger;
  UAnimatorReference each;
  for (int i = 0; i < int(std::size(kOffers)); ++i)
    each.animators.push_back(OfferRow(offers, popup, i, kOffers[i])->WeakAs<UAnimator>());
  all->linkedAnimators.push_back(each);
  popup->shopItemAnimator = all;

  popup->noticeText = Body(panel, "Notice", "", 1122, {800, 50}, Theme::kSmallSize, Theme::kBadge);
  Body(panel, "FreeNote", "Every extra word you find pays a coin", 1196, {800, 50}, Theme::kCaptionSize);
  // Closing the store goes through the manager's toggle, which then offers the free coins.
  CloseButton(panel, popup, "StoreCloseButton", [] {
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Toggle("store");
  });
}

}  // namespace Quill
