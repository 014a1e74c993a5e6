// The popups: level complete, extra words, the coin store, settings, and the small message
// popups the game opens by id. Each is a full-screen object (dimming scrim + a panel that
// animates), inactive until PopupManager opens it.
#include <functional>
#include <string>
#include <vector>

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

struct PopupShell {
  GameObject* object = nullptr;
  GameObject* panel = nullptr;
};

template <class P>
P* MakePopup(BuildContext& ctx, const std::string& id, Vec2 panelSize, float panelCentreY, PopupShell& shell,
             Platform::Color panelColor = Theme::kPaper) {
  shell.object = Node(ctx.refs.popups, "Popup_" + id);
  Fill(shell.object);
  GameObject* scrim = Node(shell.object, "Scrim");
  Fill(scrim);
  AddShape(scrim, ShapeKind::Solid, Theme::kScrim);  // also stops taps reaching the screen below
  shell.panel = Card(shell.object, "Panel", {540, panelCentreY}, panelSize, panelColor, Theme::kCornerRadius);
  auto* popup = shell.object->AddComponent<P>();
  popup->animType = Fernwick::Popup::AnimType::Zoom;
  popup->animDuration = Theme::kPopupAnim;
  popup->animCurve = Platform::AnimationCurve::EaseInOut();
  popup->animContainer = shell.panel;
  shell.object->SetActive(false);
  ctx.refs.popupManager->popupInfos.push_back({id, popup});
  return popup;
}

Text* Heading(GameObject* panel, const std::string& name, const std::string& text, float y, float size = 64,
              Platform::Color color = Theme::kInk) {
  GameObject* o = Node(panel, name);
  PlaceTopLeft(o, {panel->rect().Size().x * 0.5f, y}, {panel->rect().Size().x - 80, size * 1.4f});
  LabelStyle style;
  style.size = size;
  style.bold = true;
  style.color = color;
  style.bestFit = true;
  return Label(o, "Text", text, style);
}

// A close button (a cross) in the panel's upper right corner.
Platform::Button* CloseButton(GameObject* panel, Fernwick::Popup* popup) {
  ButtonParts close = RoundIconButton(panel, "CloseButton", {panel->rect().Size().x - 64, 64}, 84, Theme::kPaperDim,
                                      Art::kBack, Theme::kInkSoft, false);
  close.icon->gameObject()->SetActive(false);
  for (float angle : {45.0f, -45.0f}) {
    GameObject* bar = Node(close.object, "Cross");
    Place(bar, {0.5f, 0.5f}, {42, 8});
    bar->rect().SetLocalRotationZ(angle);
    AddShape(bar, ShapeKind::RoundedRect, Theme::kInkSoft, 4)->raycastTarget = false;
  }
  close.button->onClick.Add([popup] { popup->Hide(true); });
  return close.button;
}

// The digits of a points counter: images in a row, the units rightmost.
Tessary::PointTextUpdater* PointsCounter(GameObject* holder, Platform::Color tint) {
  auto* layout = holder->AddComponent<Platform::HorizontalLayoutGroup>();
  layout->reverseArrangement = true;
  layout->spacing = 4;
  layout->childAlignment = Platform::ChildAlignment::MiddleCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto* counter = holder->AddComponent<Tessary::PointTextUpdater>();
  for (int d = 0; d < 10; ++d) counter->numbers.push_back(Art::DigitSprite(d));
  for (int place = 0; place < Tessary::PointTextUpdater::kMaxPlaces; ++place) {
    GameObject* digit = Node(holder, "Digit" + std::to_string(place));
    Place(digit, {0.5f, 0.5f}, {60, 84});
    Image* image = AddSprite(digit, Art::DigitSprite(0), tint);
    image->raycastTarget = false;
    counter->numberPlaces.push_back(image);
    digit->SetActive(false);
  }
  return counter;
}

}  // namespace

Tessary::PointTextUpdater* HomePointsCounter(GameObject* holder) { return PointsCounter(holder, Theme::kInk); }

namespace {

void BuildLevelComplete(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Tessary::LevelCompletePopup>(ctx, "level_complete", {940, 1440}, 1000, shell);
  popup->canAndroidBackClosePopup = true;
  GameObject* panel = shell.panel;
  // A tap anywhere on the card (or around it) skips the celebration; the buttons on it take
  // their own taps.
  for (GameObject* target : {shell.object->FindChild("Scrim"), panel}) {
    auto* skip = AddButton(target);
    skip->pressedScale = 1.0f;
    skip->onClick.Add([popup] { popup->OnCardTapped(); });
  }

  // The destination's picture across the top of the panel, framed like a postcard (inside the
  // panel's rounded corners).
  GameObject* picture = Node(panel, "Picture");
  Place(picture, {0.5f, 1}, {892, 350}, {0, -24}, {0.5f, 1});
  popup->backgroundImage = AddSprite(picture, Art::BackgroundSprite("skyline"));
  popup->backgroundImage->raycastTarget = false;
  GameObject* fade = Node(picture, "Fade");
  Fill(fade, 0, 0, 0, 220);
  Image* fadeImage = AddShape(fade, ShapeKind::Gradient, Theme::kPaper.WithAlpha(0));
  fadeImage->color2 = Theme::kPaper;
  fadeImage->raycastTarget = false;

  // The star badge that pops in first.
  GameObject* logo = Node(panel, "Logo");
  PlaceTopLeft(logo, {470, 40}, {220, 220});
  AddShape(logo, ShapeKind::Circle, Theme::kAccent)->raycastTarget = false;
  IconChild(logo, "Ring", Art::kStar, 130, Theme::kWhite);
  popup->logo = logo;

  GameObject* names = Node(panel, "PackName");
  PlaceTopLeft(names, {470, 510}, {860, 260});
  LabelStyle packStyle;
  packStyle.size = 84;
  packStyle.bold = true;
  packStyle.color = Theme::kInk;
  packStyle.bestFit = true;
  popup->packNameText = Label(names, "PackNameText", "", packStyle);
  Fill(popup->packNameText->gameObject(), 0, 150, 0, 10);
  LabelStyle subStyle;
  subStyle.size = 40;
  subStyle.color = Theme::kInkSoft;
  popup->packSubNameText = Label(names, "PackSubNameText", "", subStyle);
  Fill(popup->packSubNameText->gameObject(), 0, 95, 0, 115);
  LabelStyle levelStyle;
  levelStyle.size = 46;
  levelStyle.bold = true;
  levelStyle.color = Theme::kGood;
  popup->levelText = Label(names, "LevelText", "", levelStyle);
  Fill(popup->levelText->gameObject(), 0, 20, 0, 170);
  popup->packNameCompletedContainer = names;

  // Points: tapping them (the passport) also plays on.
  GameObject* points = Card(panel, "Points", {470, 715}, {560, 150}, Theme::kPaperDim, 32, false);
  GameObject* digits = Node(points, "Digits");
  Place(digits, {0.5f, 0.5f}, {640, 180});
  digits->rect().SetLocalScale({0.72f, 0.72f, 1});
  popup->gamePointsText = PointsCounter(digits, Theme::kInk);
  popup->passportButton = AddButton(points);
  popup->passportButton->onClick.Add([popup] { popup->OnPassportClicked(); });
  popup->gamePointsContainer = points;

  // Category progress with its coin prize.
  GameObject* progress = Node(panel, "CategoryProgress");
  PlaceTopLeft(progress, {470, 885}, {820, 170});
  LabelStyle catStyle;
  catStyle.size = 38;
  catStyle.color = Theme::kInk;
  popup->categoryText = Label(progress, "CategoryText", "", catStyle);
  Fill(popup->categoryText->gameObject(), 0, 80, 0, 0);
  GameObject* slider = Node(progress, "Bar");
  Place(slider, {0.5f, 0}, {700, 44}, {-40, 30}, {0.5f, 0});
  AddShape(slider, ShapeKind::RoundedRect, Theme::kPaperDim, 22);
  GameObject* fill = Node(slider, "Fill");
  fill->rect().SetAnchors({0, 0}, {0, 1});
  fill->rect().SetPivot({0, 0.5f});
  fill->rect().SetSizeDelta({0, 0});
  popup->categoryProgressBar = AddShape(fill, ShapeKind::RoundedRect, Theme::kPlay, 22);
  popup->categoryProgressBar->raycastTarget = false;
  auto* bar = slider->AddComponent<Platform::Slider>();
  bar->interactable = false;
  bar->fillRect = fill;
  popup->categoryProgressSlider = bar;
  GameObject* prize = Node(progress, "CoinPrize");
  Place(prize, {1, 0}, {96, 96}, {-30, 4}, {0.5f, 0});
  AddSprite(prize, Art::kCoin)->raycastTarget = false;
  popup->categoryCoinPrizeIcon = prize;
  popup->categoryProgressContainer = progress;

  // Extra words.
  GameObject* extra = Card(panel, "ExtraWords", {470, 1035}, {520, 84}, Theme::kPlay, 42, false);
  LabelStyle extraStyle;
  extraStyle.size = 40;
  extraStyle.bold = true;
  popup->extraWordsText = Label(extra, "ExtraWordsText", "", extraStyle);
  Fill(popup->extraWordsText->gameObject(), 30, 0, 100, 0);
  GameObject* marker = Node(extra, "CoinMarker");
  Place(marker, {1, 0.5f}, {72, 72}, {-56, 0});
  AddSprite(marker, Art::kCoin)->raycastTarget = false;
  popup->extraWordsCoinMarker = marker;
  popup->extraWordsContainer = extra;

  // Next level, and "stay" to look at the finished board.
  LabelStyle nextStyle;
  nextStyle.size = 64;
  nextStyle.bold = true;
  ButtonParts next = PillButton(panel, "NextLevelButton", {470, 1220}, {600, 150}, Theme::kAccent, "LEVEL 2", nextStyle,
                                Art::kPlay);
  next.button->onClick.Add([popup] { popup->OnPlayNextClicked(); });
  popup->nextLevelButton = next.object;
  popup->nextLevelButtonText = next.caption;
  LabelStyle stayStyle;
  stayStyle.size = 36;
  stayStyle.color = Theme::kInkSoft;
  GameObject* stay = Node(panel, "StayButton");
  PlaceTopLeft(stay, {470, 1365}, {360, 70});
  AddShape(stay, ShapeKind::RoundedRect, Platform::Color(0, 0, 0, 0), 40);
  Label(stay, "Caption", "VIEW BOARD", stayStyle);
  AddButton(stay)->onClick.Add([popup] { popup->OnBackClicked(); });
}

// One word of the extra-words list: a pill with the word; tapping it asks for its meaning.
Platform::Prefab ExtraWordRow() {
  return {"ExtraWord", [](GameObject* parent) {
            GameObject* row = parent->scene().CreateObject("ExtraWord", parent);
            Place(row, {0.5f, 0.5f}, {240, 84});
            AddShape(row, ShapeKind::RoundedRect, Theme::kPaperDim, 42);
            auto* entry = row->AddComponent<ExtraWord>();
            LabelStyle style;
            style.size = 40;
            style.bold = true;
            style.color = Theme::kInk;
            style.bestFit = true;
            entry->text = Label(row, "Word", "", style, 16, 6);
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
  infoStyle.color = Theme::kInkSoft;
  Label(info, "Text", "Each one pays a coin when the level is done", infoStyle);
  GameObject* content = Node(shell.panel, "Words");
  Fill(content, 60, 60, 60, 240);
  auto* grid = content->AddComponent<Platform::GridLayoutGroup>();
  grid->cellSize = {240, 84};
  grid->spacing = {20, 20};
  grid->constraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = Platform::ChildAlignment::UpperCenter;
  popup->content = content;
  popup->extraWordTemplate = ExtraWordRow();
  CloseButton(shell.panel, popup);
}

void BuildStore(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, "store", {900, 1180}, 980, shell);
  Heading(shell.panel, "Title", "COIN STORE", 90);
  struct Offer {
    int coins;
    const char* price;
  };
  const Offer offers[] = {{250, "$0.99"}, {800, "$2.99"}, {2000, "$5.99"}, {5000, "$11.99"}};
  LabelStyle amount;
  amount.size = 50;
  amount.bold = true;
  amount.color = Theme::kInk;
  amount.align = Platform::TextAlign::Left;
  LabelStyle price;
  price.size = 40;
  price.bold = true;
  for (int i = 0; i < 4; ++i) {
    GameObject* row = Card(shell.panel, "Offer" + std::to_string(i), {450, 270.f + i * 200}, {780, 170}, Theme::kPaperDim, 30, false);
    GameObject* coin = Node(row, "Coin");
    Place(coin, {0, 0.5f}, {100, 100}, {80, 0});
    AddSprite(coin, Art::kCoin)->raycastTarget = false;
    Text* label = Label(row, "Amount", std::to_string(offers[i].coins) + " coins", amount);
    Fill(label->gameObject(), 160, 0, 260, 0);
    ButtonParts buy = PillButton(row, "Buy", {650, 85}, {220, 100}, Theme::kGood, offers[i].price, price);
    // No purchase service on this platform: the store shows its offers and says so.
    buy.button->onClick.Add([] { Platform::Log::Info("[Store] Purchases are not available on this platform."); });
  }
  GameObject* note = Node(shell.panel, "Note");
  PlaceTopLeft(note, {450, 1100}, {780, 60});
  LabelStyle noteStyle;
  noteStyle.size = 30;
  noteStyle.color = Theme::kInkSoft;
  Label(note, "Text", "Earn coins free by finding extra words", noteStyle);
  CloseButton(shell.panel, popup);
}

// A popup with a title, a line of text and one button that closes it.
void BuildMessage(BuildContext& ctx, const std::string& id, const std::string& title, const std::string& body,
                  const std::string& buttonText) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::Popup>(ctx, id, {860, 620}, 900, shell);
  Heading(shell.panel, "Title", title, 110, 60);
  GameObject* text = Node(shell.panel, "Body");
  PlaceTopLeft(text, {430, 270}, {740, 170});
  LabelStyle style;
  style.size = 40;
  style.color = Theme::kInkSoft;
  Label(text, "Text", body, style);
  LabelStyle buttonStyle;
  buttonStyle.size = 48;
  buttonStyle.bold = true;
  ButtonParts ok = PillButton(shell.panel, "OkButton", {430, 500}, {420, 130}, Theme::kPlay, buttonText, buttonStyle);
  ok.button->onClick.Add([popup] { popup->Hide(false); });
}

// The settings popup reads the switches each time it opens: they come from the save file, after
// the popup was built.
class SettingsPopup : public Fernwick::Popup {
 public:
  std::vector<std::function<void()>> refreshers;
  void OnShowing(const std::optional<Fernwick::PopupData>&) override {
    for (auto& refresh : refreshers) refresh();
  }
};

void BuildSettings(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<SettingsPopup>(ctx, "settings", {860, 620}, 900, shell);
  Heading(shell.panel, "Title", "SETTINGS", 100);
  LabelStyle style;
  style.size = 46;
  style.bold = true;
  auto toggle = [&](const std::string& name, float y, Fernwick::SoundType type, const std::string& caption) {
    ButtonParts b = PillButton(shell.panel, name, {430, y}, {620, 130}, Theme::kPlay, caption, style);
    Text* label = b.caption;
    Image* face = b.face;
    auto refresh = [label, face, caption, type] {
      auto* sound = Fernwick::SoundManager::Instance();
      bool on = !sound || (type == Fernwick::SoundType::Music ? sound->IsMusicOn() : sound->IsSoundEffectsOn());
      label->SetText(caption + (on ? ": ON" : ": OFF"));
      face->SetColor(on ? Theme::kPlay : Theme::kLocked);
    };
    b.button->onClick.Add([type, refresh] {
      if (auto* sound = Fernwick::SoundManager::Instance()) {
        bool on = type == Fernwick::SoundType::Music ? sound->IsMusicOn() : sound->IsSoundEffectsOn();
        sound->SetSoundTypeOnOff(type, !on, true);
      }
      refresh();
    });
    label->SetText(caption + ": ON");
    popup->refreshers.push_back(refresh);
  };
  toggle("MusicToggle", 275, Fernwick::SoundType::Music, "MUSIC");
  toggle("SoundToggle", 440, Fernwick::SoundType::SoundEffect, "SOUND");
  CloseButton(shell.panel, popup);
}

}  // namespace

void BuildPopups(BuildContext& ctx) {
  BuildLevelComplete(ctx);
  BuildExtraWords(ctx);
  BuildStore(ctx);
  BuildSettings(ctx);
  BuildMessage(ctx, "earn_free_coins", "FREE COINS", "Find extra words in every level:\neach one is a coin.", "GOT IT");
  BuildMessage(ctx, "product_purchased", "THANK YOU!", "Your coins have been added.", "OK");
  BuildMessage(ctx, "rate_us", "ENJOYING THE TRIP?", "Tell other travellers what you think.", "LATER");
}

}  // namespace Quill
