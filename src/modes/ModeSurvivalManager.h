#pragma once
// ModeSurvivalManager: the survival mode's gift phase and its pause. After every lost stage, and
// after one won stage in ten, gifts rise across the field for a minute or so and every one the
// player shoots pays a coin; a clock counts the phase down. It also holds the survival pause
// panel (resume, or back to the menu) and the wait between the boss's gift and the stage's win.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"

namespace kelvo {

class Button;
class Text;

class ModeSurvivalManager : public Component {
public:
    static inline ModeSurvivalManager* instance = nullptr;

    /// A gift phase is running.
    bool isRun = false;
    /// The running (or last) gift phase follows a win (true) or a loss (false).
    bool isWin = false;
    /// Parent of the gifts and their bursts.
    Handle<Node> poolGift;
    /// The gift stream stops while this is true.
    bool isCountGiftFall = false;
    /// The gift area: x between the two points; gifts start at minX's height and rise to maxX's.
    Handle<Node> minX;
    Handle<Node> maxX;
    TemplatePtr gift;
    /// Length of a gift phase, minutes.
    float timeModeSurvival = 1;
    /// Seconds of the running phase.
    float timePlayCurModeSurvival = 0;

    /// The duel HUD, the gift phase's HUD with its clock, and the pause panel.
    Handle<Node> survivalHUD;
    Handle<Node> bonusHUD;
    Handle<Text> timeTxt;
    Handle<Node> pausePanel;
    Handle<Button> pauseButton;
    Handle<Button> pauseButtonBonus;
    Handle<Button> resumeButton;
    Handle<Button> menuButton;

    /// The clock text of a phase with `seconds` left: "01 05" for 65, "10 00" for 600.
    static std::string TimeText(int seconds);
    static void ReadFields(FieldReader& r, ModeSurvivalManager& m);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Starts a gift phase: the stream, the clock, the gift HUD and the player alone.
    void OnStart();
    /// Ends the gift phase and goes on with the strip.
    void OnEnd();
    void PressedPause();
    void PressedResume();
    /// Leaves the mode for the main menu, whatever was under way.
    void PressedMenu();
    /// The boss's gift is out: 3 s later the stage is won.
    void OnEndWinSurvival();

    /// Stops every pending step of the mode (stream, clock, the wait before a win).
    void StopPending();
    /// Seconds the clock shows now.
    int SecondsLeft() const { return secondsLeft_; }

private:
    Routine GiftStream();
    Routine Clock();
    Routine WinAfterGift();
    void SpawnGift();
    void RecycleGifts();
    void ShowClock();

    RoutineId stream_ = 0;
    RoutineId clock_ = 0;
    int secondsLeft_ = 0;
};

}  // namespace kelvo
