#pragma once
// CoinEffect: a coin dropped on the battlefield. It tumbles on its body for 2 s, shrinks, flies
// to the coin counter and credits its coins when it lands there, then goes back to the pool.
// A coin taken off the field before it lands (the match is cleared) credits its coins as it goes.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace kelvo {

class CoinEffect : public Component {
public:
    /// Seconds the coin tumbles, then rests before flying, then shrinks while flying.
    static constexpr float kTumbleSeconds = 2;
    static constexpr float kRestSeconds = 0.25f;
    static constexpr float kShrinkSeconds = 1.5f;
    /// How close to the counter a coin counts as arrived, world units.
    static constexpr float kArrivalDistance = 0.1f;

    /// Flight speed range towards the counter, world units per second.
    float minSpeed = 10;
    float maxSpeed = 15;
    /// The speed of this flight, drawn when the coin starts.
    float speed = 0;
    /// Where the coin counter is on screen (world point).
    Vec3 targetCoinIngame{0, 0, 0};
    /// Coins credited when this one lands.
    int coinAdded = 0;
    /// Flying to the counter.
    bool isRun = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Drops the coin: it falls and bounces, then flies to the counter worth `coinAdded` coins.
    void OnStartInGame(int coinAdded);

private:
    Routine Drop();
    void Land();
    /// The coin is on its way and its coins are not credited yet.
    bool owed_ = false;
};

}  // namespace kelvo
