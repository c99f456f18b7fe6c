#pragma once
// Manager: the single match runner of the game scene. This is its record: the per-match flags
// and numbers the match flow sets and fighters, bows, arrows and effects read, and the templates
// and scene nodes every match uses. Fields are read and written directly; the match operations
// (campaign, spawning, the other modes) join this class where those rules are built.
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class AudioSource;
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
    void OnDestroy() override;
};

}  // namespace kelvo
