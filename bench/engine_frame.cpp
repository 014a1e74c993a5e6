// CPU time of one scene frame (Tick only, no rendering) with 2,000 images of which 500 are
// animating and 100 run routines, against the same scene with nothing animating; and of a frame
// of a game-like screen (layout groups, texts, buttons, a letter wheel) during a drag, against
// the plain way of doing that frame's work on the same rectangles in a flat array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "board/UIAnimation.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/LayoutGrid.h"
#include "platform/LayoutGroup.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"

namespace {

using namespace Platform;

// The animated images sit at indices i * 4 + 1, up to 1997, and the routines at i * 7, up to 693,
// so kObjects must stay above both when these counts change. The two sets overlap: image 21 has a
// tween and a routine.
constexpr int kObjects = 2000, kAnimated = 500, kRoutines = 100, kPerPanel = 100;

// An endless routine as a steady load. Nothing runs until Begin is called, so the idle scene can
// carry the same components without their cost. Each round waits one frame and then 0.05 s, which
// is three ticks of 1/60 s, so a routine does not do its work on every frame.
class Ticker : public Component {
 public:
  int steps = 0;
  void Begin() { StartRoutine(Loop()); }

 private:
  Routine Loop() {
    for (;;) {
      ++steps;
      co_await NextFrame();
      co_await Wait(0.05f);
    }
  }
};

// The order matters: BM_Frame casts its benchmark argument 0, 1 or 2 straight to this type.
enum class Animation { None, Tweens, UIAnimations };

// The scene that FrameCost and BM_Frame tick. The three variants have the same objects and
// components and differ only in what is set moving, so a difference in frame cost comes from the
// animation and the routines.
struct FrameScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::vector<GameObject*> images;

  explicit FrameScene(Animation animation) {
    GameObject* panel = nullptr;
    for (int i = 0; i < kObjects; ++i) {
      // A new panel starts at every hundredth image, which gives 20 panels; images 200 to 299 are
      // children of panel2.
      if (i % kPerPanel == 0) panel = scene->CreateObject("panel" + std::to_string(i / kPerPanel));
      GameObject* o = scene->CreateObject("image" + std::to_string(i), panel);
      // Places the images ten to a row inside their panel, on a pitch of 45 that leaves a gap of
      // 5. Image 237 lands at x = 7 * 45 = 315 and y = 3 * 45 = 135.
      o->rect().SetFixed({0.5f, 0.5f}, {40, 40}, {float(i % 10) * 45, float(i / 10 % 10) * 45});
      o->AddComponent<Image>()->SetShape(ShapeKind::RoundedRect, 6);
      images.push_back(o);
    }
    for (int i = 0; i < kRoutines; ++i) images[i * 7]->AddComponent<Ticker>();
    auto& tweens = scene->Service<TweenService>();
    for (int i = 0; i < kAnimated; ++i) {
      GameObject* o = images[i * 4 + 1];
      if (animation == Animation::Tweens) {
        // Four kinds of tween in equal shares, 125 of each. They have to loop, because a run of
        // 3000 frames covers 50 s of scene time while the longest tween lasts 2 s; without looping
        // most of the run would measure an idle scene.
        switch (i % 4) {
          case 0:
            tweens.MoveLocal(o, {300, 300}, 1.3f).SetEase(Ease::EaseInOutSine).SetLoopPingPong(-1);
            break;
          case 1:
            tweens.Scale(o, {1.5f, 1.5f, 1}, 0.7f).SetEase(Ease::EaseOutBack).SetLoopPingPong(-1);
            break;
          case 2:
            tweens.Alpha(o->GetComponent<Image>(), 0.2f, 0.9f).SetLoopPingPong(-1);
            break;
          case 3:
            // The lambda keeps a bare pointer, so the image must live as long as its tween.
            // Nothing in this scene destroys images.
            tweens.Value(o, 0.f, 360.f, 2.f, [o](float v) { o->rect().SetLocalRotationZ(v); }).SetLoopPingPong(-1);
            break;
        }
      } else if (animation == Animation::UIAnimations) {
        Tessary::UIAnimation* a = i % 2 ? Tessary::UIAnimation::PositionY(&o->rect(), 0, 200, 1.1f)
                                        : Tessary::UIAnimation::ScaleX(&o->rect(), 1, 1.4f, 0.6f);
        a->style = Tessary::UIAnimation::Style::EaseOut;
        a->loopType = Tessary::UIAnimation::LoopType::Reverse;
        a->Play();
      }
    }
    scene->Tick(1.0f / 60);  // creations and starts settle
    if (animation != Animation::None)
      for (int i = 0; i < kRoutines; ++i) images[i * 7]->GetComponent<Ticker>()->Begin();
    // Ten more frames before any caller starts measuring, so the first steps of tweens and
    // routines stay out of the figures.
    for (int i = 0; i < 10; ++i) scene->Tick(1.0f / 60);
  }
};

// Processor time of the whole process, not wall time: moments when the machine runs something else
// are not counted, while work on any thread of this process is.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU milliseconds per frame over `frames` frames.
double FrameCost(Animation animation, int frames = 3000) {
  // Built before the clock is read, so creating 2000 objects is not charged to the frames.
  FrameScene s(animation);
  double start = CpuSeconds();
  for (int i = 0; i < frames; ++i) s.scene->Tick(1.0f / 60);
  return (CpuSeconds() - start) * 1000.0 / frames;
}

// A letter wheel: the pointer's letter joins the selection shown above the board, and a line
// end follows the pointer.
class Wheel : public Component, public PointerHandler {
 public:
  // Neither the letters nor the two pointers below are owned here. A letter's index decides its
  // character (0 is A), so the order must match the labels, and selection and lineEnd must be set
  // before the first pointer event because they are used unchecked.
  std::vector<GameObject*> letters;
  Text* selection = nullptr;
  GameObject* lineEnd = nullptr;

  void OnPointerDown(PointerEventData& d) override { Follow(d); }
  void OnDrag(PointerEventData& d) override { Follow(d); }
  void OnPointerUp(PointerEventData&) override { selection->SetText(""); }

 private:
  // Moves the line end on every event but sets the text only when a letter is newly reached, so
  // most events leave the selection's layout alone.
  void Follow(PointerEventData& d) {
    lineEnd->rect().SetPosition(d.position);
    for (size_t i = 0; i < letters.size(); ++i)
      if (letters[i]->rect().ContainsScreenPoint(d.position) && picked_.find(char('A' + i)) == std::string::npos) {
        picked_ += char('A' + i);
        selection->SetText(picked_);
      }
    // Starting over once all letters are taken keeps the selection changing for as long as the
    // drag lasts. The text still shows the full word until the next pick, and a pointer resting on
    // the last letter picks it again on the next event.
    if (picked_.size() == letters.size()) picked_.clear();
  }
  std::string picked_;
};

// A label becomes a stretched child object, so a labelled box adds two objects to the scene and an
// unlabelled one adds one.
GameObject* Box(Scene& scene, const std::string& name, GameObject* parent, Vec2 size, const std::string& label = "") {
  GameObject* o = scene.CreateObject(name, parent);
  o->rect().SetSize(size);
  o->AddComponent<Image>()->SetShape(ShapeKind::RoundedRect, 6);
  if (!label.empty()) {
    GameObject* t = scene.CreateObject(name + "_text", o);
    t->rect().SetStretch();
    t->AddComponent<Text>()->SetText(label);
  }
  return o;
}

// The game screen's shape: a top bar of buttons and labels, a crossword grid of lettered
// cells, a word list of rows in columns, the selection above the wheel and the wheel itself.
struct GameScreenScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  // Must stay declared after scene, since members are initialised in declaration order and this
  // one reads scene.
  EventSystem& events = scene->Service<EventSystem>();
  std::vector<Vec2> path;  // the pointer's way round the wheel's letters
  size_t step = 0;
  int rects = 0;

  GameScreenScene() {
    Scene& s = *scene;
    GameObject* bar = s.CreateObject("bar");
    bar->rect().SetFixed({0.5f, 1}, {1080, 140}, {0, -70});
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childForceExpandWidth = false;
    for (const char* name : {"back", "help", "title", "coins", "store"})
      Box(s, name, bar, {std::string(name) == "title" ? 400.f : 120.f, 120}, name)->AddComponent<Button>();

    GameObject* grid = s.CreateObject("grid");
    grid->rect().SetFixed({0.5f, 0.7f}, {800, 800});
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Eight columns of 90 with seven gaps of 8 take 776 of the grid's 800 units, and the 64 cells
    // fill eight rows.
    cells->constraintCount = 8;
    cells->cellSize = {90, 90};
    cells->spacing = {8, 8};
    for (int i = 0; i < 64; ++i) Box(s, "cell" + std::to_string(i), grid, {90, 90}, std::string(1, char('A' + i % 26)));

    GameObject* list = s.CreateObject("words");
    list->rect().SetFixed({0.5f, 0.45f}, {1000, 300});
    // Layout groups nested three deep: columns in the list, words in a column, letters in a word.
    // That makes 3 * 6 * 7 = 126 letter boxes.
    auto* columns = list->AddComponent<HorizontalLayoutGroup>();
    columns->spacing = 30;
    columns->childControlWidth = columns->childControlHeight = true;
    for (int c = 0; c < 3; ++c) {
      GameObject* column = s.CreateObject("column" + std::to_string(c), list);
      auto* rowsGroup = column->AddComponent<VerticalLayoutGroup>();
      rowsGroup->spacing = 6;
      rowsGroup->childControlWidth = rowsGroup->childControlHeight = true;
      rowsGroup->childForceExpandHeight = false;
      for (int r = 0; r < 6; ++r) {
        GameObject* word = s.CreateObject("word", column);
        auto* letters = word->AddComponent<HorizontalLayoutGroup>();
        letters->spacing = 4;
        letters->childForceExpandWidth = false;
        for (int l = 0; l < 7; ++l) Box(s, "letter", word, {40, 40}, std::string(1, char('A' + l)));
      }
    }

    GameObject* selected = s.CreateObject("selected");
    selected->rect().SetFixed({0.5f, 0.36f}, {100, 90});
    selected->AddComponent<Image>();
    auto* selectedRow = selected->AddComponent<HorizontalLayoutGroup>();
    selectedRow->childControlWidth = selectedRow->childControlHeight = true;
    // The width follows the preferred size of the content, so a new selection text means layout
    // work during the drag, not just a redrawn label.
    selected->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* selectedLabel = s.CreateObject("selected_text", selected);
    auto* selection = selectedLabel->AddComponent<Text>();

    GameObject* wheelObject = Box(s, "wheel", nullptr, {600, 600});
    wheelObject->rect().SetFixed({0.5f, 0.18f}, {600, 600});
    auto* wheel = wheelObject->AddComponent<Wheel>();
    wheel->selection = selection;
    wheel->lineEnd = s.CreateObject("line_end", wheelObject);
    for (int i = 0; i < 7; ++i) {
      // Spreads the seven letters evenly over a full turn in radians, at radius 200 from the
      // wheel's centre; letter 0 sits at (200, 0).
      float a = float(i) / 7 * 6.2831853f;
      GameObject* letter = Box(s, "wheel_letter", wheelObject, {120, 120}, std::string(1, char('A' + i)));
      letter->rect().SetAnchoredPosition({std::cos(a) * 200, std::sin(a) * 200});
      wheel->letters.push_back(letter);
      Vec2 centre = letter->rect().Position();
      // Eleven points lead to each letter after the first, giving 1 + 6 * 12 = 73 in all. Each
      // takes k/12 of the distance still left from the point just added, so 11/12 remains after
      // the first and about 0.76 after the second.
      if (!path.empty())
        for (int k = 1; k < 12; ++k) path.push_back(path.back() + (centre - path.back()) * (float(k) / 12));
      path.push_back(centre);
    }
    // Counted once everything has been created, because this number sets the size of the flat
    // baseline.
    s.ForEachObject([&](GameObject&) { ++rects; });
    for (int i = 0; i < 5; ++i) s.Tick(1.0f / 60);  // creations, starts and layout settle
    // Pressed once on the first letter and never released, so the moves queued by Frame belong to
    // one long drag. The layout has to settle first, or the press could meet rectangles not yet in
    // place.
    events.QueueInput(Pointer(InputEvent::Type::PointerDown, path[0]));
    s.Tick(1.0f / 60);
  }

  static InputEvent Pointer(InputEvent::Type type, Vec2 screen) {
    InputEvent e;
    e.type = type;
    e.position = EventSystem::ToScreen(screen);  // the same flip both ways
    return e;
  }

  // One frame of the drag: the pointer moves on along its way round the wheel.
  void Frame() {
    // Wraps from the last letter straight back to the first, so the way repeats every 73 frames.
    step = (step + 1) % path.size();
    events.QueueInput(Pointer(InputEvent::Type::PointerMove, path[step]));
    scene->Tick(1.0f / 60);
  }
};

// The plain way of the same frame: the screen's rectangles in a flat array with parents before
// children; each frame places every one from its parent's offset, hit-tests the pointer against
// all of them (topmost first) and moves the line end.
struct FlatScreen {
  struct Item {
    int parent;
    float x, y, w, h;      // relative to the parent
    float wx = 0, wy = 0;  // world position
  };
  std::vector<Item> items;
  size_t step = 0;
  int hit = -1;

  explicit FlatScreen(int count) {
    // Builds a tree with eight children to a parent: items 1 to 8 hang from item 0, items 9 to 16
    // from item 1. A parent's index is always lower than its child's, which Frame relies on.
    for (int i = 0; i < count; ++i)
      items.push_back({i == 0 ? -1 : (i - 1) / 8, float(i % 9) * 10, float(i % 7) * 10, 90, 90});
  }
  void Frame(const std::vector<Vec2>& path) {
    step = (step + 1) % path.size();
    Vec2 p = path[step];
    // The last item plays the line end. It has no children, so moving it shifts nothing else. The
    // list must not be empty here.
    items.back().x = p.x;
    items.back().y = p.y;
    // One forward pass is enough, because a parent's world position is already updated when its
    // children read it.
    for (auto& it : items) {
      it.wx = it.x + (it.parent < 0 ? 0 : items[it.parent].wx);
      it.wy = it.y + (it.parent < 0 ? 0 : items[it.parent].wy);
    }
    hit = -1;
    // Later items count as being on top, so the search runs backwards and stops at the first hit.
    // Left and top edges belong to a rectangle and the far edges do not; hit stays -1 when nothing
    // is under the pointer.
    for (int i = int(items.size()) - 1; i >= 0 && hit < 0; --i) {
      const Item& it = items[i];
      if (p.x >= it.wx && p.x < it.wx + it.w && p.y >= it.wy && p.y < it.wy + it.h) hit = i;
    }
    // Without this the compiler could drop the hit test, as nothing else reads the result.
    benchmark::DoNotOptimize(hit);
  }
};

void BM_GameScreenDrag(benchmark::State& state) {
  GameScreenScene s;
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_GameScreenDrag)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
  // The scene is built outside the timed loop, so only Tick is measured.
  FrameScene s(static_cast<Animation>(state.range(0)));
  for (auto _ : state) s.scene->Tick(1.0f / 60);
}
BENCHMARK(BM_Frame)->Arg(0)->Name("BM_Frame/idle")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(1)->Name("BM_Frame/tweens")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(2)->Name("BM_Frame/ui_animations")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  {
    // Reports what is really running, so that a cheap frame cannot come unnoticed from tweens or
    // routines that never started.
    FrameScene check(Animation::Tweens);
    std::printf("animated scene: %d tweens, %d routines running\n", check.scene->Service<TweenService>().ActiveCount(),
                check.scene->RunningRoutineCount());
  }
  const double idle = FrameCost(Animation::None);
  const double tweens = FrameCost(Animation::Tweens);
  const double anims = FrameCost(Animation::UIAnimations);
  std::printf("frame of %d images, nothing animating: %.3f ms CPU\n", kObjects, idle);
  std::printf("with %d tweens + %d routines: %.3f ms CPU (%.2fx idle; target < 0.5 ms)\n", kAnimated, kRoutines, tweens,
              tweens / idle);
  std::printf("with %d UI animations + %d routines: %.3f ms CPU (%.2fx idle; target < 0.5 ms)\n", kAnimated, kRoutines,
              anims, anims / idle);

  GameScreenScene screen;
  FlatScreen flat(screen.rects);
  const int frames = 3000;
  // Read after the screen is built, so the layouts of its set-up frames are left out of the
  // printed difference.
  const auto rebuildsBefore = screen.scene->Service<LayoutRebuilder>().RebuildCount();
  double start = CpuSeconds();
  for (int i = 0; i < frames; ++i) screen.Frame();
  const double drag = (CpuSeconds() - start) * 1000.0 / frames;
  start = CpuSeconds();
  // Follows the same pointer path for the same number of frames as the real screen, so the two
  // costs can be divided.
  for (int i = 0; i < frames; ++i) flat.Frame(screen.path);
  const double plain = (CpuSeconds() - start) * 1000.0 / frames;
  std::printf("game-like screen of %d objects during a drag: %.3f ms CPU per frame (target at most 0.3 ms)\n",
              screen.rects, drag);
  std::printf("  layouts rebuilt over those %d frames: %llu (the selection changes as letters are reached)\n", frames,
              screen.scene->Service<LayoutRebuilder>().RebuildCount() - rebuildsBefore);
  std::printf("plain baseline (the same number of rects placed and hit-tested in a flat array): %.4f ms (%.0fx)\n",
              plain, drag / plain);
  benchmark::Shutdown();
}
