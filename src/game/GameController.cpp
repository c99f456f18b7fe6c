#include "game/GameController.h"

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "game/FirstRunDefaults.h"

namespace kelvo {

void GameController::Awake() {
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
    if (bows.empty()) bows = BowCatalogue::Load();
}

void GameController::OnDestroy() {
    ReleaseSingleInstance(this);
}

void GameController::Start() {
    // A second copy has already asked to be destroyed; it must not touch the save.
    if (instance != this) return;
    WriteFirstRunDefaults();

    rdBG = Random::Range(0, 3);
    if (size_t(rdBG) < bg.size()) bgImg = bg[size_t(rdBG)];

    // Installs from before this Christmas season may claim the Christmas reward once more.
    if (PlayerPrefs::GetInt(SaveKeys::Noel2021) == 0) {
        PlayerPrefs::SetInt(SaveKeys::Noel2021, 1);
        PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 0);
    }

    // `width` and `height` are measured through the main camera once the scene has one.

    LoadSavedProgress();
    countPlay = 0;

    // The sound manager takes this object's audio source as its effects source when it starts.

    SortTypeBow();

    levelSurvival = PlayerPrefs::GetInt(SaveKeys::LevelSurvival);
    for (std::string& opponent : PrefsArray::GetStringArray(SaveKeys::DataSurvival))
        dataBossSurvival.push_back(std::move(opponent));
}

// The loading scene seeds a fresh save before the game scene exists. When the game scene is
// started on its own (a sandbox run, a test) nobody has, and the live fields would read zeros:
// no heal, no shield, level 0. Seed the same values here, in the same order, the text language
// taken from the desktop's locale; today's date for the daily gift is the loading scene's to
// write.
void GameController::WriteFirstRunDefaults() {
    kelvo::WriteFirstRunDefaults(false);
}

void GameController::LoadSavedProgress() {
    startLv = PlayerPrefs::GetInt(SaveKeys::StartLv);
    endLv = PlayerPrefs::GetInt(SaveKeys::EndLv);
    control = PlayerPrefs::GetInt(SaveKeys::Control);
    if (control != 0 && control != 1) {
        // Every reader of the side (placement, who scores, the labels) takes it alike: only 1
        // mirrors. The stored value stays as it is until the player toggles the setting.
        Log::Error("saved \"Control\" holds ", control, "; the player stands on the left");
        control = 0;
    }
    level = PlayerPrefs::GetInt(SaveKeys::Level);
    levelSurvival = PlayerPrefs::GetInt(SaveKeys::LevelSurvival);
    maxLevelSurvival = PlayerPrefs::GetInt(SaveKeys::MaxLevelSurvival);
    isPassSurvival = PlayerPrefs::GetInt(SaveKeys::IsPassSurvival);
    gold = PlayerPrefs::GetInt(SaveKeys::Gold);
    maxGold = PlayerPrefs::GetInt(SaveKeys::MaxGold);
    sound = PlayerPrefs::GetInt(SaveKeys::Sound);
    music = PlayerPrefs::GetInt(SaveKeys::Audio);
    language = PlayerPrefs::GetInt(SaveKeys::Language);
    bestScore = PlayerPrefs::GetInt(SaveKeys::BestScore);
    score = PlayerPrefs::GetInt(SaveKeys::CurScore);
    currentBow = PlayerPrefs::GetInt(SaveKeys::CurBow);
    currentOutfit = PlayerPrefs::GetInt(SaveKeys::CurOutfit);
    heal = PlayerPrefs::GetInt(SaveKeys::Heal);
    shield = PlayerPrefs::GetInt(SaveKeys::Shield);
    isPlayTutorial = PlayerPrefs::GetInt(SaveKeys::IsPlayTutorial);
}

void GameController::SortTypeBow() {
    bow1.clear();
    bow2Together.clear();
    bow2Discrete.clear();
    bow3Discrete.clear();
    bow3Together.clear();
    if (bows.size() < size_t(BowCatalogue::kStoreBowCount))
        Log::Error("GameController: only ", bows.size(), " bows in the catalogue, the store has ",
                   BowCatalogue::kStoreBowCount);
    // Only the store bows are sorted: the black list arms its bosses from these lists, and the
    // special and seasonal bows are never given to a boss.
    for (int i = 0; i < BowCatalogue::kStoreBowCount && size_t(i) < bows.size(); ++i) {
        const BowInfo& bow = bows[size_t(i)];
        if (bow.isDoubleArrowDiscrete)
            bow2Discrete.push_back(i);
        else if (bow.isDoubleArrowTogether)
            bow2Together.push_back(i);
        else if (bow.isTrippleArrowDiscrete)
            bow3Discrete.push_back(i);
        else if (bow.isTrippleArrowTogether)
            bow3Together.push_back(i);
        else
            bow1.push_back(i);
    }
}

}  // namespace kelvo
