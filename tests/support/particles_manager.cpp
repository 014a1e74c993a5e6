// ParticleManager and EventManager: effects by id, played copies that expire, bursts from the
// templates, and requests travelling over the particle channels.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "support/EventManager.h"
#include "support/ParticleChannels.h"
#include "support/ParticleLooks.h"
#include "support/ParticleManager.h"
#include "support/ParticleSystem.h"

using namespace Platform;
using namespace Game::Events;

namespace {

// Members are initialized from top to bottom and each uses the ones above it. templates is counted
// straight after the manager is added, before any effect is played, so later tests can tell
// whether played copies have been left behind.
struct ParticleManagerTest : ::testing::Test {
  Scene scene;
  GameObject* root = scene.CreateObject("particles");
  ParticleManager* manager = root->AddComponent<ParticleManager>();
  int templates = root->childCount();

  void Run(float seconds, float step = 0.02f) {
    // Adding 0.5 rounds to the nearest number of ticks. Run(0.04f) makes 2 ticks of 0.02 s, where
    // plain truncation could drop one to a float error.
    for (int n = int(seconds / step + 0.5f); n > 0; --n) scene.Tick(step);
  }
  // The played copies under `parent` (templates excluded).
  std::vector<ParticleSystem*> Copies(GameObject* parent) {
    std::vector<ParticleSystem*> out;
    // Templates are recognized by the particles- prefix of their names, so a copy must not be
    // named that way. Children marked as destroyed but still in the list are left out.
    for (GameObject* child : parent->children())
      if (!child->IsDestroyed() && child->name().rfind("particles-", 0) != 0)
        if (auto* p = child->GetComponent<ParticleSystem>()) out.push_back(p);
    return out;
  }
};

TEST_F(ParticleManagerTest, EveryIdTheGamePlaysHasItsOwnLook) {
  for (const char* id : {"hint", "pick", "multi-hint", "multi-pick", "word-found", "coins", "levelled-up",
                         "letter-selected", "help-glow", "daily-reward"}) {
    SCOPED_TRACE(id);
    const auto* entry = manager->particles.Find(id);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Get());
    EXPECT_FALSE((*entry)->IsPlaying());  // templates wait to be copied or emitted from
  }
  // The manager's object has one child for each look, and no others.
  EXPECT_EQ(templates, int(ParticleLooks::All().size()));
  // Distinct: no two effects share shape and palette.
  const auto& all = ParticleLooks::All();
  // Compares each pair of looks once. Two looks may share a shape or a first palette colour, but
  // not both.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(all[i].second.shape == all[j].second.shape && all[i].second.palette[0] == all[j].second.palette[0])
          << all[i].first << " looks like " << all[j].first;
}

TEST_F(ParticleManagerTest, PlayMakesACopyThereThatGoesWhenItIsOver) {
  manager->PlayParticles({"hint", {300, 400, 0}});
  auto copies = Copies(root);
  ASSERT_EQ(copies.size(), 1u);
  ParticleSystem* copy = copies[0];
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_NEAR(copy->rectTransform().Position().x, 300, 1e-3);
  EXPECT_NEAR(copy->rectTransform().Position().y, 400, 1e-3);
  // Read while the copy still exists; the pointer must not be used once the copy has expired.
  float life = copy->TotalLifetime();
  const auto* look = ParticleLooks::Find("hint");
  EXPECT_FLOAT_EQ(life, look->duration + look->startLifetime.Max());

  Run(0.04f);
  EXPECT_EQ(copy->ParticleCount(), look->burstCount);
  // Together with the 0.04 s before, this stops about 0.06 s short of the copy's lifetime, so the
  // copy must still be there. The next 0.2 s go about 0.14 s past it.
  Run(life - 0.1f);
  EXPECT_EQ(Copies(root).size(), 1u);
  Run(0.2f);
  EXPECT_TRUE(Copies(root).empty());
  EXPECT_EQ(root->childCount(), templates);
}

TEST_F(ParticleManagerTest, AdvancedPlayTakesParentSizeColourAndScale) {
  GameObject* cell = scene.CreateObject("cell");
  // The parent is moved away from the origin, so a copy that took the given position as relative
  // to its parent would miss the expected (340, 1060).
  cell->rect().SetAnchoredPosition({-200, 100});
  manager->PlayParticlesAdv({"pick", {340, 1060, 0}, 120, {0.2f, 0.4f, 0.6f, 1}, cell->GetWeak(), {2, 2, 1}});
  auto copies = Copies(cell);
  ASSERT_EQ(copies.size(), 1u);
  ParticleSystem* copy = copies[0];
  // A single size is asked for, so both ends of the template's size range become 120, and the
  // palette shrinks to the one colour given.
  EXPECT_FLOAT_EQ(copy->settings().startSize.min, 120);
  EXPECT_FLOAT_EQ(copy->settings().startSize.max, 120);
  EXPECT_EQ(copy->settings().paletteSize, 1);
  EXPECT_EQ(copy->settings().palette[0], Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(copy->rectTransform().localScale(), Vec3(2, 2, 1));
  EXPECT_NEAR(copy->rectTransform().Position().x, 340, 1e-3);
  EXPECT_NEAR(copy->rectTransform().Position().y, 1060, 1e-3);
  // The template itself is untouched.
  EXPECT_NE(manager->particles.Find("pick")->Get()->settings().startSize.min, 120);

  // No parent, or one that is gone by now: the copy goes under the manager.
  GameObject* gone = scene.CreateObject("gone");
  // Taken before the object is destroyed, so the request carries a reference to something that did
  // exist and is now gone.
  auto weakGone = gone->GetWeak();
  scene.Destroy(gone);
  scene.FlushDestroyed();
  manager->PlayParticlesAdv({"multi-hint", {0, 0, 0}, 5, {1, 1, 1, 1}, weakGone, {1, 1, 1}});
  manager->PlayParticlesAdv({"multi-hint", {0, 0, 0}, 5, {1, 1, 1, 1}, {}, {1, 1, 1}});
  EXPECT_EQ(Copies(root).size(), 2u);
}

// Unlike playing, emitting makes no copy: the 7 particles belong to the template and the number of
// children stays the same.
TEST_F(ParticleManagerTest, EmitBurstsFromTheTemplateItself) {
  ParticleSystem* coins = manager->particles.Find("coins")->Get();
  manager->EmitParticles({"coins", {100, 100, 0}, 7});
  EXPECT_EQ(coins->ParticleCount(), 7);
  EXPECT_EQ(root->childCount(), templates);
  // Runs 0.05 s past the longest possible particle lifetime, so all 7 have ended by then.
  Run(coins->settings().startLifetime.Max() + 0.05f);
  EXPECT_EQ(coins->ParticleCount(), 0);
}

TEST_F(ParticleManagerTest, DefaultPlaysInTheMiddle) {
  manager->PlayDefault("levelled-up");
  auto copies = Copies(root);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NEAR(copies[0]->rectTransform().Position().x, 540, 1e-3);
  EXPECT_NEAR(copies[0]->rectTransform().Position().y, 960, 1e-3);
}

TEST_F(ParticleManagerTest, UnknownIdIsLoggedAndCreatesNothing) {
  LogCapture log;
  manager->PlayParticles({"sparkle-storm", {}});
  manager->PlayParticlesAdv({"sparkle-storm", {}, 1, {}, root->GetWeak(), {1, 1, 1}});
  manager->EmitParticles({"sparkle-storm", {}, 5});
  manager->PlayDefault("sparkle-storm");
  // One message is expected from each of the four ways to ask for an effect, which makes 4.
  EXPECT_EQ(log.Count("[PARTICLE MANAGER]: Error! Invalid particle id of sparkle-storm!"), 4);
  EXPECT_EQ(root->childCount(), templates);

  // A template removed from the scene counts as missing too.
  scene.Destroy(manager->particles.Find("hint")->Get()->gameObject());
  scene.FlushDestroyed();
  manager->PlayParticles({"hint", {}});
  EXPECT_TRUE(log.Contains("[PARTICLE MANAGER]: Error! Invalid particle id of hint!"));
}

TEST_F(ParticleManagerTest, ConfiguredEffectsReplaceTheDefaults) {
  GameObject* other = scene.CreateObject("custom");
  // The object is switched off before the manager is added, so AddEffect can run before the
  // manager first becomes active. With an effect configured, it ends up with that one alone
  // instead of the default set.
  other->SetActive(false);
  auto* custom = other->AddComponent<ParticleManager>();
  // Relies on entry 3 of the looks having the Sparkle shape, which is checked below. Reordering
  // that list would affect this test.
  custom->AddEffect("hint", ParticleLooks::All()[3].second);
  other->SetActive(true);
  EXPECT_EQ(custom->particles.Size(), 1u);
  EXPECT_EQ(custom->particles.Find("hint")->Get()->settings().shape, ParticleShape::Sparkle);
}

TEST_F(ParticleManagerTest, EventManagerRequestsReachTheManagerOverChannels) {
  GameObject* eventsObject = scene.CreateObject("events");
  auto* events = eventsObject->AddComponent<EventManager>();
  EXPECT_EQ(EventManager::instance, events);
  // Connect supplies the three channels checked on the next line. Requests made through
  // EventManager reach the manager's particles over them.
  ParticleChannels::Connect(*events, *manager);
  ASSERT_TRUE(events->playParticles && events->playParticlesAdv && events->emitParticles);

  GameObject* cell = scene.CreateObject("cell");
  events->PlayParticles("hint", {10, 20, 0});
  events->PlayParticlesAdv("pick", {10, 20, 0}, 90, {1, 0, 0, 1}, cell, {1, 1, 1});
  events->EmitParticles("multi-pick", {10, 20, 0}, 4);
  // The hint copy goes under the manager and the pick copy under cell. The multi-pick request
  // emits from its template, so it adds no copy to either.
  EXPECT_EQ(Copies(root).size(), 1u);
  ASSERT_EQ(Copies(cell).size(), 1u);
  EXPECT_FLOAT_EQ(Copies(cell)[0]->settings().startSize.min, 90);
  EXPECT_EQ(manager->particles.Find("multi-pick")->Get()->ParticleCount(), 4);

  // Without channels the requests go nowhere, quietly.
  GameObject* bareObject = scene.CreateObject("bare");
  auto* bare = bareObject->AddComponent<EventManager>();
  bare->PlayParticles("hint", {});
  // Still the one copy from the earlier hint request, so the request through bare added nothing.
  EXPECT_EQ(Copies(root).size(), 1u);
  scene.Destroy(bareObject);
  scene.Destroy(eventsObject);
  scene.FlushDestroyed();
}

}  // namespace
