// Settings and the sound switches, the store's hand-overs, and the coins of the video reward.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/SettingsPopup.h"
#include "shell/StorePopup.h"
#include "shell/ToggleSlider.h"
#include "support/UAnimator.h"

using namespace QuillTest;

namespace {

// The shell scene with a real settings popup (two bare toggles) and a store with one animated item.
class SmallPopups : public ::testing::Test {
 protected:
  // Builds the popups by hand and fills the fields they use before Begin runs. The theme starts
  // last and without delay, so each test begins with music that can be silenced, stopped or
  // resumed.
  void SetUp() override {
    settings = Register<Fernwick::SettingsPopup>("real_settings");
    // Loops over the addresses of the two fields, so that each new toggle is stored in the popup
    // itself and not in a copy of the pointer.
    for (auto** toggle : {&settings->musicToggle, &settings->soundToggle}) {
      auto* object = shell.scene.CreateObject("Toggle", settings->gameObject());
      auto* area = shell.scene.CreateObject("Area", object);
      area->rect().SetFixed({0.5f, 0.5f}, {200, 80});
      *toggle = object->AddComponent<Fernwick::ToggleSlider>();
      (*toggle)->handleSlideArea = area;
    }
    settings->buildNumber = shell.scene.CreateObject("Build", settings->gameObject())->AddComponent<Platform::Text>();
    settings->appVersion = "1.2.3";

    store = Register<Fernwick::StorePopup>("real_store");
    store->backgroundImage = shell.scene.CreateObject("Picture", store->gameObject())->AddComponent<Platform::Image>();
    store->homeSprite = "home";
    item = shell.scene.CreateObject("Item", store->gameObject());
    auto* pop = item->AddComponent<UAnimator>();
    // The item grows from nothing to full size in 0.3 s, so its scale tells whether the store has
    // started the animation and whether it has finished.
    pop->animationType = AnimationType::Scale;
    pop->scaleFromZero = true;
    pop->desiredScale = {1, 1, 1};
    pop->animTime = 0.3f;
    store->shopItemAnimator = pop;
    // The store shows this popup after a purchase. A probe stands in for it, so the tests can ask
    // whether it is active.
    for (const char* id : {"product_purchased"}) Register<ProbePopup>(id);
    shell.Begin();
    shell.sound->Play("bkg-music", true, 0);
  }

  // Creates the popup on an inactive object, so it isn't on screen until shown, and enters it
  // directly in the popup list. The id serves both as the object's name and as the key for Show
  // and Hide. Call it before Begin, as SetUp does.
  template <class P>
  P* Register(const std::string& id) {
    auto* object = shell.scene.CreateObject(id);
    object->SetActive(false);
    auto* popup = object->AddComponent<P>();
    shell.popups->popupInfos.push_back({id, popup});
    return popup;
  }

  // Returns -1 when the track has no source, which keeps a stopped track apart from one that is
  // silenced but still running at volume 0.
  float MusicVolume() {
    auto* source = shell.sound->FindSource("bkg-music");
    return source ? source->Source().Volume() : -1;
  }

  ShellScene shell;
  Fernwick::SettingsPopup* settings = nullptr;
  Fernwick::StorePopup* store = nullptr;
  Platform::GameObject* item = nullptr;
};

TEST_F(SmallPopups, MusicOffIsSilentAtOnceAndStoppedWhenSettingsClose) {
  shell.popups->Show("real_settings");
  EXPECT_TRUE(settings->musicToggle->IsOn());
  EXPECT_EQ(settings->buildNumber->text(), "v1.2.3");
  // Switching off works in two steps: the volume drops to 0 at once while the track runs on, and
  // closing the popup then stops it. This leaves the player room to change their mind while the
  // settings are open.
  settings->musicToggle->SetToggle(false, true);
  EXPECT_FALSE(shell.sound->IsMusicOn());
  EXPECT_TRUE(shell.sound->IsLooping("bkg-music")) << "silenced, still running";
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  shell.popups->Hide("real_settings");
  EXPECT_FALSE(shell.sound->IsLooping("bkg-music")) << "closing the settings stops music left off";

  // Back on later: the screen's music starts again.
  shell.Frames(0.5f);
  shell.popups->Show("real_settings");
  EXPECT_FALSE(settings->musicToggle->IsOn());
  // The earlier track was stopped on closing, so there is nothing to turn up again: the switch has
  // to start the music anew.
  settings->musicToggle->SetToggle(true, true);
  EXPECT_TRUE(shell.sound->IsLooping("bkg-music"));
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

TEST_F(SmallPopups, MusicBackOnBeforeClosingResumesTheSameTrack) {
  auto* before = shell.sound->FindSource("bkg-music");
  shell.popups->Show("real_settings");
  settings->musicToggle->SetToggle(false, true);
  settings->musicToggle->SetToggle(true, true);
  shell.popups->Hide("real_settings");
  // Compares the source by pointer: a track that was stopped and started again could have the same
  // id and volume, but the point is that the same source goes on.
  EXPECT_EQ(shell.sound->FindSource("bkg-music"), before);
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

TEST_F(SmallPopups, TheTogglesStartFromTheSavedSwitchesWithoutTouchingThem) {
  // Set before the popup opens, so the toggle can only show "off" by reading the saved switch.
  shell.sound->SetSoundTypeOnOff(Fernwick::SoundType::SoundEffect, false, false);
  shell.popups->Show("real_settings");
  EXPECT_TRUE(settings->musicToggle->IsOn());
  EXPECT_FALSE(settings->soundToggle->IsOn());
  // Placing the toggles must not count as the player flipping them. The music is therefore still
  // at full volume after opening.
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  // The second argument is false here and true in the tests above; the change reaches the sound
  // manager either way.
  settings->soundToggle->SetToggle(true, false);
  EXPECT_TRUE(shell.sound->IsSoundEffectsOn());
}

TEST_F(SmallPopups, TheStoreClosesFreeCoinsAndAnimatesItsItems) {
  shell.popups->Show("earn_free_coins");
  // Opening the store closes the free coins popup, whose last recorded event must then be
  // "hiding".
  shell.popups->Show("real_store");
  EXPECT_FALSE(shell.popups->IsPopupActive("earn_free_coins"));
  EXPECT_TRUE(shell.Popup("earn_free_coins")->events.back() == "hiding");
  // No level is active: the home picture.
  EXPECT_EQ(store->backgroundImage->sprite(), "home");
  // Checked before any frame has run: the item must already be at scale 0, or it would flash at
  // full size before growing. The 0.5 s that follow outlast the 0.3 s animation.
  EXPECT_FLOAT_EQ(item->rect().localScale().x, 0);
  shell.Frames(0.5f);
  EXPECT_FLOAT_EQ(item->rect().localScale().x, 1);
}

TEST_F(SmallPopups, ACompletedPurchaseClosesTheStoreAndThanks) {
  // Starts as true, so it can only become false if the callback ran and reported a close that was
  // not cancelled.
  bool cancelled = true;
  shell.popups->Show("real_store", std::nullopt, [&](bool c, const auto&) { cancelled = c; });
  store->OnProductPurchases("coins_800");
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(shell.popups->IsPopupActive("real_store"));
  EXPECT_TRUE(shell.popups->IsPopupActive("product_purchased"));
}

TEST_F(SmallPopups, AFailedPurchaseSaysWhyUnlessThePlayerCalledItOff) {
  store->noticeText = shell.scene.CreateObject("Notice", store->gameObject())->AddComponent<Platform::Text>();
  shell.popups->Show("real_store");
  EXPECT_FALSE(store->noticeText->gameObject()->activeSelf());
  // The reason "cancelled" is treated as the player's own choice and shows no notice. Any other
  // text appears inside the notice, which is why the check searches for it rather than comparing
  // the whole string.
  store->OnPurchaseFailed("cancelled");
  EXPECT_FALSE(store->noticeText->gameObject()->activeSelf());
  store->OnPurchaseFailed("could not be recorded");
  EXPECT_TRUE(store->noticeText->gameObject()->activeSelf());
  EXPECT_NE(store->noticeText->text().find("could not be recorded"), std::string::npos);
  // A failed purchase leaves the store open and must not bring up the thanks popup.
  EXPECT_TRUE(shell.popups->IsPopupActive("real_store"));
  EXPECT_FALSE(shell.popups->IsPopupActive("product_purchased"));
}

}  // namespace
