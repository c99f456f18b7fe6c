#include "combat/PlayerController.h"

#include <vector>

#include "combat/BowScript.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "modes/ModeHalloweenManager.h"
#include "modes/ReviveController.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIManager.h"

namespace kelvo {

KELVO_REGISTER_COMPONENT(PlayerController, "PlayerController", PlayerController::ReadFields);

namespace {

// The world point under a screen point, on the plane the fighters stand in.
Vec3 WorldPoint(Vec2 screen) {
    if (const Camera* camera = Camera::main()) return Vec3(camera->ScreenToWorldPoint(screen), 0);
    return Vec3(UiSystem::Get().CurrentView().ScreenToWorld(screen), 0);
}

bool Shown(const Handle<Node>& n) {
    const Node* p = n.Get();
    return p && p->ActiveInHierarchy();
}

void ShowAt(const Handle<Node>& marker, Vec3 p) {
    if (Node* m = marker.Get()) {
        // On before it moves: a UI element that comes on takes its layout place.
        m->SetActive(true);
        m->transform.SetPosition(p);
    }
}

Vec3 OnThePlane(const Node* n) {
    Vec3 p = n->transform.GetPosition();
    p.z = 0;
    return p;
}

}  // namespace

void PlayerController::ReadFields(FieldReader& r, PlayerController& p) {
    StickMan::ReadFields(r, p);
    r.Field("startTouchMode2Player", p.startTouchMode2Player);
    r.Field("indexTouch", p.indexTouch);
    r.Ref("tay0", p.tay0);
    r.Ref("tay1", p.tay1);
}

void PlayerController::Start() {
    StickMan::Start();
    isClick = false;
    // The tutorial hand lives on the match screen.
    if (const UIManager* ui = UIManager::instance) {
        if (ui->tay0) tay0 = ui->tay0;
        if (ui->tay1) tay1 = ui->tay1;
    }
}

// ---- Input ----

bool PlayerController::AnyPointerOverUI() {
    // Only what is down counts: the mouse is touch 0 while it is pressed, and a released mouse
    // resting over a control must not freeze the fingers.
    for (const Touch& t : Input::Touches())
        if (UiSystem::IsPointerOverUI(t.fingerId)) return true;
    return false;
}

void PlayerController::Update() {
    const GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::RunningGame) return;
    if (!isReady || isFreeze) return;
    const bool campaign = gc->modePlay == Mode::Endless;
    const Manager* manager = Manager::instance;
    // The item tutorial holds the match still while its card is up.
    if (campaign && manager && Shown(manager->tutorialItem)) return;

    if (gc->isPlayTutorial == 0 && campaign) {
        SchemeTutorial();
        return;
    }
    StickMan::Update();
    if (Input::TouchCount() == 0 || isDie || !canFire) return;
    // Two people share the screen: each fighter asks about its own finger only, so one player's
    // thumb on the back button does not hold the other's draw.
    if (gc->modePlay == Mode::PvP) {
        SchemeTwoPlayer();
        return;
    }
    // The UI test is the costly one, so it comes last.
    if (AnyPointerOverUI()) return;
    if (campaign)
        SchemeCampaign();
    else
        SchemeDrag();
}

void PlayerController::StartDraw(Vec3 p) {
    if (StickManAnimation* anim = stickManAnimation.Get()) {
        anim->stateStickMan = StateStickMan::Shooting;
        anim->OnShooting();
    }
    isClick = true;
    BowScript* b = bow.Get();
    if (b && b->isInitial) {
        b->isInitial = false;
        b->startPos = p;
        b->drawingBow = true;
    }
}

void PlayerController::DrawTo(Vec3 p) {
    BowScript* b = bow.Get();
    if (b && b->drawingBow) b->ContinueBowDraw(p - b->startPos, false);
}

void PlayerController::ReleaseAt(Vec3 p) {
    BowScript* b = bow.Get();
    if (b && b->drawingBow) b->FireArrow(p - b->startPos, false);
}

// The pull line runs from where the finger went down to where it is, with a marker at each end;
// the draw itself does not depend on them.
void PlayerController::SchemeCampaign() {
    const Touch& t = Input::GetTouch(Input::TouchCount() - 1);
    const Vec3 p = WorldPoint(t.position);
    UIManager* ui = UIManager::instance;
    LineRenderer* line = ui ? ui->lineHintFire1.Get() : nullptr;
    const auto startLine = [&] {
        if (ui) ShowAt(ui->startHintFire1, p);
        if (line) {
            line->SetPositionCount(2);
            line->SetPosition(0, p.xy());
            line->SetPosition(1, p.xy());
        }
    };
    if (t.phase == TouchPhase::Began) {
        isClick = false;
        if (BowScript* b = bow.Get()) b->isInitial = true;
        StartDraw(p);
        startLine();
    } else if (isClick) {
        if (ui) ShowAt(ui->endHintFire1, p);
        if (line) {
            line->SetPosition(1, p.xy());
            line->node->SetActive(true);
        }
        DrawTo(p);
    } else {
        // A finger that was already down (over a control, or under a tutorial card) starts here.
        StartDraw(p);
        startLine();
    }
    if (t.phase == TouchPhase::Ended) {
        if (ui) ui->HideHintFire1();
        isClick = false;
        ReleaseAt(p);
    }
}

bool PlayerController::OnMyHalf(Vec3 p) const {
    const float x = transform->GetPosition().x;
    // The centre line itself belongs to the right half.
    return (p.x < 0 && x < 0) || (p.x >= 0 && x >= 0);
}

void PlayerController::SchemeTwoPlayer() {
    const std::vector<Touch>& touches = Input::Touches();
    // Of the touches begun this frame on this half, the newest is this player's; fingers that
    // land together on both halves each go to their own side's fighter.
    for (int i = int(touches.size()) - 1; i >= 0; --i) {
        const Touch& t = touches[size_t(i)];
        if (t.phase != TouchPhase::Began) continue;
        const Vec3 p = WorldPoint(t.position);
        if (!OnMyHalf(p) || UiSystem::IsPointerOverUI(t.fingerId)) continue;
        isClick = false;
        if (BowScript* b = bow.Get()) b->isInitial = true;
        startTouchMode2Player = p;
        fingerTouch_ = t.fingerId;
        StartDraw(p);
        break;
    }
    if (!isClick) return;
    // The draw follows its own finger by id, wherever that finger now sits in the list.
    const Touch* t = Input::FindTouch(fingerTouch_);
    if (!t) {
        // The finger went without a lift (the input was reset): the draw is dropped.
        isClick = false;
        return;
    }
    indexTouch = int(t - touches.data());
    const bool lifted = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    if (UiSystem::IsPointerOverUI(t->fingerId)) {
        // Over a control the draw waits; let go there, it fires nothing.
        if (lifted) isClick = false;
        return;
    }
    const Vec3 p = WorldPoint(t->position);
    DrawTo(p);
    // A cancelled touch lets go as a lift does.
    if (lifted) {
        ReleaseAt(p);
        isClick = false;
    }
}

void PlayerController::SchemeDrag() {
    const Touch& t = Input::GetTouch(Input::TouchCount() - 1);
    const Vec3 p = WorldPoint(Input::MousePosition());
    if (t.phase == TouchPhase::Began) {
        isClick = false;
        if (BowScript* b = bow.Get()) b->isInitial = true;
        StartDraw(p);
    } else if (isClick) {
        DrawTo(p);
    } else {
        StartDraw(p);
    }
    if (t.phase == TouchPhase::Ended) {
        isClick = false;
        ReleaseAt(p);
    }
}

// The scripted hand plays the first match: it drags while shown, and tay0 showing is the
// moment it lets go.
void PlayerController::SchemeTutorial() {
    const Node* hand = tay1.Get();
    const bool handShown = Shown(tay1);
    if (isClick && handShown) DrawTo(OnThePlane(hand));
    if (!isClick && handShown) StartDraw(OnThePlane(hand));
    if (isClick && Shown(tay0)) {
        isClick = false;
        // Without the hand there is no point to release at; the draw just ends.
        if (hand) ReleaseAt(OnThePlane(hand));
    }
}

// ---- Hits and death ----

void PlayerController::GetHit(float damage, const std::string& bodyPartName,
                              ParticleSystem* effectBody, ParticleSystem* effectHead, float angle) {
    StickMan::GetHit(damage, bodyPartName, effectBody, effectHead, angle);
    CaculateBonus(bodyPartName);
    Manager* manager = Manager::instance;
    if (manager && manager->autoExactly == 2) {
        if (Node* card = manager->tutorialItem1.Get()) card->SetActive(false);
        if (Node* card = manager->tutorialItem2.Get()) card->SetActive(true);
    }
}

bool PlayerController::StandsAsPlayer1() const {
    const GameController* gc = GameController::instance;
    if (!gc) return false;
    const float x = transform->GetPosition().x;
    // Only 1 mirrors the layout, as placement reads it.
    const bool mirrored = gc->control == 1;
    return (x < 0 && !mirrored) || (x > 0 && mirrored);
}

bool PlayerController::StandsAsPlayer2() const {
    const GameController* gc = GameController::instance;
    if (!gc) return false;
    const float x = transform->GetPosition().x;
    const bool mirrored = gc->control == 1;
    return (x < 0 && mirrored) || (x > 0 && !mirrored);
}

void PlayerController::ScoreForTheOtherPlayer(int points) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    UIManager* ui = UIManager::instance;
    if (StandsAsPlayer1()) {
        gc->score2 += points;
        if (ui) ui->SetScoreTxtPlayer(false);
    } else if (StandsAsPlayer2()) {
        gc->score1 += points;
        if (ui) ui->SetScoreTxtPlayer(true);
    }
}

void PlayerController::Fall() {
    RecycleHealthBar();
    ReleaseOutfit();
}

void PlayerController::CaculateBonus(const std::string& bodyPartName) {
    if (curHp > 0 || isFallen_) return;
    // A body that is already down must not score twice or be removed twice.
    isFallen_ = true;
    Fall();
    const GameController* gc = GameController::instance;
    if (gc && gc->modePlay == Mode::PvP) ScoreForTheOtherPlayer(bodyPartName == "Head" ? 2 : 1);
    Die();
}

void PlayerController::GetBomb(float damage) {
    // The bubble takes the whole blast.
    if (isShield) return;
    StickMan::GetBomb(damage);
    if (curHp > 0 || isFallen_) return;
    isFallen_ = true;
    Fall();
    ScoreForTheOtherPlayer(1);
    Die();
}

void PlayerController::ReleaseOutfit() { DropHelmet(); }

void PlayerController::OpenReviveOffer() {
    Manager* manager = Manager::instance;
    if (!manager) return;
    manager->isRevive = true;
    UIManager* ui = UIManager::instance;
    Node* panel = ui ? ui->revivePanel.Get() : nullptr;
    ReviveController* revive = panel ? panel->GetComponent<ReviveController>() : nullptr;
    if (!revive) revive = ReviveController::instance;
    if (!panel || !revive) {
        // Nothing to accept: the match must not wait with nobody to end it.
        Log::Error("player down: the scene has no revive panel; the match is lost");
        ReviveController::PlayOutLoss();
        return;
    }
    // The fallen fighter is gone before the answer comes; a revive stands where it stood.
    revive->isMoveOfFallen = isMove;
    panel->SetActive(true);
    revive->OnStart();
    revive->PlayOfferSound();
}

Routine PlayerController::DestroyGameObject() {
    const GameController* gc = GameController::instance;
    if (gc && gc->modePlay == Mode::Endless) {
        if (BowScript* b = bow.Get()) b->ClearHintFire();
        if (UIManager* ui = UIManager::instance) ui->HideHintFire1();
    }
    if (Node* bubble = effectShield.Get()) bubble->SetActive(false);

    // The ragdoll stays on screen a moment before anything follows from the fall.
    co_await Wait(3.0f);

    gc = GameController::instance;
    Manager* manager = Manager::instance;
    const Mode mode = gc ? gc->modePlay : Mode::Endless;
    if (mode == Mode::Endless) {
        if (manager && !manager->isEndGame) {
            if (!manager->isRevive) {
                OpenReviveOffer();
            } else {
                ReviveController::PlayOutLoss();
            }
        }
    } else if (mode == Mode::PvP) {
        const bool wasPlayer2 = StandsAsPlayer2();
        const bool wasPlayer1 = StandsAsPlayer1();
        if (wasPlayer1 || wasPlayer2) {
            if (BowScript* b = bow.Get()) b->drawingBow = false;
            // The spawner gives the new player 1 a 5 s shield and the new player 2 a 2 s one.
            if (manager) manager->SpawnStickManPlayer(wasPlayer1, false, true);
        }
    } else if (mode == Mode::Survival) {
        if (manager && !manager->isEndGame) {
            if (!manager->isRevive) {
                OpenReviveOffer();
            } else {
                ReviveController::PlayOutLoss();
            }
        }
    } else if (mode == Mode::Halloween) {
        // No revive in this mode: the fall ends the match (once, should the clock end it too).
        Log::Info("player down: the Halloween match is over");
        if (ModeHalloweenManager* halloween = ModeHalloweenManager::instance) halloween->OnEnd();
    }
    Destroy(node);
}

}  // namespace kelvo
