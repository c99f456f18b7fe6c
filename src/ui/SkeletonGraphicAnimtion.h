#pragma once
// SkeletonGraphicAnimtion: the animated stick-man figure of the stores and result panels, on a
// SkeletonAnimation of the same node. It wears an outfit's skin with a bow and its arrow, idles,
// shoots every few seconds and, when it walks (`isMove`), walks out after the shot and comes
// back in from its start place. A walking figure is placed 400 units left of where it idles.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace kelvo {

class SkeletonAnimation;

/// A slot of the figure and the attachment shown on it.
struct SlotAttachment {
    std::string slot;
    std::string attachment;
};

class SkeletonGraphicAnimtion : public Component {
public:
    /// Seconds of idling before the shot: a walking figure, a standing one.
    static constexpr float kIdleBeforeAttackMove = 2;
    static constexpr float kIdleBeforeAttack = 4;
    /// Seconds after the shot (or the upgrade) before the figure goes on.
    static constexpr float kAfterAttack = 2;
    /// How far the figure walks in and out, local units, and for how long.
    static constexpr float kWalkDistance = 400;
    static constexpr float kWalkSeconds = 1;

    /// The figure walks in and out between its shots.
    bool isMove = false;
    /// Playing the upgrade animation; the idle timer waits.
    bool isUpgrading = false;
    /// OnStart dresses the figure.
    bool isSetSkinAndSlot = false;
    /// The arrow slot (element 0) and the bow slot (element 1) with what they show.
    std::vector<SlotAttachment> attachments{{"arrow", ""}, {"bow", ""}};
    /// Seconds idled since the timer started.
    float curTime = 0;
    /// The idle timer runs.
    bool isRun = false;
    /// Local x when created: where a walking figure comes in from.
    float startLocalPosX = 0;

    void Awake() override;
    void Update() override;

    /// Starts idling with the timer running; dresses the figure first when `isSetSkinAndSlot`.
    void OnStart(const std::string& idOutfit, const std::string& idBow, bool isSetSkinAndSlot);
    /// Dresses the figure in the outfit's skin with the bow and its arrow, at once.
    void SetSkinAndWeapon(const std::string& idOutfit, const std::string& idBow);
    /// The figure has walked in: its idle timer starts.
    void OnStartMove();
    /// The pause after a shot is over: a walking figure walks out and back in, a standing one
    /// idles again.
    void EndAnimAttack();
    /// Walks the figure in again from its start place (the stores also use it to show a new
    /// outfit).
    void OnCompleteTweenEndAnim();
    /// Plays the upgrade animation where the figure stands idle, then goes on as after a shot.
    void OnUpgradeAnim();

private:
    SkeletonAnimation* Figure() const;
    void PlayIdle();
    void StopMoves();
    Routine AfterAttack();
    Routine AfterUpgrade();
};

}  // namespace kelvo
