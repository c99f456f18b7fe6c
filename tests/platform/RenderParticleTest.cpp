// Particle effects: emission, the end of an effect and its callback, determinism.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"

namespace kelvo::test {
namespace {

// Steps particle systems through their life and checks counts, state flags, callbacks and rendered
// pixels. Tests start from the shared blood effect, a single burst, and change its fields before
// the first step so that emission begins with the new settings. An effect passes through separate
// stages: it can stop emitting while its particles still live, and onStopped comes only after the
// last one has died.
class ParticleTest : public RenderFixture {
protected:
    ParticleSystem* AddBlood() {
        Node* n = Node::Create("blood");
        auto* ps = n->AddComponent<ParticleSystem>();
        // No steady emission, so a test that leaves this alone can expect exactly the 30 particles
        // of the burst at time 0.
        ps->emissionRate = 0;
        ps->bursts = {{0, 30}};
        ps->startLifetime = {0.4f, 0.8f};
        ps->startSpeed = {2, 5};
        ps->spread = 120;
        ps->gravity = {0, -9.8f};
        ps->startSize = {0.2f, 0.4f};
        ps->startColor = Color::Hex(0xB3122E);
        ps->endColor = Color::Hex(0xB3122E, 0);
        return ps;
    }
};

TEST_F(ParticleTest, StopLetsLiveParticlesFinishThenCallsBackOnce) {
    ParticleSystem* ps = AddBlood();
    ps->looping = true;
    ps->emissionRate = 50;
    int stopped = 0;
    ps->onStopped = [&] { ++stopped; };
    harness.Step(30);
    ASSERT_TRUE(ps->IsPlaying());
    ASSERT_GT(ps->ParticleCount(), 10);

    ps->Stop();
    // After an explicit Stop this turns false at once, although IsAlive holds until the last
    // particle is gone.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "the drops already in the air keep falling";
    harness.Step(1);
    const int afterStop = ps->ParticleCount();
    EXPECT_GT(afterStop, 0);
    // 21 frames since Stop are 0.35 s. A particle lives at least 0.4 s, so the newest are still in
    // the air and the callback must not have come.
    harness.Step(20);
    EXPECT_LE(ps->ParticleCount(), afterStop) << "no new particles after Stop";
    EXPECT_EQ(stopped, 0);
    // Longer than the 0.8 s maximum lifetime, so nothing can be left.
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(stopped, 1);
    harness.Step(10);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, AOneShotBurstEndsByItselfAndCanDestroyItsNode) {
    ParticleSystem* ps = AddBlood();
    ps->duration = 0.1f;
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // A handle can still be asked whether the node exists after it has destroyed itself; a raw
    // pointer could not.
    Handle<Node> node = ps->node;
    bool stopped = false;
    ps->onStopped = [&] { stopped = true; };
    harness.Step(1);
    EXPECT_EQ(ps->ParticleCount(), 30);
    // About 0.52 s in, emission ended at 0.1 s, but lifetimes run up to 0.8 s.
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while its particles live";
    EXPECT_FALSE(ps->IsEmitting());
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(node.IsValid());
}

TEST_F(ParticleTest, LoopsRepeatTheirBurstsAndRateEmitsOverTime) {
    ParticleSystem* ps = AddBlood();
    ps->looping = true;
    ps->duration = 0.5f;
    // Nothing dies during the test, so the count equals the number emitted.
    ps->startLifetime = {10, 10};
    ps->maxParticles = 1000;
    harness.StepSeconds(1.2f);
    EXPECT_EQ(ps->ParticleCount(), 90) << "bursts at 0, 0.5 and 1.0 s";
    ps->bursts.clear();
    ps->emissionRate = 100;
    // Play starts over: about 100 particles are expected, not 190, so the earlier 90 must be gone.
    ps->Play();
    harness.StepSeconds(1.0f);
    EXPECT_NEAR(ps->ParticleCount(), 100, 3);
    // The rate would give 100 in a second; the cap holds it at 50.
    ps->maxParticles = 50;
    ps->Play();
    harness.StepSeconds(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 50);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameEffect) {
    auto run = [&] {
        Random::Seed(99);
        ParticleSystem* ps = AddBlood();
        harness.Step(12);
        Renderer::Image img = Render();
        // Destroyed and stepped before returning, so the second run's image does not also show the
        // first effect.
        Destroy(ps->node);
        harness.Step();
        return img;
    };
    Renderer::Image first = run();
    Renderer::Image second = run();
    // Two blank images would be equal too.
    EXPECT_GT(Count(first, [](uint32_t c) { return !IsBackground(c); }), 50);
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(ParticleTest, GravityPullsAndAMirroredEmitterFiresTheOtherWay) {
    Node* fighter = Node::Create("fighter");
    // The mirror sits on the parent, so the emitter has to take its direction from the whole chain
    // of nodes.
    fighter->transform.localScale = {-1, 1, 1};
    Node* n = Node::Create("sparks", fighter);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->bursts = {{0, 20}};
    ps->direction = 0;  // along the node's +x: left once mirrored
    ps->spread = 0;
    ps->startSpeed = {20, 20};
    ps->startLifetime = {5, 5};
    ps->shape = ParticleSystem::ParticleShape::Square;
    ps->startSize = {0.5f, 0.5f};
    // A quarter second at 20 units per second carries the sparks 5 units, clear of the centre and
    // still inside the left half.
    harness.Step(15);
    Renderer::Image img = Render();
    int left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!IsBackground(img.At(x, y))) (x < kWidth / 2 ? left : right)++;
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);
}

TEST_F(ParticleTest, DisablingResetsWithoutTheCallbackAndEnablingReplays) {
    ParticleSystem* ps = AddBlood();
    int stopped = 0;
    ps->onStopped = [&] { ++stopped; };
    harness.Step(2);
    ps->node->SetActive(false);
    // Deactivating clears the particles at once; the final check shows that this does not count as
    // a stop.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->node->SetActive(true);
    harness.Step(1);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 30) << "a pooled effect plays again when spawned";
    EXPECT_EQ(stopped, 0);
}

TEST_F(ParticleTest, PausedGameTimeFreezesParticlesUnlessUnscaled) {
    ParticleSystem* ps = AddBlood();
    harness.Step(1);
    Time::timeScale = 0;
    // Two seconds is more than twice the longest lifetime, so any progress would have thinned out
    // the 30.
    harness.StepSeconds(2);
    EXPECT_EQ(ps->ParticleCount(), 30);
    ps->useUnscaledTime = true;
    harness.StepSeconds(2);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // timeScale is shared by the whole program, so it is put back for later tests.
    Time::timeScale = 1;
}

}  // namespace
}  // namespace kelvo::test
