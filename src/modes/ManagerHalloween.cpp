// The Halloween match of the match record: placing the mode's archers and its boss at the spots
// the mode chose, and clearing the field at the end.
#include <vector>

#include "combat/BowScript.h"
#include "combat/OufitController.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/SoundAndAudioManager.h"
#include "modes/ModeHalloweenManager.h"
#include "opponents/BossHalloweenController.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/Node.h"
#include "ui/UIManager.h"

namespace kelvo {

// `at` is meant for the unmirrored field. On a mirrored one x changes sign, so (6, 1) becomes (-6,
// 1) and the archer fires right instead of left. The depth stays as MakeFighter left it. Returns
// null when no fighter was made.
StickMan* Manager::SpawnHalloweenEnemy(Vec2 at) {
    StickMan* e = MakeFighter(enemyPrefab, "Halloween archer");
    if (!e) return nullptr;
    Transform& t = e->node->transform;
    if (IsMirrored()) {
        t.SetPosition(Vec3(-at.x, at.y, t.GetPosition().z));
        t.localScale = {1, 1, 1};
        e->dirFire = DirectionFire::Right;
    } else {
        t.SetPosition(Vec3(at, t.GetPosition().z));
        e->dirFire = DirectionFire::Left;
    }
    StartOpponent(e, ModeHalloweenManager::kEnemyDamage, ModeHalloweenManager::kEnemyHp, false, 0);
    return e;
}

// Sets the boss up step by step here instead of through StartOpponent, since its damage comes from
// its bow and its outfit from the caller. Only a failed MakeFighter gives null; a missing bow or
// outfit still leaves a boss on the field.
StickMan* Manager::SpawnHalloweenBoss(const TemplatePtr& prefab, Vec2 at, int bowId,
                                      int outfitIndex) {
    StickMan* boss = MakeFighter(prefab, "Halloween boss");
    if (!boss) return nullptr;
    const bool mirrored = IsMirrored();
    Transform& t = boss->node->transform;
    t.localScale = mirrored ? Vec3(1, 1, 1) : Vec3(-1, 1, 1);
    // The bow decides the damage: hung on first, started last, as every fighter's bow is.
    BowScript* bow = AttachBow(boss, bowId);
    // Without a bow the damage is 0.5. The same value goes to the boss's own OnStart and later to
    // the bow's.
    const float damage = bow ? ModeHalloweenManager::BossDamageOfBow(*bow) : 0.5f;
    if (auto* kind = dynamic_cast<BossHalloweenController*>(boss)) {
        kind->OnStart(damage, ModeHalloweenManager::kBossHp);
    } else {
        // A prefab of another kind has no OnStart taking damage and health, so its health is
        // filled in directly, full from the start.
        boss->hp = ModeHalloweenManager::kBossHp;
        boss->curHp = ModeHalloweenManager::kBossHp;
    }
    boss->isPlayer = false;
    boss->isMove = false;
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudio(boss->audioSource.Get());
    if (outfitIndex >= 0 && outfitIndex < int(outfitOfPlayers.size())) {
        Node* copy = outfitOfPlayers[size_t(outfitIndex)]->Instantiate(boss->node);
        if (auto* outfit = copy ? copy->GetComponent<OufitController>() : nullptr) {
            // The outfit learns its wearer before SetOutfit, which takes no argument. AddHp is not
            // called here, unlike for a duel archer, so this block adds nothing to kBossHp itself.
            outfit->stickMan = boss->node;
            outfit->SetOutfit();
            outfit->AddHelmet();
        }
    } else {
        Log::Error("Manager: there is no outfit ", outfitIndex, "; the Halloween boss wears none");
    }
    t.SetPosition(Vec3(mirrored ? -at.x : at.x, at.y, t.GetPosition().z));
    boss->dirFire = mirrored ? DirectionFire::Right : DirectionFire::Left;
    if (bow) bow->OnStart(damage);
    rows_.emplace_back(boss, 0);
    if (UIManager* ui = UIManager::instance) ui->OnBossEndAppear();
    boss->SpawnHealthBar();
    if (StickManAnimation* anim = boss->stickManAnimation.Get()) anim->OnStart();
    return boss;
}

void Manager::ClearHalloweenCharacters() {
    if (characterTF) {
        // The children are listed first, so that destroying fighters cannot disturb the list being
        // walked.
        std::vector<Node*> fighters;
        for (const auto& child : characterTF->Children()) fighters.push_back(child.get());
        for (Node* n : fighters) {
            if (StickMan* s = n->GetComponent<StickMan>()) {
                // Routines stop and the bow ends its game while the fighter still exists; the bar
                // goes back to the pool before the node is destroyed.
                s->StopAllCoroutines();
                if (BowScript* bow = s->bow.Get()) bow->OnEndGame();
                // The Halloween boss's bar is pooled like an archer's: it must not stay over
                // the end panel.
                if (s->healthBar) s->RecycleHealthBar();
            }
            Destroy(n);
        }
    }
    // Done even when there is no characterTF, so that no row or player handle from this match is
    // carried into the next.
    rows_.clear();
    player1 = Handle<StickMan>();
    player2 = Handle<StickMan>();
}

}  // namespace kelvo
