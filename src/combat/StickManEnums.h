#pragma once
// The fighter's enumerations. Their values are the integers content and other rules hand around,
// so they never change.

namespace kelvo {

/// The way a fighter shoots. One standing on the left of the field shoots Right; one shooting
/// Left is mirrored by a horizontal scale of -1.
enum class DirectionFire : int {
    Left = 0,
    Right = 1,
};

/// Index into a fighter's list of body-part nodes; outfit pieces name the part they cover.
enum class BodyPart_StickMan : int {
    Head = 0,
    Torso = 1,
    R_ArmLower = 2,
    R_ArmUpper = 3,
    L_ArmLower = 4,
    L_ArmUpper = 5,
    R_LegUpper = 6,
    R_LegLower = 7,
    R_Foot = 8,
    L_LegUpper = 9,
    L_LegLower = 10,
    L_Foot = 11,
};

/// Number of body parts of a fighter.
inline constexpr int kBodyPartCount = 12;

/// What the fighter's pose driver is doing. OnHit exists for saved content but is never entered.
enum class StateStickMan : int {
    None = 0,
    Idle = 1,
    Shooting = 2,
    OnHit = 3,
};

}  // namespace kelvo
