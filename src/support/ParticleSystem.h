#pragma once
// A particle effect drawn through the UI: each live particle becomes one draw command of the
// object it sits on, so it follows that object's placement, scale and fade groups.
//
// Particles live in the object's local space and are updated on game time. Their storage is
// reserved for `maxParticles` when the system is made (or its settings change), so a steady
// frame allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/Graphic.h"
#include "platform/Random.h"
#include "support/ParticleSettings.h"

namespace Platform {

class ParticleSystem : public Graphic {
 public:
  explicit ParticleSystem(ParticleSettings settings = {}, bool playOnAwake = false);

  const ParticleSettings& settings() const { return settings_; }
  // Replaces the settings; particles already alive keep going.
  void SetSettings(const ParticleSettings& settings);
  // The look overrides a caller may ask for: every new particle gets this size or colour.
  void SetStartSize(float size);
  void SetStartColor(Color color);

  bool playOnAwake = false;

  // Starts a play from the beginning (its burst comes after the start delay).
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now from the pivot, or from a world (canvas) position.
  void Emit(int count);
  void EmitAt(int count, Vec2 worldPosition);

  bool IsPlaying() const { return playing_; }
  // Playing or still showing particles.
  bool IsAlive() const { return playing_ || liveCount_ > 0; }
  int ParticleCount() const { return liveCount_; }
  // How long one play can show anything, from Play() on.
  float TotalLifetime() const { return settings_.TotalLifetime(); }

  // Advances emission and particles by `dt` seconds (the frame does this on game time).
  void Simulate(float dt);

  void Draw(DrawContext& ctx) override;
  bool HitTest(Vec2) const override { return false; }

  // Reseeds the random stream (tests and replays).
  void Seed(std::uint64_t seed) { random_.Seed(seed); }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override { Simulate(dt); }

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, angularVelocity = 0;
    float flutterPhase = 0, flutterSpeed = 0;
    Color color;
  };

  void Spawn(int count, Vec2 localOrigin);
  void DrawParticle(DrawContext& ctx, const Affine2D& canvasFromLocal, const Particle& p);

  ParticleSettings settings_;
  std::vector<Particle> particles_;  // [0, liveCount_) are alive
  int liveCount_ = 0;
  bool playing_ = false;
  bool burstDone_ = false;
  float time_ = 0;       // since Play(), within the current cycle
  float rateCarry_ = 0;  // fractional particles owed by the emission rate
  RandomStream random_;
};

}  // namespace Platform
