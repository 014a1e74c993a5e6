// The bar across the top of every screen: the back button on the left, a title group per screen
// away from home in the middle (faded by the UI controller on each switch), and the coin balance
// with the store button on the right.
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "game/CoinController.h"
#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/PopupManager.h"
#include "shell/ScreenBackButton.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;
using Platform::ShapeKind;
using Platform::Text;

namespace {

// The titles live between the back button and the coin display, with a little air each side,
// and shrink to fit there: a long "United States 1104" must not run under the coins.
constexpr float kBackButtonRight = 95 + 110 / 2.0f;
constexpr float kCoinDisplayLeft = 872 - 290 / 2.0f;
constexpr float kTitleMargin = 16;
constexpr float kTitleLeft = kBackButtonRight + kTitleMargin;
constexpr float kTitleWidth = kCoinDisplayLeft - kTitleMargin - kTitleLeft;
constexpr float kTitleCentreX = kTitleLeft + kTitleWidth / 2;

GameObject* TitleGroup(GameObject* bar, const std::string& name) {
  GameObject* group = Node(bar, name);
  Fill(group);
  auto* fade = group->AddComponent<Platform::FadeGroup>();
  fade->alpha = 0;
  fade->blocksInput = false;
  group->SetActive(false);
  return group;
}

Platform::Prefab FlyingCoin() {
  return {"Coin", [](GameObject* parent) {
            GameObject* coin = parent->scene().CreateObject("FlyingCoin", parent);
            Place(coin, {0.5f, 0.5f}, {84, 84});
            AddSprite(coin, Art::kCoin)->raycastTarget = false;
            return coin;
          }};
}

}  // namespace

void BuildTopBar(BuildContext& ctx) {
  GameObject* bar = Node(ctx.refs.topBar, "Bar");
  Place(bar, {0.5f, 1}, {Theme::kWidth, Theme::kTopBarHeight}, {}, {0.5f, 1});
  // A gentle dark band so white titles read on any background.
  GameObject* band = Node(bar, "Band");
  Fill(band, 0, -40, 0, 0);
  auto* bandImage = AddShape(band, ShapeKind::Gradient, Platform::Color(0.02f, 0.04f, 0.10f, 0.45f));
  bandImage->color2 = Platform::Color(0.02f, 0.04f, 0.10f, 0);
  bandImage->raycastTarget = false;

  LabelStyle title;
  title.size = 58;
  title.bold = true;
  title.bestFit = true;
  LabelStyle subtitle;
  subtitle.size = 36;
  subtitle.color = Platform::Color(1, 1, 1, 0.8f);
  subtitle.bestFit = true;

  // Back: invisible on the home screen, fades in elsewhere; while invisible it lets taps through
  // to the home screen's settings button in the same corner. No shadow: it would stay behind
  // when the button fades out.
  ButtonParts back = RoundIconButton(bar, "BackButton", {95, 92}, 110, Theme::kGlassStrong, Art::kBack, Theme::kWhite, false);
  back.object->AddComponent<Platform::FadeGroup>();
  back.object->AddComponent<Fernwick::ScreenBackButton>();

  GameObject* packGroup = TitleGroup(bar, "PackGroup");
  GameObject* logo = Node(packGroup, "PackLogo");
  PlaceTopLeft(logo, {540, 66}, {72, 72});
  auto* logoImage = AddSprite(logo, Art::kPlane);
  logoImage->raycastTarget = false;
  GameObject* packCaption = Node(packGroup, "PackCaption");
  PlaceTopLeft(packCaption, {540, 130}, {520, 50});
  Label(packCaption, "Text", "DESTINATIONS", subtitle);

  GameObject* levelGroup = TitleGroup(bar, "LevelGroup");
  GameObject* categoryTitle = Node(levelGroup, "CategoryTitle");
  PlaceTopLeft(categoryTitle, {kTitleCentreX, 92}, {kTitleWidth, 90});
  Text* categoryText = Label(categoryTitle, "Text", "", title);

  GameObject* gameGroup = TitleGroup(bar, "GameGroup");
  GameObject* levelTitle = Node(gameGroup, "LevelTitle");
  PlaceTopLeft(levelTitle, {kTitleCentreX, 74}, {kTitleWidth, 76});
  Text* levelText = Label(levelTitle, "Text", "", title);
  GameObject* levelSub = Node(gameGroup, "LevelSubTitle");
  PlaceTopLeft(levelSub, {kTitleCentreX, 130}, {kTitleWidth, 46});
  Text* subLevelText = Label(levelSub, "Text", "", subtitle);

  // Coins: the balance in a glass pill, the store's "+" at its end.
  GameObject* coins = Card(bar, "CoinDisplay", {872, 92}, {290, 96}, Platform::Color(0.03f, 0.06f, 0.14f, 0.55f), 48, false);
  GameObject* coinIcon = Node(coins, "CoinIcon");
  Place(coinIcon, {0, 0.5f}, {78, 78}, {50, 0});
  AddSprite(coinIcon, Art::kCoin)->raycastTarget = false;
  LabelStyle coinStyle;
  coinStyle.size = 48;
  coinStyle.bold = true;
  Text* coinsText = Label(coins, "CoinsText", "0", coinStyle);
  Fill(coinsText->gameObject(), 92, 0, 86, 0);
  ButtonParts store = RoundIconButton(coins, "StoreButton", {244, 48}, 76, Theme::kGood, Art::kStore, Theme::kWhite, false);
  store.button->onClick.Add([] {
    if (auto* p = Fernwick::PopupManager::Instance()) p->Toggle("store");
  });
  auto* coinController = coins->AddComponent<Tessary::CoinController>();
  coinController->coinsText = coinsText;
  coinController->animateTo = &coinIcon->rect();
  coinController->animationContainer = &ctx.refs.overlay->rect();
  coinController->coinTemplate = FlyingCoin();
  ctx.refs.coinController = coinController;

  ctx.refs.packFadeContainer = packGroup;
  ctx.refs.levelFadeContainer = levelGroup;
  ctx.refs.gameFadeContainer = gameGroup;
  ctx.refs.topBarPackLogo = logoImage;
  ctx.refs.topBarCategoryText = categoryText;
  ctx.refs.topBarLevelText = levelText;
  ctx.refs.topBarSubLevelText = subLevelText;
}

}  // namespace Quill
