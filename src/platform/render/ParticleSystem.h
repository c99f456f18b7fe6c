#pragma once
// Particle effects: blood, sparks, smoke. Simulated in Update (game time unless told otherwise),
// drawn in the draw phase; every random draw goes through kelvo::Random.
#include <functional>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/tween/ColorTarget.h"

namespace kelvo {

/// A value drawn uniformly in [min, max].
struct FloatRange {
    float min = 0, max = 0;
    float Draw() const;
};

/// Emits, moves and draws small circles or squares.
class ParticleSystem : public Drawable, public ColorTarget {
public:
    enum class ParticleShape { Circle, Square };
    enum class StopAction { None, Disable, Destroy };
    /// `count` particles at once, `time` seconds into each emission cycle.
    struct Burst {
        float time = 0;
        int count = 10;
    };

    /// Seconds of one emission cycle.
    float duration = 1;
    bool looping = false;
    /// Plays whenever the node is enabled (so a pooled effect replays on spawn).
    bool playOnAwake = true;
    /// Particles per second while emitting.
    float emissionRate = 10;
    std::vector<Burst> bursts;
    int maxParticles = 500;

    /// Seconds a particle lives.
    FloatRange startLifetime{1, 1};
    /// World units per second.
    FloatRange startSpeed{2, 2};
    /// Diameter (or side) in world units; local units when not in world space.
    FloatRange startSize{0.1f, 0.1f};
    /// Degrees, for squares.
    FloatRange startRotation{0, 0};
    FloatRange angularVelocity{0, 0};
    /// Emission direction in degrees in the node's space (90 is up), and the full cone around it.
    float direction = 90;
    float spread = 30;
    /// Particles start anywhere in a disc of this radius around the node.
    float emitRadius = 0;
    /// World units per second squared (e.g. {0, -9.8} for blood).
    Vec2 gravity{0, 0};
    /// Fraction of speed lost per second.
    float drag = 0;
    /// Size at the end of life as a multiple of the start size.
    float endSizeScale = 1;
    /// Colour over life, from birth to death.
    Color startColor = Color::White(), endColor = Color::White();
    /// Multiplies every particle's colour (fades the whole effect).
    Color tint = Color::White();
    ParticleShape shape = ParticleShape::Circle;
    /// Particles stay where they were emitted when the node moves (else they move with it).
    bool worldSpace = true;
    /// Keeps running while the game is paused (UI effects).
    bool useUnscaledTime = false;
    /// What happens to the node once the system has stopped and its last particle is gone.
    StopAction stopAction = StopAction::None;
    /// Called once the system has stopped (Stop or the end of a non-looping cycle) and its last
    /// particle is gone.
    std::function<void()> onStopped;

    /// Starts a fresh cycle (live particles are cleared).
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle at once.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Playing: started and not yet finished or stopped.
    bool IsPlaying() const { return playing_; }
    /// Still producing particles (before Stop and the end of a one-shot cycle).
    bool IsEmitting() const { return emitting_; }
    /// Emitting or any particle still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    /// Particles alive now.
    int ParticleCount() const { return int(particles_.size()); }
    /// The tint, for colour and fade tweens.
    Color GetColor() const override { return tint; }
    void SetColor(Color c) override { tint = c; }

    /// Advances the simulation by `dt` seconds (Update calls it; tests may too).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Painter& painter) const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, spin;
    };
    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    bool firstStep_ = false;
    bool emitting_ = false;
    bool playing_ = false;
    bool stopPending_ = false;
};

}  // namespace kelvo
