// The extra-words popup lists the level's extra words in the order found, on rows it recycles.
#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/ExtraWordsPopup.h"

using namespace QuillTest;

namespace {

class ExtraWordsList : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameScene>(dir);
    auto& scene = game->scene;
    auto* object = scene.CreateObject("extra_words");
    object->SetActive(false);
    popup = object->AddComponent<ExtraWordsPopup>();
    popup->content = scene.CreateObject("rows", object);
    popup->extraWordTemplate = {"row", [](Platform::GameObject* parent) {
                                  auto* row = parent->scene().CreateObject("row", parent);
                                  auto* entry = row->AddComponent<ExtraWord>();
                                  entry->text =
                                      parent->scene().CreateObject("label", row)->AddComponent<Platform::Text>();
                                  return row;
                                }};
    game->popups->popupInfos.push_back({"extra_words", popup});
    game->Start();
  }
  // What the list shows, as (label, word) pairs in list order.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (auto* row : popup->ShownRows()) out.push_back(row->text->text() + "/" + row->word);
    return out;
  }
  void Reopen() {
    game->popups->Hide("extra_words");
    game->Frames(0.5f);
    game->popups->Show("extra_words");
  }
  TempDataDir dir;
  std::unique_ptr<GameScene> game;
  ExtraWordsPopup* popup = nullptr;
};

TEST_F(ExtraWordsList, RowsFollowTheFoundOrderAndAreRecycled) {
  game->controller->StartLevel(0, 0, 0);
  game->Submit({"STOP"});
  game->popups->Show("extra_words");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"STOP/stop"}));
  ExtraWord* first = popup->ShownRows().at(0);

  game->Submit({"TOP", "POST"});
  Reopen();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"STOP/stop", "POST/post"}));
  EXPECT_EQ(popup->ShownRows().at(0), first);  // the same row object, not a new one
  EXPECT_EQ(popup->extraWordPool.instantiatedObjects.size(), 2u);

  // A level without extra words shows none; the rows wait in the pool.
  game->controller->StartLevel(0, 0, 2);
  Reopen();
  EXPECT_TRUE(Shown().empty());
  game->Frames(0.1f);
  EXPECT_FALSE(first->gameObject()->IsDestroyed());
  EXPECT_EQ(popup->extraWordPool.instantiatedObjects.size(), 2u);
}

}  // namespace
