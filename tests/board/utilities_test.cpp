// Hints, picks, multi-hints and multi-picks on the game controller: payment, which letters
// they reveal, the selection modes and the hint-button nudge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BoardFixture.h"
#include "platform/Random.h"

using namespace QuillTest;

namespace {

// gtest builds a new fixture object for each test, so coins, charges and level progress start from
// a new data directory and scene rather than from what another test left behind.
class Utilities : public ::testing::Test {
 protected:
  // Starting the game does not open a level. A test calls StartGrid or StartList before it uses
  // Level() or Save(), which dereference the active level without a check.
  void SetUp() override { gc = &game.Start(); }
  void StartGrid() { gc->StartLevel(0, 0, 0); }  // TO down column 0, TOP along row 0, OPT along row 1
  void StartList() { gc->StartLevel(0, 0, 1); }  // POT, TOP, SPOT
  Tessary::ActiveLevel& Level() { return *gc->CurrentActiveLevel(); }
  Tessary::LevelSaveData& Save() { return *Level().levelSaveData; }
  // A space in the saved grid marks a letter not yet shown. The count reads the save record, not
  // the drawn cells, so it goes back to 6 once a completed level's record is cleared.
  int EmptyCells() {
    int n = 0;
    for (auto& row : Save().characterGrid)
      for (char c : row) n += c == ' ';
    return n;
  }
  // A word without hint flags gives a null pointer, which counts as no letters revealed.
  int Revealed(const std::string& word) {
    auto* used = Save().HintIndicesFor(word);
    return used ? int(std::count(used->begin(), used->end(), true)) : 0;
  }
  void Give(int coins, int hints) {
    gc->SetCoins(coins);
    gc->SetStoredHints(hints);
  }

  // The order matters: game is constructed from dir, so dir must be declared before it, and it is
  // then also destroyed after it.
  TempDataDir dir;
  PuzzleScene game{dir};
  Tessary::GameController* gc = nullptr;
};

}  // namespace

TEST_F(Utilities, HintPaysWithAChargeFirstThenCoinsElseOpensTheStore) {
  StartGrid();
  struct Case {
    int coins, hints, coinsAfter, hintsAfter;
    bool revealed, store;
  };
  // The rows fix a hint's price at 10 coins. With 5 charges one is used and coins stay 0; with no
  // charge, exactly 10 coins are enough; 9 coins buy nothing, stay untouched and open the store.
  for (const Case& c : {Case{0, 5, 0, 4, true, false}, Case{10, 0, 0, 0, true, false}, Case{9, 0, 9, 0, false, true}}) {
    gc->StartLevel(0, 0, 0);
    Give(c.coins, c.hints);
    // Counted afresh for each case, so the check holds whether or not an earlier case's letter is
    // still on the board.
    int empty = EmptyCells();
    gc->ShowHint();
    EXPECT_EQ(gc->Coins(), c.coinsAfter) << c.coins << "/" << c.hints;
    EXPECT_EQ(gc->StoredHints(), c.hintsAfter);
    EXPECT_EQ(EmptyCells(), c.revealed ? empty - 1 : empty);
    EXPECT_EQ(game.popups->IsPopupActive("store"), c.store);
    // Closed so that the popup does not reach into whatever runs next.
    if (c.store) game.popups->Hide("store");
  }
}

TEST_F(Utilities, HintSkipsLettersPlacedByCrossingWordsAndBreaksTiesByWordOrder) {
  StartGrid();
  gc->OnWordSelected("TO");
  Give(0, 5);
  gc->ShowHint();
  // OPT and TOP both start on a letter of TO; their first open letter is 1, OPT comes first.
  EXPECT_EQ(Save().characterGrid[1][1], 'P');
  // The O of TOP was just as early an open letter, so its cell staying blank shows that one hint
  // reveals one letter and that the tie went to OPT.
  EXPECT_EQ(Save().characterGrid[0][1], ' ');
  EXPECT_EQ(Revealed("OPT"), 1);
  auto* cell = game.grid->GetWordGridCell(*Level().levelData->GetLevelWordData("OPT"), 1);
  EXPECT_EQ(cell->CurrentState(), Tessary::WordBoardCell::State::Hint);
}

// Hints go by letter index first and by word order second. The seven calls reveal POT 0, TOP 0,
// SPOT 0, POT 1, TOP 1, SPOT 1 and POT 2; the last one fills POT, which then counts as found
// without being spelled.
TEST_F(Utilities, ListHintTakesTheEarliestOpenLetterAndFullyRevealedWordsAreFound) {
  StartList();
  Give(0, 10);
  gc->ShowHint();  // POT letter 0
  EXPECT_EQ(Revealed("POT"), 1);
  gc->ShowHint();  // TOP letter 0 (before SPOT)
  EXPECT_EQ(Revealed("TOP"), 1);
  gc->ShowHint();
  EXPECT_EQ(Revealed("SPOT"), 1);
  gc->ShowHint();
  gc->ShowHint();
  EXPECT_EQ(Revealed("POT"), 2);
  EXPECT_EQ(Revealed("TOP"), 2);
  // The sixth hint goes to SPOT's letter 1, so only the seventh reaches POT's last letter.
  gc->ShowHint();
  gc->ShowHint();
  EXPECT_TRUE(Save().HasFoundWord("POT"));
  auto cells = game.list->GetWordGridCells(*Level().levelData->GetLevelWordData("POT"));
  EXPECT_EQ(cells[2]->CurrentState(), Tessary::WordBoardCell::State::Found);
}

// Completing the level clears its saved grid, so blank cells in the record alone must not make a
// hint believe there is something to sell. The 100 coins would cover a hint, so an unwanted charge
// would show.
TEST_F(Utilities, AHintWithNothingLeftToRevealChargesNothing) {
  StartGrid();
  gc->OnWordSelected("TO");
  gc->OnWordSelected("TOP");
  gc->OnWordSelected("OPT");  // the board is complete
  Give(100, 2);
  gc->ShowHint();
  gc->ShowMultiHint();
  EXPECT_EQ(gc->Coins(), 100);
  EXPECT_EQ(gc->StoredHints(), 2);
}

// TOP fills row 0 and leaves the three cells of row 1. The first letter appears within the call,
// the next at 0.2 s and the last at 0.4 s; the checks at 0.1, 0.3 and 0.5 s fall between those
// moments, clear of frame rounding.
TEST_F(Utilities, MultiHintRevealsOneLetterEveryFifthOfASecond) {
  StartGrid();
  gc->OnWordSelected("TOP");
  ASSERT_EQ(EmptyCells(), 3) << LastVerdict();
  gc->SetStoredMultiHints(1);
  gc->ShowMultiHint();
  EXPECT_EQ(EmptyCells(), 2);
  game.Frames(0.1f);
  EXPECT_EQ(EmptyCells(), 2);
  game.Frames(0.2f);
  EXPECT_EQ(EmptyCells(), 1);
  EXPECT_FALSE(Save().completed);
  game.Frames(0.2f);
  EXPECT_TRUE(Save().completed);  // the third letter completed the board (its record is reset)
}

TEST_F(Utilities, PickOnAShownCellDoesNothingAndKeepsTheMode) {
  StartGrid();
  gc->OnWordSelected("TO");
  gc->SetStoredPicks(1);
  gc->TogglePlayerSelectingHint();
  ASSERT_TRUE(gc->PlayerSelectingHint());
  gc->OnWordGridCellClicked(0, 0);  // T of TO
  EXPECT_TRUE(gc->PlayerSelectingHint());
  EXPECT_EQ(gc->StoredPicks(), 1);
  // P of TOP is still hidden, so this click spends the pick and ends the mode.
  gc->OnWordGridCellClicked(0, 2);
  EXPECT_FALSE(gc->PlayerSelectingHint());
  EXPECT_EQ(gc->StoredPicks(), 0);
  EXPECT_EQ(Save().characterGrid[0][2], 'P');

  // Without picks, the pick is paid in coins when the cell is chosen.
  gc->SetCoins(30);
  // No picks are left after the first part, so the mode is entered on coins alone. The price is
  // 25: 30 coins become 5.
  gc->TogglePlayerSelectingHint();
  gc->OnWordGridCellClicked(1, 2);
  EXPECT_EQ(gc->Coins(), 5);
}

// On a grid the pick covers the 3 by 3 block around the cell, diagonals included, cut off at the
// edges. From (0, 0) that leaves rows 0 and 1 of columns 0 and 1, so (0, 2) stays blank.
TEST_F(Utilities, MultiPickInACornerRevealsTheCellAndItsThreeNeighbours) {
  StartGrid();
  gc->SetStoredMultiPicks(1);
  gc->TogglePlayerSelectingMultiHint();
  gc->OnWordGridCellClicked(0, 0);
  EXPECT_FALSE(gc->PlayerSelectingMultiHint());
  EXPECT_EQ(gc->StoredMultiPicks(), 0);
  EXPECT_EQ(Save().characterGrid[0][0], 'T');
  EXPECT_EQ(Save().characterGrid[0][1], 'O');
  EXPECT_EQ(Save().characterGrid[1][0], 'O');
  EXPECT_EQ(Save().characterGrid[1][1], 'P');
  EXPECT_EQ(Save().characterGrid[0][2], ' ');
  EXPECT_TRUE(Save().HasFoundWord("TO"));  // both its letters were revealed
}

// On a list the shape is a cross, unlike the grid's block: the letters either side in the same
// word, and the same letter index in the words above and below. The diagonals, such as POT's
// letters 0 and 2, stay hidden.
TEST_F(Utilities, MultiPickOnAListRevealsTheLetterAndItsListNeighbours) {
  StartList();
  gc->SetStoredMultiPicks(1);
  gc->TogglePlayerSelectingMultiHint();
  gc->OnWordGridCellClicked(1, 1);  // TOP, letter O
  EXPECT_EQ(*Save().HintIndicesFor("TOP"), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(*Save().HintIndicesFor("POT"), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(*Save().HintIndicesFor("SPOT"), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(Save().HasFoundWord("TOP"));
}

TEST_F(Utilities, EnteringASelectionModeNeedsAChargeOrTheCoins) {
  StartGrid();
  // 60 coins are too few for a multi-pick, so the mode must not start and the store opens instead.
  gc->SetCoins(60);
  gc->SetStoredMultiPicks(0);
  gc->TogglePlayerSelectingMultiHint();
  EXPECT_FALSE(gc->PlayerSelectingMultiHint());
  EXPECT_TRUE(game.popups->IsPopupActive("store"));
  game.popups->Hide("store");

  gc->SetStoredPicks(0);
  // Exactly the price of a pick, which is enough to enter the mode. The second toggle leaves it
  // again without a cell being chosen.
  gc->SetCoins(25);
  gc->TogglePlayerSelectingHint();
  EXPECT_TRUE(gc->PlayerSelectingHint());
  gc->TogglePlayerSelectingHint();
  EXPECT_FALSE(gc->PlayerSelectingHint());
}

// Charges and coins are both at hand, so nothing but help mode can keep these calls from spending
// or from entering the selection mode.
TEST_F(Utilities, HelpModeExplainsInsteadOfSpending) {
  StartGrid();
  Give(100, 3);
  gc->helpMode = true;
  gc->ShowHint();
  EXPECT_EQ(Tessary::HelpRequests::LastTooltip(), "hint");
  gc->TogglePlayerSelectingMultiHint();
  EXPECT_EQ(Tessary::HelpRequests::LastTooltip(), "multi-pick");
  EXPECT_FALSE(gc->PlayerSelectingMultiHint());
  EXPECT_EQ(gc->StoredHints(), 3);
  EXPECT_EQ(gc->Coins(), 100);
}

TEST_F(Utilities, BadgesShowTheStoredCountOrThePrice) {
  auto* stored = game.scene.CreateObject("stored");
  auto* cost = game.scene.CreateObject("cost");
  gc->storedHintsContainer = stored;
  gc->hintCostContainer = cost;
  gc->storedHints = stored->AddComponent<Platform::Text>();
  gc->SetStoredHints(0);
  // GiveHints has to refresh the badges by itself, while the test follows SetStoredHints with an
  // explicit UpdateHintTooltips.
  gc->GiveHints(2);
  EXPECT_TRUE(stored->activeSelf());
  EXPECT_FALSE(cost->activeSelf());
  EXPECT_EQ(gc->storedHints->text(), "2");
  gc->SetStoredHints(0);
  gc->UpdateHintTooltips();
  EXPECT_FALSE(stored->activeSelf());
  EXPECT_TRUE(cost->activeSelf());
}

TEST_F(Utilities, TheHintButtonWigglesAfterThirtyIdleSecondsAboutItsOwnPlace) {
  StartGrid();
  gc->hintButton = game.scene.CreateObject("hint_button");
  gc->hintButton->rect().SetAnchoredPosition({112, -300});
  game.screens->Show("game");
  // The result is dropped on purpose: it empties the list, so the counts below cover only sounds
  // made from here on.
  game.NewSounds();
  game.Frames(29.0f);
  auto sounds = game.NewSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hint-wiggle"), 0);
  float lowest = 112, highest = 112;
  // 90 frames of 1/60 s carry the idle time from 29 s to 30.5 s, across the thirty-second mark.
  // The extremes start at the resting x of 112, so a button that never moved would fail the 120
  // and 104 checks.
  for (int i = 0; i < 90; i++) {
    game.scene.Tick(1 / 60.f);
    float x = gc->hintButton->rect().anchoredPosition().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  sounds = game.NewSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hint-wiggle"), 1);
  // A visible swing either side, never more than a nudge away from where the layout put it.
  EXPECT_GT(highest, 120);
  EXPECT_LT(lowest, 104);
  EXPECT_LE(highest, 112 + 16);
  EXPECT_GE(lowest, 112 - 16);
  game.Frames(1.0f);
  EXPECT_NEAR(gc->hintButton->rect().anchoredPosition().x, 112, 1e-3);
  EXPECT_NEAR(gc->hintButton->rect().anchoredPosition().y, -300, 1e-3);
}

TEST_F(Utilities, ANudgeCutShortByTheLevelEndOrAScreenChangePutsTheButtonBack) {
  gc->hintButton = game.scene.CreateObject("hint_button");
  gc->hintButton->rect().SetAnchoredPosition({112, -300});
  for (const char* ending : {"level completes", "screen changes", "level restarts"}) {
    StartGrid();
    game.screens->Show("game");
    // Puts the idle time past thirty seconds and the cooldown past its fifteen, so a nudge starts
    // at once instead of after a long run of frames.
    gc->_inactiveTime = 40;
    gc->_wiggleCooldown = 20;
    game.Frames(0.2f);  // in the middle of the swing
    // Without this check the test could pass with no nudge under way, since a button that never
    // left 112 also ends there.
    ASSERT_GT(std::abs(gc->hintButton->rect().anchoredPosition().x - 112), 0.5f) << ending;
    if (std::string(ending) == "level completes")
      game.Submit({"TO", "TOP", "OPT"});
    else if (std::string(ending) == "screen changes")
      game.screens->Show("level");
    else
      StartGrid();
    EXPECT_NEAR(gc->hintButton->rect().anchoredPosition().x, 112, 1e-3) << ending;
    // Looks again a second later, because a swing that was only reset and not stopped would move
    // the button once more.
    game.Frames(1.0f);
    EXPECT_NEAR(gc->hintButton->rect().anchoredPosition().x, 112, 1e-3) << ending;
    game.popups->CloseActivePopup();
    game.Frames(0.5f);
    // Takes back the forced idle time before the next ending is tried.
    gc->_inactiveTime = 0;
  }
}

TEST_F(Utilities, BackEndsASelectionModeBeforeItLeavesTheLevel) {
  gc->SetStoredPicks(2);
  gc->SetStoredMultiPicks(2);
  StartGrid();
  game.screens->Show("game");
  // Sends Back through the input queue, as a device would; the press takes effect during the tick
  // that follows.
  auto back = [&] {
    Platform::InputEvent press;
    press.type = Platform::InputEvent::Type::Back;
    game.Events().QueueInput(press);
    game.scene.Tick(1 / 60.f);
  };
  gc->TogglePlayerSelectingHint();
  back();
  EXPECT_FALSE(gc->PlayerSelectingHint());
  EXPECT_EQ(game.screens->CurrentScreenId(), "game");
  gc->TogglePlayerSelectingMultiHint();
  gc->TogglePlayerSelectingHint();
  back();  // one press ends both modes
  EXPECT_FALSE(gc->PlayerSelectingHint());
  EXPECT_FALSE(gc->PlayerSelectingMultiHint());
  EXPECT_EQ(game.screens->CurrentScreenId(), "game");
  // Backing out of a mode costs nothing, since a pick is spent only when a cell is chosen.
  EXPECT_EQ(gc->StoredPicks(), 2);
  EXPECT_EQ(gc->StoredMultiPicks(), 2);
  back();
  EXPECT_EQ(game.screens->CurrentScreenId(), "pack");

  // Leaving the game screen any other way ends an armed selection too.
  game.screens->Show("game");
  gc->TogglePlayerSelectingHint();
  // Calls the screen manager directly, so no Back press is there to end the mode; the screen
  // change itself has to do it.
  game.screens->Back();
  EXPECT_FALSE(gc->PlayerSelectingHint());
}

TEST_F(Utilities, FailedWordsNudgeTooAndTheFifteenthNudgeShowsItsTooltipForThreeSeconds) {
  StartGrid();
  auto* tooltipObject = game.scene.CreateObject("wiggle_tooltip");
  auto* tooltip = tooltipObject->AddComponent<RecordingPopup>();
  tooltipObject->SetActive(false);
  game.popups->popupInfos.push_back({"wiggle-tooltip", tooltip});
  gc->hintButton = game.scene.CreateObject("hint_button");
  game.screens->Show("game");
  // The count is kept in the key-value store. Starting from 13, the first nudge makes it 14 and
  // the second is the fifteenth, which shows the tooltip and sets the count back to 0.
  Platform::KeyValueStore::Instance().SetInt("WiggleCount", 13);
  game.NewSounds();
  auto wiggles = [&] {
    auto sounds = game.NewSounds();
    return std::count(sounds.begin(), sounds.end(), "hint-wiggle");
  };

  for (const char* word : {"TTO", "OOT", "PPT"}) gc->OnWordSelected(word);
  EXPECT_EQ(wiggles(), 0);
  gc->OnWordSelected("TPP");  // the fourth invalid word in a row
  EXPECT_EQ(wiggles(), 1);
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("WiggleCount", 0), 14);
  EXPECT_FALSE(game.popups->IsPopupActive("wiggle-tooltip"));

  // 15.1 s is well short of thirty idle seconds, so this nudge comes from the failed words and not
  // from idleness.
  game.Frames(15.1f);  // the cooldown again; the failures still count
  EXPECT_EQ(wiggles(), 1);
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("WiggleCount", 0), 0);
  EXPECT_TRUE(game.popups->IsPopupActive("wiggle-tooltip"));
  game.Frames(3.1f);
  EXPECT_FALSE(game.popups->IsPopupActive("wiggle-tooltip"));
}

namespace {

// TAP along row 0, PAT along row 2, TOP down column 0 (through the T of TAP and the P of PAT),
// and OPT down column 4, apart from the others.
std::vector<Tessary::PackInfo> SpreadCatalogue() {
  // Only the first level is replaced; the rest of the fixture catalogue stays as it is. OPT shares
  // no cell with another word, so finding the other three never completes the board.
  auto packs = FixtureCatalogue();
  packs[0].categoryInfos[0].levelFiles[0] = GridLevel(
      "spread", "TAPO", 3, 5, {{"TAP", false, 0, 0}, {"PAT", false, 2, 0}, {"TOP", true, 0, 0}, {"OPT", true, 0, 4}});
  return packs;
}

class Recording : public ::testing::Test {
 protected:
  void SetUp() override { gc = &game.Start(); }
  Tessary::LevelSaveData& Save() { return *gc->CurrentActiveLevel()->levelSaveData; }
  void ExpectEachWordOnce(const std::string& context) {
    auto words = Save().foundWords;
    for (const auto& w : words) EXPECT_EQ(std::count(words.begin(), words.end(), w), 1) << w << " " << context;
  }
  TempDataDir dir;
  PuzzleScene game{dir, SpreadCatalogue()};
  Tessary::GameController* gc = nullptr;
};

}  // namespace

TEST_F(Recording, AWordIsRecordedOnceWhateverRevealsItsLettersAgain) {
  // A multi-pick whose neighbourhood takes in letters of a found word.
  gc->StartLevel(0, 0, 0);
  gc->OnWordSelected("TAP");
  gc->SetStoredMultiPicks(1);
  gc->TogglePlayerSelectingMultiHint();
  // The block around (1, 0) takes in T and A of TAP, the O, and P and A of PAT. That fills TOP,
  // shows two letters of the found TAP again, and leaves PAT without its last T.
  gc->OnWordGridCellClicked(1, 0);  // the O of TOP, under the T of TAP
  ASSERT_TRUE(Save().HasFoundWord("TOP"));
  ASSERT_FALSE(Save().completed);
  ExpectEachWordOnce("after the multi-pick");

  // Multi-hint letters still on their way when the player finds their words.
  for (int seed = 1; seed <= 8; seed++) {
    Platform::Random::SetSeed(seed);
    // Clears the record before the level starts again, so the words of the previous seed are not
    // already found.
    Save().Reset(*gc->CurrentActiveLevel()->levelData);
    gc->StartLevel(0, 0, 0);
    gc->OnWordSelected("TAP");
    gc->ChangeSettings(
        [](auto& s) { s.numToShowForMultiHint = 2; });  // OPT keeps at least one open letter: the level stays on
    gc->SetStoredMultiHints(1);
    gc->ShowMultiHint();
    // Both words are found before any frame runs, while the second hint letter is still waiting
    // for its 0.2 s; the half second below then lets it arrive on a board that may already show
    // it.
    gc->OnWordSelected("PAT");
    gc->OnWordSelected("TOP");
    game.Frames(0.5f);
    ASSERT_FALSE(Save().completed);
    ExpectEachWordOnce("seed " + std::to_string(seed));
  }
}

TEST_F(Utilities, AUtilityWhoseTypedWordCompletesTheLevelIsNeitherPaidNorUsed) {
  struct Case {
    const char* name;
    // All four utilities take no arguments and return nothing, so one member pointer type lets the
    // same steps run for each.
    void (Tessary::GameController::*press)();
  };
  for (const Case& c :
       {Case{"hint", &Tessary::GameController::ShowHint}, Case{"multi-hint", &Tessary::GameController::ShowMultiHint},
        Case{"pick", &Tessary::GameController::TogglePlayerSelectingHint},
        Case{"multi-pick", &Tessary::GameController::TogglePlayerSelectingMultiHint}}) {
    StartGrid();
    gc->OnWordSelected("TO");
    gc->OnWordSelected("TOP");
    // Tapping leaves OPT typed on the wheel but not submitted, and the tapTyping check confirms
    // that. It is the level's last word, so submitting it completes the board.
    for (const char* letter : {"O", "P", "T"}) game.Tap(game.LetterAt(letter));
    ASSERT_TRUE(game.wheel->tapTyping) << c.name;
    Give(100, 2);
    gc->SetStoredMultiHints(2);
    (gc->*c.press)();  // the typed OPT goes in first and completes the level
    EXPECT_TRUE(Save().completed) << c.name;
    EXPECT_EQ(gc->Coins(), 100) << c.name;
    EXPECT_EQ(gc->StoredHints(), 2) << c.name;
    EXPECT_EQ(gc->StoredMultiHints(), 2) << c.name;
    EXPECT_EQ(EmptyCells(), 6) << c.name << ": the completed level's record stays clear";
    EXPECT_FALSE(gc->PlayerSelectingHint() || gc->PlayerSelectingMultiHint()) << c.name;
    // Gives the level's ending time to play out and closes its popup before the next case starts
    // the level again.
    game.Frames(2.5f);
    game.popups->CloseActivePopup();
  }
}

TEST_F(Utilities, ASelectionLeftArmedEndsWithTheLevel) {
  StartGrid();
  gc->SetStoredPicks(1);
  gc->SetStoredMultiPicks(1);
  gc->TogglePlayerSelectingHint();
  gc->TogglePlayerSelectingMultiHint();
  game.Submit({"TO", "TOP", "OPT"});
  ASSERT_TRUE(Save().completed);
  EXPECT_FALSE(gc->PlayerSelectingHint());
  EXPECT_FALSE(gc->PlayerSelectingMultiHint());
  // The cell is blank in the cleared record, so a mode still armed would reveal it and spend a
  // pick. The counts of 1 and the six empty cells show that the click did nothing.
  gc->OnWordGridCellClicked(0, 2);  // a cell of the completed board
  EXPECT_EQ(gc->StoredPicks(), 1);
  EXPECT_EQ(gc->StoredMultiPicks(), 1);
  EXPECT_EQ(EmptyCells(), 6);
}
