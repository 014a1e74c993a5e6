// ParticleSystem: bursts, emission over time, lifetimes on the game clock and drawing.
#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/FadeGroup.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "support/ParticleLooks.h"
#include "support/ParticleSystem.h"

using namespace Platform;

namespace {

// Base settings the tests adjust. The 0.1 s duration is shorter than the lifetimes passed in, so
// emission is over long before the particles die, and a later IsAlive depends on the particles
// alone.
ParticleSettings Burst(int count, float lifetime) {
  ParticleSettings s;
  s.burstCount = count;
  s.duration = 0.1f;
  s.startLifetime = {lifetime};
  s.startSpeed = {100};
  return s;
}

struct ParticleSystemTest : ::testing::Test {
  Scene scene;
  // Initialised from scene, so it has to stay declared after it.
  GameObject* object = scene.CreateObject("effect");

  // Rounds to a whole number of ticks. Adding 0.5 matters because 0.1f / 0.02f may land just under
  // 5, and plain truncation would then lose a tick.
  void Run(float seconds, float step = 0.02f) {
    for (int n = int(seconds / step + 0.5f); n > 0; --n) scene.Tick(step);
  }
  // Returns pointers into list.commands, so a result is good only until the next call rebuilds the
  // list.
  std::vector<const DrawCommand*> Drawn() {
    BuildDrawList(scene, list);
    std::vector<const DrawCommand*> out;
    for (const auto& c : list.commands) out.push_back(&c);
    return out;
  }
  // A member, not a local of Drawn, so the returned pointers still have their commands after the
  // call.
  DrawList list;
};

TEST_F(ParticleSystemTest, BurstSpawnsItsCountAndDiesOutOnGameTime) {
  auto* system = object->AddComponent<ParticleSystem>(Burst(12, 0.5f));
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 0);  // nothing before the first frame
  Run(0.02f);
  EXPECT_EQ(system->ParticleCount(), 12);
  EXPECT_EQ(Drawn().size(), 12u);
  // 0.42 s since Play, still inside the 0.5 s lifetime; the next 0.1 s brings it to 0.52 s and
  // past the end.
  Run(0.4f);
  EXPECT_EQ(system->ParticleCount(), 12);
  // The 0.1 s duration ended long ago, so living particles alone keep the system alive.
  EXPECT_TRUE(system->IsAlive());
  Run(0.1f);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
  EXPECT_TRUE(Drawn().empty());

  // Game time: with the clock stopped, nothing ages.
  system->Play();
  Run(0.02f);
  scene.timeScale = 0;
  // A hundred ticks, four lifetimes' worth of real steps, yet all twelve stay because scaled time
  // stands still.
  Run(2);
  EXPECT_EQ(system->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, DelayRateCapAndLooping) {
  // No burst, so every particle counted comes from the rate; the 5 s lifetime keeps them all until
  // the check.
  ParticleSettings s = Burst(0, 5);
  s.startDelay = 0.3f;
  s.duration = 1;
  s.rateOverTime = 20;
  auto* rate = object->AddComponent<ParticleSystem>(s);
  rate->Play();
  Run(0.28f);
  EXPECT_EQ(rate->ParticleCount(), 0);
  Run(1.5f);
  // At 1.78 s the emission window, 0.3 s to 1.3 s, has closed: 20 per second for 1 s gives 20. The
  // tolerance of one allows for where the window's edges fall between ticks.
  EXPECT_NEAR(rate->ParticleCount(), 20, 1);
  // False with about twenty particles still living, so playing refers to emission and not to what
  // is on screen.
  EXPECT_FALSE(rate->IsPlaying());

  GameObject* other = scene.CreateObject("capped");
  ParticleSettings capped = Burst(50, 5);
  // The burst asks for 50 and the lifetime outlasts the run, so only the cap can hold the count at
  // 8 through six cycles of 0.5 s.
  capped.maxParticles = 8;
  capped.looping = true;
  capped.duration = 0.5f;
  auto* loop = other->AddComponent<ParticleSystem>(capped);
  loop->Play();
  Run(3);
  EXPECT_EQ(loop->ParticleCount(), 8);
  EXPECT_TRUE(loop->IsPlaying());
  // With true, the living particles go at once: no tick follows, and at 3 s none has reached its 5
  // s lifetime.
  loop->Stop(true);
  EXPECT_FALSE(loop->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesMoveInTheObjectsSpaceAndFade) {
  object->rect().SetAnchoredPosition({100, 0});  // canvas centre + 100 in x
  ParticleSettings s = Burst(1, 1);
  // Without spread the single particle's path is fixed, so its position can be checked exactly.
  s.spreadDegrees = 0;
  s.directionDegrees = 0;  // to the right
  s.startSpeed = {200};
  // sizeStart and sizeEnd multiply this: halfway between 1 and 3 is 2, so 10 becomes 20.
  s.startSize = {10};
  s.sizeStart = 1;
  s.sizeEnd = 3;
  s.colorStart = {1, 1, 1, 1};
  s.colorEnd = {1, 1, 1, 0};
  // Combines with the gradient instead of replacing it: green falls to 0 while alpha still fades
  // to 0.5.
  s.SetColor({1, 0, 0, 1});
  auto* system = object->AddComponent<ParticleSystem>(s);
  system->Play();
  Run(0.5f);
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  const DrawCommand& c = *drawn[0];
  EXPECT_EQ(c.shape, ShapeKind::Circle);
  // Half its life: 100 units to the right of the emitter, twice as big, half faded.
  Vec2 centre = c.transform.Apply({c.width / 2, c.height / 2});
  // Canvas centre 540, the object's offset 100, then 200 units per second for 0.5 s. One tick is
  // worth 4 units, so being a whole tick out would fail.
  EXPECT_NEAR(centre.x, 540 + 100 + 100, 2);
  EXPECT_NEAR(centre.y, 960, 1e-2);
  EXPECT_NEAR(c.width, 20, 0.5f);
  EXPECT_NEAR(c.color.a, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(c.color.r, 1);
  EXPECT_FLOAT_EQ(c.color.g, 0);

  // A fade group above dims the particles like any other element.
  object->AddComponent<FadeGroup>()->alpha = 0.5f;
  // The group's value arrives in the command's own alpha, apart from the fade in color.a. Drawn
  // rebuilds the list here, so c must not be read afterwards.
  EXPECT_FLOAT_EQ(Drawn()[0]->alpha, 0.5f);
}

TEST_F(ParticleSystemTest, EmitAtAWorldPositionAndOverrides) {
  ParticleSettings s = Burst(0, 1);
  // At zero speed the particles stay where they were emitted.
  s.startSpeed = {0};
  auto* system = object->AddComponent<ParticleSystem>(s);
  system->SetStartSize(7);
  system->SetStartColor({0, 1, 0, 1});
  // Works without Play or a tick; the three particles count immediately.
  system->EmitAt(3, {100, 200});
  // A negative count adds nothing and removes nothing, so the total stays 3.
  system->EmitAt(-4, {0, 0});
  EXPECT_EQ(system->ParticleCount(), 3);
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  for (const DrawCommand* c : drawn) {
    Vec2 centre = c->transform.Apply({c->width / 2, c->height / 2});
    EXPECT_NEAR(centre.x, 100, 1e-2);
    // 1920 - 200 = 1720. The object sits elsewhere, so this also shows that the position is taken
    // in world space, not relative to the emitter.
    EXPECT_NEAR(centre.y, 1920 - 200, 1e-2);  // the draw list is y down
    EXPECT_FLOAT_EQ(c->width, 7);
    EXPECT_FLOAT_EQ(c->color.g, 1);
  }
}

// Every look draws something well-formed: a box for shapes, whole triangles for meshes.
TEST_F(ParticleSystemTest, EveryLookDraws) {
  for (const auto& [id, look] : ParticleLooks::All()) {
    SCOPED_TRACE(id);
    GameObject* holder = scene.CreateObject(id);
    auto* system = holder->AddComponent<ParticleSystem>(look);
    system->Play();
    // Five ticks beyond the look's own delay, so even a late starter has emitted by now.
    Run(look.startDelay + 0.1f);
    ASSERT_GT(system->ParticleCount(), 0);
    for (const DrawCommand* c : Drawn()) {
      if (c->kind == DrawCommand::Kind::Mesh) {
        EXPECT_FALSE(c->vertices.empty());
        EXPECT_EQ(c->indices.size() % 3, 0u);
        // The cast turns a negative index into a huge one, so this single comparison catches both
        // ends of the range.
        for (int i : c->indices) EXPECT_LT(std::size_t(i), c->vertices.size());
      } else {
        EXPECT_GT(c->width, 0);
        EXPECT_GT(c->height, 0);
      }
    }
    // Removes this look before the next is created, since Drawn covers the whole scene and would
    // mix their commands.
    scene.Destroy(holder);
    Run(0.02f);
  }
}

}  // namespace
