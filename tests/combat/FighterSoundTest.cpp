// The fighter's voice and item sounds, on a silent device: which clip plays on which source, and
// the effect-sound setting that gates the item sounds.
#include "FighterRig.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace kelvo::test {
namespace {

// Adds a silent audio system and a sound manager to the rig. Fighters from the plain rig have no
// audio source, so the tests here use MakeVoicedFighter to hear a voice.
class FighterSoundTest : public FighterTest {
protected:
    SoundAndAudioManager* sound = nullptr;
    AudioSource* music = nullptr;

    void SetUp() override {
        FighterTest::SetUp();
        AudioSystem::Get().InitSilent();
        Node* n = Node::Create("SoundAndAudioManager");
        // Added before the manager on the same node, so it is already there when the manager looks
        // for its background source.
        music = n->AddComponent<AudioSource>();
        sound = n->AddComponent<SoundAndAudioManager>();
    }
    TestFighter* MakeVoicedFighter(FighterOptions o) {
        TestFighter* f = MakeFighter(o);
        // Attached after MakeFighter has activated the fighter, so the field is set by hand.
        f->audioSource = f->node->AddComponent<AudioSource>();
        return f;
    }
};

TEST_F(FighterSoundTest, ClipsAreTheGamesOwnSounds) {
    EXPECT_EQ(sound->audioSourceBG.Get(), music);
    EXPECT_EQ(sound->headshot->Name(), "headshotHit");
    EXPECT_EQ(sound->dead->Name(), "voiceDeath1");
    EXPECT_EQ(sound->trungnguoi->Name(), "fleshHit");
    EXPECT_EQ(sound->fireGrowSmall->Name(), "flame");
    EXPECT_EQ(sound->ice->Name(), "iceCrack");
    EXPECT_EQ(sound->heal->Name(), "healShimmer");
    EXPECT_EQ(sound->useShield->Name(), "shieldUp");
    // Matching names alone would not show that a clip holds any sound, so each one is also checked
    // for not being silent. The list holds pointers to avoid copying the clip references.
    for (const auto* clip : {&sound->headshot, &sound->dead, &sound->trungnguoi,
                             &sound->fireGrowSmall, &sound->ice, &sound->heal, &sound->useShield})
        EXPECT_FALSE((*clip)->IsSilent()) << (*clip)->Name();
}

TEST_F(FighterSoundTest, AHitFighterCriesOutAndAKilledOneDiesByHowItWasHit) {
    TestFighter* enemy = MakeVoicedFighter({.hp = 3});
    // One point of damage leaves this fighter alive out of 3, so the flesh-hit clip is expected.
    // The same hit on the fighter with 1 health below kills it and must choose the death clip.
    enemy->GetHit(1, "Torso", nullptr, nullptr, 0);
    EXPECT_EQ(enemy->audioSource->clip, sound->trungnguoi);
    EXPECT_TRUE(enemy->audioSource->IsPlaying());
    enemy->GetHit(1, "Head", nullptr, nullptr, 0);
    EXPECT_EQ(enemy->audioSource->clip, sound->headshot);

    TestFighter* other = MakeVoicedFighter({.hp = 1});
    other->GetHit(1, "Torso", nullptr, nullptr, 0);
    EXPECT_EQ(other->audioSource->clip, sound->dead);
    other = MakeVoicedFighter({.hp = 5});
    other->GetIceArrow(1);
    EXPECT_EQ(other->audioSource->clip, sound->ice);
    // Uses the same fighter as the ice arrow, so the flame clip has to replace the ice clip on its
    // source.
    other->GetFireArrow(1);
    EXPECT_EQ(other->audioSource->clip, sound->fireGrowSmall);
}

TEST_F(FighterSoundTest, ItemSoundsPlayOnTheMusicSourceOnlyWithEffectSoundsOn) {
    TestFighter* player = MakeVoicedFighter({.isPlayer = true});
    // Both items are used with the setting off first, so a sound that ignored it would already
    // show on the music source.
    gc->music = 0;
    player->GetHealItem(true);
    player->GetShieldItem(1, true);
    EXPECT_FALSE(music->IsPlaying());
    gc->music = 1;
    player->GetHealItem(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 1);
    player->GetShieldItem(1, true);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 2) << "one-shots play over each other";
}

// The rig's own banner has no audio source, so this test swaps in one that does.
TEST_F(FighterSoundTest, HeadShotBannerSoundsOnlyWithEffectSoundsOn) {
    TemplatePtr banner = Template::FromJson(nlohmann::json::parse(R"({
        "name": "HeadShot", "components": [{"type": "TweenUI", "isScale": true},
                                           {"type": "TestAudioSource"}]})"));
    ASSERT_TRUE(banner->Ok());
    TestFighter* enemy = MakeVoicedFighter({.hp = 10});
    enemy->prefabHeadShotTxt = banner;
    gc->music = 0;
    enemy->SpawnHeadShot();
    EXPECT_FALSE(enemy->headShottxt->GetComponent<AudioSource>()->Enabled());
    gc->music = 1;
    // Checks the other direction as well: a banner reused from the pool after being muted must
    // have its source switched on again.
    enemy->SpawnHeadShot();
    EXPECT_TRUE(enemy->headShottxt->GetComponent<AudioSource>()->Enabled());
}

TEST_F(FighterSoundTest, ContentNamesClipsByTheirNamesInTheSoundsFile) {
    TemplatePtr good = Template::FromJson(nlohmann::json::parse(R"({"components": [{
        "type": "SoundAndAudioManager", "headshot": "voiceHurt2", "dead": "voiceDeath3"}]})"));
    ASSERT_TRUE(good->Ok()) << good->Errors().front();
    TemplatePtr bad = Template::FromJson(nlohmann::json::parse(R"({"components": [{
        "type": "SoundAndAudioManager", "ice": "iceCrackle"}]})"));
    // Must be fatal, because the next line takes the first error and front() on an empty list is
    // undefined.
    ASSERT_FALSE(bad->Ok());
    EXPECT_NE(bad->Errors().front().find("iceCrackle"), std::string::npos);

    // The existing manager has to go before the content copy can become the shared instance. The
    // music source lives on the same node, so neither pointer may be used afterwards.
    Destroy(sound->node);
    harness.Step();
    auto* fromContent = good->Instantiate()->GetComponent<SoundAndAudioManager>();
    ASSERT_EQ(SoundAndAudioManager::instance, fromContent);
    EXPECT_EQ(fromContent->headshot->Name(), "voiceHurt2");
    EXPECT_EQ(fromContent->dead->Name(), "voiceDeath3");
    EXPECT_EQ(fromContent->ice->Name(), "iceCrack") << "unnamed clips are the game's own";
}

}  // namespace
}  // namespace kelvo::test
