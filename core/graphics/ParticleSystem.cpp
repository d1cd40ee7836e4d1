/*
 * Simulates a set of point particles for one node. Play() and the rate in Simulate() both create
 * particles through Emit(), which enforces the particle limit and hands each one to EmitOne(). The
 * random choices come from one private generator, so the order of the draws is part of the result:
 * adding or swapping a draw changes the effect a given seed produces. Simulate() moves and retires
 * the existing particles before it emits new ones. The accessors at the end derive colour, size
 * and world position from a particle's current state.
 */
#include "core/graphics/ParticleSystem.h"

#include <algorithm>

#include "core/engine/Engine.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"

namespace gv {

namespace {
uint64_t Mix(uint64_t x) {
  // splitmix64 finaliser: spreads neighbouring node handles over the whole seed space.
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

// A non-zero seed is used as it stands. Otherwise the node's index and generation are packed into
// 64 bits, mixed, combined with the engine's seed and mixed again, with 1 standing in for that
// seed when no engine is current.
void ParticleSystem::SeedGenerator() {
  uint64_t value = seed;
  if (value == 0) {
    const uint64_t engineSeed = Engine::HasCurrent() ? Engine::Current().Seed() : 1;
    const NodeId id = GetNode().Id();
    value = Mix(engineSeed ^ Mix((static_cast<uint64_t>(id.index) << 32) | id.generation));
  }
  random_ = Pcg32(value);
  seeded_ = true;
}

float ParticleSystem::Uniform(float lo, float hi) {
  // The divisor rounds to 2^32 as a float, as do the largest draws, so t can reach 1 and hi itself
  // can be returned.
  const float t = static_cast<float>(random_.NextU32()) / 4294967295.0f;
  return lo + (hi - lo) * t;
}

void ParticleSystem::OnStart() {
  if (!seeded_) SeedGenerator();
  if (playOnStart) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::Shared().FrameTime()); }

void ParticleSystem::Play() {
  // Play() may come before OnStart(); seeding here means the burst below already draws from the
  // right sequence, and OnStart() then leaves the generator alone.
  if (!seeded_ && !GetNode().IsDestroyed()) SeedGenerator();
  playing_ = true;
  playedFor_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) EmitOne();
}

void ParticleSystem::Translate(const Vec3& offset) {
  if (space != ParticleSpace::World) return;
  for (Particle& p : particles_) p.position += offset;
}

Vec3 ParticleSystem::RandomDirection() {
  // Uniform over the spherical cap of the spread angle around +y, then turned onto `direction`.
  const float spread = Clamp(spreadAngle, 0.0f, 180.0f) * trig::kDegToRad;
  // Equal steps in height cover equal areas of a sphere, so drawing y uniformly between the
  // cosines gives an even spread. At 180 degrees cosMin is -1 and the whole sphere is covered.
  const float cosMin = trig::Cosf(spread);
  const float y = Uniform(cosMin, 1.0f);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  const float azimuth = Uniform(0.0f, static_cast<float>(trig::kTwoPi));
  const Vec3 local{ring * trig::Cosf(azimuth), y, ring * trig::Sinf(azimuth)};

  const Vec3 axis = direction.Normalized().SqrLength() > 0.0f ? direction.Normalized() : Vec3::Up();
  // Shortest rotation from +y onto the axis.
  const Vec3 cross = Vec3::Up().Cross(axis);
  const float dot = Vec3::Up().Dot(axis);
  // Near -y the cross product and 1 + dot both approach zero, leaving nothing reliable to
  // normalise, so a half turn about x is used instead.
  if (dot < -0.9999f) return {local.x, -local.y, -local.z};
  // The cross product has length sin(a) and w is 1 + cos(a), which normalise to the sine and
  // cosine of a / 2, as a quaternion for a turn by a needs.
  const Quat turn = Quat(cross.x, cross.y, cross.z, 1.0f + dot).Normalized();
  return turn.Rotate(local);
}

void ParticleSystem::EmitOne() {
  Particle p;
  // The 0.01 second floor keeps the divisions by lifetime in ColorOf() and SizeOf() away from
  // zero; swapped limits are put in order.
  p.lifetime = std::max(0.01f, Uniform(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax)));
  p.size = std::max(0.0f, sizeStart);
  const Vec3 dir = RandomDirection();
  const float speed = Uniform(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
  Vec3 offset;
  if (shapeRadius > 0.0f) offset = RandomDirection() * Uniform(0.0f, shapeRadius);
  if (space == ParticleSpace::World) {
    const Node& node = GetNode();
    p.position = node.TransformPoint(offset);
    p.velocity = node.TransformDirection(dir) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  // Clamped so that a long step with strong drag stops a particle rather than reversing it.
  const float keep = Clamp01(1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Expired particles go first, which frees room under maxParticles for this step's emission.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  playedFor_ += dt;
  emitDebt_ += std::max(emissionRate, 0.0f) * dt;
  // Whole particles are emitted and the fraction is carried over. At 10 per second and 0.016 s
  // steps the debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
  // Particles refused by the limit are not owed again.
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  if (duration > 0.0f && playedFor_ >= duration) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Lerp(colorStart, colorEnd, p.age / p.lifetime); }

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size + (std::max(sizeEnd, 0.0f) - p.size) * Clamp01(p.age / p.lifetime);
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return space == ParticleSpace::World ? p.position : GetNode().TransformPoint(p.position);
}

}  // namespace gv
