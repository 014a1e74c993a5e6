/*
 * Keeps one template particle system per effect id and answers requests from them. A play looks up
 * the template, spawns a copy with its settings, places and starts it, and schedules its removal.
 * An emit skips the copy and bursts from the template itself. An unknown id is logged and the
 * request dropped.
 */
#include "support/ParticleManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "support/ParticleLooks.h"
#include "support/ParticleSystem.h"

using Platform::GameObject;
using Platform::ParticleSystem;

void ParticleManager::OnCreate() {
  // Even one configured effect keeps the whole default set out.
  if (particles.Empty() && useDefaultEffects) AddDefaultEffects();
}

ParticleSystem* ParticleManager::AddEffect(const std::string& id, const Platform::ParticleSettings& settings) {
  // The old template's whole object goes, not just its component, so no stray holder stays behind
  // under the manager.
  if (auto* old = particles.Find(id))
    if (ParticleSystem* previous = old->Get()) scene().Destroy(previous->gameObject());
  GameObject* holder = scene().CreateObject("particles-" + id, gameObject());
  holder->rect().SetSizeDelta({0, 0});
  auto* system = holder->AddComponent<ParticleSystem>(settings);
  // The dictionary holds only a weak handle; the scene object owns the system, which is why
  // Template checks that it is still alive.
  particles.Set(id, system->WeakAs<ParticleSystem>());
  return system;
}

void ParticleManager::AddDefaultEffects() {
  for (const auto& [id, look] : ParticleLooks::All())
    if (!particles.Contains(id)) AddEffect(id, look);
}

ParticleSystem* ParticleManager::Template(const std::string& id) const {
  if (const auto* entry = particles.Find(id))
    if (ParticleSystem* system = entry->Get(); system && !system->IsDestroyed()) return system;
  Platform::Log::Error("[PARTICLE MANAGER]: Error! Invalid particle id of " + id + "!");
  return nullptr;
}

ParticleSystem* ParticleManager::Spawn(const std::string& id, const ParticleSystem& source, GameObject* parent) {
  GameObject* object = scene().CreateObject(id, parent);
  object->rect().SetSizeDelta({0, 0});
  auto* instance = object->AddComponent<ParticleSystem>(source.settings());
  // The template's current colour is carried over separately from its settings.
  instance->SetColor(source.color());
  return instance;
}

void ParticleManager::PlayAndExpire(ParticleSystem& instance, Platform::Vec3 worldPosition) {
  GameObject* object = instance.gameObject();
  // Only x and y are used; the depth of the request is dropped.
  object->rect().SetPosition(worldPosition.XY());
  instance.Play();
  // A copy lives as long as one play can show anything, then goes (unless its parent took it).
  Platform::Weak<GameObject> weak = object->GetWeak();
  scene().DelayedCall(
      instance.TotalLifetime(),
      [weak] {
        // The copy may have gone with its parent by now, so the weak handle is checked first. The
        // scene comes from the object, so the callback does not need the manager.
        if (GameObject* o = weak.Get(); o && !o->IsDestroyed()) o->scene().Destroy(o);
      },
      weak.TokenPtr());
}

void ParticleManager::PlayParticles(const Game::Events::StringVector3& info) {
  ParticleSystem* source = Template(info.a);
  if (!source) return;
  PlayAndExpire(*Spawn(info.a, *source, gameObject()), info.b);
}

void ParticleManager::PlayParticlesAdv(const Game::Events::PlayParticlesAdv& info) {
  ParticleSystem* source = Template(info.a);
  if (!source) return;
  GameObject* parent = info.e.Get();
  // A parent that was not given or is already destroyed is replaced by the manager's own object,
  // so the effect still plays.
  if (!parent || parent->IsDestroyed()) parent = gameObject();
  ParticleSystem* instance = Spawn(info.a, *source, parent);
  // These overrides touch only the copy, leaving the template as it was for later plays, and must
  // come before PlayAndExpire starts it.
  instance->SetStartSize(info.c);
  instance->SetStartColor(info.d);
  instance->rectTransform().SetLocalScale(info.f);
  PlayAndExpire(*instance, info.b);
}

void ParticleManager::EmitParticles(const Game::Events::StringVector3Int& info) {
  ParticleSystem* source = Template(info.a);
  if (!source) return;
  // The particles belong to the shared template, so there is no copy to remove afterwards.
  source->EmitAt(info.c, info.b.XY());
}

void ParticleManager::PlayDefault(const std::string& id) {
  // The middle of the canvas is where an effect with no place of its own shows best.
  PlayParticles(Game::Events::StringVector3(
      id, Platform::Vec3(Platform::Scene::kCanvasWidth / 2, Platform::Scene::kCanvasHeight / 2, 90)));
}
