/*
 * Spawns short-lived particles in a cone, moves them under gravity and drag, and draws them as
 * circles or turned squares. Play sets the flags; Update passes frame time to Simulate, which ages
 * and moves the live particles, then emits new ones through Emit, then checks for the end. That
 * check sits only in Simulate, so after Stop the callback and the stop action wait for a step that
 * finds no particles left.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/Painter.h"
#include "platform/render/ShapeRenderer.h"

namespace kelvo {

float FloatRange::Draw() const {
    return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect is reset, not finished: no stop callback.
    particles_.clear();
    emitting_ = playing_ = stopPending_ = false;
}

void ParticleSystem::Play() {
    particles_.clear();
    cycleTime_ = 0;
    emitCarry_ = 0;
    firstStep_ = true;
    emitting_ = playing_ = stopPending_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Mat23 m = transform->WorldMatrix();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p{};
        // The floor keeps the age / lifetime division in Draw finite.
        p.lifetime = std::max(1e-3f, startLifetime.Draw());
        const float speed = startSpeed.Draw();
        const float angle = (direction + Random::Range(-spread * 0.5f, spread * 0.5f)) * Deg2Rad;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        Vec2 offset;
        if (emitRadius > 0) {
            // The square root spreads particles evenly by area: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the disc.
            const float r = emitRadius * std::sqrt(Random::Value());
            const float a = Random::Range(0.0f, 2 * kPi);
            offset = {r * std::cos(a), r * std::sin(a)};
        }
        if (worldSpace) {
            // The node's matrix turns and mirrors the cone; speed stays in world units.
            p.position = m.Apply(offset);
            dir = m.ApplyVector(dir).Normalized();
        } else {
            p.position = offset;
        }
        p.velocity = dir * speed;
        p.size = startSize.Draw();
        p.rotation = startRotation.Draw();
        p.spin = angularVelocity.Draw();
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one still gets its
            // step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        // Clamped so a long step halts the particle instead of reversing it: drag 5 with dt 0.3
        // would give a factor of -0.5.
        if (drag > 0) p.velocity *= std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        // Starting below zero lets a burst at time 0 pass the strict comparison below.
        float from = firstStep_ ? -1.0f : cycleTime_;
        float to = cycleTime_ + dt;
        firstStep_ = false;
        // A long frame may cross several loops; each one fires its bursts.
        while (true) {
            for (const Burst& b : bursts)
                if (b.time > from && b.time <= std::min(to, cycle)) Emit(b.count);
            if (to < cycle) break;
            if (!looping) {
                emitting_ = false;
                break;
            }
            // With duration 1, cycleTime_ 0.9 and dt 0.3, the first pass fires bursts after 0.9 up
            // to 1, the second those from 0 to 0.2.
            to -= cycle;
            from = -1.0f;
        }
        // Fractions carry over: at 10 per second and dt 0.016 each step adds 0.16, so the seventh
        // emits one particle and keeps 0.12.
        emitCarry_ += std::max(0.0f, emissionRate) * dt;
        const int n = int(emitCarry_);
        emitCarry_ -= float(n);
        Emit(n);
        cycleTime_ = emitting_ ? to : cycle;
    }
    if (stopPending_ && !emitting_ && particles_.empty()) {
        // Both flags drop before the callback, so a Play called from it is not overwritten here.
        stopPending_ = false;
        playing_ = false;
        if (onStopped) onStopped();
        if (stopAction == StopAction::Disable)
            node->SetActive(false);
        else if (stopAction == StopAction::Destroy)
            Destroy(node);
    }
}

void ParticleSystem::Draw(Painter& painter) const {
    if (particles_.empty() || tint.a <= 0) return;
    // World-space positions went through the node's matrix in Emit and must not pass through it
    // twice.
    painter.SetModel(worldSpace ? Mat23{} : transform->WorldMatrix());
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const Color c = MultiplyColors(Color::Lerp(startColor, endColor, t), tint);
        const float half = 0.5f * p.size * Lerp(1, endSizeScale, t);
        if (half <= 0 || c.a <= 0) continue;
        if (shape == ParticleShape::Circle) {
            painter.Circle(p.position, half, c);
            continue;
        }
        const float a = p.rotation * Deg2Rad, cs = std::cos(a) * half, sn = std::sin(a) * half;
        const Vec2 u{cs, sn}, v{-sn, cs};
        painter.Quad(p.position - u - v, p.position + u - v, p.position + u + v, p.position - u + v,
                     c);
    }
}

}  // namespace kelvo
