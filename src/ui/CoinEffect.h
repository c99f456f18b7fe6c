#pragma once
// CoinEffect: a coin dropped on the battlefield. It tumbles on its body for 2 s, shrinks, flies
// to the coin counter and credits its coins when it lands there, then goes back to the pool.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace kelvo {

class CoinEffect : public Component {
public:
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
    void Update() override;

    /// Drops the coin: it falls and bounces, then flies to the counter worth `coinAdded` coins.
    void OnStartInGame(int coinAdded);

private:
    Routine Drop();
    void Land();
};

}  // namespace kelvo
