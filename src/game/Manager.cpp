/*
 * Runs the archery match: it derives a level's numbers, places fighters and their bows, brings the
 * boss in and settles a campaign win or loss. OnStartGameModeCampain fixes the kill target, health
 * and damage before a formation is placed, because the spawn methods read them. WaveStep then adds
 * archers beside the last one until the experience target is reached, and after that sends a boss
 * through two chained routines. Fighters hang under characterTF, which WaveStep and
 * ClearCharacters walk, while rows_ remembers the row each opponent was given. Both endings stop
 * the manager's routines before clearing the fighters.
 */
#include "game/Manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "combat/BowScript.h"
#include "combat/OufitController.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "meta/SoundAndAudioManager.h"
#include "opponents/BarrierController.h"
#include "opponents/BossController.h"
#include "opponents/BossSurvivalController.h"
#include "opponents/EnemyController.h"
#include "opponents/EnemySurvivalController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateDesc.h"
#include "platform/render/Camera.h"
#include "services/BridgeController.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "services/BridgeLeaderBoard.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// Halves go to the even neighbour, as the level tables were tuned with.
float RoundHalfEven(double v) {
    // std::remainder measures the distance to the nearest integer and picks the even one on a tie,
    // so 2.5 leaves 0.5 and gives 2, while 3.5 leaves -0.5 and gives 4.
    return float(v - std::remainder(v, 1.0));
}

// Uniform between two bounds given in either order (mirrored rows come negated).
float Between(float a, float b) {
    return Random::Range(std::min(a, b), std::max(a, b));
}

// Reads the first two numbers of an array; extra elements are ignored. On a missing key or a wrong
// shape it returns false and leaves out as it was, so callers must check the result.
bool ReadVec2(const nlohmann::json& object, const char* key, Vec2& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// The world x of the screen's right edge; measured from the camera while the saved progress has
// not measured it yet.
float ScreenRightEdge() {
    if (GameController* gc = GameController::instance; gc && gc->width > 0) return gc->width;
    if (Camera* cam = Camera::main())
        return cam->node->transform.GetPosition().x + cam->ViewSize().x / 2;
    // Zero stands for an unknown edge; ReadPlacement skips its narrowing in that case.
    return 0;
}

void IncrementKey(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
}

}  // namespace

// The right end of the opponent side is lowered where it is read.
void Manager::Awake() {
    ClaimSingleInstance(this);
}

void Manager::Start() {
    // A manager that did not win the single instance in Awake must not report the game as loaded.
    if (instance != this) return;
    BridgeController::Get().isLoadGameSuccess = true;
}

void Manager::OnDestroy() {
    ReleaseSingleInstance(this);
}

// ---- Level numbers -------------------------------------------------------------------------

float Manager::ExpEnoughOfLevel(float startExpEnough, int level) {
    // Grows 5 % a level and is kept between the start value and 15. With a start of 3, level 30
    // gives 3 * 1.05^29 = 12.35, rounded to 12, and the late-level extra below makes it 13. A
    // start above 15 is cut to 15 from level 1 on.
    double e = startExpEnough * std::pow(1.05, level - 1);
    e = e < startExpEnough ? startExpEnough : std::min(e, 15.0);
    float result = RoundHalfEven(e);
    // Late levels need a few more kills than the capped curve gives.
    if (level >= 30) result += float((level - 30) / 10 + 1);
    return result;
}

float Manager::HpEnemyOfLevel(int level) {
    // Flat up to level 30, then a curve that flattens out: level 31 gives 0.99^30 * 0.3 * 30 + 2 =
    // 8.66, so 9. Level 100 gives 13, which is where the straight line of the last branch starts;
    // level 101 gives 13.15, unrounded.
    if (level <= 30) return 6;
    if (level <= 100) return RoundHalfEven(std::pow(0.99, level - 1) * 0.3 * (level - 1) + 2);
    return 13 + 0.15f * float(level - 100);
}

float Manager::HpBossOfLevel(float startHp, int level) {
    // Adds 3 health a level: a start of 10 gives 22 at level 5. The lower bound is applied before
    // the cap, so 450 wins even over a larger start, and trunc drops a fraction in the start
    // value.
    const float hp = startHp + 3.0f * float(level - 1);
    return std::trunc(std::min(std::max(hp, startHp), 450.0f));
}

float Manager::DamageBossOfLevel(int level) {
    // The curve starts at 3.05 on level 1 and reaches about 9.262 on level 100. The constant in
    // the second branch continues from there, so level 101 gives about 9.312 without a jump;
    // change one branch and the other has to follow.
    if (level <= 100) return float(std::pow(1.05, level - 1) * 0.05 + 3);
    return float(level - 100) * 0.05f + 9.261936f;
}

// ---- Placement ---------------------------------------------------------------------------

bool Manager::IsMirrored() {
    // Without a GameController the match counts as not mirrored. Mirrored, the player stands on
    // the negative side of the x axis's usual layout, and opponent coordinates are negated.
    return GameController::instance && GameController::instance->control == 1;
}

// Reads the opponent area and the three rows from the enemy template's component data, not from a
// live enemy, so it works before one exists. The values are always for the unmirrored side;
// callers negate them. Without a usable template it logs and returns the default placement.
Manager::Placement Manager::ReadPlacement() const {
    Placement p;
    if (!enemyPrefab || !enemyPrefab->Ok()) {
        Log::Error("Manager: no enemy template to read the opponent rows from");
        return p;
    }
    const TemplateNodeDesc& desc = enemyPrefab->Desc();
    const nlohmann::json* kind = nullptr;
    // The component is found by the field it carries, not by its type name. If several carry it,
    // the last one is used.
    for (const TemplateComponentDesc& c : desc.components)
        if (c.object && c.object->contains("postionEnemys")) kind = c.object;
    Vec2 areaMin{0, 0}, areaMax{0, 0};
    bool ok =
        kind && ReadVec2(*kind, "minXAndMinY", areaMin) && ReadVec2(*kind, "maxXAndMaxY", areaMax);
    if (ok) {
        const nlohmann::json& rows = (*kind)["postionEnemys"];
        ok = rows.is_array() && rows.size() >= 3;
        for (int r = 0; ok && r < 3; ++r) {
            Vec2 lo, hi;
            ok = rows[size_t(r)].is_object() && ReadVec2(rows[size_t(r)], "minXAndY", lo) &&
                 ReadVec2(rows[size_t(r)], "maxXAndY", hi);
            // A row is a horizontal line: its height comes from the lower corner alone and hi.y is
            // not used.
            p.rows[r] = {lo.x, hi.x, lo.y};
        }
    }
    if (!ok) {
        Log::Error(enemyPrefab->Name(),
                   ": the enemy needs minXAndMinY, maxXAndMaxY and three postionEnemys rows; "
                   "opponents stand where the template stands");
        const Vec3 at = desc.position;
        // The loop may have filled some rows before it failed, so all of them are overwritten
        // here. Every range shrinks to the template's own point, and any draw from it gives that
        // point.
        p.lo = p.hi = at.x;
        for (Row& row : p.rows) row = {at.x, at.x, at.y};
        return p;
    }
    p.lo = areaMin.x;
    p.hi = areaMax.x;
    // Opponents must stay clear of the right edge of narrow screens.
    if (const float edge = ScreenRightEdge(); edge > 0) p.hi = std::min(p.hi, edge - 2.5f);
    return p;
}

// Chooses the row and world x of the next archer from the row k and position prev of the one
// before it. For standing archers the new row always differs from k: 2 leads to 1 or 0, 1 leads to
// 0 or 2, and 0 leads to 2 or 1. The x returned is already mirrored, so callers must not negate it
// again.
Manager::Spot Manager::RespawnSpot(const Placement& p, int k, Vec2 prev, bool isMove,
                                   bool mirrored) {
    const Row* R = p.rows;
    if (isMove) {
        // Moving archers step 6.5 to the right, or to the left when that would pass the end. With
        // p.hi at 7, an archer at 0 is followed at 6.5, but one at 3 would reach 9.5 and is
        // followed at -3.5.
        if (!mirrored) return {0, prev.x + 6.5f > p.hi ? prev.x - 6.5f : prev.x + 6.5f};
        const int row = Random::Range(0, 3);
        return {row, prev.x + 6.5f > -R[0].lo ? prev.x - 6.5f : prev.x + 6.5f};
    }
    if (k == 2 || k == 1) {
        const int d = Random::Range(0, 2);
        if (!mirrored) {
            // The step from the previous archer is clamped to the area: from x 4 with a draw of 7
            // and p.lo at 1, the result is 1 and not -3.
            if (k == 2 && d == 1) return {1, std::max(prev.x - Random::Range(5.0f, 10.0f), p.lo)};
            if (k == 2) return {0, Between(p.lo, p.hi)};
            if (d == 1) return {0, std::max(prev.x - Random::Range(5.0f, 10.0f), p.lo)};
            return {2, std::min(prev.x + Random::Range(5.0f, 10.0f), p.hi)};
        }
        // Negating swaps the ends: -lo is now the right end and -hi the left one. A step to the
        // right is therefore limited by -lo with min, and a step to the left by -hi with max. The
        // limits here are those of the target row, not of the whole area.
        if (k == 2 && d == 1) return {1, std::min(prev.x + Random::Range(5.0f, 10.0f), -R[1].lo)};
        if (k == 2) return {0, Between(-R[0].lo, -R[0].hi)};
        if (d == 1) return {0, std::min(prev.x + Random::Range(5.0f, 10.0f), -R[0].lo)};
        return {2, std::max(prev.x - Random::Range(5.0f, 10.0f), -R[2].hi)};
    }
    if (k == 0) {
        const int c = Random::Range(1, 3);
        if (!mirrored) {
            if (c == 2) return {2, Between(p.lo, p.hi)};
            return {1, std::min(prev.x + Random::Range(5.0f, 10.0f), p.hi)};
        }
        if (c == 2) return {2, Between(-R[2].lo, -R[2].hi)};
        return {1, std::max(prev.x - Random::Range(0.0f, 10.0f), -R[1].hi)};
    }
    // A row number outside 0 to 2 ends on row 0 at x 0.
    return {0, 0};
}

// Follows the same row choice as RespawnSpot, so a standing boss also changes row, but takes most
// of its limits from the area instead of the rows.
Manager::Spot Manager::BossSpot(const Placement& p, int k, Vec2 prev, bool isMove, bool mirrored) {
    const Row* R = p.rows;
    // Mirrored, the boss keeps to the area of the side rather than the rows.
    const float lo = mirrored ? -p.lo : p.lo;
    // Mirrored, lo is the larger number: an area of 1 to 7 becomes lo -1 and hi -7. That is why
    // the mirrored branches below use min with lo and max with hi.
    const float hi = mirrored ? -p.hi : p.hi;
    if (isMove) {
        if (!mirrored) return {0, prev.x + 6.5f > hi ? prev.x - 6.5f : prev.x + 6.5f};
        const int row = Random::Range(0, 3);
        return {row, prev.x + 6.5f > lo ? prev.x - 6.5f : prev.x + 6.5f};
    }
    if (k == 2 || k == 1) {
        const int d = Random::Range(0, 2);
        if (!mirrored) {
            if (k == 2 && d == 1) return {1, std::max(prev.x - Random::Range(5.0f, 10.0f), lo)};
            if (k == 2) return {0, Between(lo, hi)};
            if (d == 1) return {0, std::max(prev.x - Random::Range(5.0f, 10.0f), lo)};
            return {2, std::min(prev.x + Random::Range(5.0f, 10.0f), hi)};
        }
        if (k == 2 && d == 1) return {1, std::min(prev.x + Random::Range(5.0f, 10.0f), lo)};
        if (k == 2) return {0, Between(lo, hi)};
        if (d == 1) return {0, std::min(prev.x + Random::Range(5.0f, 10.0f), lo)};
        return {2, std::max(prev.x - Random::Range(5.0f, 10.0f), hi)};
    }
    if (k == 0) {
        const int c = Random::Range(1, 3);
        if (!mirrored) {
            // This draw uses the ends of row 2 itself, unlike the other standing cases, which use
            // the area.
            if (c == 2) return {2, Between(R[2].lo, R[2].hi)};
            return {1, std::min(prev.x + Random::Range(0.0f, 10.0f), hi)};
        }
        if (c == 2) return {2, Between(-R[2].lo, -R[2].hi)};
        return {1, std::max(prev.x - Random::Range(0.0f, 10.0f), hi)};
    }
    return {0, 0};
}

void Manager::BossTeleport(BossController* boss) {
    // The routine is started on the manager, so the StopAllCoroutines of a match ending stops it
    // too, not just the boss's own clean-up.
    if (boss && !boss->isDie) StartCoroutine(boss->Teleport());
}

// Finds the row recorded when the opponent was placed, or -1 for a fighter not in the list.
// WaveStep needs it for kinds whose row it does not read from the fighter itself.
int Manager::RowOf(const StickMan* fighter) const {
    for (const auto& [who, row] : rows_)
        if (who.Get() == fighter) return row;
    return -1;
}

// Places a copy of the template under characterTF, which is what makes it visible to WaveStep and
// ClearCharacters. Returns null after removing the copy if its root carries no StickMan, so no
// half-made fighter stays in the scene.
StickMan* Manager::MakeFighter(const TemplatePtr& prefab, const char* what) {
    if (!prefab || !characterTF) {
        Log::Error("Manager: cannot place the ", what, ": no template or no characterTF");
        return nullptr;
    }
    Node* copy = prefab->Instantiate(characterTF.Get());
    if (!copy) return nullptr;
    StickMan* fighter = copy->GetComponent<StickMan>();
    if (!fighter) {
        Log::Error(prefab->Name(), ": the ", what, " template has no fighter on its root");
        Destroy(copy);
    }
    return fighter;
}

// Hangs a copy of a catalogue bow on the fighter and links the two both ways. An unknown id falls
// back to bow 0; an empty catalogue or a template without a BowScript gives null, which callers
// must expect. The bow is not started here: the caller calls its OnStart with the damage that fits
// the match.
BowScript* Manager::AttachBow(StickMan* fighter, int id) {
    if (bows.empty()) {
        Log::Error("Manager: the bow catalogue is empty; ", fighter->node->name, " has no bow");
        return nullptr;
    }
    if (id < 0 || id >= int(bows.size())) {
        Log::Error("Manager: there is no bow ", id, "; ", fighter->node->name,
                   " gets the basic bow");
        id = 0;
    }
    Node* parent = fighter->bowParent ? fighter->bowParent.Get() : fighter->node;
    Node* copy = bows[size_t(id)]->Instantiate(parent);
    if (!copy) return nullptr;
    copy->transform.localPosition = {0, 0, 0};
    BowScript* bow = copy->GetComponent<BowScript>();
    if (!bow) {
        Log::Error(bows[size_t(id)]->Name(), ": the bow template has no BowScript");
        Destroy(copy);
        return nullptr;
    }
    bow->stickMan = fighter;
    fighter->bow = bow;
    return bow;
}

// Moves the second child of the fighter under the first, so that it follows the first one from
// then on. It relies on the order of the children, and a fighter with fewer than two is left
// alone.
void Manager::StandOnPlatform(StickMan* fighter) {
    Node* n = fighter->node;
    if (n->ChildCount() < 2) return;
    n->GetChild(1)->SetParent(n->GetChild(0), true);
}

// Finishes an opponent that is already placed. Health is given first, so the health bar is spawned
// on a fighter that has it, and the animation starts last, once bow, platform and movement flag
// are set.
void Manager::StartOpponent(StickMan* enemy, float damage, float hp, bool isMove, int row) {
    enemy->isPlayer = false;
    if (auto* archer = dynamic_cast<EnemyController*>(enemy)) {
        archer->OnStart(damage, hp);
        archer->idPostion = row;
    } else if (auto* escort = dynamic_cast<EnemySurvivalController*>(enemy)) {
        escort->OnStart(damage, hp);
        escort->idPostion = row;
    } else {
        // A kind without its own start (a stand-in) gets the health directly.
        enemy->hp = hp;
        enemy->curHp = hp;
    }
    rows_.emplace_back(enemy, row);
    if (BowScript* bow = AttachBow(enemy, 0)) bow->OnStart(damage);
    enemy->SpawnHealthBar();
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudio(enemy->audioSource.Get());
    if (isMove) StandOnPlatform(enemy);
    enemy->isMove = isMove;
    if (StickManAnimation* anim = enemy->stickManAnimation.Get()) anim->OnStart();
}

// Places player 1 or, for a duel, player 2 on the opposite side. Endless and Survival use the
// saved outfit and bow; the other modes use the duel gear when online and bow 0 when not. isMove
// has an effect only for player 1 in the first two modes.
void Manager::SpawnStickManPlayer(bool isPlayer1, bool isMove, bool isSpawnShield) {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("Manager: no saved progress loaded; the player is not placed");
        return;
    }
    StickMan* f = MakeFighter(playerPrefab, "player");
    if (!f) return;
    const bool mirrored = IsMirrored();
    // Depends on modePlay, so the mode must be set before the player is spawned.
    const bool ownGear = gc->modePlay == Mode::Endless || gc->modePlay == Mode::Survival;
    Transform& t = f->node->transform;
    const float z = t.GetPosition().z;
    f->isPlayer = true;
    BowScript* bow = nullptr;
    if (isPlayer1) {
        f->ID = 1;
        if (isSpawnShield) f->GetShieldItem(5, true);
        Vec2 at = t.GetPosition().xy();
        // The very first match teaches the controls from a fixed spot.
        if (gc->isPlayTutorial != 0)
            at = {Between(f->minXAndMinY.x, f->maxXAndMaxY.x), Between(f->minXAndMinY.y, -1)};
        // A negative outfit number means none is worn and is not reported; one past the end of the
        // list is logged.
        if (ownGear && gc->currentOutfit >= 0) {
            if (gc->currentOutfit < int(outfitOfPlayers.size())) {
                Node* copy = outfitOfPlayers[size_t(gc->currentOutfit)]->Instantiate(f->node);
                if (auto* outfit = copy ? copy->GetComponent<OufitController>() : nullptr) {
                    outfit->stickMan = f->node;
                    outfit->SetOutfit();
                    outfit->AddHelmet();
                    outfit->AddHp();
                    const std::vector<int> levels = PrefsArray::GetIntArray(SaveKeys::OutfitLevel);
                    const size_t i = size_t(gc->currentOutfit);
                    // Levels run 0 to 6; a damaged save reads as the nearest bound.
                    const int level = i < levels.size() ? std::clamp(levels[i], 0, 6) : 0;
                    // Each outfit level adds hpUpgraded health: 2 a level at level 3 adds 6. It is
                    // added before the health bar is spawned below.
                    f->hp += outfit->hpUpgraded * float(level);
                }
            } else {
                Log::Error("Manager: there is no outfit ", gc->currentOutfit,
                           "; the player wears none");
            }
        }
        if (!mirrored) {
            t.SetPosition(Vec3(at, z));
            f->dirFire = DirectionFire::Right;
        } else {
            // The position is drawn for the unmirrored side, so only x changes sign; the scale of
            // -1 turns the figure to face the other way.
            t.SetPosition(Vec3(-at.x, at.y, z));
            t.localScale = {-1, 1, 1};
            f->dirFire = DirectionFire::Left;
        }
        if (ownGear) {
            bow = AttachBow(f, gc->currentBow);
            if (isMove) StandOnPlatform(f);
            f->isMove = isMove;
        } else {
            bow = AttachBow(f, duelGear.online ? duelGear.bow[0] : 0);
        }
        player1 = f;
    } else {
        const Vec2 at{Between(f->minXAndMinY.x, f->maxXAndMaxY.x),
                      Between(f->minXAndMinY.y, f->maxXAndMaxY.y)};
        f->ID = 2;
        if (isSpawnShield) f->GetShieldItem(2, true);
        // The test is the same as for player 1 but the sides are swapped, so the two archers face
        // each other in either layout.
        if (!mirrored) {
            t.SetPosition(Vec3(-at.x, at.y, z));
            t.localScale = {-1, 1, 1};
            f->dirFire = DirectionFire::Left;
        } else {
            t.SetPosition(Vec3(at, z));
            f->dirFire = DirectionFire::Right;
        }
        bow = AttachBow(f, duelGear.online ? duelGear.bow[1] : 0);
        player2 = f;
    }
    if (duelGear.online) DressDuelArcher(f, isPlayer1 ? 0 : 1);
    // An online duel's bows hit as they come; a machine's own upgrades stay off the shared field.
    if (bow) duelGear.online ? bow->OnStart(bow->damage) : bow->OnStart();
    f->SpawnHealthBar();
    if (StickManAnimation* anim = f->stickManAnimation.Get()) anim->OnStart();
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudio(f->audioSource.Get());
}

// Places the first archer and returns its x and y with the row packed into z, which
// PlaceStandingFormation unpacks for the second archer. The x returned is the mirrored one when
// the side is mirrored. hpEnemy must have been set before the call.
Vec3 Manager::SpawnStickManEnemy(bool isMove) {
    GameController* gc = GameController::instance;
    const Placement p = ReadPlacement();
    StickMan* e = MakeFighter(enemyPrefab, "enemy");
    if (!e || !gc) return {0, 0, 0};
    Transform& t = e->node->transform;
    const Vec3 own = t.GetPosition();
    int row = 0;
    float x = own.x, y = own.y;
    // For any other value the archer keeps the place its template gives it and counts as standing
    // on row 0.
    if (gc->isPlayTutorial == 1) {
        row = Random::Range(0, 3);
        x = Between(p.rows[row].lo, p.rows[row].hi);
        y = p.rows[row].y;
    }
    if (IsMirrored()) {
        x = -x;
        t.localScale = {1, 1, 1};
        e->dirFire = DirectionFire::Right;
    } else {
        e->dirFire = DirectionFire::Left;
    }
    t.SetPosition(Vec3(x, y, own.z));
    // Lowers the archer's own right limit to the area already narrowed for the screen; a smaller
    // limit of its own is kept.
    e->maxXAndMaxY.x = std::min(e->maxXAndMaxY.x, p.hi);
    StartOpponent(e, 3, hpEnemy, isMove, row);
    return {x, y, float(row)};
}

// Shared by both respawn methods. The rows come from enemyPrefab even when a survival archer is
// placed, so both kinds stand on the same lines.
void Manager::PlaceRespawn(const TemplatePtr& prefab, int idPosY, Vec2 prevPos, bool isMove) {
    const Placement p = ReadPlacement();
    const bool mirrored = IsMirrored();
    const Spot spot = RespawnSpot(p, idPosY, prevPos, isMove, mirrored);
    StickMan* e = MakeFighter(prefab, "enemy");
    if (!e) return;
    Transform& t = e->node->transform;
    t.SetPosition(Vec3(spot.x, p.rows[spot.row].y, t.GetPosition().z));
    if (mirrored) {
        t.localScale = {1, 1, 1};
        e->dirFire = DirectionFire::Right;
    } else {
        e->dirFire = DirectionFire::Left;
    }
    // p was read from enemyPrefab, so its right end is applied to that kind alone.
    if (prefab == enemyPrefab) e->maxXAndMaxY.x = std::min(e->maxXAndMaxY.x, p.hi);
    StartOpponent(e, 3, hpEnemy, isMove, spot.row);
}

void Manager::RespawnStickManEnemy(int idPosY, Vec2 prevPos, bool isMove) {
    PlaceRespawn(enemyPrefab, idPosY, prevPos, isMove);
}

void Manager::RespawnStickManEnemySurvival(int idPosY, Vec2 prevPos, bool isMove) {
    PlaceRespawn(enemyPrefabSurvival, idPosY, prevPos, isMove);
}

// Returns at once; the boss appears one second later. Until then code must not expect to find it
// among the characters.
void Manager::SpawnStickManBoss(int idPosY, Vec2 prevPos, bool isMove) {
    StartCoroutine(BossArrival(idPosY, prevPos, isMove));
}

// Builds the boss off screen and starts its leap, leaving the health bar and animation to
// BossEntranceEnd. The mode's state is looked up after the wait, not before it, because a second
// passes in between.
Routine Manager::BossArrival(int idPosY, Vec2 prevPos, bool isMove) {
    co_await Wait(1.0f);
    GameController* gc = GameController::instance;
    if (!gc) co_return;
    const bool mirrored = IsMirrored();
    const Placement p = ReadPlacement();
    StickMan* boss = MakeFighter(bossPrefab, "boss");
    if (!boss) co_return;
    Transform& t = boss->node->transform;
    t.localScale = mirrored ? Vec3(1, 1, 1) : Vec3(-1, 1, 1);

    // The boss of a level is its slot in the announced black list, repeating when a run is over
    // and no new one was drawn. The menu holds the list; before it has read it, the stored copy
    // serves.
    const int n = gc->endLv - gc->startLv + 1;
    // Taking the remainder twice keeps the slot from going negative. With levels 10 to 14 in the
    // list, n is 5: level 12 gives slot 2, level 17 gives slot 2 again, and level 8 gives -2,
    // which becomes 3. An empty range gives slot 0.
    const int slot = n > 0 ? ((gc->level - gc->startLv) % n + n) % n : 0;
    const UIManager* ui = UIManager::instance;
    std::vector<int> outfitList = ui ? ui->outfitBlackLists : std::vector<int>();
    std::vector<int> bowList = ui ? ui->bowBlackLists : std::vector<int>();
    if (outfitList.empty()) outfitList = PrefsArray::GetIntArray(SaveKeys::OutfitBoss);
    if (bowList.empty()) bowList = PrefsArray::GetIntArray(SaveKeys::BowBoss);
    // A list shorter than the slot gives -1, meaning no outfit and no error, while the bow falls
    // back to 0.
    const int outfitIndex = slot < int(outfitList.size()) ? outfitList[size_t(slot)] : -1;
    int bowId = slot < int(bowList.size()) ? bowList[size_t(slot)] : 0;
    if (bowId < 0 || bowId >= int(bows.size())) {
        Log::Error("Manager: the black list (\"BowBoss\") names bow ", bowId,
                   ", which the catalogue does not have; the boss carries bow 0");
        bowId = 0;
    }

    auto* bossKind = dynamic_cast<BossController*>(boss);
    if (bossKind) {
        bossKind->OnStart(damageBoss, hpBoss);
    } else {
        boss->hp = hpBoss;
        boss->curHp = hpBoss;
    }
    boss->isPlayer = false;
    boss->isMove = isMove;
    // Set for the whole entrance and cleared at the end of BossEntranceEnd.
    boss->isJump = true;
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudio(boss->audioSource.Get());

    if (outfitIndex >= 0 && outfitIndex < int(outfitOfPlayers.size())) {
        Node* copy = outfitOfPlayers[size_t(outfitIndex)]->Instantiate(boss->node);
        if (auto* outfit = copy ? copy->GetComponent<OufitController>() : nullptr) {
            outfit->stickMan = boss->node;
            outfit->SetOutfit();
            outfit->AddHelmet();
        }
    } else if (outfitIndex >= 0) {
        Log::Error("Manager: the black list names outfit ", outfitIndex, ", which does not exist");
    }

    const Spot spot = BossSpot(p, idPosY, prevPos, isMove, mirrored);
    // The root goes straight to its final spot; only the body below it is moved away and leaps
    // back. Code that reads the boss's position during the leap therefore gets the landing spot.
    t.SetPosition(Vec3(spot.x, p.rows[spot.row].y, t.GetPosition().z));
    rows_.emplace_back(boss, spot.row);
    if (bossKind) bossKind->idPostion = spot.row;

    // The body starts beyond the screen edge and leaps onto the spot.
    Node* body = boss->FirstChild();
    const float width = ScreenRightEdge();
    if (body != boss->node) {
        // Offsets are local, and the root's scale of -1 flips them on the unmirrored side. With
        // the edge at 9 and the spot at 5 the offset is -6, which shows as 6 to the right, at 11,
        // two beyond the edge. Mirrored, a spot at -5 also gives -6 and starts the body at -11.
        body->transform.localPosition.x = mirrored ? -(spot.x + width + 2) : -(width + 2 - spot.x);
    }
    BowScript* bow = AttachBow(boss, bowId);
    boss->dirFire = mirrored ? DirectionFire::Right : DirectionFire::Left;
    if (body != boss->node) {
        // The turn and the jump both last 0.5 s, the same time BossEntranceEnd waits; change them
        // together.
        Tweens::LocalRotate(body, -360, 0.5f).SetEase(Ease::Linear);
        Tweens::LocalJump(body, Vec3(0, 0, 0), 10, 1, 0.5f).SetEase(Ease::Linear);
    }
    if (bow) bow->OnStart(damageBoss);
    boss->isMove = isMove;
    StartCoroutine(BossEntranceEnd(boss, isMove));
}

// Takes a handle and not a pointer because the boss may be destroyed during the wait; the routine
// then ends without telling the UI.
Routine Manager::BossEntranceEnd(Handle<StickMan> boss, bool isMove) {
    co_await Wait(0.5f);
    StickMan* b = boss.Get();
    if (!b) co_return;
    // The children are regrouped after the leap, so the body's tweens have run before anything is
    // hung under it.
    if (isMove) StandOnPlatform(b);
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        if (AudioSource* own = node->GetComponent<AudioSource>()) sound->otherSource = own;
    if (UIManager* ui = UIManager::instance) ui->OnBossEndAppear();
    // The bar is spawned through the boss's concrete type, and a plain fighter standing in for a
    // boss uses the base call.
    if (auto* bossKind = dynamic_cast<BossController*>(b))
        bossKind->SpawnHealthBar();
    else if (auto* survivalBoss = dynamic_cast<BossSurvivalController*>(b))
        survivalBoss->SpawnHealthBar();
    else
        b->SpawnHealthBar();
    if (StickManAnimation* anim = b->stickManAnimation.Get()) anim->OnStart();
    b->isJump = false;
}

// ---- The campaign match ------------------------------------------------------------------

void Manager::OnStartGameModeCampain() {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("Manager: no saved progress loaded; the campaign match does not start");
        return;
    }
    isEndGame = false;
    isRevive = false;
    isSpawnBoss = false;
    // Must precede the formations: the player's gear depends on this mode, and WaveStep does
    // nothing in another one.
    gc->modePlay = Mode::Endless;
    gc->exp = 0;
    rows_.clear();

    const int level = gc->level;
    expEnough = ExpEnoughOfLevel(startExpEnough, level);
    hpEnemy = HpEnemyOfLevel(level);
    hpBoss = HpBossOfLevel(startHp, level);
    damageBoss = DamageBossOfLevel(level);
    if (UIManager* ui = UIManager::instance) ui->SetProgressBarLevel(expEnough);

    // The first level skips both draws below, so it has no barrier and no moving formation.
    if (level <= 1) {
        // Nobody starts their first level without a heal to try.
        if (gc->heal == 0) {
            gc->heal = 1;
            PlayerPrefs::SetInt(SaveKeys::Heal, 1);
        }
        if (UIManager* ui = UIManager::instance) ui->SetHealTxtModeCampain();
        PlaceStandingFormation();
        return;
    }
    // Two separate draws, so a barrier and a moving formation can come together.
    const int barrierDraw = Random::Range(0, 100);
    const int formationDraw = Random::Range(0, 100);
    // The chance grows by 2 in 100 a level: 9 at level 2, 49 at level 22, and 50 from level 23 on.
    if (barrierDraw < std::clamp(2 * level + 5, 5, 50)) {
        if (Node* b = barrier.Get()) {
            if (auto* moving = b->GetComponent<BarrierController>()) moving->OnStart();
            b->SetActive(true);
        }
    }
    // Starts at 4 in 100 on level 2 and stays at 50 from level 25 on.
    if (formationDraw < std::min(2 * level, 50)) {
        PlaceMovingFormation();
        return;
    }
    PlaceStandingFormation();
}

void Manager::PlaceStandingFormation() {
    SpawnStickManPlayer(true, false, false);
    const Vec3 first = SpawnStickManEnemy(false);
    // Late levels keep two archers on the other side.
    if (GameController::instance && GameController::instance->level > 30)
        RespawnStickManEnemy(int(first.z), first.xy(), false);
}

// Has a single opponent at every level; the second late archer belongs to the standing formation.
void Manager::PlaceMovingFormation() {
    SpawnStickManPlayer(true, true, false);
    SpawnStickManEnemy(true);
}

// Brings the next opponent: another archer while the experience is below the target, then the
// boss. Once isSpawnBoss is set, further calls do nothing until a new match resets it.
void Manager::WaveStep(bool isMove) {
    GameController* gc = GameController::instance;
    if (!gc || gc->modePlay != Mode::Endless || isSpawnBoss || !characterTF) return;
    // The next archer takes its place from the first one still standing.
    int row = 0;
    Vec2 at{0, 0};
    for (const auto& child : characterTF->Children()) {
        StickMan* s = child->GetComponent<StickMan>();
        if (!s || s->isPlayer || s->isBoss) continue;
        at = child->transform.GetPosition().xy();
        const auto* archer = dynamic_cast<const EnemyController*>(s);
        row = archer ? archer->idPostion : std::max(RowOf(s), 0);
        // Dead archers still in the scene update the place as well, so if none is standing the
        // last one visited decides. With no archer at all the place is row 0 at x 0.
        if (!s->isDie) break;
    }
    // With a target of 3, exp 2 brings another archer and exp 3 the boss.
    if (float(gc->exp) < expEnough) {
        RespawnStickManEnemy(row, at, isMove);
        return;
    }
    // Set before the delayed arrival starts, so a second call during that second cannot bring a
    // second boss.
    isSpawnBoss = true;
    if (UIManager* ui = UIManager::instance) ui->OnBossStartAppear();
    SpawnStickManBoss(row, at, isMove);
}

void Manager::HideMatchOverlays() {
    // The match start only ever switches the barrier on, so it has to be switched off here or it
    // would stay for a level that did not draw one.
    if (Node* b = barrier.Get()) b->SetActive(false);
    if (UIManager* ui = UIManager::instance) {
        ui->HideHintFire1();
        if (Node* banner = ui->animBoss.Get()) banner->SetActive(false);
    }
}

// Empties the field and forgets the rows and both players. Whatever a caller still needs from a
// fighter, such as its health, must be read before this.
void Manager::ClearCharacters() {
    if (characterTF) {
        std::vector<Node*> fighters;
        // The children are copied to a separate list first, so destroying nodes cannot disturb the
        // walk over the parent's own list.
        for (const auto& child : characterTF->Children()) fighters.push_back(child.get());
        for (Node* n : fighters) {
            if (StickMan* s = n->GetComponent<StickMan>()) {
                // The fighter's routines, bow and health bar are wound up while its node still
                // exists; a boss's bar is not recycled here.
                s->StopAllCoroutines();
                if (BowScript* bow = s->bow.Get()) bow->OnEndGame();
                if (s->healthBar && !s->isBoss) s->RecycleHealthBar();
            }
            Destroy(n);
        }
    }
    rows_.clear();
    player1 = Handle<StickMan>();
    player2 = Handle<StickMan>();
}

// Settles a win: counters, the flawless check, clean-up, then the new level and the panels. The
// order matters, as the check needs the player still on the field and the panels depend on the
// raised level.
void Manager::OnEndWinGameCampain() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    IncrementKey(SaveKeys::PlayModeCampainNTime);
    IncrementKey(SaveKeys::CountPassLevel);
    HideMatchOverlays();
    if (StickMan* p = player1.Get())
        if (BowScript* bow = p->bow.Get()) bow->ClearHintFire();
    ++gc->countPlay;
    // Also ends a boss arrival or entrance still waiting, which would otherwise put a boss on the
    // cleared field.
    StopAllCoroutines();
    const StickMan* winner = player1.Get();
    // Compares the health at the end with the full health, so damage that was completely healed
    // does not count against the player.
    const bool flawless = winner && winner->curHp == winner->hp;
    if (flawless) IncrementKey(SaveKeys::WinAbsoluteNTime);
    if (UIManager* ui = UIManager::instance)
        if (Node* fx = ui->fxWin.Get()) fx->SetActive(flawless);
    ClearCharacters();
    ++gc->level;
    BridgeLeaderBoard::Get().AddScore(true, gc->bestScore, gc->level);
    bool isCheckMission = false;
    // One follow-up at most is chosen, in this order: the daily bonus after the first counted
    // match, a new black list, then the rating panel. Missions are checked only in the last
    // branch, whether or not the rating panel opens.
    if (gc->countPlay == 1) {
        if (DailyBonusManager* daily = DailyBonusManager::instance) daily->OnStart();
    } else if (gc->endLv < gc->level) {
        if (UIManager* ui = UIManager::instance) ui->OnCompleteBlackListPanel(true, true);
    } else {
        if (gc->countPlay % 5 == 0 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0)
            if (UIManager* ui = UIManager::instance) ui->OpenRatePanel();
        isCheckMission = true;
    }
    PlayerPrefs::SetInt(SaveKeys::Level, gc->level);
    Log::Info("campaign level ", gc->level - 1, " won", isCheckMission ? "; missions checked" : "");
    if (UIManager* ui = UIManager::instance) {
        ui->SetLevelTxtMainPanel();
        ui->OnWinGameModeCampain(isCheckMission);
    }
}

// Settles a loss: the level stays as it is, while the score is reset both in memory and in the
// saved copy. As after a win, the first counted match leads to the daily bonus and every fifth one
// may ask for a rating.
void Manager::OnEndLoseGameCampain() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    IncrementKey(SaveKeys::PlayModeCampainNTime);
    HideMatchOverlays();
    ++gc->countPlay;
    if (gc->countPlay == 1) {
        if (DailyBonusManager* daily = DailyBonusManager::instance) daily->OnStart();
    } else if (gc->countPlay % 5 == 0 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0) {
        if (UIManager* ui = UIManager::instance) ui->OpenRatePanel();
    }
    StopAllCoroutines();
    ClearCharacters();
    gc->score = 0;
    PlayerPrefs::SetInt(SaveKeys::CurScore, 0);
    Log::Info("campaign level ", gc->level, " lost");
}

// Ties the names used in scene data to the members. The strings are part of the data format, so
// renaming a member must leave its string unchanged.
KELVO_REGISTER_COMPONENT(Manager, "Manager", [](FieldReader& r, Manager& c) {
    r.Field("isEndGame", c.isEndGame);
    r.Field("isRevive", c.isRevive);
    r.Field("startExpEnough", c.startExpEnough);
    r.Field("startHp", c.startHp);
    r.Ref("poolTF", c.poolTF);
    r.Ref("characterTF", c.characterTF);
    r.Ref("bows", c.bows);
    r.Ref("outfitOfPlayers", c.outfitOfPlayers);
    r.Ref("enemyPrefab", c.enemyPrefab);
    r.Ref("enemyPrefabSurvival", c.enemyPrefabSurvival);
    r.Ref("bossPrefab", c.bossPrefab);
    r.Ref("bossSurvivalPrefab", c.bossSurvivalPrefab);
    r.Ref("playerPrefab", c.playerPrefab);
    r.Ref("effectBloodBody", c.effectBloodBody);
    r.Ref("effectBloodHead", c.effectBloodHead);
    r.Ref("effectFireArrow", c.effectFireArrow);
    r.Ref("effectIceArrow", c.effectIceArrow);
    r.Ref("effectExplosionArrow", c.effectExplosionArrow);
    r.Ref("effectSmallFire", c.effectSmallFire);
    r.Ref("effectBigFire", c.effectBigFire);
    r.Ref("effectTeleport", c.effectTeleport);
    r.Field("expEnough", c.expEnough);
    r.Field("hpBoss", c.hpBoss);
    r.Field("hpEnemy", c.hpEnemy);
    r.Field("damageBoss", c.damageBoss);
    r.Ref("player1", c.player1);
    r.Ref("player2", c.player2);
    r.Field("isSpawnBoss", c.isSpawnBoss);
    r.Ref("barrier", c.barrier);
    r.Ref("audioGold", c.audioGold);
    r.Field("autoExactly", c.autoExactly);
    r.Ref("bgTutorialItem", c.bgTutorialItem);
    r.Ref("tutorialItem", c.tutorialItem);
    r.Ref("tutorialItem1", c.tutorialItem1);
    r.Ref("tutorialItem2", c.tutorialItem2);
});

}  // namespace kelvo
