/*
 * Lets a test play a puzzle with pointer and keyboard and read back what happened. The PuzzleScene
 * constructor builds the objects and hands them to the controller, so a test gets a scene that
 * still has to be started. Each input helper queues one event and runs one frame of 1/60 s, so
 * input also moves the scene's time forward. Submitted words collect in a list, and the sound
 * helpers return what was requested since they were last asked. The component pointers are
 * borrowed from the scene.
 */
#pragma once
// The game scene of the core's tests plus the puzzle controls: a letter wheel with its line,
// the selected-letters display and both boards, built from small prefabs, wired to the
// controller before it starts. Input goes in through the event system like a real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/HelpRequests.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/UILine.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/GameFixture.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace QuillTest {

// The builder keeps a reference to the scene, so the scene has to outlive the prefab and whatever
// holds a copy of it.
inline Platform::Prefab CellPrefab(Platform::Scene& scene) {
  return {"cell", [&scene](Platform::GameObject* parent) {
            auto* obj = scene.CreateObject("cell", parent);
            obj->rect().SetSize({100, 100});
            obj->AddComponent<Platform::Image>();
            auto* cell = obj->AddComponent<Tessary::WordBoardCell>();
            auto* tile = scene.CreateObject("tile", obj);
            cell->letterBackground = tile->AddComponent<Platform::Image>();
            auto* letter = scene.CreateObject("letter", obj);
            cell->letterText = letter->AddComponent<Platform::Text>();
            cell->coinObject = scene.CreateObject("coin", obj);
            auto* button = obj->AddComponent<Platform::Button>();
            // Cell and button sit on the same object, so the captured cell pointer goes away
            // together with the button that uses it.
            button->onClick.Add([cell] { cell->OnClick(); });
            return obj;
          }};
}

inline Platform::Prefab LetterPrefab(Platform::Scene& scene) {
  return {"letter", [&scene](Platform::GameObject* parent) {
            auto* obj = scene.CreateObject("letter", parent);
            obj->rect().SetSize({120, 120});
            auto* letter = obj->AddComponent<Tessary::LetterUI>();
            auto* indicator = scene.CreateObject("indicator", obj);
            letter->selectedIndicator = indicator->AddComponent<Platform::Image>();
            // Keeps the indicator from taking the pointer in place of the letter it belongs to.
            letter->selectedIndicator->raycastTarget = false;
            auto* label = scene.CreateObject("LetterText", obj);
            label->rect().SetSize({120, 120});
            letter->letterText = label->AddComponent<Platform::Text>();
            letter->selectedParticles = scene.CreateObject("particles", obj);
            return obj;
          }};
}

class PuzzleScene : public GameScene {
 public:
  explicit PuzzleScene(const TempDataDir& dir, std::vector<Tessary::PackInfo> packs = FixtureCatalogue())
      : GameScene(dir, std::move(packs)) {
    // The wheel: a 600 x 600 area centred on (540, 576) around a 500 x 500 disc.
    auto* wheelObject = scene.CreateObject("letter_wheel");
    // The anchor is a fraction of the 1080 x 1920 canvas: 0.5 x 1080 = 540 and 0.3 x 1920 = 576.
    wheelObject->rect().SetFixed({0.5f, 0.3f}, {600, 600});
    // Zero alpha makes the area invisible while its image can still be hit by the pointer.
    wheelObject->AddComponent<Platform::Image>()->SetColor({0, 0, 0, 0});
    wheel = wheelObject->AddComponent<Tessary::LetterWheel>();
    auto* disc = scene.CreateObject("LetterWheelContainer", wheelObject);
    disc->rect().SetFixed({0.5f, 0.5f}, {500, 500});
    disc->AddComponent<Platform::Image>();
    // Points into the disc object, so the disc has to live as long as the wheel uses it.
    wheel->wheel = &disc->rect();
    auto* lineObject = scene.CreateObject("line", wheelObject);
    lineObject->rect().SetStretch();
    line = lineObject->AddComponent<Tessary::UILine>();
    // The line is stretched over the whole wheel; as a raycast target it would lie in the way of
    // the letters.
    line->raycastTarget = false;
    wheel->uiLine = line;
    wheel->letterUITemplate = LetterPrefab(scene);
    Tessary::ScaleInfo info;
    // The one size entry is for four letters, and its 600 and 500 repeat the sizes built above.
    // Change them together; a puzzle with another letter count has no entry of its own.
    info.letterCount = 4;
    info.rectSize = 600;
    info.wheelSize = 500;
    info.wheelGlowSize = 640;
    wheel->scaleInfos = {info};

    auto* display = scene.CreateObject("selected_letters");
    display->rect().SetFixed({0.5f, 0.55f}, {400, 100});
    selected = display->AddComponent<Tessary::SelectedLetters>();
    selected->container = scene.CreateObject("container", display);
    selected->container->AddComponent<Platform::FadeGroup>();
    selected->backgroundImage = scene.CreateObject("tile", selected->container)->AddComponent<Platform::Image>();
    selected->selectedLettersText = scene.CreateObject("text", selected->container)->AddComponent<Platform::Text>();

    auto* gridObject = scene.CreateObject("grid_board");
    gridObject->rect().SetFixed({0.5f, 0.7f}, {1000, 700});
    grid = gridObject->AddComponent<Tessary::WordBoardGrid>();
    grid->wordBoardCellTemplate = CellPrefab(scene);
    auto* listObject = scene.CreateObject("list_board");
    // Takes up the same rectangle as the grid board, centred at 0.7 x 1920 = 1344 from the bottom.
    listObject->rect().SetFixed({0.5f, 0.7f}, {1000, 700});
    list = listObject->AddComponent<Tessary::WordBoardList>();
    list->wordBoardCellTemplate = CellPrefab(scene);

    // The controller works with exactly these objects, so what a test reads through the fixture's
    // pointers is what the controller changed.
    controller->wordBoardGrid = grid;
    controller->wordBoardList = list;
    controller->letterWheel = wheel;
    controller->selectedLetters = selected;

    auto* storeObject = scene.CreateObject("store");
    store = storeObject->AddComponent<RecordingPopup>();
    // Inactive from the beginning, so an active store later means that something opened it.
    storeObject->SetActive(false);
    popups->popupInfos.push_back({"store", store});

    // The callback captures this, so the fixture must stay at its address while the wheel can
    // still report words.
    wheel->OnWordSelected.Add([this](const std::string& w) { submitted.push_back(w); });
  }

  Platform::EventSystem& Events() { return scene.Service<Platform::EventSystem>(); }

  // The screen point (y up) of the wheel letter with that label.
  Platform::Vec2 LetterAt(const std::string& label) {
    // With repeated letters the first match wins. A missing label records a test failure and gives
    // (0, 0), and the test goes on from there.
    for (auto* l : wheel->letterUIs)
      if (l->letterText->text() == label) return l->RectT().Position();
    ADD_FAILURE() << "no letter " << label;
    return {};
  }
  // Unlike LetterAt, a missing label gives nullptr without a failure, so the caller has to check.
  Tessary::LetterUI* Letter(const std::string& label) {
    for (auto* l : wheel->letterUIs)
      if (l->letterText->text() == label) return l;
    return nullptr;
  }

  void Pointer(Platform::InputEvent::Type type, Platform::Vec2 screen, int id = 0) {
    Platform::InputEvent e;
    e.type = type;
    e.pointerId = id;
    // Tests give y upwards and events carry it downwards: on the 1920 high canvas, 576 from the
    // bottom becomes 1344 from the top.
    e.position = {screen.x, Platform::Scene::kCanvasHeight - screen.y};
    Events().QueueInput(e);
    // The event waits in the queue until a frame runs; without this tick the caller would see the
    // state from before the input.
    scene.Tick(1 / 60.f);
  }
  void Down(Platform::Vec2 p, int id = 0) { Pointer(Platform::InputEvent::Type::PointerDown, p, id); }
  void Move(Platform::Vec2 p, int id = 0) { Pointer(Platform::InputEvent::Type::PointerMove, p, id); }
  void Up(Platform::Vec2 p, int id = 0) { Pointer(Platform::InputEvent::Type::PointerUp, p, id); }
  // A drag in small steps, so every letter on the way is passed over.
  void DragTo(Platform::Vec2 from, Platform::Vec2 to, int steps = 12) {
    // Starts at 1, so the starting point itself is not sent, and the last step lands on the
    // target. From x 0 to 120 in 12 steps gives 10, 20 and so on up to 120. It presses nothing, so
    // a drag needs Down first and Up afterwards.
    for (int i = 1; i <= steps; i++) Move(from + (to - from) * (float(i) / steps));
  }
  // Press and release fall in two separate frames.
  void Tap(Platform::Vec2 p) {
    Down(p);
    Up(p);
  }
  void Key(const std::string& key) {
    Platform::InputEvent e;
    e.type = Platform::InputEvent::Type::Key;
    e.key = key;
    Events().QueueInput(e);
    scene.Tick(1 / 60.f);
  }
  // The whole string travels as one text event in one frame, not as one event per character.
  void Type(const std::string& text) {
    Platform::InputEvent e;
    e.type = Platform::InputEvent::Type::Text;
    e.text = text;
    Events().QueueInput(e);
    scene.Tick(1 / 60.f);
  }

  // Sounds played since the last call.
  std::vector<std::string> NewSounds() {
    // The min keeps the start inside the list if it has become shorter than the remembered count,
    // for instance after a test cleared it.
    std::vector<std::string> out(sound->requestedSounds.begin() + std::min(seen_, sound->requestedSounds.size()),
                                 sound->requestedSounds.end());
    seen_ = sound->requestedSounds.size();
    return out;
  }
  std::vector<std::string> LetterSounds() {
    std::vector<std::string> out;
    // Takes all the new sounds and drops those that are not letters, so a later NewSounds call
    // will not return them. The prefix also matches ids such as lttr3-rev.
    for (auto& s : NewSounds())
      if (s.rfind("lttr", 0) == 0) out.push_back(s);
    return out;
  }

  Tessary::LetterWheel* wheel;
  Tessary::UILine* line;
  Tessary::SelectedLetters* selected;
  Tessary::WordBoardGrid* grid;
  Tessary::WordBoardList* list;
  RecordingPopup* store;
  // The words the wheel reported, in order and with repeats kept.
  std::vector<std::string> submitted;

 private:
  // How many entries of the sound list have already been returned.
  size_t seen_ = 0;
};

}  // namespace QuillTest
