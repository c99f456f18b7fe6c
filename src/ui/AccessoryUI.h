#pragma once
// AccessoryUI: one entry of the outfit store. A regular outfit is won by its mission or by the
// random unlock of its page; the two special ones are always usable.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class Image;
class Text;

/// What a regular outfit asks of the player before it is theirs.
enum class MissionToAchiveOutFit {
    PlayGameNDays = 0,
    ShootNArrow = 1,
    HeadshotNTime = 2,
    KillNEnemy = 3,
    KillNBoss = 4,
    EarnGold = 5,
    None = 6,
};

class AccessoryUI : public Component {
public:
    /// Store id, 1 to 20; the outfit's catalogue index is ID - 1.
    int ID = 0;
    std::string IDAnim;
    int value = 0;
    bool canUse = false;
    bool isBonusRow = false;
    bool isNoel = false;
    Handle<Image> shopSlotImg;
    Color lockColor = Color::Hex(0x2A3550);
    Color unLockColor = Color::Hex(0x3A4F7A);
    /// The outfit's picture on the entry.
    Handle<Node> character;
    MissionToAchiveOutFit missionToAchiveOutFit = MissionToAchiveOutFit::None;
    /// The mission's target.
    int countMission = 0;
    /// The mission's progress label; its parent is the holder hidden once the outfit is won.
    Handle<Text> mission;
    Handle<Text> nameOutfitTxt;
    Handle<Image> progressBar;
    /// The mission's sentence in English, Russian and German.
    std::string contentMission1;
    std::string contentMission2;
    std::string contentMission3;
    Handle<Node> pick;
    /// Progress last read and the target it is measured against.
    int valueCurrent = 0;
    int valueMission = 0;
    std::string nameOutfit;
    Handle<Node> mask;
    Handle<Text> levelOutfitTxt;

    /// Sets the entry usable or locked; for a mission outfit reads its progress. Returns this
    /// entry when its mission has just been reached (it is then usable), else nullptr.
    AccessoryUI* UpdateMission(bool isUse, int value);
    /// "+level" on a usable entry, in the colour of the level's tier; hidden on a locked one.
    void SetLevelOutfit();
    void SetColorShopSlot();
    /// Progress of this entry's mission from the saved counters.
    int MissionProgress() const;
    /// The mission sentence in a language (0 English, 1 Russian, 2 German).
    const std::string& MissionSentence(int language) const;
    /// Builds the three sentences from the words of each language and the target.
    void BuildMissionSentences();

private:
    void ShowMissionHolder(bool shown);
};

}  // namespace kelvo
