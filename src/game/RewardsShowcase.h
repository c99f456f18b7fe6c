#pragma once
// RewardsShowcase: opens one of the reward panels by itself, for the `--scene` names that show
// them in screenshots: the missions (first week and a weekly plan), the black list, the
// completion panel with its wheel idle, turning, trading and paid, the survival's completion,
// the video bonus (current and locked tab) with its reward panel, and the two one-time gifts.
// The panels the start of the day opened are put away first; then the panel is opened through
// the same calls its buttons make.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace kelvo {

class RewardsShowcase : public Component {
public:
    enum class Screen {
        Missions,
        MissionsWeekly,
        BlackList,
        Wheel,
        WheelTurning,
        WheelTrade,
        WheelPaid,
        SurvivalComplete,
        VideoBonus,
        VideoBonusLocked,
        VideoReward,
        Compensation,
        Christmas,
    };
    Screen screen = Screen::Missions;

    void Start() override;

    /// Registers one scene per screen ("missions", "missions-weekly", "blacklist", "wheel",
    /// "wheel-turning", "wheel-trade", "wheel-paid", "survival-complete", "videobonus",
    /// "videobonus-locked", "videoreward", "compensation", "christmas"): the game scene with
    /// that panel open. `buildGame` builds the game scene.
    static void RegisterScenes(bool (*buildGame)());

private:
    Routine Open();
};

}  // namespace kelvo
