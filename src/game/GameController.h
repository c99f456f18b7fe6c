#pragma once
// The one long-lived object holding the live copy of the player's progress and settings and the
// match-wide state. It is created with the game scene and kept across every later scene load.
// Rules that change a saved value with a field here set the field first, then the store.
#include <string>
#include <vector>

#include "game/BowCatalogue.h"
#include "game/Mode.h"
#include "platform/Component.h"

namespace kelvo {

class GameController : public Component {
public:
    /// The single instance; empty until the first GameController wakes.
    static inline GameController* instance = nullptr;

    Mode modePlay = Mode::Endless;
    StateGame stateGame = StateGame::StartGame;
    int startLv = 0;
    int endLv = 0;
    /// 0: the player stands on the left shooting right; 1: every x mirrored.
    int control = 0;
    /// Background music on (1) or off (0).
    int sound = 0;
    /// Effect sounds and the fighters' voices on (1) or off (0).
    int music = 0;
    /// 0 English, 1 Russian, 2 German.
    int language = 0;
    int gold = 0;
    /// Every coin ever credited; spending does not lower it.
    int maxGold = 0;
    int level = 0;
    int bestScore = 0;
    int score = 0;
    int currentBow = 0;
    /// -1 when no outfit is worn.
    int currentOutfit = 0;
    int isPlayTutorial = 0;
    int heal = 0;
    int shield = 0;
    int countWatchAdsBonus = 0;
    int levelSurvival = 0;
    int isPassSurvival = 0;
    int maxLevelSurvival = 0;
    /// The current block of five survival opponents, each "outfit-bow-stage".
    std::vector<std::string> dataBossSurvival;
    int exp = 0;
    int score1 = 0;
    int score2 = 0;
    int headShot1 = 0;
    int headShot2 = 0;
    int countPlay = 0;
    int countPlaySurvival = 0;
    int isSpawnSuperHintFire = 0;
    /// Set in the scene: 1 when rating the game pays 1000 coins.
    int coThuongRate = 0;
    int rdBG = 0;
    // Backgrounds and clouds are named pictures until the drawing layer brings real ones:
    // `bg` 0 to 2 are the normal backgrounds, 3 the Halloween one; `bgImg` is the one shown.
    std::string bgImg;
    std::vector<std::string> bg;
    std::vector<std::string> cloud1;
    std::vector<std::string> cloud2;
    /// World y of the top edge and world x of the right edge of the screen.
    float height = 0;
    float width = 0;
    /// The bow catalogue in identifier order; read from content when the scene sets none.
    std::vector<BowInfo> bows;
    /// Outfit names in catalogue order, until the fighters bring the outfit templates.
    std::vector<std::string> outfitOfPlayers;
    std::vector<int> bow1;
    std::vector<int> bow2Together;
    std::vector<int> bow2Discrete;
    std::vector<int> bow3Discrete;
    std::vector<int> bow3Together;
    bool isPlayMode2Player = false;
    /// Seconds played of the current two-player match (the HUD's clock counts them).
    float timePlayCurMode2Player = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Sorts the store bows (ids 0 to 29) into the five arrow-pattern lists.
    void SortTypeBow();

private:
    void WriteFirstRunDefaults();
    void LoadSavedProgress();
};

}  // namespace kelvo
