// Tapping a found word in the game shows its definition from the game's own index (the game
// runs offline here), and the state line reports it while the popup is open.
#include <gtest/gtest.h>

#include "GameFixture.h"

using namespace QuillTest;

TEST(Definitions, AFoundWordsCellOpensItsDefinitionOffline) {
  GameRun game(FreshDataDir("definitions"));
  game.Do("tap PlayButton");
  game.Do("wait 2");
  game.Do("tap TutorialCloseButton");
  game.Do("wait 1");
  game.Do("word TOP");
  game.Do("wait 1.5");
  // TOP runs along row 0 of the first level.
  game.Do("tap Cell_0_0");
  game.Do("wait 0.5");
  auto state = game.State();
  EXPECT_EQ(state["popups"].At(0).AsString(), "word_definition");
  EXPECT_EQ(state["definition"]["words"].At(0).AsString(), "TOP");
  std::string text = state["definition"]["text"].AsString();
  EXPECT_TRUE(text.starts_with("<size=100>top</size>\n<size=48>Phonetic:</size> <size=32>tˈɑːp</size>\n")) << text;
  EXPECT_EQ(text.find("Origin:"), std::string::npos) << "the game's copy has no origins";
  game.Do("tap DefinitionCloseButton");
  game.Do("wait 1");
  EXPECT_FALSE(game.State().Has("definition"));
}
