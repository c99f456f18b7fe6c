// The first-run tutorial of the campaign: a hand on the match screen plays the player's first
// shot. It shows where to put a finger, pulls back while the player's archer draws along with it
// (the archer follows the hand, not the finger, until the tutorial is over), lets go, and the
// arrow takes the enemy's head off. Then the game hands the bow to the player.
#include <algorithm>
#include <cmath>

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HandleViews.h"
#include "ui/UIAnimator.h"
#include "ui/UIEffect.h"

namespace kelvo {

namespace {

Vec2 WorldXY(const Node* n) {
    return n->transform.GetPosition().xy();
}

// The player's archer once it stands ready to draw in a running match.
StickMan* ReadyPlayer() {
    const GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    if (!gc || !m || gc->stateGame != StateGame::RunningGame) return nullptr;
    StickMan* p = m->player1.Get();
    if (!p || !p->isReady || !p->canFire || p->isDie || p->isFreeze) return nullptr;
    BowScript* bow = p->bow.Get();
    if (!bow || !bow->currentArrow) return nullptr;
    return p;
}

// The first opponent still standing.
StickMan* Target() {
    Manager* m = Manager::instance;
    Node* fighters = m ? m->characterTF.Get() : nullptr;
    if (!fighters) return nullptr;
    for (const auto& child : fighters->Children()) {
        auto* s = child->GetComponent<StickMan>();
        if (s && !s->isPlayer && !s->isDie && !child->IsDestroyRequested()) return s;
    }
    return nullptr;
}

Vec2 HeadOf(const StickMan& s) {
    if (!s.bodyPart.empty())
        if (const Rigidbody2D* head = s.bodyPart[0].Get()) return WorldXY(head->node);
    return WorldXY(s.FirstChild()) + Vec2{0, 1.5f};
}

}  // namespace

/// The tutorial hand's animation. It moves and shows `tay1` (the dragging hand) and `tay0` (the
/// release marker) itself; its last step calls UIEffect::EndTutorial on its own object.
class TutorialHandAnimation : public UIAnimator {
public:
    Handle<Node> tay0;
    Handle<Node> tay1;
    /// "How to play" while the hand shows the draw, "Kill him!" once the arrow is away.
    Handle<Node> howToPlayCaption;
    Handle<Node> killHimCaption;
    /// Where the hand puts its finger down, from the player's bow shoulder, world units; x
    /// points the way the player shoots.
    Vec2 touchOffset{1.3f, 0.6f};
    /// Seconds: before the hand comes, of the pull, of the hold at full draw, and from the
    /// release to the end of the tutorial.
    float startDelay = 0.9f;
    float dragTime = 1.3f;
    float holdTime = 0.45f;
    float endDelay = 0.35f;
    /// Seconds between a shot and the next draw while the enemy still stands.
    float againDelay = 0.5f;
    /// Shots the hand takes at most; a tutorial that somehow misses them all still ends.
    static constexpr int kMaxShots = 5;

    void OnEnable() override {
        SetBool("End", false);
        StartCoroutine(Play());
    }
    void OnDisable() override {
        StopAllCoroutines();
        Tweens::Kill(tay0.Get());
        Tweens::Kill(killHimCaption.Get());
    }

private:
    Routine Play() {
        Show(tay0, false);
        Show(tay1, false);
        Show(killHimCaption, false);
        Show(howToPlayCaption, true);
        // The hand shoots until the enemy falls; the shot that will take it down (a head hit
        // is sure to) is the last one, and the bow goes to the player while it flies.
        for (int shot = 0; shot < kMaxShots; ++shot) {
            co_await WaitUntil([] { return ReadyPlayer() != nullptr; });
            if (!Target()) break;
            co_await Wait(shot == 0 ? startDelay : againDelay);
            bool finishing = false;
            co_await Drag(finishing);
            co_await Release(shot == 0);
            if (finishing) break;
            co_await Wait(0.4f);
            Show(tay0, false);
        }
        co_await Wait(endDelay);
        if (UIEffect* effect = GetComponent<UIEffect>())
            effect->EndTutorial();
        else
            Log::Error("the tutorial hand on \"", node->Path(),
                       "\" has no UIEffect to end the tutorial with");
        co_await Wait(0.4f);
        Show(tay0, false);
    }

    // Puts the finger down in front of the archer and pulls back to the draw that sends the
    // arrow into the enemy's head, then holds it there a moment.
    Routine Drag(bool& finishing) {
        Vec2 touch{0, 0};
        bool started = false;
        for (float t = 0;; t += Time::deltaTime) {
            StickMan* player = ReadyPlayer();
            StickMan* enemy = Target();
            if (!player || !enemy) {
                co_await NextFrame();
                continue;
            }
            BowScript* bow = player->bow.Get();
            const float side = player->dirFire == DirectionFire::Right ? 1.0f : -1.0f;
            const Node* shoulder = player->armToBowParent.Get();
            const Vec2 base = shoulder ? WorldXY(shoulder) : WorldXY(player->FirstChild());
            if (!started) {
                touch = base + Vec2{side * touchOffset.x, touchOffset.y};
                started = true;
            }
            // Aimed along the arrow as it lies on the string now, like a player looking down
            // the shaft; the pull settles as the draw does.
            const Vec2 nock = bow->currentArrow ? WorldXY(bow->currentArrow.Get()) : base;
            const Vec3 pull = bow->PullToward(nock, HeadOf(*enemy));
            const float share = EvaluateEase(Ease::InOutSine, std::min(t / dragTime, 1.0f));
            // Shown before it is placed: a UI element that comes on takes its layout place.
            Show(tay1, true);
            PlaceHand(touch + pull.xy() * share);
            if (t >= dragTime + holdTime) {
                finishing = enemy->curHp <= 2 * bow->damage;
                co_return;
            }
            co_await NextFrame();
        }
    }

    // The archer lets go on the frame it sees the marker, at the hand's place.
    Routine Release(bool first) {
        if (Node* marker = tay0.Get()) {
            marker->SetActive(true);
            if (const Node* hand = tay1.Get())
                marker->transform.SetPosition(hand->transform.GetPosition());
            Tweens::Kill(marker);
            marker->transform.localScale = {0.5f, 0.5f, 1};
            Tweens::Scale(marker, Vec3(1.4f, 1.4f, 1), 0.4f).SetEase(Ease::OutQuad);
        }
        co_await NextFrame();
        Show(tay1, false);
        if (!first) co_return;
        Show(howToPlayCaption, false);
        if (Node* caption = killHimCaption.Get()) {
            caption->SetActive(true);
            caption->transform.localScale = {1, 1, 1};
            Tweens::Scale(caption, Vec3(1.1f, 1.1f, 1), 0.35f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }

    void PlaceHand(Vec2 world) {
        if (Node* hand = tay1.Get()) hand->transform.SetPosition(Vec3(world, 0));
    }
};

KELVO_REGISTER_COMPONENT(TutorialHandAnimation, "TutorialHandAnimation",
                         [](FieldReader& r, TutorialHandAnimation& c) {
                             r.Ref("tay0", c.tay0);
                             r.Ref("tay1", c.tay1);
                             r.Ref("howToPlayCaption", c.howToPlayCaption);
                             r.Ref("killHimCaption", c.killHimCaption);
                             r.Field("touchOffset", c.touchOffset);
                             r.Field("startDelay", c.startDelay);
                             r.Field("dragTime", c.dragTime);
                             r.Field("holdTime", c.holdTime);
                             r.Field("endDelay", c.endDelay);
                             r.Field("againDelay", c.againDelay);
                         });

}  // namespace kelvo
