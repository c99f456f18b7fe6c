#pragma once
// BowScript: the bow a fighter holds. This is the part of it the fighter itself drives: the idle
// pose that sways with the breathing, the straight string at rest, and dropping the bow when its
// owner dies. Drawing, aiming and firing arrows join it with the archery rules.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class LineRenderer;
class Rigidbody2D;
class StickMan;

class BowScript : public Component {
private:
    /// The bow's own body, simulated only once the bow is dropped.
    Handle<Rigidbody2D> rigid;

public:
    /// The next touch starts a new draw.
    bool isInitial = false;
    /// Dropped by its dead owner.
    bool isRelease = false;
    /// The owner.
    Handle<StickMan> stickMan;
    /// Damage of each arrow.
    float damage = 0;

private:
    /// Radius of the circle the shaft turns on around `centre`: their x distance at set-up.
    float radiusBowRotate = 0;
    /// Largest aim angle above or below horizontal, degrees.
    float maxAngle = 0;
    /// The pivot of the bow.
    Handle<Node> centre;

public:
    /// The bow body; nocked arrows hang under it.
    Handle<Node> BowShaft;
    /// The point the bow arm reaches for.
    Handle<Node> armFollow;
    /// The string's two ends.
    Handle<Node> TopAnchor;
    Handle<Node> BottomAnchor;
    /// The arrow's rest point and its fully drawn point.
    Handle<Node> MinDrawAnchor;
    Handle<Node> MaxDrawAnchor;
    /// The drawn string.
    Handle<LineRenderer> bowStringLineRenderer1;
    /// The string is being pulled.
    bool drawingBow = false;

    static void ReadFields(FieldReader& r, BowScript& b);

    void Awake() override;

    /// The idle pose for the bow angle `angle` (radians): bow, head and both arms.
    void OnStickManIdle(float angle);
    /// Poses the string-pulling arm so its hand holds the string.
    void CaculateArmToLineBow();
    /// Redraws the string.
    void RenderBowString();
    /// The owner died: 0.1 s later the bow falls free under physics, pushed by the hand's motion.
    Routine ReleaseBow();

    /// Largest head turn with the aim, radians (25 degrees).
    static constexpr float kMaxHeadAngle = 0.43633232f;
};

}  // namespace kelvo
