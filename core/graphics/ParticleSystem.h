#pragma once

#include <string>
#include <vector>

#include "core/graphics/LayerMask.h"
#include "core/math/Color.h"
#include "core/math/Vec3.h"
#include "core/random/Random.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

enum class ParticleSpace {
  World = 0,  ///< particles stay where they were emitted when the node moves (trails)
  Local = 1,  ///< particles move with the node (a glow around a pickup)
};

enum class ParticleBlend {
  Alpha = 0,     ///< dust, splashes
  Additive = 1,  ///< sparks, glints: colours add up to light
};

struct Particle {
  Vec3 position;     ///< world or node space, per the system's space
  Vec3 velocity;     ///< units per second, same space
  float age = 0.0f;  ///< seconds since emission
  float lifetime = 1.0f;
  float size = 0.3f;  ///< world units at birth; scales toward sizeEnd over life
};

/// Billboard particles emitted from the node: a continuous rate, bursts, lifetime, speed, size and
/// colour over life, gravity, world or local space.
///
/// The simulation runs on frame time and draws from its own generator, never from the game's
/// random stream: how many frames a front end renders must not change the run a seed replays.
/// The generator is seeded from `seed`, or, when that is 0, from the engine's seed and the node's
/// handle, so the same scene shows the same particles.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static const FieldTable<ParticleSystem>& Fields();  ///< see RegisterGraphicsComponents

  // ---- settings ----
  float emissionRate = 10.0f;  ///< particles per second while playing; 0 emits none (switched by ParticleActivator)
  int burstCount = 0;          ///< particles emitted at once each time Play() starts the system
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  ///< seconds
  float speedMin = 1.0f, speedMax = 2.0f;        ///< units per second along the emission direction
  float sizeStart = 0.3f;                        ///< world units
  float sizeEnd = 0.05f;                         ///< world units at the end of life
  Color colorStart = Color::White();
  Color colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
  Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< acceleration, world units per second squared (node space when Local)
  Vec3 direction{0.0f, 1.0f, 0.0f};  ///< emission direction in node space
  float spreadAngle = 25.0f;         ///< half-angle of the emission cone, degrees (180: every direction)
  float shapeRadius = 0.0f;          ///< particles start anywhere within this distance of the node
  float drag = 0.0f;                 ///< fraction of the velocity lost per second (0 ... 1 per second)
  ParticleSpace space = ParticleSpace::World;
  ParticleBlend blend = ParticleBlend::Alpha;
  std::string texture;  ///< image or pattern made in code (see LookNames); empty: plain white
  int maxParticles = 256;  ///< emission beyond this is dropped
  bool playOnStart = true;
  float duration = 0.0f;  ///< seconds of emission after Play(); 0: until Stop()
  uint32_t seed = 0;      ///< 0: derived from the engine's seed and the node
  int layer = layers::kDefault;

  // ---- control ----
  /// Starts emitting (and fires the burst). Playing again restarts the duration.
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits n particles now, playing or not.
  void Emit(int n);
  /// Moves every live world-space particle by a world offset: when the floating origin shifts the
  /// course under the skater, effects left on the course shift with it. Local particles follow
  /// their node anyway and are not moved.
  void Translate(const Vec3& offset);
  bool IsPlaying() const { return playing_; }

  /// Advances every particle and emits by the rate over dt seconds. Called each frame with the
  /// frame time; tests call it directly.
  void Simulate(float dt);

  const std::vector<Particle>& Particles() const { return particles_; }
  /// Colour of a particle at its age (linear blend over its life).
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  /// Position in world space.
  Vec3 WorldPositionOf(const Particle& p) const;

  void OnStart() override;
  void OnFrame() override;

 private:
  void SeedGenerator();
  void EmitOne();
  Vec3 RandomDirection();
  float Uniform(float lo, float hi);

  std::vector<Particle> particles_;
  Pcg32 random_{1};  ///< copied with templates; reseeded at start
  bool seeded_ = false;
  bool playing_ = false;
  float emitDebt_ = 0.0f;   ///< fractional particles owed by the rate
  float playedFor_ = 0.0f;  ///< seconds since Play()
};

}  // namespace gv
