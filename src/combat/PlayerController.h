#pragma once
// PlayerController: the human player's fighter. It turns touches into draws and releases of its
// bow: in the campaign with a pull line on screen, in the two-player mode with each fighter
// taking the touches that begin on its own half, elsewhere by plain drag and release, and in the
// first-run tutorial by following the scripted hand instead of the finger. It also decides what
// the player's death means: a point for the other player, a respawn, the revive offer or the
// loss of the match.
#include <string>

#include "combat/StickMan.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class PlayerController : public StickMan {
public:
    /// World point where this player's current two-player touch began.
    Vec3 startTouchMode2Player{0, 0, 0};

private:
    /// Index, in the list of current touches, of the touch this player follows in two-player.
    int indexTouch = 0;

public:
    /// The tutorial hand's release marker and the hand that drags.
    Handle<Node> tay0;
    Handle<Node> tay1;

    static void ReadFields(FieldReader& r, PlayerController& p);

    void Start() override;
    /// The per-frame input step.
    void Update() override;

    void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                ParticleSystem* effectHead, float angle) override;
    void CaculateBonus(const std::string& bodyPartName) override;
    void GetBomb(float damage) override;
    Routine DestroyGameObject() override;

    /// Drops the helmet, pushed off with the swing of the bow hand.
    void ReleaseOutfit();

    /// Where, in the list of current touches, the finger of this player's two-player draw was
    /// last seen.
    int IndexTouch() const { return indexTouch; }

private:
    void SchemeCampaign();
    void SchemeTwoPlayer();
    void SchemeDrag();
    void SchemeTutorial();

    void StartDraw(Vec3 p);
    void DrawTo(Vec3 p);
    void ReleaseAt(Vec3 p);

    /// The world point lies on this fighter's half of the two-player screen.
    bool OnMyHalf(Vec3 p) const;
    /// Player 1 as the layout side setting places it; player 2 stands on the other side.
    bool StandsAsPlayer1() const;
    bool StandsAsPlayer2() const;
    /// The other player scores `points` for this fighter's fall.
    void ScoreForTheOtherPlayer(int points);
    /// Health bar away, helmet off, then the removal routine; once per death.
    void Fall();
    void OpenReviveOffer();
    static bool AnyPointerOverUI();

    bool isFallen_ = false;
    /// Finger id of the touch this player's two-player draw follows.
    int fingerTouch_ = -1;
};

/// Keeps the player's control linked so the fighter templates can name it; start-up calls it
/// once before loading content.
void RegisterPlayerComponents();

}  // namespace kelvo
