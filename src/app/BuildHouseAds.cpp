// The house advertisements: one full-screen card for interstitials and rewarded videos (picture,
// title, text, progress bar, countdown, skip and close) on the topmost layer, and the banner
// strip at the foot of the game screen, shown while that screen is.
#include <algorithm>
#include <cctype>

#include "app/HouseAdNetwork.h"
#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/Mask.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "shell/ScreenManager.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

constexpr Vec2 kPanel{940, 1580};
constexpr Vec2 kPicture{860, 720};

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The game's own destinations, then the daily puzzle and the store.
std::vector<HousePromo> Promos() {
  std::vector<HousePromo> promos;
  auto* game = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (game && game->PackInfos().size() > 1) {
    const auto& packs = game->PackInfos();
    // The places still ahead first, from the one after the player's; the last pack is the daily
    // puzzle's.
    const size_t destinations = packs.size() - 1;
    for (size_t k = 0; k < destinations; ++k) {
      const auto& pack = packs[(size_t(std::max(0, game->NextPackIndex())) + 1 + k) % destinations];
      if (pack.categoryInfos.empty()) continue;
      size_t levels = 0;
      for (const auto& category : pack.categoryInfos) levels += category.levelFiles.size();
      promos.push_back({"NEXT STOP: " + Upper(pack.packName),
                        pack.subName + " is waiting: " + std::to_string(pack.categoryInfos.size()) + " districts and " +
                            std::to_string(levels) + " puzzles to travel through.",
                        Art::BackgroundSprite(pack.categoryInfos.front().background), Art::kPlane,
                        "Next stop: " + pack.packName + ". " + std::to_string(levels) + " puzzles to travel through!"});
    }
  }
  promos.push_back({"A NEW PUZZLE EVERY DAY", "One fresh board each day on the home screen. Solve it before midnight!",
                    Art::kHomeBackground, Art::kCalendar, "The daily puzzle: a fresh board every day"});
  promos.push_back({"TRAVEL WITH MORE COINS", "Coin packs, a utility bundle and an ad-free trip wait in the store.",
                    Art::kHomeBackground, Art::kCoin, "Coin packs and an ad-free trip in the store"});
  // Destinations, the daily puzzle and the store take turns.
  std::vector<HousePromo> mixed;
  for (size_t i = 0; i + 2 < promos.size(); ++i) {
    mixed.push_back(promos[i]);
    mixed.push_back(promos[promos.size() - 2 + i % 2]);
  }
  return mixed.empty() ? promos : mixed;
}

Platform::Text* SmallPill(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                          const std::string& text, Color textColor = Theme::kWhite) {
  GameObject* pill = Node(parent, name);
  PlaceTopLeft(pill, centre, size);
  AddShape(pill, ShapeKind::RoundedRect, color, size.y * 0.5f)->raycastTarget = false;
  LabelStyle style;
  style.size = size.y * 0.5f;
  style.bold = true;
  style.color = textColor;
  Platform::Text* label = Label(pill, "Text", text, style);
  label->raycastTarget = false;
  return label;
}

void BuildCard(BuildContext& ctx, HouseAdNetwork* house) {
  GameObject* card = Node(ctx.refs.advertisements, "HouseAd");
  Fill(card);
  // Opaque to taps: nothing under an advertisement can be touched while it shows.
  AddShape(card, ShapeKind::Solid, Theme::kClear.WithAlpha(0.94f));
  GameObject* panel = Card(card, "HouseAdPanel", {540, 960}, kPanel, Theme::Paper(), Theme::kCornerRadius);

  GameObject* view = Node(panel, "Picture");
  PlaceTopLeft(view, {kPanel.x * 0.5f, 40 + kPicture.y * 0.5f}, kPicture);
  AddShape(view, ShapeKind::RoundedRect, Theme::kSkyTop, 28);
  view->AddComponent<Platform::Mask>();
  GameObject* art = Node(view, "Art");
  // The art is a portrait screen: shown whole across, cropped top and bottom.
  Place(art, {0.5f, 0.5f}, {kPicture.x, kPicture.x * Theme::kHeight / Theme::kWidth});
  house->picture = AddSprite(art, Art::kHomeBackground);
  house->picture->raycastTarget = false;
  GameObject* halo = Node(view, "Halo");
  Place(halo, {0.5f, 0.5f}, {260, 260});
  AddShape(halo, ShapeKind::Circle, Theme::kWhite.WithAlpha(0.22f))->raycastTarget = false;
  house->icon = IconChild(halo, "Icon", Art::kPlane, 170);
  house->icon->raycastTarget = false;
  house->kindText = SmallPill(view, "Kind", {150, 50}, {250, 52}, Theme::kClear.WithAlpha(0.6f), "ADVERTISEMENT");

  house->titleText = Heading(panel, "Title", "", 860, 66);
  house->bodyText = Body(panel, "Body", "", 990, {800, 150});

  GameObject* bar = Node(panel, "Progress");
  PlaceTopLeft(bar, {kPanel.x * 0.5f, 1130}, {760, 30});
  AddShape(bar, ShapeKind::RoundedRect, Theme::PaperDim(), 15)->raycastTarget = false;
  GameObject* fill = Node(bar, "Fill");
  Place(fill, {0, 0.5f}, {760, 30}, {}, {0, 0.5f});
  AddShape(fill, ShapeKind::RoundedRect, Theme::kGood, 15)->raycastTarget = false;
  house->progressBar = bar;
  house->progressFill = fill;

  LabelStyle countdown;
  countdown.size = 44;
  countdown.bold = true;
  countdown.color = Theme::InkSoft();
  GameObject* countdownObject = Node(panel, "Countdown");
  PlaceTopLeft(countdownObject, {kPanel.x * 0.5f, 1215}, {700, 70});
  house->countdownText = Label(countdownObject, "Text", "", countdown);
  house->countdownText->raycastTarget = false;

  LabelStyle skipStyle;
  skipStyle.size = 46;
  skipStyle.bold = true;
  ButtonParts skip =
      PillButton(panel, "AdSkipButton", {kPanel.x * 0.5f, 1360}, {380, 120}, Theme::kLocked, "SKIP VIDEO", skipStyle);
  skip.button->onClick.Add([house] { house->Skip(); });
  house->skipButton = skip.object;

  Body(panel, "SmallPrint", "Quillmere's own advertisement: no data leaves your device.", 1500, {820, 50},
       Theme::kSmallSize);
  house->closeButton = CloseButton(panel, nullptr, "AdCloseButton", [house] { house->Close(); })->gameObject();
  house->card = card;
  card->SetActive(false);
}

void BuildBanner(BuildContext& ctx, HouseAdNetwork* house) {
  GameObject* banner = Node(ctx.refs.gameScreen, "HouseAdBanner");
  Place(banner, {0.5f, 0}, {Theme::kWidth, 100}, {0, 50});
  AddShape(banner, ShapeKind::Gradient, Theme::kClear.WithAlpha(0.78f))->color2 = Theme::kClear.WithAlpha(0.92f);
  banner->GetComponent<Platform::Image>()->raycastTarget = false;
  SmallPill(banner, "Tag", {70, 50}, {84, 44}, Theme::kAccent, "AD", Theme::Ink());
  IconChild(banner, "Plane", Art::kPlane, 52, Theme::kWhite, {-390, 0})->raycastTarget = false;
  LabelStyle style;
  style.size = 34;
  style.bold = true;
  style.align = Platform::TextAlign::Left;
  style.bestFit = true;
  house->bannerText = Label(banner, "Text", "", style);
  Fill(house->bannerText->gameObject(), 200, 10, 40, 10);  // right of the tag and the plane
  house->bannerText->raycastTarget = false;
  house->banner = banner;
  banner->SetActive(false);
  // Shown on the game screen only, and only while advertisements are on.
  ctx.refs.screenManager->OnShowingScreen.Add([](const std::string& id) {
    if (!AdsManager::instance) return;
    if (id == "game")
      AdsManager::instance->ShowBannerAd();
    else
      AdsManager::instance->HideBannerAd();
  });
}

}  // namespace

void BuildHouseAds(BuildContext& ctx) {
  HouseAdNetwork* house = ctx.refs.houseAds;
  house->promos = Promos;
  BuildCard(ctx, house);
  BuildBanner(ctx, house);
  // The card covers everything, so the back key is its own while it shows.
  if (ctx.refs.screenManager) ctx.refs.screenManager->overlayTakesBack = [house] { return house->TakeBackKey(); };
}

}  // namespace Quill
