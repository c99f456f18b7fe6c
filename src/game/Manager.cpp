#include "game/Manager.h"

#include "combat/StickMan.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

void Manager::Awake() {
    ClaimSingleInstance(this);
}

void Manager::OnDestroy() {
    ReleaseSingleInstance(this);
}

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
