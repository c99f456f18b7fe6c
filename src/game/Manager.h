#pragma once
// Manager: the single match runner of the game scene. This is its record: the per-match flags
// and numbers the match flow sets and fighters, bows, arrows and effects read, and the templates
// and scene nodes every match uses. Fields are read and written directly; the match operations
// (campaign, spawning, the other modes) join this class where those rules are built.
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class AudioSource;
class BossController;
class BossSurvivalController;
class BowScript;
class StickMan;

class Manager : public Component {
public:
    /// The single instance, set by the first Manager that wakes.
    static inline Manager* instance = nullptr;

    /// The deciding opponent of the match is dead: the player can no longer fall below 1 health
    /// and a player death ends nothing.
    bool isEndGame = false;
    /// The one revive offer of this match has been made.
    bool isRevive = false;
    /// Experience threshold of level 1 (scene value).
    float startExpEnough = 0;
    /// Boss health of level 1 (scene value).
    float startHp = 0;
    /// Parent of pooled short-lived objects: flying coins, aiming hint dots, flames.
    Handle<Node> poolTF;
    /// Parent of every fighter of the current match; ending a match empties it.
    Handle<Node> characterTF;
    /// The bow catalogue in identifier order, the same order as GameController's.
    std::vector<TemplatePtr> bows;
    /// The outfit catalogue in index order.
    std::vector<TemplatePtr> outfitOfPlayers;
    /// The wave enemy archer; its rows and area also drive placement.
    TemplatePtr enemyPrefab;
    /// The survival escort archer.
    TemplatePtr enemyPrefabSurvival;
    TemplatePtr bossPrefab;
    TemplatePtr bossSurvivalPrefab;
    TemplatePtr playerPrefab;
    /// Blood of a body hit and of a head hit.
    TemplatePtr effectBloodBody;
    TemplatePtr effectBloodHead;
    /// Flames and frost on a special arrow.
    TemplatePtr effectFireArrow;
    TemplatePtr effectIceArrow;
    TemplatePtr effectExplosionArrow;
    /// Flames on a burning fighter and on a fighter burned to death.
    TemplatePtr effectSmallFire;
    TemplatePtr effectBigFire;
    /// The flash shown where a boss teleports.
    Handle<Node> effectTeleport;
    /// Experience threshold of the current campaign level, a whole number.
    float expEnough = 0;
    /// Health of the boss of the current level or survival stage.
    float hpBoss = 0;
    /// Health of every wave enemy of the current level or stage.
    float hpEnemy = 0;
    /// Arrow damage of the boss of the current level or stage.
    float damageBoss = 0;
    /// The player's fighter; empty between matches.
    Handle<StickMan> player1;
    /// The second player's fighter, in the two-player mode only.
    Handle<StickMan> player2;
    /// The boss of this match has been called.
    bool isSpawnBoss = false;
    /// The node of the moving barrier that may stand between the sides.
    Handle<Node> barrier;
    /// The source the coin counter plays its coin clip on.
    Handle<AudioSource> audioGold;
    /// Step of the heal-item tutorial: 0 none; 1 the next enemy shot is certain to hit; 2 the
    /// second tutorial card shows when the player is hit.
    int autoExactly = 0;
    /// The heal-item tutorial's backdrop, its panel and its two cards.
    Handle<Node> bgTutorialItem;
    Handle<Node> tutorialItem;
    Handle<Node> tutorialItem1;
    Handle<Node> tutorialItem2;

    void Awake() override;
    /// Tells the services bridge the game scene is loaded.
    void Start() override;
    void OnDestroy() override;

    // Difficulty of a campaign level (also used by the survival stages).

    /// Kills' experience needed before the boss of `level` comes.
    static float ExpEnoughOfLevel(float startExpEnough, int level);
    /// Health of every wave enemy of `level`.
    static float HpEnemyOfLevel(int level);
    /// Health of the boss of `level`, never above 450.
    static float HpBossOfLevel(float startHp, int level);
    /// Arrow damage of the boss of `level`.
    static float DamageBossOfLevel(int level);

    // Placing fighters.

    /// Places player 1 or player 2 of the match under characterTF.
    void SpawnStickManPlayer(bool isPlayer1, bool isMove, bool isSpawnShield);
    /// Places the first wave enemy of a campaign match; returns its x, its y and its row.
    Vec3 SpawnStickManEnemy(bool isMove);
    /// Places one campaign enemy next to a standing one (row `idPosY` at `prevPos`).
    void RespawnStickManEnemy(int idPosY, Vec2 prevPos, bool isMove);
    /// The same with the survival escort archer.
    void RespawnStickManEnemySurvival(int idPosY, Vec2 prevPos, bool isMove);
    /// Starts the boss arrival: 1 s later it jumps in from beyond the screen edge.
    void SpawnStickManBoss(int idPosY, Vec2 prevPos, bool isMove);
    /// Runs the boss's teleport as this manager's routine, so it outlives the arrow that caused it.
    void BossTeleport(BossController* boss);
    /// The row an opponent was placed on, -1 for a fighter this manager did not place.
    int RowOf(const StickMan* fighter) const;

    // The campaign match.

    /// Starts a campaign match for the saved level.
    void OnStartGameModeCampain();
    /// A wave enemy died a second ago: another enemy, or the boss once enough experience is in.
    void WaveStep(bool isMove);
    /// The boss died 3 s ago: the level is won.
    void OnEndWinGameCampain();
    /// The player died and took no revive: the level is lost.
    void OnEndLoseGameCampain();
    /// Empties characterTF: every fighter's routines stop, its bow drops its arrows, it goes.
    void ClearCharacters();

    // The two-player match (modes/ManagerMode2Player.cpp).

    /// Starts a two-player match: scores cleared, both players placed, the clock started.
    void OnStartGameMode2Player();
    /// Ends the two-player match: counted, overlays hidden, every fighter removed.
    void OnEndGamePvP();
    /// An online duel's two archers: each side's chosen bow and outfit (index 0 the host, on
    /// the left), and no upgrade of either machine's save, so both copies field the same pair.
    struct DuelGear {
        bool online = false;
        int bow[2] = {0, 0};
        int outfit[2] = {-1, -1};
    };
    DuelGear duelGear;

    // The survival duel (ManagerSurvival.cpp).

    /// Starts the duel of the saved survival stage: numbers by the stage, barrier and moving
    /// draws by the campaign level, the player, then the stage's boss.
    void OnStartGameModeSurvival();
    /// Places the stage's boss from the current block and plays its entrance.
    void SpawnBossSurvival(bool isMove);
    /// The survival boss fell 6 s ago: the field is cleared and the stage is won.
    void OnEndWinSurvival();
    /// The player fell for good: the field is cleared and the stage is lost.
    void OnEndLoseSurvival();
    /// A gift phase ended: the field is cleared.
    void OnEndCountDownSurvival();
    /// Runs the survival boss's teleport as this manager's routine.
    void BossSurvivalTeleport(BossSurvivalController* boss);

    // The Halloween match (modes/ManagerHalloween.cpp).

    /// Places one of the mode's archers at `at` (negated x in the mirrored layout): 0.2 arrows,
    /// 3 health, the basic bow, standing still.
    StickMan* SpawnHalloweenEnemy(Vec2 at);
    /// Places the Halloween boss of `prefab` at `at` (negated x when mirrored) with bow `bowId`
    /// and outfit `outfitIndex`; its arrow damage follows its bow's arrow count.
    StickMan* SpawnHalloweenBoss(const TemplatePtr& prefab, Vec2 at, int bowId, int outfitIndex);
    /// Empties characterTF at the end of a Halloween match: every fighter's routines stop, its
    /// bow drops its arrows, every pooled health bar goes back (the boss's too), it goes.
    void ClearHalloweenCharacters();

private:
    struct Row {
        float lo = 0, hi = 0, y = 0;
    };
    struct Placement {
        float lo = 0, hi = 0;
        Row rows[3];
    };
    struct Spot {
        int row = 0;
        float x = 0;
    };

    /// Rows and area of the opponent side, read from the enemy template.
    Placement ReadPlacement() const;
    static Spot RespawnSpot(const Placement& p, int k, Vec2 prev, bool isMove, bool mirrored);
    static Spot BossSpot(const Placement& p, int k, Vec2 prev, bool isMove, bool mirrored);
    StickMan* MakeFighter(const TemplatePtr& prefab, const char* what);
    /// Hangs a copy of bow `id` on the fighter and links them; null when there is no such bow.
    BowScript* AttachBow(StickMan* fighter, int id);
    void StartOpponent(StickMan* enemy, float damage, float hp, bool isMove, int row);
    void PlaceRespawn(const TemplatePtr& prefab, int idPosY, Vec2 prevPos, bool isMove);
    void PlaceStandingFormation();
    void PlaceMovingFormation();
    Routine BossArrival(int idPosY, Vec2 prevPos, bool isMove);
    Routine BossEntranceEnd(Handle<StickMan> boss, bool isMove);
    void HideMatchOverlays();
    static void StandOnPlatform(StickMan* fighter);
    static bool IsMirrored();
    /// Puts the online duel side's chosen outfit on a player (modes/ManagerMode2Player.cpp).
    void DressDuelArcher(StickMan* fighter, int side);

    std::vector<std::pair<Handle<StickMan>, int>> rows_;
};

}  // namespace kelvo
