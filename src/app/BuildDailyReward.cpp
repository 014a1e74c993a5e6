// The daily gift: its manager, and the popup with a wrapped box that wobbles until it is
// opened, then bursts into the open box with light streaming out and the reward rising from it.
#include "app/GiftArt.h"
#include "app/PopupKit.h"
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/DailyManager.h"
#include "services/DailyRewardPopup.h"
#include "services/NetworkClient.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;
using Anim = Fernwick::UIAnimation;
using AnimType = Anim::Type;
using Style = Platform::UIAnimationCore::Style;

namespace {

constexpr float kOpenSeconds = 0.45f;

// Springs past its end and settles back: a pop.
Platform::AnimationCurve Overshoot() {
  return Platform::AnimationCurve({{0, 0, 0, 3.2f}, {0.65f, 1.1f, 0, 0}, {1, 1, 0, 0}});
}

Anim* Animation(GameObject* object, const std::string& id, AnimType type, float from, float to, float duration,
                Style style = Style::EaseOut, Platform::AnimationCurve curve = Overshoot()) {
  auto* a = object->AddComponent<Anim>();
  a->id = id;
  a->type = type;
  a->fromValue = from;
  a->toValue = to;
  a->duration = duration;
  a->style = style;
  a->animationCurve = std::move(curve);
  return a;
}

using LoopType = Platform::UIAnimationCore::LoopType;

// Loops for as long as its object shows.
void Idle(Anim* a, LoopType loop, float delay = 0) {
  a->loopType = loop;
  a->playOnStart = true;
  a->startDelay = delay;
}

struct RewardLook {
  const char* key;
  const std::string* icon;
  Color color;
  const char* caption;
};

// A reward as it rises out of the box: its icon on a bright disc and what it is. It pops up on
// its own; "1x" moves it aside to the left and "2x" to the right, for a doubled gift.
Platform::Prefab RewardDisplay(const RewardLook& look) {
  RewardLook copy = look;
  return {std::string("Reward_") + look.key, [copy](GameObject* parent) {
            GameObject* reward = parent->scene().CreateObject(std::string("Reward_") + copy.key, parent);
            Place(reward, {0.5f, 0.5f}, {300, 320});
            GameObject* disc = Node(reward, "Disc");
            Place(disc, {0.5f, 1}, {210, 210}, {0, -8}, {0.5f, 1});
            SoftShadow(disc, 105, 12, 8, 0.8f);
            AddShape(disc, ShapeKind::Circle, Theme::kWhite)->raycastTarget = false;
            Platform::Image* fill = ShapeChild(disc, "Fill", ShapeKind::Circle, copy.color);
            Fill(fill->gameObject(), 10, 10, 10, 10);
            fill->raycastTarget = false;
            IconChild(disc, "Icon", *copy.icon, 120)->raycastTarget = false;
            GameObject* tag = Node(reward, "Tag");
            Place(tag, {0.5f, 0}, {300, 72}, {0, 10}, {0.5f, 0});
            AddShape(tag, ShapeKind::RoundedRect, Theme::Ink(), 36)->raycastTarget = false;
            LabelStyle style;
            style.size = 38;
            style.bold = true;
            style.bestFit = true;
            Label(tag, "Caption", copy.caption, style, 18, 4)->raycastTarget = false;

            Animation(reward, "rise", AnimType::PositionY, -110, 150, 0.55f)->playOnStart = true;
            for (AnimType axis : {AnimType::ScaleX, AnimType::ScaleY})
              Animation(reward, "pop", axis, 0.2f, 1, 0.5f, Style::Custom)->playOnStart = true;
            Animation(reward, "1x", AnimType::PositionX, 0, -165, 0.45f);
            Animation(reward, "2x", AnimType::PositionX, 0, 165, 0.45f);
            return reward;
          }};
}

GameObject* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 offset = {},
                   Color tint = Theme::kWhite) {
  GameObject* o = Node(parent, name);
  Place(o, {0.5f, 0.5f}, size, offset);
  AddSprite(o, sprite, tint)->raycastTarget = false;
  return o;
}

void BuildStage(GameObject* panel, DailyRewardPopup* popup) {
  // A window of evening sky the gift sits in, with a warm glow round it.
  GameObject* stage = Card(panel, "Stage", {460, 610}, {780, 660}, Theme::kSkyTop, 40, false);
  CardFace(stage)->SetGradient(Theme::kSkyTop, Theme::kSkyBottom);
  CardFace(stage)->raycastTarget = false;
  for (auto [size, alpha] : {std::pair{580.0f, 0.08f}, {420.0f, 0.12f}}) {
    GameObject* halo = Node(stage, "Halo");
    Place(halo, {0.5f, 0.5f}, {size, size}, {0, -40});
    AddShape(halo, ShapeKind::Circle, Color::RGB(0xFFF6D8, alpha))->raycastTarget = false;
  }
  const Vec2 boxAt{0, -80};

  // The open box waits unseen behind the closed one: light, box and sparkles come in together.
  GameObject* open = Node(stage, "OpenBox");
  Place(open, {0.5f, 0.5f}, {420, 420}, boxAt);
  open->AddComponent<Platform::FadeGroup>()->SetAlpha(0);
  GameObject* rays = Sprite(open, "Rays", Art::kGiftRays, {640, 640}, {0, 70});
  Idle(Animation(rays, "spin", AnimType::RotationZ, 0, -360, 18, Style::Linear), LoopType::Repeat);
  Sprite(open, "Box", Art::kGiftOpen, {420, 420});
  const Vec2 sparkles[] = {{-290, 230}, {250, 300}, {300, 60}, {-300, -40}, {200, -120}, {-140, 330}};
  for (size_t i = 0; i < std::size(sparkles); ++i) {
    float size = i % 2 ? 50.0f : 74.0f;
    GameObject* s = Sprite(open, "Sparkle" + std::to_string(i), Art::kSparkle, {size, size}, sparkles[i],
                           i % 2 ? Theme::kWhite : Color::RGB(0xFFE48A));
    Idle(Animation(s, "twinkle", AnimType::Alpha, 1, 0.15f, 0.5f + 0.15f * float(i), Style::EaseIn), LoopType::Reverse,
         0.1f * float(i));
  }
  Animation(open, "openIn", AnimType::Alpha, 0, 1, 0.2f);
  Animation(open, "openIn", AnimType::ScaleY, 0.6f, 1, kOpenSeconds, Style::Custom);
  popup->openIn = Animation(open, "openIn", AnimType::ScaleX, 0.6f, 1, kOpenSeconds, Style::Custom);

  // The wrapped box rocks gently on its base until it is opened, then swells and vanishes.
  GameObject* closed = Node(stage, "ClosedBox");
  Place(closed, {0.5f, 0.5f}, {420, 420}, boxAt);
  closed->AddComponent<Platform::FadeGroup>();
  GameObject* box = Sprite(closed, "Box", Art::kGiftClosed, {420, 420});
  box->rect().SetPivot({0.5f, 0.1f});
  box->rect().SetAnchoredPosition({0, -168});
  Idle(Animation(box, "rock", AnimType::RotationZ, -4, 4, 0.7f, Style::Custom, Platform::AnimationCurve::EaseInOut()),
       LoopType::Reverse);
  popup->closedOut = Animation(closed, "closedOut", AnimType::Alpha, 1, 0, 0.3f, Style::EaseIn);
  Animation(closed, "closedOut", AnimType::ScaleX, 1, 1.35f, 0.3f);
  Animation(closed, "closedOut", AnimType::ScaleY, 1, 1.35f, 0.3f);

  // The rewards rise from the box's mouth.
  GameObject* origin = Node(stage, "RewardOrigin");
  Place(origin, {0.5f, 0.5f}, {0, 0});
  popup->particleOrigin = origin;
}

void BuildCollectButton(GameObject* panel, DailyRewardPopup* popup) {
  LabelStyle style;
  style.size = 56;
  style.bold = true;
  ButtonParts collect =
      PillButton(panel, "DailyCollectButton", {460, 1160}, {600, 150}, Theme::kGood, "OPEN GIFT", style);
  collect.caption->maxFontSize = 56;
  collect.button->onClick.Add([popup] { popup->DailyRewardPressed(); });
  // The video badge of the doubling offer, left of the caption.
  GameObject* ad = Node(collect.object, "AdsIcon");
  Place(ad, {0, 0.5f}, {92, 92}, {90, 0});
  AddShape(ad, ShapeKind::Circle, Theme::kWhite)->raycastTarget = false;
  IconChild(ad, "Play", Art::kPlay, 50, Theme::kGood, {4, 0})->raycastTarget = false;
  ad->SetActive(false);
  popup->buttons.push_back(collect.button);
  popup->collectButtonText = collect.caption;
  popup->adsIcon = ad;
}

}  // namespace

void BuildDailyReward(BuildContext& ctx) {
  auto* manager = Node(ctx.refs.managers, "DailyManager")->AddComponent<DailyManager>();
  manager->reportDailyUsed = [] {
    if (NetworkClient::instance) NetworkClient::instance->EmitDailyUsed();
  };

  PopupShell shell;
  auto* popup = MakePopup<DailyRewardPopup>(ctx, DailyManager::kPopupId, {920, 1320}, 960, shell);
  popup->manager = manager;
  GameObject* panel = shell.panel;
  Heading(panel, "Title", "DAILY GIFT", 110, 72);
  Body(panel, "Subtitle", "A little something for your travels", 200, {760, 60}, Theme::kCaptionSize + 4);
  BuildStage(panel, popup);
  Body(panel, "Note", "A new gift waits for you every day", 1010 + 16, {760, 60}, Theme::kCaptionSize);
  BuildCollectButton(panel, popup);
  CloseButton(panel, popup, "DailyCloseButton");

  const RewardLook looks[] = {
      {"hint", &Art::kHint, Theme::kAccent, "+1 HINT"},
      {"pick", &Art::kPick, Theme::kPlay, "+1 PICK"},
      {"multi_hint", &Art::kMultiHint, Theme::AccentDark(), "+1 MULTI-HINT"},
      {"multi_pick", &Art::kMultiPick, Theme::Darker(Theme::kPlay, 0.25f), "+1 MULTI-PICK"},
  };
  for (const RewardLook& look : looks) popup->rewardTemplates.Set(look.key, RewardDisplay(look));
}

}  // namespace Quill
