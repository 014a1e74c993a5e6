// Screen switching, the fixed back map, the back key, the clicking-too-fast guard and the
// music that screens start.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/EventSystem.h"
#include "platform/FadeGroup.h"
#include "platform/Input.h"
#include "shell/UIController.h"

using namespace QuillTest;

namespace {

// Drives the screen controller through a ShellScene and checks which screen is current, what the
// back stack holds, how screens fade or swipe, and which music a switch starts or stops. The
// Screens fixture collects the switches announced by OnSwitchingScreens and counts the calls to
// endApplication, so a test can press back on the home screen and go on running. Tests that need
// fading, a quit question or changed transitions build their own ShellScene and set it up before
// Begin, which shows the first screen. After that they alternate between requests and stretches of
// frames, and look at the state in between.
struct Switch {
  std::string from, to;
};

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both hooks go in before Begin, because Begin itself shows the home screen and that first
    // switch has to be recorded too.
    shell.screens->OnSwitchingScreens.Add([this](std::string from, std::string to) { switches.push_back({from, to}); });
    shell.screens->endApplication = [this] { ++appEnded; };
    shell.Begin();
  }
  // Raises the back event directly, without passing through the input queue, then runs one tick
  // for whatever reacts in the next frame. The quit question test queues real input events
  // instead, since there the Escape key and the back key have to arrive together.
  void PressBack() {
    shell.scene.Service<Platform::EventSystem>().onBack.Raise();
    shell.Tick();
  }
  ShellScene shell;
  std::vector<Switch> switches;
  int appEnded = 0;
};

TEST_F(Screens, StartShowsHomeAtOnceWithEmptyBackStack) {
  EXPECT_EQ(shell.screens->CurrentScreenId(), "main");
  EXPECT_TRUE(shell.screens->backStack.empty());
  // The switch made by Begin is the single entry. Its origin is an empty id because no screen was
  // left, and for the same reason nothing was pushed on the back stack.
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].from, "");
  EXPECT_EQ(switches[0].to, "main");
  EXPECT_FLOAT_EQ(shell.screens->GetScreenById("main")->CG()->alpha, 1);
  EXPECT_FLOAT_EQ(shell.screens->GetScreenById("pack")->CG()->alpha, 0);
  // Alpha 0 only makes a screen invisible; it could still catch taps meant for the screen below,
  // so blocksInput is checked separately.
  EXPECT_FALSE(shell.screens->GetScreenById("pack")->CG()->blocksInput);
}

TEST_F(Screens, ShowingTheCurrentScreenDoesNothing) {
  shell.screens->Show("pack");
  // The capture starts after the first Show, so only lines from the repeated request could appear
  // in it. A repeat handled as a real switch would also push "pack" and leave two entries on the
  // stack.
  Platform::LogCapture log;
  shell.screens->Show("pack");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(shell.screens->backStack, std::vector<std::string>{"main"});
}

TEST_F(Screens, BackKeyFollowsTheFixedMap) {
  struct Case {
    std::vector<std::string> path;
    std::string after;
  };
  for (const Case& c : {Case{{"pack"}, "main"}, Case{{"pack", "level"}, "pack"}, Case{{"pack", "game"}, "pack"}}) {
    // Each path starts from home with an empty stack, so one case can't influence the next.
    shell.screens->Home();
    for (const auto& id : c.path) shell.screens->Show(id);
    PressBack();
    EXPECT_EQ(shell.screens->CurrentScreenId(), c.after) << c.path.back();
  }
  shell.screens->Home();
  PressBack();
  // The count covers the whole test: exactly 1 means that the three earlier presses, made away
  // from home, did not end the application.
  EXPECT_EQ(appEnded, 1);
  EXPECT_EQ(shell.screens->CurrentScreenId(), "main");
}

TEST_F(Screens, BackPushesTheLeftScreenAndHomeClearsTheStack) {
  shell.screens->Show("pack");
  shell.screens->Show("level");
  // Going back adds to the stack rather than popping it. The two shows pushed "main" and "pack",
  // and leaving "level" by Back pushes "level", which gives three entries.
  shell.screens->Back();
  EXPECT_EQ(shell.screens->backStack, (std::vector<std::string>{"main", "pack", "level"}));
  shell.screens->Home();
  EXPECT_TRUE(shell.screens->backStack.empty());
  EXPECT_EQ(shell.screens->CurrentScreenId(), "main");
}

TEST_F(Screens, BackToWithoutTheScreenEmptiesTheStackAndGoesHome) {
  shell.screens->Show("pack");
  shell.screens->Show("game");
  // The stack is main, pack here and holds no "x", so there is nowhere to stop: it is emptied and
  // home is shown.
  shell.screens->BackTo("x");
  EXPECT_TRUE(shell.screens->backStack.empty());
  EXPECT_EQ(shell.screens->CurrentScreenId(), "main");

  shell.screens->Show("pack");
  shell.screens->Show("level");
  shell.screens->Show("game");  // stack: main, pack, level
  // "level" lies above "pack" in the stack and is dropped, "pack" stays, and "game" is added as
  // the screen just left: main, pack, level becomes main, pack, game.
  shell.screens->BackTo("pack");
  EXPECT_EQ(shell.screens->CurrentScreenId(), "pack");  // game goes back to pack
  EXPECT_EQ(shell.screens->backStack, (std::vector<std::string>{"main", "pack", "game"}));
}

// An unknown id is reported by two components, each with its own prefix, and the texts are
// compared word for word. The request must leave the current screen as it was.
TEST_F(Screens, UnknownScreenLogsBothLinesAndKeepsTheCurrentOne) {
  Platform::LogCapture log;
  shell.screens->Show("nowhere");
  EXPECT_TRUE(
      log.Contains(Platform::LogLevel::Error, "[ScreenTransitionController] No Screen exists with the id nowhere"));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                           "[ScreenController] Could not find screen with the given screenId: nowhere"));
  EXPECT_EQ(shell.screens->CurrentScreenId(), "main");
}

TEST_F(Screens, RequestsDuringTheTopBarAnimationAreRefused) {
  // The refusal depends on this component: the other tests switch screens back to back without it
  // and are not refused.
  auto* ui = shell.scene.CreateObject("ui")->AddComponent<Tessary::UIController>();
  shell.Tick();  // starts and listens
  shell.screens->Show("pack");
  EXPECT_TRUE(ui->animatingTopBar);
  Platform::LogCapture log;
  // The top bar is still moving after 0.2 s, so "level" is refused. After 0.4 s in all it has
  // finished and the same request goes through.
  shell.Frames(0.2f);
  shell.screens->Show("level");
  EXPECT_TRUE(log.Contains("[ScreenController]: Unable to display screen ID of level. You're clicking too fast!"));
  EXPECT_EQ(shell.screens->CurrentScreenId(), "pack");
  shell.Frames(0.2f);
  shell.screens->Show("level");
  EXPECT_EQ(shell.screens->CurrentScreenId(), "level");
  // A refused trip home, or back along the stack, keeps the way back.
  shell.screens->Home();
  // The switch to "level" set the top bar moving again and no frame has run since, so both
  // requests are refused. The stack must still read main, pack: emptying it before asking the
  // guard would lose the way back although the screen never changed.
  shell.screens->BackTo("x");
  EXPECT_EQ(shell.screens->CurrentScreenId(), "level");
  EXPECT_EQ(shell.screens->backStack, (std::vector<std::string>{"main", "pack"}));
}

TEST_F(Screens, BackKeyClosesOnlyTheTopPopupWhenItMayAndSwallowsItOtherwise) {
  shell.screens->Show("pack");
  std::vector<std::pair<bool, bool>> answers;  // (cancelled, has out data)
  shell.popups->Show("settings", std::nullopt, [&](bool cancelled, const std::optional<Fernwick::PopupData>& out) {
    answers.push_back({cancelled, out.has_value()});
  });
  // One press serves one purpose: it closes the popup and leaves the screen on "pack". The
  // callback reports a close that was not cancelled and carries no data.
  PressBack();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].first);
  EXPECT_FALSE(answers[0].second);
  EXPECT_EQ(shell.screens->CurrentScreenId(), "pack");

  // With this switched off the popup stays open, yet the press must not fall through to the screen
  // below, which would go from "pack" to "main".
  shell.Popup("store")->canAndroidBackClosePopup = false;
  shell.popups->Show("store");
  PressBack();
  EXPECT_TRUE(shell.popups->IsPopupActive("store"));
  EXPECT_EQ(shell.screens->CurrentScreenId(), "pack");
}

// The window reports Escape as the key "Escape" and then the back key; a phone's back key
// comes alone. Only Escape on the home screen asks before the app ends.
TEST(QuitQuestion, OnlyEscapeOnTheHomeScreenAsksAndEscapeAgainConfirms) {
  struct Case {
    std::vector<std::string> presses;  // "escape", "back", "key" (Escape with no back key)
    bool asking;
    int ended;
  };
  // A lone back ends the application without a question. Escape asks, and a second Escape confirms
  // while the popup still counts as active. A back key after Escape only closes the question, so
  // nothing ends. In the last case Escape came without its back key, and the back key half a
  // second later counts as a plain one.
  for (const Case& c : {Case{{"back"}, false, 1}, Case{{"escape"}, true, 0}, Case{{"escape", "escape"}, true, 1},
                        Case{{"escape", "back"}, false, 0}, Case{{"key", "back"}, false, 1}}) {
    ShellScene shell;
    auto* object = shell.scene.CreateObject("quit_confirm");
    // The popup starts inactive and is registered before Begin, like the other setup here; it
    // should become active only when the question is asked.
    object->SetActive(false);
    shell.popups->popupInfos.push_back({"quit_confirm", object->AddComponent<ProbePopup>()});
    shell.screens->quitConfirmPopupId = "quit_confirm";
    int ended = 0;
    shell.screens->endApplication = [&] { ++ended; };
    shell.Begin();
    auto& events = shell.scene.Service<Platform::EventSystem>();
    for (const auto& press : c.presses) {
      // "escape" passes both conditions, so its key event and its back event are queued together
      // before the next frame. "back" and "key" each queue just one of the two.
      if (press != "back") {
        Platform::InputEvent escape;
        escape.type = Platform::InputEvent::Type::Key;
        escape.key = "Escape";
        events.QueueInput(escape);
      }
      if (press != "key") {
        Platform::InputEvent back;
        back.type = Platform::InputEvent::Type::Back;
        events.QueueInput(back);
      }
      // The half second separates the presses, so a key event from one press is not handled in the
      // same frame as the back event of the next.
      shell.Frames(0.5f);
    }
    std::string what = c.presses.front() + (c.presses.size() > 1 ? " then " + c.presses.back() : "");
    EXPECT_EQ(shell.popups->IsPopupActive("quit_confirm"), c.asking) << what;
    EXPECT_EQ(ended, c.ended) << what;
  }
}

TEST(ScreenTransitions, FadeHideEndsInvisibleAndANewShowTakesOver) {
  ShellScene shell(/*fadeScreens=*/true);
  shell.Begin();
  auto* pack = shell.screens->GetScreenById("pack");
  auto* main = shell.screens->GetScreenById("main");
  shell.screens->Show("pack");
  shell.Frames(0.1f);
  // After 0.1 s the fade is under way, with alpha strictly between 0 and 1. Otherwise the next
  // request would not interrupt anything.
  EXPECT_GT(main->CG()->alpha, 0);
  EXPECT_LT(main->CG()->alpha, 1);
  // The unfinished fade-out of "main" must give way to the new show. If it ran on, it would leave
  // the current screen invisible or deaf to input at the end.
  shell.screens->Show("main");  // back before the fade-out ended
  shell.Frames(0.5f);
  EXPECT_FLOAT_EQ(main->CG()->alpha, 1);
  EXPECT_TRUE(main->CG()->interactable);
  EXPECT_FLOAT_EQ(pack->CG()->alpha, 0);
  EXPECT_FALSE(pack->CG()->blocksInput);
}

TEST(ScreenTransitions, AScreenTakesNoInputFromTheMomentItStartsHiding) {
  for (auto type : {Fernwick::TransitionInfo::Type::Fade, Fernwick::TransitionInfo::Type::Swipe}) {
    ShellScene shell(/*fadeScreens=*/true);
    for (auto* screen : shell.screens->screens) {
      // A swipe moves by the width of the screen, so the screens need a real size before they are
      // animated.
      screen->gameObject()->rect().SetSizeDelta({1080, 1920});
      screen->showTransition.animationType = screen->hideTransition.animationType = type;
    }
    shell.Begin();
    auto* main = shell.screens->GetScreenById("main");
    auto* pack = shell.screens->GetScreenById("pack");
    shell.screens->Show("pack");
    shell.Frames(0.1f);
    EXPECT_GT(main->CG()->alpha, 0);  // still on its way out
    // Input has to be off as soon as hiding starts, not when the animation ends, or a tap could
    // still press a button on the screen being left. The arriving screen takes input from the same
    // moment.
    EXPECT_FALSE(main->CG()->interactable);
    EXPECT_FALSE(main->CG()->blocksInput);
    EXPECT_TRUE(pack->CG()->interactable);
    EXPECT_TRUE(pack->CG()->blocksInput);
  }
}

TEST(ScreenTransitions, SwipeMovesByTheScreenWidthInTheDirectionOfTravel) {
  ShellScene shell;
  auto* pack = shell.screens->GetScreenById("pack");
  pack->gameObject()->rect().SetSizeDelta({1080, 1920});
  pack->showTransition = {};
  pack->showTransition.animate = true;
  pack->showTransition.animationType = Fernwick::TransitionInfo::Type::Swipe;
  pack->showTransition.animationDuration = 0.5f;
  int raised = 0;
  pack->showTransition.onTransition.Add([&] { ++raised; });
  shell.Begin();
  shell.screens->Show("pack");
  // Going forward, the screen starts one width to the right, at 1080, and travels to 0. The 0.6 s
  // of frames outlast the 0.5 s animation.
  EXPECT_FLOAT_EQ(pack->gameObject()->rect().anchoredPosition().x, 1080);
  shell.Frames(0.6f);
  EXPECT_FLOAT_EQ(pack->gameObject()->rect().anchoredPosition().x, 0);
  // Called on the screen itself, since the controller ignores a request for the screen already
  // shown. Going back reverses the side, so it starts at -1080, and onTransition has now been
  // raised once for each of the two shows.
  pack->Show(/*back=*/true, false);
  EXPECT_FLOAT_EQ(pack->gameObject()->rect().anchoredPosition().x, -1080);
  EXPECT_EQ(raised, 2);
}

TEST(ScreenMusic, FadeShowsStartTheirMusicAfterTheirDelays) {
  ShellScene shell(/*fadeScreens=*/true);
  shell.Begin();
  // "main" was shown at start: the theme starts one second later.
  EXPECT_TRUE(shell.sound->IsLooping("bkg-music"));
  auto* theme = shell.sound->FindSource("bkg-music");
  ASSERT_NE(theme, nullptr);
  // The theme already counts as looping while its voice still stands at 0, because it is waiting
  // out its delay. After 1.5 s about 0.5 s has been heard; the check for 0.4 leaves room for frame
  // steps.
  EXPECT_NEAR(shell.mixer.Time(theme->Source().Voice()), 0, 1e-3);
  shell.Frames(1.5f);
  EXPECT_GT(shell.mixer.Time(theme->Source().Voice()), 0.4f);

  shell.screens->Show("pack");  // a menu screen: the theme keeps playing, not restarted
  EXPECT_EQ(shell.sound->loopingAudioSources.size(), 1u);

  shell.Frames(0.5f);
  shell.screens->Show("game");
  EXPECT_TRUE(shell.sound->IsPlaying("jukebox-music"));
  auto* track = shell.sound->FindSource("jukebox-music");
  shell.Frames(1.9f);
  // The jukebox track waits about two seconds: at 1.9 s its voice is still at 0, and at 2.2 s it
  // has moved on.
  EXPECT_NEAR(shell.mixer.Time(track->Source().Voice()), 0, 1e-3);
  EXPECT_FALSE(shell.sound->IsLooping("bkg-music"));  // faded out and stopped meanwhile
  shell.Frames(0.3f);
  EXPECT_GT(shell.mixer.Time(track->Source().Voice()), 0.05f);
}

TEST(ScreenMusic, LeavingTheGameBeforeTheThemeHasFadedKeepsTheThemeAndStopsTheJukebox) {
  ShellScene shell(/*fadeScreens=*/true);
  shell.Begin();
  shell.Frames(1.5f);
  shell.screens->Show("game");
  shell.Frames(0.4f);  // the theme is still fading out
  // "pack" wants the theme that "game" has begun to fade out. The switch has to call off that fade
  // and also drop the jukebox track that is still waiting to start.
  shell.screens->Show("pack");
  // Three seconds outlast both the fade and the jukebox delay, so a stop or a start left pending
  // would show by now.
  shell.Frames(3.0f);
  EXPECT_TRUE(shell.sound->IsLooping("bkg-music"));
  auto* theme = shell.sound->FindSource("bkg-music");
  ASSERT_NE(theme, nullptr);
  EXPECT_TRUE(theme->Source().IsPlaying());
  // The fade lowers the volume of the whole music group, not of one source, so calling it off must
  // also bring the group back to 0 dB.
  EXPECT_FLOAT_EQ(shell.mixer.GroupVolumeDb(shell.sound->musicMixer), 0);
  EXPECT_FALSE(shell.sound->IsPlaying("jukebox-music"));
  EXPECT_EQ(shell.sound->FindSource("jukebox-music"), nullptr);

  // A screen with neither music silences the jukebox too.
  shell.screens->GetScreenById("level")->mainThemeIds.clear();
  shell.screens->Show("game");
  shell.Frames(2.5f);
  ASSERT_TRUE(shell.sound->IsPlaying("jukebox-music"));
  shell.screens->Show("level");
  shell.Frames(0.1f);
  EXPECT_FALSE(shell.sound->IsPlaying("jukebox-music"));
}

}  // namespace
