// The long-lived services: save store, sound, popups, screens, the game controller with the
// catalogue and its prices, the UI controller, ads, particles, definitions and the live server.
#include "app/HouseAdNetwork.h"
#include "app/SceneBuild.h"
#include "app/StoreProducts.h"
#include "game/GameController.h"
#include "platform/AudioDevice.h"
#include "platform/GameObject.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/AdsManager.h"
#include "services/DailyRewardPopup.h"
#include "services/NetworkClient.h"
#include "services/StoreManager.h"
#include "services/WordDefinitionManager.h"
#include "shell/PopupManager.h"
#include "shell/SaveManager.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"
#include "shell/UIController.h"
#include "support/EventManager.h"
#include "support/ParticleChannels.h"
#include "support/ParticleManager.h"

namespace Quill {

using Platform::GameObject;

namespace {

// Ads on the house network, the local purchase store with the store's products, and the
// special offer's timer.
void BuildMonetisation(BuildContext& ctx) {
  GameObject* m = ctx.refs.managers;
  auto* house = ctx.refs.advertisements->AddComponent<HouseAdNetwork>();
  house->stocked = ctx.settings.adsStocked;
  ctx.refs.houseAds = house;
  auto* ads = Ui::Node(m, "AdsManager")->AddComponent<AdsManager>();
  ads->appKey = kAdsAppKey;
  ads->network = house;
  ads->PlacementRewarded(DailyRewardPopup::kDoublePlacement).Add([] {
    if (DailyRewardPopup::instance) DailyRewardPopup::instance->DoubleDaily();
  });
  ctx.refs.adsManager = ads;

  auto& store = ctx.scene.Service<Platform::LocalPurchaseStore>();
  store.SetProducts(StoreProducts());
  ctx.refs.purchaseStore = &store;
  // Removing ads is owned for good: a wiped save gets it back from the store's own record.
  if (store.Owns(kRemoveAdsProduct) && ads->adsEnabled()) ads->RemoveAds();

  Ui::Node(m, "StoreManager")->AddComponent<StoreManager>();
}

}  // namespace

void BuildManagers(BuildContext& ctx) {
  GameObject* m = ctx.refs.managers;
  ctx.refs.saveManager = Ui::Node(m, "SaveManager")->AddComponent<Fernwick::SaveManager>();

  auto* sound = Ui::Node(m, "SoundManager")->AddComponent<Fernwick::SoundManager>();
  ctx.refs.soundManager = sound;
  // The clips arrive from the sound bank loader (GameApp). Muted games still know every sound (so
  // nothing is reported missing); the master volume is off instead, and the player's own sound
  // switches in the save file stay untouched.
  if (ctx.settings.muted) Platform::Audio().SetGroupVolumeDb(Platform::kMasterAudioGroup, -80.0f);

  ctx.refs.popupManager = Ui::Node(m, "PopupManager")->AddComponent<Fernwick::PopupManager>();
  ctx.refs.screenManager = Ui::Node(m, "ScreenManager")->AddComponent<Fernwick::ScreenManager>();

  auto* gc = Ui::Node(m, "GameController")->AddComponent<Tessary::GameController>();
  ctx.refs.gameController = gc;
  const GamePaths& paths = ctx.settings.paths;
  // The progress section's id; the store's own file is "save.json", so this must differ. Set
  // before the catalogue loads, which reads the section alongside.
  gc->ChangeSettings([&paths](Tessary::GameControllerSettings& s) {
    s.appVersion = QUILL_VERSION;
    s.saveFileName = "progress";
    s.wordFile = paths.dictionaryPath;
    s.blockedWordsFile = paths.blockedWordsPath;
  });
  if (!gc->LoadCatalogue(paths.cataloguePath))
    Platform::Log::Error("[Quillmere] The catalogue " + paths.cataloguePath + " could not be read; no levels to play");

  ctx.refs.uiController = Ui::Node(m, "UIController")->AddComponent<Tessary::UIController>();
  BuildMonetisation(ctx);
  auto* events = Ui::Node(m, "EventManager")->AddComponent<EventManager>();
  auto* particles = ctx.refs.particles->AddComponent<ParticleManager>();
  ParticleChannels::Connect(*events, *particles);
  auto* definitions = Ui::Node(m, "WordDefinitionManager")->AddComponent<WordDefinitionManager>();
  definitions->serverUrl = ctx.settings.online.definitionsServer;
  definitions->offline = ctx.settings.online.offline;
  definitions->localIndexPath = paths.definitionsIndexPath;
  ctx.refs.definitions = definitions;
  auto* network = Ui::Node(m, "NetworkClient")->AddComponent<NetworkClient>();
  network->connectionString = ctx.settings.online.liveServer;
  network->offline = ctx.settings.online.offline;
}

}  // namespace Quill
