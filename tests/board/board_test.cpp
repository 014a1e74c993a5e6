// The grid and list boards: layout, cells and their states, reveals with coins, restore of
// saved progress, the neighbourhood, shaking, and the list's columns and fitting.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/UIAnimation.h"

using namespace QuillTest;
using Tessary::WordBoardCell;
using State = Tessary::WordBoardCell::State;

namespace {

// CAT along row 0 and COW down column 0 share the C; each has a coin on letter 0, COW also on 2.
const char* kCrossing = R"({"id":"cross","type":0,"letters":"CATOW","rowCount":3,"colCount":3,"words":[
  {"word":"CAT","awardCoins":false,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[0]},
  {"word":"COW","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[0,2]}]})";

// Builds the JSON for a type 1 level. The comma goes in only when i is above 0, so an empty list
// still gives a valid empty array. Words are pasted in unescaped, so pass plain letters only. The
// "letters" entry stays ABC whatever the words are.
std::string ListOf(const std::vector<std::string>& words, bool coins = false) {
  std::string json = R"({"id":"list","type":1,"letters":"ABC","words":[)";
  for (size_t i = 0; i < words.size(); i++)
    json +=
        std::string(i ? "," : "") + "{\"word\":\"" + words[i] + "\",\"awardCoins\":" + (coins ? "true" : "false") + "}";
  return json + "]}";
}

// Each test gets a started game and hands its own levels straight to a board's Setup, so layout
// and save state can be chosen without going through the controller's level start.
class Boards : public ::testing::Test {
 protected:
  void SetUp() override { game.Start(); }

  // The save data is derived from the parsed level, so it starts with no progress of its own; a
  // test that wants found words, hints or completion must write them before calling Setup.
  Tessary::ActiveLevel Level(const std::string& json) {
    Tessary::ActiveLevel level;
    // This points into the controller's own list, so SetUp must already have started the game, and
    // the level must not be used after the controller is gone.
    level.packInfo = &game.controller->packInfos[0];
    level.levelData = std::make_shared<Tessary::LevelData>(json);
    level.levelSaveData = std::make_shared<Tessary::LevelSaveData>(*level.levelData);
    return level;
  }
  // The lookup result is dereferenced unchecked, so the text must be a word of the level. The
  // reference points into levelData and is good only while that level lives.
  const Tessary::WordData& Word(const Tessary::ActiveLevel& level, const std::string& text) {
    return *level.levelData->GetLevelWordData(text);
  }

  // Declared before the scene because the scene is constructed from it; members are destroyed in
  // reverse, so the directory also outlives the scene.
  TempDataDir dir;
  PuzzleScene game{dir};
};

}  // namespace

TEST(GridLayout, CellSizeFitsTheBoardAndIsCapped) {
  struct Case {
    int rows, cols;
    float w, h, expected;
  };
  // The size is the tighter of the two fits, with gaps of 10 between cells. For 5x8 the width
  // gives (1000 - 70) / 8 = 116.25 and the height (700 - 40) / 5 = 132, so 116.25 wins. For 2x3
  // both fits exceed 200, so the cap applies. Zero rows must give 0 rather than a division by
  // zero.
  for (const Case& c : {Case{5, 8, 1000, 700, 116.25f}, Case{2, 3, 1000, 700, 200.0f}, Case{0, 3, 1000, 700, 0.0f}}) {
    EXPECT_FLOAT_EQ(Tessary::WordBoardGrid::ComputeCellSize(200, 10, c.rows, c.cols, c.w, c.h), c.expected)
        << c.rows << "x" << c.cols;
  }
}

TEST(CellStates, EachStateShowsTheLetterAndTileAsItShould) {
  TempDataDir dir;
  PuzzleScene game(dir);
  game.scene.Tick(1 / 60.f);
  auto* obj = CellPrefab(game.scene).Build(nullptr);
  auto* cell = obj->GetComponent<WordBoardCell>();
  // Pure red and pure blue make it plain in the checks below which of the two colours a state
  // used.
  cell->normalTextColor = {1, 0, 0, 1};
  cell->foundTextColor = {0, 0, 1, 1};
  cell->SetHasCoin(true);
  // Switched on by hand so that Blank can be seen to leave the coin alone and Hint to hide it.
  cell->coinObject->SetActive(true);

  cell->SetState(State::Blank);
  // A blank letter keeps the normal colour and is hidden by alpha 0 alone.
  EXPECT_EQ(cell->letterText->color(), (Platform::Color{1, 0, 0, 0}));
  EXPECT_FALSE(cell->letterBackground->gameObject()->activeSelf());
  EXPECT_TRUE(cell->coinObject->activeSelf());
  cell->SetState(State::Hint);
  EXPECT_EQ(cell->letterText->color(), (Platform::Color{1, 0, 0, 1}));
  EXPECT_FALSE(cell->letterBackground->gameObject()->activeSelf());
  EXPECT_FALSE(cell->coinObject->activeSelf());
  // Hiding the coin object does not clear the flag: what is drawn and whether the cell holds a
  // coin are separate.
  EXPECT_TRUE(cell->HasCoin());
  cell->SetState(State::Found);
  EXPECT_EQ(cell->letterText->color(), (Platform::Color{0, 0, 1, 1}));
  EXPECT_TRUE(cell->letterBackground->gameObject()->activeSelf());
}

TEST_F(Boards, GridPlacesCellsWhereWordsPassAndSharesCrossings) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  EXPECT_FLOAT_EQ(game.grid->gridCellSize, 200.0f);
  ASSERT_EQ(game.grid->cellPlacements.size(), 3u);
  EXPECT_EQ(game.grid->cellPlacements[2][1]->name(), "cell_2_1");
  // Placements are added to the container row by row, so row 1, column 2 of a grid 3 wide is child
  // 1 * 3 + 2 = 5.
  EXPECT_EQ(game.grid->boardContainer->child(5), game.grid->cellPlacements[1][2]);
  // CAT fills row 0 and COW fills column 0, so neither passes (1,1): the placement exists there
  // but no cell does.
  EXPECT_EQ(game.grid->wordBoardCells[1][1], nullptr);
  auto& cat = Word(level, "CAT");
  auto& cow = Word(level, "COW");
  // Compares pointers: both words must reach one and the same cell, or a state set through CAT
  // would be missed by COW.
  EXPECT_EQ(game.grid->GetWordGridCell(cat, 0), game.grid->GetWordGridCell(cow, 0));
  EXPECT_EQ(game.grid->GetWordGridCell(cow, 2)->letterText->text(), "W");
  auto cells = game.grid->GetWordGridCells(cow);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1]->Row(), 1);
  EXPECT_EQ(cells[1]->Col(), 0);
  EXPECT_EQ(cells[1]->CurrentState(), State::Blank);
  // Cells are scaled to the grid's cell size (the template is 100 wide).
  EXPECT_FLOAT_EQ(cells[1]->RectT().localScale().x, 2.0f);
}

TEST_F(Boards, ACoinOnACrossingIsPaidOnceAndAHintPaysItsCoin) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  auto& cat = Word(level, "CAT");
  auto& cow = Word(level, "COW");
  int coins = game.controller->Coins();

  // Letter 2 of COW is the W, which carries a coin, so the hint pays 1.
  game.grid->ShowLetterForHint(cow, 2);
  EXPECT_EQ(game.controller->Coins(), coins + 1);
  EXPECT_EQ(game.grid->GetWordGridCell(cow, 2)->CurrentState(), State::Hint);

  // Pays for the C only. It is the one coin left on the board, though both words list it.
  game.grid->ShowWord(cat);
  EXPECT_EQ(game.controller->Coins(), coins + 2);
  game.grid->ShowWord(cow);  // the shared C is found already, W was paid at the hint
  EXPECT_EQ(game.controller->Coins(), coins + 2);
  // Showing a found word again must pay nothing, since its cells are already in the Found state.
  game.grid->ShowWord(cow);
  EXPECT_EQ(game.controller->Coins(), coins + 2);
  for (auto* c : game.grid->GetWordGridCells(cow)) EXPECT_EQ(c->CurrentState(), State::Found);
}

TEST_F(Boards, ACompletedLevelHasNoCoinsOnEitherBoard) {
  struct Case {
    const char* json;
    const char* word;
    Tessary::WordBoard* board;
  };
  // Kept in a named string because Case stores only the raw pointer from c_str(), which must stay
  // valid through the loop.
  std::string list = ListOf({"ABC", "BCA"}, true);
  for (const Case& c : {Case{kCrossing, "COW", game.grid}, Case{list.c_str(), "ABC", game.list}}) {
    auto level = Level(c.json);
    // Must be set before Setup, which decides from it whether the cells get coins.
    level.levelSaveData->completed = true;
    c.board->Setup(level);
    for (auto* cell : c.board->GetWordGridCells(Word(level, c.word))) {
      EXPECT_FALSE(cell->HasCoin()) << c.word;
      EXPECT_FALSE(cell->coinObject->activeSelf()) << c.word;
    }
    // Replaying it pays nothing for its words.
    int coins = game.controller->Coins();
    c.board->ShowWord(Word(level, c.word));
    EXPECT_EQ(game.controller->Coins(), coins) << c.word;
  }
}

TEST_F(Boards, AHintedLetterStaysShownWhenItsWordIsFound) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  auto& cat = Word(level, "CAT");
  auto* cell = game.grid->GetWordGridCell(cat, 2);
  // The shipped cell hides blank letters by a transparent letter colour.
  cell->normalTextColor = {0.2f, 0.3f, 0.4f, 0};
  game.grid->ShowLetterForHint(cat, 2);
  // Lets the hint's own reveal finish, so any dip in alpha seen later comes from ShowWord.
  game.Frames(0.6f);
  ASSERT_FLOAT_EQ(cell->letterText->color().a, 1.0f);
  game.grid->ShowWord(cat);
  // Each pass checks before it ticks, so frame 0 is the state right after ShowWord. Forty frames
  // are about 0.67 s, longer than the 0.6 s in which a reveal settles.
  for (int i = 0; i < 40; i++) {
    EXPECT_FLOAT_EQ(cell->letterText->color().a, 1.0f) << "frame " << i;
    game.scene.Tick(1 / 60.f);
  }
  EXPECT_EQ(cell->letterText->color(), cell->foundTextColor.WithAlpha(1));
}

TEST_F(Boards, RevealAnimatesFromTheFirstFrameAndSettles) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  auto& cat = Word(level, "CAT");
  game.grid->ShowWord(cat);
  auto* t = game.grid->GetWordGridCell(cat, 2)->letterText;
  EXPECT_FLOAT_EQ(t->rectTransform().localScale().x, 0.0f);  // waiting out its stagger, already at 0
  EXPECT_FLOAT_EQ(t->color().a, 0.0f);
  game.Frames(0.6f);
  EXPECT_FLOAT_EQ(t->rectTransform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(t->color().a, 1.0f);
}

TEST_F(Boards, RestoringProgressShowsItAtOnceWithoutCoins) {
  auto level = Level(kCrossing);
  // Progress is written before Setup: CAT is found and the W of COW is hinted. Both words have
  // coins on those letters, so an unchanged balance shows that restoring does not pay.
  level.levelSaveData->foundWords = {"CAT"};
  (*level.levelSaveData->HintIndicesFor("COW"))[2] = true;
  int coins = game.controller->Coins();
  game.grid->Setup(level);
  auto& cat = Word(level, "CAT");
  auto& cow = Word(level, "COW");
  for (auto* c : game.grid->GetWordGridCells(cat)) {
    EXPECT_EQ(c->CurrentState(), State::Found);
    EXPECT_EQ(Tessary::UIAnimation::GetAnimation(c->letterText->gameObject(), Tessary::UIAnimation::Type::ScaleX),
              nullptr);
  }
  EXPECT_EQ(game.grid->GetWordGridCell(cow, 1)->CurrentState(), State::Blank);
  EXPECT_EQ(game.grid->GetWordGridCell(cow, 2)->CurrentState(), State::Hint);
  EXPECT_EQ(game.controller->Coins(), coins);
}

TEST_F(Boards, ACellTapReportsItsPlace) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  std::vector<std::pair<int, int>> taps;
  game.grid->OnWordBoardCellClicked.Add([&](int r, int c) { taps.emplace_back(r, c); });
  // A blank cell reports its tap too; the second tap below is on a found one. The pair is row
  // first, so the W of COW gives (2,0).
  game.grid->GetWordGridCell(Word(level, "COW"), 2)->OnClick();
  game.grid->ShowWord(Word(level, "CAT"));
  game.grid->GetWordGridCell(Word(level, "CAT"), 0)->OnClick();
  EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{2, 0}, {0, 0}}));
}

TEST_F(Boards, TheNeighbourhoodOfACornerHasAtMostThreeCells) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  auto& cat = Word(level, "CAT");
  // The asked letter itself comes first, then its neighbours in row order. The corner C could be
  // named through either word, and entry 0 must keep the word that was passed in.
  auto around = game.grid->GetRadiusData(level, cat, 0);
  ASSERT_EQ(around.size(), 3u);  // (1,1) holds no cell
  EXPECT_EQ(around[0].wordData, &cat);
  EXPECT_EQ(around[0].letterIndex, 0);
  EXPECT_EQ(around[1].wordData->Word, "CAT");  // (0,1)
  EXPECT_EQ(around[1].letterIndex, 1);
  EXPECT_EQ(around[2].wordData->Word, "COW");  // (1,0)
  EXPECT_EQ(around[2].letterIndex, 1);
}

TEST_F(Boards, ShakeMovesNeighboursApartAndBringsThemBack) {
  auto level = Level(kCrossing);
  game.grid->Setup(level);
  auto& cat = Word(level, "CAT");
  game.grid->ShakeWord(cat);
  // Stops in mid-shake: letters next to each other move in opposite directions, and only
  // vertically.
  game.Frames(0.05f);
  auto cells = game.grid->GetWordGridCells(cat);
  EXPECT_GT(cells[0]->RectT().anchoredPosition().y, 0);
  EXPECT_LT(cells[1]->RectT().anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(cells[0]->RectT().anchoredPosition().x, 0);
  // By 0.35 s in total the shake is over and the offsets must be back at exactly 0, or repeated
  // shakes would make the cells drift.
  game.Frames(0.3f);
  for (auto* c : cells) EXPECT_FLOAT_EQ(c->RectT().anchoredPosition().y, 0);
}

TEST(ListLayout, WordsAreDistributedDownTheColumns) {
  using V = std::vector<int>;
  struct Case {
    int words;
    V expected;
  };
  // The limits are 3 columns and 5 words to a column before another is opened. 7 words need 2
  // columns and split 4 and 3. 16 would need 4 columns, but the cap of 3 wins, giving 6, 5 and 5,
  // with the remainder going to the first column.
  for (const Case& c : {Case{4, {4}}, Case{7, {4, 3}}, Case{12, {4, 4, 4}}, Case{16, {6, 5, 5}}, Case{0, {}},
                        Case{5, {5}}, Case{6, {3, 3}}})
    EXPECT_EQ(Tessary::WordBoardList::DistributeWords(c.words, 3, 5), c.expected) << c.words;
}

TEST_F(Boards, ListRowsHoldTheWordsInOrderAndReuseLeavesNothingBehind) {
  auto seven = Level(ListOf({"ABC", "ACB", "BAC", "BCA", "CAB", "CBA", "ABCA"}));
  game.list->Setup(seven);
  Platform::GameObject* root = game.list->boardContainer;
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->childCount(), 4);
  EXPECT_EQ(root->child(1)->childCount(), 3);
  auto cells = game.list->GetWordGridCells(Word(seven, "BCA"));
  ASSERT_EQ(cells.size(), 3u);
  // BCA is the fourth word, so its row is 3, and the column is the letter's index in the word.
  EXPECT_EQ(cells[2]->Row(), 3);
  EXPECT_EQ(cells[2]->Col(), 2);
  EXPECT_EQ(cells[2]->letterText->text(), "A");

  auto two = Level(ListOf({"AB", "BC"}));
  game.list->Setup(two);
  std::vector<WordBoardCell*> visible;
  root->GetComponentsInChildren(visible);
  // Two words of two letters make 4 cells; a higher count would mean cells of the seven-word level
  // were left under the container.
  EXPECT_EQ(visible.size(), 4u);
  EXPECT_EQ(root->childCount(), 1);
}

TEST_F(Boards, ACoinWordOnTheListPaysOneCoinPerLetter) {
  auto level = Level(ListOf({"ABC", "BCA"}, true));
  game.list->Setup(level);
  int coins = game.controller->Coins();
  game.list->ShowWord(Word(level, "ABC"));
  // The list's words have no coinIndices; awardCoins alone puts a coin on each of the three
  // letters.
  EXPECT_EQ(game.controller->Coins(), coins + 3);
}

TEST_F(Boards, AWideListIsShrunkToFitAndASmallOneIsNot) {
  auto wide = Level(ListOf({"ABCABCABC", "BCABCABCA", "CABCABCAB", "ACBACBACB", "BACBACBAC", "CBACBACBA", "AABBCCAAB",
                            "BBCCAABBC", "CCAABBCCA", "ABABABABA", "BCBCBCBCB"}));
  game.list->Setup(wide);
  // The list is ticked before measuring, because its size and scale are read from the laid-out
  // container.
  game.scene.Tick(1 / 60.f);
  game.scene.Tick(1 / 60.f);
  Platform::Vec2 size = game.list->boardContainer->rect().Size();
  float scale = game.list->boardContainer->rect().localScale().x;
  // Guards the next check: the list must really be wider than the 1000 available for shrinking to
  // be tested.
  ASSERT_GT(size.x, 1000);
  EXPECT_NEAR(scale, std::min(1000 / size.x, 700 / size.y), 1e-4);
  EXPECT_EQ(game.list->boardContainer->rect().localScale().y, scale);

  // Set up on the same board after the wide list, so a scale left over from it would show here.
  game.list->Setup(Level(ListOf({"AB", "BC"})));
  game.scene.Tick(1 / 60.f);
  game.scene.Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(game.list->boardContainer->rect().localScale().x, 1.0f);
}

TEST_F(Boards, ListNeighbourhoodIsTheLettersBesideAndTheWordsAboveAndBelow) {
  auto level = Level(ListOf({"ABC", "ACB", "BAC", "BCA", "CAB", "CBA", "ABCA"}));  // columns of 4 and 3
  game.list->Setup(level);
  const auto& words = level.levelData->Words();
  auto around = game.list->GetRadiusData(level, words[1], 1);
  std::vector<std::pair<std::string, int>> got;
  for (auto& r : around) got.emplace_back(r.wordData->Word, r.letterIndex);
  // The order is the letter itself, the word above, the left and right letters, then the word
  // below.
  EXPECT_EQ(got,
            (std::vector<std::pair<std::string, int>>{
                {words[1].Word, 1}, {words[0].Word, 1}, {words[1].Word, 0}, {words[1].Word, 2}, {words[2].Word, 1}}));
  // The last word of the first column has nothing below it in its column.
  around = game.list->GetRadiusData(level, words[3], 0);
  got.clear();
  for (auto& r : around) got.emplace_back(r.wordData->Word, r.letterIndex);
  // words[4] follows in the level but opens the second column, so it is not a neighbour. Letter 0
  // has nothing on its left, which leaves three entries.
  EXPECT_EQ(got,
            (std::vector<std::pair<std::string, int>>{{words[3].Word, 0}, {words[2].Word, 0}, {words[3].Word, 1}}));
}
