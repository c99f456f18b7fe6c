#pragma once
// BarrierController: the moving obstacle some campaign levels put between the two sides. It
// slides up and down between two heights and, after ten trips to the bottom, starts spinning.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class BarrierController : public Component {
private:
    /// Vertical speed, world units per second (template value).
    float speedMove = 0;
    bool isRotate = false;
    /// Spin speed once rotating, degrees per second (template value).
    float speedRotate = 0;

public:
    /// x: the lowest height, y: the highest.
    Vec2 minAndMaxY{0, 0};

private:
    /// Where it was when created; every OnStart puts it back there.
    Vec2 startPos{0, 0};
    Vec3 dirMove{0, -1, 0};
    /// Arrivals at the bottom since the last OnStart.
    int countMove = 0;

public:
    /// Reads the barrier's fields from content.
    static void ReadFields(FieldReader& r, BarrierController& b);

    /// Arrivals at the bottom since the last OnStart.
    int CountMove() const { return countMove; }
    /// True once the barrier spins.
    bool IsRotate() const { return isRotate; }

    void Awake() override;
    void Update() override;

    /// Back to where it was created, unturned, bounce count 0 and no spin.
    void OnStart();
    /// One vertical step of `step` world units, turning at the two heights.
    void Move(float step);
};

}  // namespace kelvo
