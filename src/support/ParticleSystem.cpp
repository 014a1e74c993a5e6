/*
 * Runs a particle effect inside a pool of slots whose first part, up to the live count, holds the
 * living particles. Simulate moves the play clock forward, emits the burst and the rate-driven
 * particles that fall due, then ages and moves each live particle, including those born in the
 * same step. Both kinds of emission, and the direct calls, end in Spawn, which fills slots at the
 * end of the live range. Draw reads that range without changing it and adds one draw command per
 * visible particle.
 */
#include "support/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/DrawContext.h"
#include "platform/GameObject.h"

namespace Platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.f;

// Outline of a star of outer radius 1 around the origin, tip up, alternating outer and inner
// points.
template <int Points>
std::array<Vec2, Points * 2> StarOutline(float innerRadius) {
  std::array<Vec2, Points * 2> out{};
  for (int i = 0; i < Points * 2; ++i) {
    // Points are half a turn divided by Points apart. For five points the step is 36 degrees: i =
    // 0 is a tip at 90 degrees, i = 1 an inner point at 126 degrees.
    float angle = kPi / 2 + i * kPi / Points;
    float r = (i % 2 == 0) ? 1.0f : innerRadius;
    out[i] = {r * std::cos(angle), r * std::sin(angle)};
  }
  return out;
}

const std::array<Vec2, 10>& FivePointStar() {
  // Built on the first call and shared by all systems afterwards, so drawing a star costs no
  // trigonometry for its outline.
  static const auto outline = StarOutline<5>(0.48f);
  return outline;
}
const std::array<Vec2, 8>& FourPointSparkle() {
  static const auto outline = StarOutline<4>(0.2f);
  return outline;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A fan of triangles from the centre through the outline, in draw-list space.
template <std::size_t N>
void FillStar(DrawCommand& cmd, const Affine2D& toCanvas, const std::array<Vec2, N>& outline, Color color) {
  // The indices below count from 0, so the command must arrive without vertices. Vertex 0 is the
  // centre and the outline follows from 1.
  cmd.vertices.push_back({toCanvas.Apply({0, 0}), color, {}});
  for (const Vec2& p : outline) cmd.vertices.push_back({toCanvas.Apply(p), color, {}});
  for (int i = 0; i < int(N); ++i) {
    cmd.indices.push_back(0);
    cmd.indices.push_back(1 + i);
    // The modulo closes the fan: with 10 outline points the last triangle is 0, 10, 1.
    cmd.indices.push_back(1 + (i + 1) % int(N));
  }
}

}  // namespace

// Each system gets its own random stream, seeded from the shared generator; the final + 1 keeps
// the seed from being zero when the draw is 0.
ParticleSystem::ParticleSystem(ParticleSettings settings, bool playOnAwake_)
    : playOnAwake(playOnAwake_), random_(std::uint64_t(Random::Range(0, 0x7fffffff)) * 2654435761ULL + 1) {
  raycastTarget = false;
  SetSettings(settings);
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
  settings_ = settings;
  // Must come before the resize, where a negative maximum would turn into a huge unsigned size.
  settings_.maxParticles = std::max(0, settings_.maxParticles);
  settings_.paletteSize = std::clamp(settings_.paletteSize, 1, ParticleSettings::kMaxPalette);
  // The pool only grows. Lowering the maximum keeps the storage and instead cuts the live count,
  // which drops the particles at the end of the range.
  if (int(particles_.size()) < settings_.maxParticles) particles_.resize(std::size_t(settings_.maxParticles));
  liveCount_ = std::min(liveCount_, settings_.maxParticles);
}

void ParticleSystem::SetStartSize(float size) { settings_.startSize = ParticleRange(size); }
void ParticleSystem::SetStartColor(Color color) { settings_.SetColor(color); }

void ParticleSystem::OnCreate() {
  if (playOnAwake) Play();
}

// Resets the emission state only: particles still alive from an earlier play stay, and nothing is
// emitted until a later Simulate reaches the start delay.
void ParticleSystem::Play() {
  playing_ = true;
  burstDone_ = false;
  time_ = 0;
  rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

// The slots keep their old contents, which is harmless because Spawn writes every field of a
// particle. A field added to Particle must be set there too.
void ParticleSystem::Clear() { liveCount_ = 0; }

void ParticleSystem::Emit(int count) { Spawn(count, {0, 0}); }

void ParticleSystem::EmitAt(int count, Vec2 worldPosition) {
  // Without an object there is no transform to undo, so the position is taken as local.
  Spawn(count, gameObject() ? rectTransform().InverseTransformPoint(worldPosition) : worldPosition);
}

void ParticleSystem::Spawn(int count, Vec2 origin) {
  const ParticleSettings& s = settings_;
  // Limits the request to the free room: with a maximum of 100 and 95 alive, asking for 10 gives
  // 5. A negative count skips the loop.
  count = std::min(count, settings_.maxParticles - liveCount_);
  float spread = std::clamp(s.spreadDegrees, 0.f, 360.f);
  for (int i = 0; i < count; ++i) {
    Particle& p = particles_[std::size_t(liveCount_++)];
    // Half the spread lies on each side: direction 90 with spread 60 gives headings from 60 to 120
    // degrees.
    float heading = (s.directionDegrees + random_.Range(-spread / 2, spread / 2)) * kDegToRad;
    Vec2 direction{std::cos(heading), std::sin(heading)};
    // Square root keeps the spawn points evenly spread over the disc instead of bunched in.
    float offset = s.emitterRadius * std::sqrt(random_.Value());
    float offsetAngle = random_.Range(0.f, 2 * kPi);
    p.position = origin + Vec2{std::cos(offsetAngle), std::sin(offsetAngle)} * offset;
    p.velocity = direction * random_.Range(s.startSpeed.min, s.startSpeed.max);
    p.age = 0;
    // The floor keeps the age / lifetime division in DrawParticle finite.
    p.lifetime = std::max(1e-3f, random_.Range(s.startLifetime.min, s.startLifetime.max));
    p.size = std::max(0.f, random_.Range(s.startSize.min, s.startSize.max));
    p.rotation = random_.Range(s.startRotation.min, s.startRotation.max);
    p.angularVelocity = random_.Range(s.angularVelocity.min, s.angularVelocity.max);
    // Turns per second become radians per second, the unit of the phase that DrawParticle passes
    // to the cosine.
    p.flutterSpeed = random_.Range(s.flutter.min, s.flutter.max) * 2 * kPi;
    p.flutterPhase = random_.Range(0.f, 2 * kPi);
    p.color = s.palette[std::size_t(random_.Range(0, s.paletteSize))];
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  const ParticleSettings& s = settings_;

  if (playing_) {
    time_ += dt;
    float emitEnd = s.startDelay + s.duration;
    if (time_ >= s.startDelay) {
      if (!burstDone_) {
        burstDone_ = true;
        Emit(s.burstCount);
      }
      if (s.rateOverTime > 0) {
        // Only the part of this step inside the emission window counts. With a delay of 1, a step
        // of 0.25 and the clock now at 1.125, that is 0.125 s; at 20 per second 2.5 particles are
        // due, so 2 are emitted and 0.5 is carried over.
        float emitting = std::min(time_, emitEnd) - std::max(time_ - dt, s.startDelay);
        rateCarry_ += std::max(0.f, emitting) * s.rateOverTime;
        int due = int(rateCarry_);
        rateCarry_ -= float(due);
        Emit(due);
      }
    }
    if (time_ >= emitEnd) {
      // A looping effect without duration ends like a single play, since fmod by zero would make
      // the clock NaN.
      if (s.looping && s.duration > 0) {
        // Goes back to the end of the delay, so the delay is waited out once per Play. With delay
        // 1 and duration 2, a clock of 3.25 becomes 1.25.
        time_ = s.startDelay + std::fmod(time_ - s.startDelay, s.duration);
        burstDone_ = false;
      } else {
        playing_ = false;
      }
    }
  }

  // The exponential makes the decay independent of step length: two half steps multiply to the
  // same factor as a whole one. A drag of 1 keeps about 37% of the speed after a second.
  float keep = s.drag > 0 ? std::exp(-s.drag * dt) : 1.0f;
  for (int i = 0; i < liveCount_;) {
    Particle& p = particles_[std::size_t(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Order does not matter between particles, so the last one fills the gap.
      p = particles_[std::size_t(--liveCount_)];
      // The index stays put, because the particle just moved into this slot has not been updated
      // yet.
      continue;
    }
    p.velocity = (p.velocity + s.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.flutterPhase += p.flutterSpeed * dt;
    ++i;
  }
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (liveCount_ == 0) return;
  Affine2D canvasFromLocal = ctx.CanvasFromLocal();
  for (int i = 0; i < liveCount_; ++i) DrawParticle(ctx, canvasFromLocal, particles_[std::size_t(i)]);
}

void ParticleSystem::DrawParticle(DrawContext& ctx, const Affine2D& canvasFromLocal, const Particle& p) {
  const ParticleSettings& s = settings_;
  // Stays below 1, as Simulate removes a particle once its age reaches its lifetime.
  float t = p.age / p.lifetime;
  float size = p.size * Lerp(s.sizeStart, s.sizeEnd, Easing::Evaluate(s.sizeEase, t));
  Color color = Multiply(Multiply(p.color, color_),
                         Color::LerpUnclamped(s.colorStart, s.colorEnd, Easing::Evaluate(s.colorEase, t)));
  if (!(size > 0) || color.a <= 0) return;

  // A flutter squeezes the particle sideways, as if it were turning edge-on.
  float flip = p.flutterSpeed != 0 ? std::max(0.08f, std::fabs(std::cos(p.flutterPhase))) : 1.0f;
  float width = size, height = size;
  // The size is the width: size 20 with aspect 0.5 is 40 high. The floor on the aspect limits the
  // height to 20 times the width.
  if (s.shape == ParticleShape::Rectangle) height = size / std::max(0.05f, s.aspect);

  Affine2D particleToLocal = Affine2D::TRS(p.position, p.rotation, {flip, 1});
  if (s.shape == ParticleShape::Star || s.shape == ParticleShape::Sparkle) {
    DrawCommand& cmd = ctx.Add(DrawCommand::Kind::Mesh);
    cmd.alpha = ctx.alpha;
    // The outlines have radius 1, so scaling by half the size makes the size their outer diameter.
    Affine2D toCanvas = canvasFromLocal * particleToLocal * Affine2D::TRS({0, 0}, 0, {size / 2, size / 2});
    if (s.shape == ParticleShape::Star)
      FillStar(cmd, toCanvas, FivePointStar(), color);
    else
      FillStar(cmd, toCanvas, FourPointSparkle(), color);
    return;
  }

  DrawCommand& cmd = ctx.Add(DrawCommand::Kind::Shape);
  // The command's box has its top-left corner at the origin and y down.
  Affine2D boxToParticle{1, 0, 0, -1, -width / 2, height / 2};
  // Applied from right to left: box, particle, local space, canvas. For a 20 by 10 box its corner
  // (0, 0) first becomes (-10, 5), which centres the box on the particle and turns y up.
  cmd.transform = canvasFromLocal * particleToLocal * boxToParticle;
  cmd.width = width;
  cmd.height = height;
  cmd.color = color;
  cmd.alpha = ctx.alpha;
  switch (s.shape) {
    case ParticleShape::Circle:
      cmd.shape = ShapeKind::Circle;
      break;
    case ParticleShape::RoundedSquare:
      cmd.shape = ShapeKind::RoundedRect;
      cmd.radius = size * std::clamp(s.cornerRadius, 0.f, 0.5f);
      break;
    case ParticleShape::Rectangle:
      cmd.shape = ShapeKind::Solid;
      break;
    case ParticleShape::Ring:
      cmd.shape = ShapeKind::Ring;
      // Small rings keep a line of at least 1 unit: size 5 at 0.12 would give 0.6.
      cmd.thickness = std::max(1.0f, size * s.ringThickness);
      break;
    case ParticleShape::Coin:
      // Lit from above: the lower half of the disc is a darker gold.
      cmd.shape = ShapeKind::Gradient;
      cmd.radius = size / 2;
      cmd.color2 = {color.r * 0.72f, color.g * 0.6f, color.b * 0.4f, color.a};
      break;
    default:
      cmd.shape = ShapeKind::Circle;
      break;
  }
}

}  // namespace Platform
