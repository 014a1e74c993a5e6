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

// The back button's centre and size, and the coin display's centre and size, in the bar.
constexpr Platform::Vec2 kBackButtonCentre{95, 92};
constexpr float kBackButtonSize = 110;
constexpr Platform::Vec2 kCoinDisplayCentre{872, 92};
constexpr Platform::Vec2 kCoinDisplaySize{290, 96};

// The titles live between the back button and the coin display, with a little air each side,
// and shrink to fit there: a long "United States 1104" must not run under the coins.
constexpr float kBackButtonRight = kBackButtonCentre.x + kBackButtonSize / 2.0f;
constexpr float kCoinDisplayLeft = kCoinDisplayCentre.x - kCoinDisplaySize.x / 2.0f;
constexpr float kTitleMargin = 16;
constexpr float kTitleLeft = kBackButtonRight + kTitleMargin;
constexpr float kTitleWidth = kCoinDisplayLeft - kTitleMargin - kTitleLeft;
constexpr float kTitleCentreX = kTitleLeft + kTitleWidth / 2;

// The band behind the bar reaches this far below it.
constexpr float kBandOverhang = 40;
constexpr float kTitleTextSize = 58;
constexpr float kSubtitleTextSize = 36;
constexpr float kCoinTextSize = 48;
constexpr float kCoinIconSize = 78;
constexpr float kFlyingCoinSize = 84;
constexpr float kStoreButtonSize = 76;

struct TitleStyles {
  LabelStyle title;
  LabelStyle subtitle;
};

TitleStyles MakeTitleStyles() {
  TitleStyles styles;
  styles.title.size = kTitleTextSize;
  styles.title.bold = true;
  styles.title.bestFit = true;
  styles.subtitle.size = kSubtitleTextSize;
  styles.subtitle.color = Platform::Color(1, 1, 1, 0.8f);
  styles.subtitle.bestFit = true;
  return styles;
}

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
            Place(coin, {0.5f, 0.5f}, {kFlyingCoinSize, kFlyingCoinSize});
            AddSprite(coin, Art::kCoin)->raycastTarget = false;
            return coin;
          }};
}

// A gentle dark band so white titles read on any background.
void AddBand(GameObject* bar) {
  GameObject* band = Node(bar, "Band");
  Fill(band, 0, -kBandOverhang, 0, 0);
  auto* bandImage = AddShape(band, ShapeKind::Gradient, Platform::Color(0.02f, 0.04f, 0.10f, 0.45f));
  bandImage->color2 = Platform::Color(0.02f, 0.04f, 0.10f, 0);
  bandImage->raycastTarget = false;
}

// Back: invisible on the home screen, fades in elsewhere; while invisible it lets taps through
// to the home screen's settings button in the same corner. No shadow: it would stay behind
// when the button fades out.
void AddBackButton(GameObject* bar) {
  ButtonParts back = RoundIconButton(bar, "BackButton", kBackButtonCentre, kBackButtonSize, Theme::kGlassStrong,
                                     Art::kBack, Theme::kWhite, false);
  back.object->AddComponent<Platform::FadeGroup>();
  back.object->AddComponent<Fernwick::ScreenBackButton>();
}

// The pack list's title: the pack logo over its caption.
void AddPackTitles(GameObject* bar, const TitleStyles& styles, SceneRefs& refs) {
  GameObject* packGroup = TitleGroup(bar, "PackGroup");
  GameObject* logo = Node(packGroup, "PackLogo");
  PlaceTopLeft(logo, {540, 66}, {72, 72});
  auto* logoImage = AddSprite(logo, Art::kPlane);
  logoImage->raycastTarget = false;
  GameObject* packCaption = Node(packGroup, "PackCaption");
  PlaceTopLeft(packCaption, {540, 130}, {520, 50});
  Label(packCaption, "Text", "DESTINATIONS", styles.subtitle);
  refs.packFadeContainer = packGroup;
  refs.topBarPackLogo = logoImage;
}

// The level list's title: the category's name.
void AddLevelTitles(GameObject* bar, const TitleStyles& styles, SceneRefs& refs) {
  GameObject* levelGroup = TitleGroup(bar, "LevelGroup");
  GameObject* categoryTitle = Node(levelGroup, "CategoryTitle");
  PlaceTopLeft(categoryTitle, {kTitleCentreX, 92}, {kTitleWidth, 90});
  refs.topBarCategoryText = Label(categoryTitle, "Text", "", styles.title);
  refs.levelFadeContainer = levelGroup;
}

// The game screen's title: the level over its subtitle.
void AddGameTitles(GameObject* bar, const TitleStyles& styles, SceneRefs& refs) {
  GameObject* gameGroup = TitleGroup(bar, "GameGroup");
  GameObject* levelTitle = Node(gameGroup, "LevelTitle");
  PlaceTopLeft(levelTitle, {kTitleCentreX, 74}, {kTitleWidth, 76});
  refs.topBarLevelText = Label(levelTitle, "Text", "", styles.title);
  GameObject* levelSub = Node(gameGroup, "LevelSubTitle");
  PlaceTopLeft(levelSub, {kTitleCentreX, 130}, {kTitleWidth, 46});
  refs.topBarSubLevelText = Label(levelSub, "Text", "", styles.subtitle);
  refs.gameFadeContainer = gameGroup;
}

// Coins: the balance in a glass pill, the store's "+" at its end.
void AddCoinDisplay(GameObject* bar, SceneRefs& refs) {
  GameObject* coins = Card(bar, "CoinDisplay", kCoinDisplayCentre, kCoinDisplaySize,
                           Platform::Color(0.03f, 0.06f, 0.14f, 0.55f), kCoinDisplaySize.y / 2, false);
  GameObject* coinIcon = Node(coins, "CoinIcon");
  Place(coinIcon, {0, 0.5f}, {kCoinIconSize, kCoinIconSize}, {50, 0});
  AddSprite(coinIcon, Art::kCoin)->raycastTarget = false;
  LabelStyle coinStyle;
  coinStyle.size = kCoinTextSize;
  coinStyle.bold = true;
  Text* coinsText = Label(coins, "CoinsText", "0", coinStyle);
  Fill(coinsText->gameObject(), 92, 0, 86, 0);
  ButtonParts store = RoundIconButton(coins, "StoreButton", {kCoinDisplaySize.x - 46, kCoinDisplaySize.y / 2},
                                      kStoreButtonSize, Theme::kGood, Art::kStore, Theme::kWhite, false);
  store.button->onClick.Add([] {
    if (auto* p = Fernwick::PopupManager::Instance()) p->Toggle("store");
  });
  auto* coinController = coins->AddComponent<Tessary::CoinController>();
  coinController->coinsText = coinsText;
  coinController->animateTo = &coinIcon->rect();
  coinController->animationContainer = &refs.overlay->rect();
  coinController->coinTemplate = FlyingCoin();
  refs.coinController = coinController;
}

}  // namespace

void BuildTopBar(BuildContext& ctx) {
  GameObject* bar = Node(ctx.refs.topBar, "Bar");
  Place(bar, {0.5f, 1}, {Theme::kWidth, Theme::kTopBarHeight}, {}, {0.5f, 1});
  AddBand(bar);
  const TitleStyles styles = MakeTitleStyles();
  AddBackButton(bar);
  AddPackTitles(bar, styles, ctx.refs);
  AddLevelTitles(bar, styles, ctx.refs);
  AddGameTitles(bar, styles, ctx.refs);
  AddCoinDisplay(bar, ctx.refs);
}

}  // namespace Quill
