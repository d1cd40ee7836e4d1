/*
 * Drives particle systems with fixed time steps and checks how many particles they emit, how these
 * move, age and die, and in which space they live. Most tests switch off automatic start and call
 * Play or Emit themselves, then advance with Simulate, so nothing depends on real time. The final
 * test lets a whole engine run the system, to show that effects leave the game's shared random
 * stream alone.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/graphics/ParticleSystem.h"
#include "core/random/Random.h"
#include "core/scene/Node.h"

namespace gv {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(const Vec3& position = {}) {
    Node& node = engine_.GetScene().CreateNode("emitter");
    node.SetLocalPosition(position);
    auto& system = node.AddComponent<ParticleSystem>();
    // Without this the system could emit on its own and upset the exact counts the tests expect.
    // The settings are changed through the returned reference before Play or Emit is called.
    system.playOnStart = false;
    return system;
  }
  /// Steps of 1/16 s: the rates below then emit whole particles per step, free of rounding.
  static void Run(ParticleSystem& system, int steps) {
    // 1/16 is exact in binary: a rate of 32 gives exactly 2 particles per step, and 16 steps add
    // up to exactly one second.
    for (int i = 0; i < steps; ++i) system.Simulate(1.0f / 16.0f);
  }
  Engine engine_;
};

TEST_F(ParticleSystemTest, EmitsItsRateAndBurstAndStopsAtItsDurationOrOnStop) {
  struct Case {
    const char* name;
    float rate;
    int burst;
    float duration;
    int steps;
    bool stopHalfway;
    size_t expected;
  } cases[] = {
      {"rate only", 32.0f, 0, 0.0f, 16, false, 32},         {"burst only", 0.0f, 12, 0.0f, 8, false, 12},
      {"rate and burst", 16.0f, 5, 0.0f, 16, false, 21},    {"duration ends emission", 32.0f, 0, 0.5f, 16, false, 16},
      {"stop ends emission", 32.0f, 0, 0.0f, 16, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& system = Make();
    system.emissionRate = c.rate;
    system.burstCount = c.burst;
    system.duration = c.duration;
    // Lives of five seconds outlast the one-second run, so the particles still alive are all that
    // were emitted.
    system.lifetimeMin = system.lifetimeMax = 5.0f;
    system.Play();
    if (c.stopHalfway) {
      Run(system, c.steps / 2);
      system.Stop();
      Run(system, c.steps / 2);
    } else {
      Run(system, c.steps);
    }
    EXPECT_EQ(system.Particles().size(), c.expected);
  }
}

TEST_F(ParticleSystemTest, ParticlesAgeFallAndDieAtTheEndOfTheirLives) {
  ParticleSystem& system = Make({0, 10, 0});
  system.lifetimeMin = system.lifetimeMax = 1.0f;
  system.speedMin = system.speedMax = 0.0f;
  system.gravity = {0, -10, 0};
  system.sizeStart = 1.0f;
  system.sizeEnd = 0.0f;
  system.colorStart = {1, 1, 1, 1};
  system.colorEnd = {1, 0, 0, 0};
  system.Emit(3);
  system.Simulate(0.5f);
  ASSERT_EQ(system.Particles().size(), 3u);
  const Particle& p = system.Particles()[0];
  // The speed is updated before the position: -10 * 0.5 = -5, then -5 * 0.5 = -2.5. With the old
  // speed of zero the particle would still be at 10.
  EXPECT_NEAR(system.WorldPositionOf(p).y, 10.0f - 2.5f, 1e-4f);  // semi-implicit: v = -5 after the step
  // After half of a one-second life, size and colour are halfway between start and end.
  EXPECT_NEAR(system.SizeOf(p), 0.5f, 1e-5f);
  EXPECT_NEAR(system.ColorOf(p).g, 0.5f, 1e-5f);
  system.Simulate(0.5f);
  // A particle is gone as soon as its age reaches its lifetime, not one step later.
  EXPECT_TRUE(system.Particles().empty());
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheNodeAndWorldParticlesStayUnlessShifted) {
  for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    ParticleSystem& system = Make({1, 0, 0});
    system.space = space;
    system.speedMin = system.speedMax = 0.0f;
    system.gravity = {};
    system.lifetimeMin = system.lifetimeMax = 5.0f;
    system.Emit(1);
    // The node moves after the emission, so only particles kept relative to it move along, from z
    // = 0 to z = 20.
    system.GetNode().SetLocalPosition({1, 0, 20});
    system.Simulate(0.1f);
    const float z = system.WorldPositionOf(system.Particles()[0]).z;
    EXPECT_NEAR(z, space == ParticleSpace::World ? 0.0f : 20.0f, 1e-5f);
    // Translate shifts particles stored in world space, here to -5. Local ones stay at 20, since
    // their place comes from the node.
    system.Translate({0, 0, -5});
    EXPECT_NEAR(system.WorldPositionOf(system.Particles()[0]).z, space == ParticleSpace::World ? -5.0f : 20.0f, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, TheCapHoldsAndTheSameSeedGivesTheSameParticles) {
  ParticleSystem& a = Make();
  ParticleSystem& b = Make();
  for (ParticleSystem* s : {&a, &b}) {
    s->seed = 42;
    // Half a second at 200 per second asks for 100 particles, so the cap of 25 is certain to be
    // reached.
    s->maxParticles = 25;
    s->emissionRate = 200.0f;
    s->Play();
  }
  Run(a, 8);
  Run(b, 8);
  ASSERT_EQ(a.Particles().size(), 25u);
  ASSERT_EQ(b.Particles().size(), 25u);
  for (size_t i = 0; i < 25; ++i) {
    // Positions and lifetimes are compared exactly, without tolerance: equal seeds and equal steps
    // must repeat the same arithmetic.
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_EQ(a.Particles()[i].lifetime, b.Particles()[i].lifetime);
  }
}

TEST(ParticleSystemRandom, EffectsNeverDrawFromTheGamesRandomStream) {
  // The run a seed replays must not depend on how many frames a front end draws.
  Engine reference;
  // A separate generator with the engine's seed foretells the first number of the shared stream
  // without drawing from it.
  Random probe(reference.Seed());
  const int expected = probe.Range(1000000);
  Node& node = reference.GetScene().CreateNode("emitter");
  auto& system = node.AddComponent<ParticleSystem>();
  system.emissionRate = 100.0f;
  reference.RunFixedFrames(1.0);
  // Guards the check below: with no particles emitted, an untouched stream would prove nothing.
  EXPECT_FALSE(system.Particles().empty());
  EXPECT_EQ(Random::Shared().Range(1000000), expected);
}

}  // namespace
}  // namespace gv
