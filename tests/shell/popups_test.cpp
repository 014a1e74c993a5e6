// Opening and closing popups: callbacks before the hide, the animations' end states, Toggle.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/GameController.h"
#include "platform/FadeGroup.h"

using namespace QuillTest;

namespace {

// Opens, closes and toggles popups by id through the popup manager, then runs frames to see where
// their animations end. Closing has two stages the tests keep apart: the manager stops listing the
// popup as active at once, while its object stays active until the fade is over. Half a second of
// frames is enough for an opening or a closing to finish. The fixture starts the shell before each
// test, and the probe popups record the events they receive.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override { shell.Begin(); }
  ShellScene shell;
};

TEST_F(Popups, CallbackRunsBeforeTheHideAndOnlyOnce) {
  auto* store = shell.Popup("store");
  std::vector<std::string> order;
  shell.popups->Show("store", Fernwick::PopupData{1},
                     [&](bool cancelled, const std::optional<Fernwick::PopupData>& out) {
                       order.push_back(std::string("callback:") + (cancelled ? "cancelled" : "answered") + ":" +
                                       std::any_cast<std::string>(out->front()));
                       // The popup is still on screen while its opener hears the answer.
                       EXPECT_TRUE(store->gameObject()->activeSelf());
                       // Full alpha shows that the fade has not begun when the callback runs.
                       EXPECT_FLOAT_EQ(store->CG()->alpha, 1);
                     });
  shell.Frames(0.5f);
  // Events from the opening are dropped, so the list checked below holds just those of the close.
  store->events.clear();
  store->HideWithAction("buy");
  store->Hide(false);  // already closed: no second answer
  EXPECT_EQ(order, std::vector<std::string>{"callback:answered:buy"});
  EXPECT_EQ(store->events, std::vector<std::string>{"hiding"});
  EXPECT_FALSE(shell.popups->ArePopupsActive());
  EXPECT_TRUE(store->gameObject()->activeSelf());  // fading out
  shell.Frames(0.5f);
  EXPECT_FALSE(store->gameObject()->activeSelf());
}

TEST_F(Popups, ShowAndHideSoundsAndUnknownIds) {
  shell.popups->Show("settings");
  shell.popups->Hide("settings");
  auto& asked = shell.sound->requestedSounds;
  EXPECT_NE(std::find(asked.begin(), asked.end(), "menu-open"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "menu-close"), asked.end());
  Platform::LogCapture log;
  shell.popups->Show("nope");
  shell.popups->Hide("nope");
  // An unknown id is logged once by Show and once by Hide, and neither call does more than that
  // here.
  EXPECT_EQ(log.Count("[PopupController] Popup with id nope does not exist"), 2);
}

TEST_F(Popups, ReopeningDuringTheCloseAnimationStaysOpen) {
  auto* settings = shell.Popup("settings");
  shell.popups->Show("settings");
  shell.Frames(0.5f);
  shell.popups->Hide("settings");
  // Stops partway through the close animation, so the next Show has to overrule a hide that is
  // still running.
  shell.Frames(0.1f);
  shell.popups->Show("settings");
  // A full second outlasts the interrupted close. If its ending were still pending, it would
  // switch the object off within this time.
  shell.Frames(1.0f);
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(settings->CG()->alpha, 1);
  EXPECT_TRUE(shell.popups->IsPopupActive("settings"));
}

TEST_F(Popups, ShownTwiceClosesWithOneBackPress) {
  shell.popups->Show("settings");
  shell.popups->Show("settings");
  // A second Show of an open popup must not add a second entry, or one back press would leave it
  // listed. The return value tells the caller whether a popup took the press.
  EXPECT_TRUE(shell.popups->CloseActivePopup());
  EXPECT_FALSE(shell.popups->ArePopupsActive());
  EXPECT_FALSE(shell.popups->CloseActivePopup());  // the back key goes on to the screens
}

TEST_F(Popups, ZoomAndSwooshEndWithThePanelRestored) {
  auto* settings = shell.Popup("settings");
  auto* panel = shell.scene.CreateObject("panel", settings->gameObject());
  // An offset other than zero makes the later check meaningful: a panel reset to the origin would
  // not pass for one put back in its place.
  panel->rect().SetAnchoredPosition({10, 20});
  settings->animContainer = panel;
  settings->animType = Fernwick::Popup::AnimType::Zoom;
  settings->swooshAnim = true;
  shell.popups->Show("settings");
  // The zoom sets its starting scale within Show, before the next frame, so the panel does not
  // flash at full size.
  EXPECT_FLOAT_EQ(panel->rect().localScale().x, 0);
  shell.Frames(0.5f);
  EXPECT_FLOAT_EQ(panel->rect().localScale().x, 1);
  settings->Hide(true);
  shell.Frames(0.1f);
  EXPECT_LT(panel->rect().localScale().x, 1);
  shell.Frames(0.5f);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_EQ(panel->rect().anchoredPosition(), (Platform::Vec2{10, 20}));
  EXPECT_FLOAT_EQ(panel->rect().localScale().x, 1);
  // The test gives the panel no FadeGroup of its own. The one found here must end at full alpha,
  // or the next opening would start with a faded panel.
  EXPECT_FLOAT_EQ(panel->GetComponent<Platform::FadeGroup>()->alpha, 1);
}

TEST_F(Popups, TheLastOneOpenedIsDrawnOnTop) {
  auto* store = shell.Popup("store");
  auto* earn = shell.Popup("earn_free_coins");
  auto* settings = shell.Popup("settings");
  // Siblings with a higher index are drawn later and so lie on top.
  auto index = [](Fernwick::Popup* p) { return p->gameObject()->SiblingIndex(); };
  shell.popups->Show("settings");
  shell.popups->Show("store");  // registered before settings
  EXPECT_GT(index(store), index(settings));
  shell.popups->Show("earn_free_coins");
  EXPECT_GT(index(earn), index(store));
  shell.popups->Hide("store");
  shell.Frames(0.5f);
  // Reopening moves the store to the end again, both in the drawing order and in activePopups,
  // which the last check compares as a whole.
  shell.popups->Show("store");
  EXPECT_GT(index(store), index(earn));
  EXPECT_EQ(shell.popups->activePopups, (std::vector<Fernwick::Popup*>{settings, earn, store}));
}

TEST_F(Popups, ToggleStoreClosesItAndOffersFreeCoins) {
  shell.popups->Toggle("store");
  EXPECT_TRUE(shell.popups->IsPopupActive("store"));
  bool cancelled = false;
  // Toggle takes no callback, so one is attached to the open popup directly to learn how it is
  // closed.
  shell.Popup("store")->callback = [&](bool c, const std::optional<Fernwick::PopupData>&) { cancelled = c; };
  shell.popups->Toggle("store");
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(shell.popups->IsPopupActive("store"));
  EXPECT_TRUE(shell.popups->IsPopupActive("earn_free_coins"));
  // Other popups simply open and close; the offer of free coins belongs to closing the store.
  shell.popups->Toggle("settings");
  shell.popups->Toggle("settings");
  EXPECT_FALSE(shell.popups->IsPopupActive("settings"));
}

TEST_F(Popups, ToggleStoreInHelpModeOnlyShowsItsTooltip) {
  auto* holder = shell.scene.CreateRoot("game");
  // On an inactive object the controller can carry the helpMode flag without going through its
  // start-up.
  holder->SetActive(false);
  auto* controller = holder->AddComponent<Tessary::GameController>();
  controller->helpMode = true;
  Tessary::GameController::Instance();  // found by search; its start-up is not needed here
  std::vector<std::string> tooltips;
  shell.popups->showHelpTooltip = [&](const std::string& id) { tooltips.push_back(id); };
  shell.popups->Toggle("store");
  // In help mode the toggle only passes the id to the tooltip hook, and the store stays closed.
  EXPECT_EQ(tooltips, std::vector<std::string>{"store"});
  EXPECT_FALSE(shell.popups->ArePopupsActive());
}

}  // namespace
