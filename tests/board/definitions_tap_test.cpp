// A tap on a found cell asks the definitions service for the found words through that cell.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "services/WordDefinitionManager.h"

using namespace QuillTest;

TEST(DefinitionsTap, AFoundCellAsksForEveryFoundWordThroughIt) {
  TempDataDir dir;
  PuzzleScene game{dir};
  auto* definitions = game.scene.CreateRoot("definitions")->AddComponent<WordDefinitionManager>();
  auto& gc = game.Start();
  gc.StartLevel(0, 0, 0);  // TO down column 0, TOP along row 0, OPT along row 1
  const auto& level = *gc.CurrentActiveLevel()->levelData;
  const auto* top = level.GetLevelWordData("TOP");
  ASSERT_NE(top, nullptr);

  gc.OnWordSelected("TOP");
  game.Frames(0.1f);
  game.grid->GetWordGridCell(*top, 0)->OnClick();
  EXPECT_EQ(definitions->loadedWords, (std::vector<std::string>{"TOP"})) << "TO is not found yet";

  gc.OnWordSelected("TO");
  game.Frames(0.1f);
  game.grid->GetWordGridCell(*top, 0)->OnClick();
  EXPECT_EQ(definitions->loadedWords, (std::vector<std::string>{"TO", "TOP"})) << "both words cross there";
}

TEST(DefinitionsTap, AFoundListCellAsksForItsRowsWordAndOtherCellsForNone) {
  TempDataDir dir;
  PuzzleScene game{dir};
  auto* definitions = game.scene.CreateRoot("definitions")->AddComponent<WordDefinitionManager>();
  auto& gc = game.Start();
  gc.StartLevel(0, 0, 1);  // a list: POT, TOP, SPOT
  const auto& level = *gc.CurrentActiveLevel()->levelData;
  const auto* top = level.GetLevelWordData("TOP");
  const auto* spot = level.GetLevelWordData("SPOT");
  ASSERT_TRUE(top && spot);

  gc.OnWordSelected("TOP");
  game.Frames(0.1f);
  gc.SetStoredHints(1);
  gc.ShowHint();  // POT letter 0: a hint cell, not found
  game.list->GetWordGridCells(*level.GetLevelWordData("POT"))[0]->OnClick();
  game.list->GetWordGridCells(*spot)[1]->OnClick();
  EXPECT_TRUE(definitions->loadedWords.empty());

  game.list->GetWordGridCells(*top)[1]->OnClick();
  EXPECT_EQ(definitions->loadedWords, (std::vector<std::string>{"TOP"}));
}
