// The two level-selection screens: "pack" (a scrolling list of destination cards, each with a
// row per category) and "level" (a scrolling grid of level tiles with their letters round a
// circle). The rows and tiles are recipes the UI controller's pools build.
#include <string>

#include "app/HiddenScreenSleeper.h"
#include "app/ListItemName.h"
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "board/UIAnimation.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGrid.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "shell/CategoryItemUI.h"
#include "shell/LevelItemUI.h"
#include "shell/LevelPreviewText.h"
#include "shell/PackItemUI.h"
#include "shell/PassingNotice.h"

namespace Quill {

using namespace Ui;
using Platform::GameObject;
using Platform::Image;
using Platform::ShapeKind;
using Platform::Text;

namespace {

// A face and a soft shadow behind a layout-driven item (they stay out of its layout).
Image* ItemBackground(GameObject* item, Platform::Color color, float radius, bool shadow) {
  // Shadow layers are created before the face, and the face before whatever the caller adds next,
  // so each is drawn over the one before. That is why PackCard calls this ahead of its header and
  // list.
  if (shadow) {
    const float alphas[] = {0.10f, 0.07f, 0.05f};
    // Three translucent shapes stand in for a blur: the sides reach 5, 10 and 15 units past the
    // item while the alpha falls from 0.10 to 0.05. Their tints add up near the edge and thin out
    // further away.
    for (int i = 0; i < 3; ++i) {
      GameObject* layer = Node(item, "Shadow");
      float grow = 5.0f * (i + 1);
      Fill(layer, -grow, -grow - 8, -grow, grow - 8);
      // Without ignoreLayout the card's vertical layout would count this layer as one more row,
      // giving it a height and a gap of its own.
      layer->AddComponent<Platform::LayoutElement>()->ignoreLayout = true;
      // The corner radius grows by the same amount as the sides, which keeps the rounded corners
      // concentric with the face: a radius of 30 would give 35, 40 and 45.
      AddShape(layer, ShapeKind::RoundedRect, Platform::Color(0.04f, 0.06f, 0.12f, alphas[i]), radius + grow)
          ->raycastTarget = false;
    }
  }
  GameObject* face = Node(item, "Face");
  Fill(face);
  face->AddComponent<Platform::LayoutElement>()->ignoreLayout = true;
  return AddShape(face, ShapeKind::RoundedRect, color, radius);
}

// Fixes the height an item reports to a layout group that controls its children. The minimum
// equals the preferred height so that a tight layout can't squeeze the item, and an element
// already on the object is reused, its other settings untouched.
void PreferredHeight(GameObject* object, float height) {
  auto* e = object->GetOrAddComponent<Platform::LayoutElement>();
  e->preferredHeight = height;
  e->minHeight = height;
}

// A scroll view filling the screen below the top bar, asleep while its screen is hidden;
// returns the content object.
GameObject* ScrollArea(GameObject* screen, const std::string& name) {
  GameObject* view = Node(screen, name);
  // The sleeper component sits on the screen and is only handed the view, so it stays outside the
  // part that goes to sleep.
  screen->AddComponent<HiddenScreenSleeper>()->sleeper = view;
  Fill(view, 0, 0, 0, Theme::kTopBarHeight + 20);
  // The scroll view needs something to hit anywhere in its viewport, also between items.
  AddShape(view, ShapeKind::Solid, Platform::Color(0, 0, 0, 0));
  // The mask clips the items to the shape just added, and showMaskGraphic off keeps that shape
  // itself out of the picture.
  view->AddComponent<Platform::Mask>()->showMaskGraphic = false;
  GameObject* content = Node(view, "Content");
  // Content hangs from the top centre with its pivot on its top edge, so it grows downwards as
  // items arrive. The zero height is only a start: the fitter below takes the real one from the
  // layout group, which the caller must add to the returned object.
  Place(content, {0.5f, 1}, {Theme::kWidth, 0}, {}, {0.5f, 1});
  auto* scroll = view->AddComponent<Platform::ScrollView>();
  scroll->content = content;
  scroll->viewport = view;
  auto* fit = content->AddComponent<Platform::ContentSizeFitter>();
  fit->verticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  return content;
}

// Returns a recipe, not a row: nothing is built until the function inside is called with a parent,
// and each call makes a new row. It captures nothing, so it can be kept after this function has
// returned. Texts start empty and are reached later through the item component's fields.
Platform::Prefab CategoryRow() {
  return {"CategoryItemUI", [](GameObject* parent) {
            GameObject* row = parent->scene().CreateObject("CategoryItem", parent);
            Place(row, {0.5f, 0.5f}, {880, 136});
            // The card's category list controls its children's height, so the size given to Place
            // would not hold there. The 136 has to be repeated as a layout height, and the two
            // should change together.
            PreferredHeight(row, 136);
            Image* face = AddShape(row, ShapeKind::RoundedRect, Theme::Paper(), 28);
            (void)face;
            auto* item = row->AddComponent<Tessary::CategoryItemUI>();
            item->uiButton = AddListItemButton(row);
            GameObject* badge = Node(row, "Badge");
            Place(badge, {0, 0.5f}, {96, 96}, {76, 0});
            Image* badgeImage = AddShape(badge, ShapeKind::Circle, Theme::kPlay);
            badgeImage->raycastTarget = false;
            item->coloredGraphics.push_back(badgeImage);
            // All three icons share the badge's centre and none is switched off here, so whoever
            // fills the row has to leave just the fitting one visible.
            item->playIcon = IconChild(badge, "Play", Art::kPlay, 50)->gameObject();
            item->lockedIcon = IconChild(badge, "Locked", Art::kLock, 48)->gameObject();
            item->completedIcon = IconChild(badge, "Completed", Art::kCheck, 54)->gameObject();
            LabelStyle name;
            name.size = 48;
            name.bold = true;
            name.color = Theme::Ink();
            name.align = Platform::TextAlign::Left;
            name.bestFit = true;
            item->categoryNameText = Label(row, "Name", "", name);
            // Insets run left, bottom, right, top. In the 136 high row the name gets 136 - 62 - 14
            // = 60 units and the level count below it 136 - 16 - 76 = 44, with 2 between them. The
            // left inset of 150 clears the badge, whose right edge is at 76 + 48 = 124.
            Fill(item->categoryNameText->gameObject(), 150, 62, 30, 14);
            LabelStyle levels;
            levels.size = 34;
            levels.color = Theme::InkSoft();
            levels.align = Platform::TextAlign::Left;
            item->numberOfLevelsText = Label(row, "Levels", "", levels);
            Fill(item->numberOfLevelsText->gameObject(), 150, 16, 30, 76);
            // Locked rows sit behind a light veil, so the way ahead reads at a glance.
            GameObject* veil = Node(row, "LockedVeil");
            Fill(veil);
            // Created last, the veil is drawn over the badge and both texts, with the row's own
            // corner radius of 28. It takes no raycasts, so a tap on a locked row still reaches
            // the row's button and can bring up the locked notice.
            AddShape(veil, ShapeKind::RoundedRect, Theme::Paper().WithAlpha(0.5f), 28)->raycastTarget = false;
            veil->SetActive(false);
            item->lockedVeil = veil;
            row->AddComponent<ListItemName>()->kind = ListItemName::Kind::Category;
            return row;
          }};
}

// The recipe for a destination card: a vertical layout of a fixed header and a list that starts
// empty. The card's height follows from its rows: with three of them the list is 3 * 136 + 2 * 16
// = 440 high and the card 170 + 18 + 440 + 40 = 668. The 900 given to Place is therefore only a
// starting size.
Platform::Prefab PackCard() {
  return {"PackItemUI", [](GameObject* parent) {
            GameObject* card = parent->scene().CreateObject("PackItem", parent);
            Place(card, {0.5f, 1}, {960, 900}, {}, {0.5f, 1});
            auto* layout = card->AddComponent<Platform::VerticalLayoutGroup>();
            // No padding at the top, so the header band sits flush with the card's upper edge.
            layout->padding = {40, 40, 0, 40};
            layout->spacing = 18;
            layout->childControlWidth = layout->childControlHeight = true;
            layout->childForceExpandWidth = true;
            layout->childForceExpandHeight = false;
            ItemBackground(card, Theme::Paper().WithAlpha(0.95f), Theme::kCornerRadius, true);
            auto* item = card->AddComponent<Tessary::PackItemUI>();
            // The header: a band in the pack's colour with its name and country.
            GameObject* header = Node(card, "Header");
            PreferredHeight(header, 170);
            GameObject* band = Node(header, "Band");
            // The negative side insets undo the card's side padding: a 960 wide card leaves its
            // header 880, and the band reaches 40 further on both sides to be 960 again. Change
            // them together with the layout's padding.
            Fill(band, -40, 0, -40, 0);
            Image* bandImage = AddShape(band, ShapeKind::RoundedRect, Theme::kPlay, Theme::kCornerRadius);
            bandImage->raycastTarget = false;
            item->coloredGraphics.push_back(bandImage);
            LabelStyle name;
            name.size = 64;
            name.bold = true;
            name.align = Platform::TextAlign::Left;
            name.bestFit = true;
            item->displayNameText = Label(header, "Name", "", name);
            Fill(item->displayNameText->gameObject(), 10, 60, 10, 18);
            LabelStyle sub;
            sub.size = 36;
            sub.color = Platform::Color(1, 1, 1, 0.85f);
            sub.align = Platform::TextAlign::Left;
            item->subNameText = Label(header, "SubName", "", sub);
            Fill(item->subNameText->gameObject(), 10, 14, 10, 110);
            GameObject* list = Node(card, "Categories");
            auto* listLayout = list->AddComponent<Platform::VerticalLayoutGroup>();
            listLayout->spacing = 16;
            listLayout->childControlWidth = listLayout->childControlHeight = true;
            listLayout->childForceExpandWidth = true;
            listLayout->childForceExpandHeight = false;
            // Category rows belong in this inner list, not in the card itself, so they get its
            // spacing of 16 and the header stays out of their order.
            item->categoryListContainer = list;
            return card;
          }};
}

Platform::Prefab LevelTile() {
  return {"LevelItemUI", [](GameObject* parent) {
            GameObject* tile = parent->scene().CreateObject("LevelItem", parent);
            // Same size as the grid's cells in BuildLevelScreen, which decide the size in the end.
            // The insets and offsets below are worked out for 300 by 340, so all of these change
            // together.
            Place(tile, {0.5f, 0.5f}, {300, 340});
            AddShape(tile, ShapeKind::RoundedRect, Theme::Paper().WithAlpha(0.95f), 32);
            auto* item = tile->AddComponent<Tessary::LevelItemUI>();
            item->uiButton = AddListItemButton(tile);
            GameObject* band = Node(tile, "Band");
            // A bottom inset of 262 leaves a band 340 - 262 = 78 high along the tile's top edge.
            Fill(band, 0, 262, 0, 0);
            Image* bandImage = AddShape(band, ShapeKind::RoundedRect, Theme::kPlay, 32);
            bandImage->raycastTarget = false;
            item->coloredGraphics.push_back(bandImage);
            LabelStyle caption;
            caption.size = 40;
            caption.bold = true;
            item->displayNameText = Label(band, "Caption", "", caption);
            GameObject* ring = Node(tile, "PreviewRing");
            // Lowered by 36 to sit in the space under the band: the centre is 134 above the tile's
            // bottom, so the ring spans 34 to 234 and stays clear of the band at 262.
            Place(ring, {0.5f, 0.5f}, {200, 200}, {0, -36});
            AddShape(ring, ShapeKind::Circle, Theme::PaperDim())->raycastTarget = false;
            GameObject* preview = Node(tile, "Preview");
            Place(preview, {0.5f, 0.5f}, {60, 60}, {0, -36});
            auto* letters = preview->AddComponent<Tessary::LevelPreviewText>();
            // These starting values are the same pair, 66 and 46, as the table's entry for 5.
            letters->radius = 66;
            letters->fontSize = 46;
            letters->bold = true;
            letters->wrap = false;
            letters->raycastTarget = false;
            letters->SetColor(Theme::Ink());
            item->levelPreview = letters;
            // From 3 to 8 letters the circle widens from 56 to 74 while the font shrinks from 52
            // to 34, so that more letters fit round it and still stay inside the ring's radius of
            // 100. The last value repeats the ring's offset of -36; move the ring and these must
            // follow.
            item->letterPreviewSettings = {{3, 56, 52, -36}, {4, 62, 50, -36}, {5, 66, 46, -36},
                                           {6, 70, 42, -36}, {7, 72, 38, -36}, {8, 74, 34, -36}};
            GameObject* lock = Node(tile, "Locked");
            Fill(lock);
            // The shade covers the whole tile, band included, but lets taps through to the tile's
            // button.
            AddShape(lock, ShapeKind::RoundedRect, Platform::Color(0.1f, 0.12f, 0.18f, 0.45f), 32)->raycastTarget =
                false;
            IconChild(lock, "Icon", Art::kLock, 96, Theme::kWhite, {0, -36});
            lock->SetActive(false);
            item->lockedIndicator = lock;
            // Completed levels carry a check on their band; the current one breathes.
            GameObject* done = Node(tile, "Completed");
            // Measured from the tile's top right corner: 39 down is the middle of the 78 high
            // band. Being created after the lock's shade, the check would be drawn above it.
            Place(done, {1, 1}, {58, 58}, {-36, -39});
            AddShape(done, ShapeKind::Circle, Theme::kGood)->raycastTarget = false;
            IconChild(done, "Check", Art::kCheck, 36, Theme::kWhite)->raycastTarget = false;
            done->SetActive(false);
            item->completedIndicator = done;
            // One animation per axis, alike in all but type, so the tile keeps its proportions as
            // it swells. At 1.05 it is 315 by 357, which still fits the grid's gaps of 36 and 40.
            for (auto type : {Platform::UIAnimationCore::Type::ScaleX, Platform::UIAnimationCore::Type::ScaleY}) {
              auto* pulse = tile->AddComponent<Tessary::UIAnimation>();
              pulse->id = "current-level";
              pulse->type = type;
              pulse->fromValue = 1.0f;
              pulse->toValue = 1.05f;
              pulse->duration = 0.7f;
              pulse->loopType = Platform::UIAnimationCore::LoopType::Reverse;
              pulse->style = Platform::UIAnimationCore::Style::Custom;
              pulse->animationCurve = Platform::AnimationCurve::EaseInOut();
            }
            // Must equal the id given to both animations above, since that shared id is what ties
            // the pair to the item. Nothing is started here.
            item->currentLevelAnimationId = "current-level";
            tile->AddComponent<ListItemName>()->kind = ListItemName::Kind::Level;
            return tile;
          }};
}

// The line a tap on a locked row brings up, low over the lists (above the screens, so both
// list screens share it).
Tessary::PassingNotice* LockedNotice(BuildContext& ctx) {
  // Needs ctx.refs.topBar to exist already. Only BuildPackScreen calls this, so the level screen
  // relies on that one for the shared notice.
  GameObject* notice = Node(ctx.refs.topBar, "LockedNotice");
  PlaceTopLeft(notice, {Theme::kWidth * 0.5f, Theme::kHeight - 200}, {680, 110});
  AddShape(notice, ShapeKind::RoundedRect, Platform::Color(0.04f, 0.06f, 0.12f, 0.86f), 55)->raycastTarget = false;
  IconChild(notice, "Icon", Art::kLock, 52, Theme::kWhite, {-270, 0})->raycastTarget = false;
  LabelStyle style;
  style.size = 44;
  style.bold = true;
  style.bestFit = true;
  auto* component = notice->AddComponent<Tessary::PassingNotice>();
  component->label = Label(notice, "Text", "", style, 90, 0);
  component->label->raycastTarget = false;
  // Built hidden; it stays out of sight until something shows it.
  notice->SetActive(false);
  return component;
}

}  // namespace

void BuildPackScreen(BuildContext& ctx) {
  GameObject* screen = MakeScreen(ctx, "pack");
  ctx.refs.packScreen = screen;
  GameObject* content = ScrollArea(screen, "PackList");
  auto* layout = content->AddComponent<Platform::VerticalLayoutGroup>();
  layout->padding = {60, 60, 30, 80};
  layout->spacing = 48;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  ctx.refs.packListContent = content;
  // Only recipes are stored here, no card or row is made. The content stays empty until items are
  // built into it.
  ctx.refs.packItemTemplate = PackCard();
  ctx.refs.categoryItemTemplate = CategoryRow();
  ctx.refs.lockedNotice = LockedNotice(ctx);
}

void BuildLevelScreen(BuildContext& ctx) {
  GameObject* screen = MakeScreen(ctx, "level");
  ctx.refs.levelScreen = screen;
  GameObject* content = ScrollArea(screen, "LevelList");
  auto* grid = content->AddComponent<Platform::GridLayoutGroup>();
  // Three columns take 54 + 3 * 300 + 2 * 36 + 54 = 1080 units across; a change to one of these
  // numbers has to be made good in the others to suit Theme::kWidth. Seven levels fill three rows,
  // and the content becomes 30 + 3 * 340 + 2 * 40 + 80 = 1210 high.
  grid->cellSize = {300, 340};
  grid->spacing = {36, 40};
  grid->constraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding = {54, 54, 30, 80};
  grid->childAlignment = Platform::ChildAlignment::UpperCenter;
  ctx.refs.levelListContent = content;
  ctx.refs.levelItemTemplate = LevelTile();
}

}  // namespace Quill
