#pragma once
// SurvivalUI: the survival chain's screens. The strip shows the five opponents of the current
// block as figures side by side, slides to the stage to fight, reveals a newly reached stage's
// opponent with a search animation, and hands over to the face-off card, which starts the duel
// by itself. After a duel it moves the chain on: a win slides to the next figure (through the
// reward wheel at a block's end, or a gift phase one time in ten), a loss slides back to the
// block's first stage after a gift phase.
#include <optional>
#include <string>
#include <vector>

#include "modes/SurvivalBlock.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class BossSurvivalUI;
class Button;
class Text;

class SurvivalUI : public Component {
public:
    static inline SurvivalUI* instance = nullptr;
    /// Seconds of the strip's slide, of the face-off card, and of the search animation.
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFaceOffSeconds = 2.0f;
    static constexpr int kSearchSteps = 20;
    static constexpr float kSearchStep = 0.05f;
    /// The strip's place while the panel opens.
    static constexpr float kStripStartX = 1900;
    /// Seconds of the panel's opening animation.
    static constexpr float kOpeningSeconds = 0.35f;

    /// The strip screen (title, level, strip, back button).
    Handle<Node> survivalPanel;
    /// The strip: holder of the six slot figures.
    Handle<Node> content;
    std::vector<Handle<BossSurvivalUI>> listBossSurvival;
    /// Slot of the current stage; -1 before the first block is revealed.
    int curTf = -1;
    /// The current slot's figure is revealed with the search animation.
    bool isRunAnim = false;
    /// The stage at which the last loss happened.
    int diffFromLose = 0;
    /// "Level 7" on the strip screen and on the duel HUD.
    Handle<Text> levelTxt;
    Handle<Text> levelTxtHUD;
    /// The face-off card's title: the stage about to be fought.
    Handle<Text> levelTxtFaceOff;
    /// The face-off card and its two figures.
    Handle<Node> animSelectedBoss;
    Handle<BossSurvivalUI> playerFigure;
    Handle<BossSurvivalUI> enemyFigure;
    /// Shown while the search animation runs.
    Handle<Node> searchTxt;
    Handle<Button> backButton;
    /// The slot width the opening slide uses.
    float w = SurvivalBlock::kSlotStep;

    static void ReadFields(FieldReader& r, SurvivalUI& s);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The panel is about to open: the strip waits off to the right, the opening plays.
    void OnPreStart();
    /// Fills the strip for the saved stage.
    void OnStart();
    /// The opening animation is over: the strip slides to the stage.
    void OnEndAnimSurvival();
    void PressedBackBtn();
    /// A stage was won; `isRunUI` false moves only the chain, not the screens.
    void OnWin(bool isRunUI);
    void OnLose();
    void OnNextLevelSurvival();
    void OnLoseUI();
    /// Draws a new block from the saved stage and stores it; the old block's last opponent is
    /// kept as "PointSurvival".
    void RandomBoss();
    /// Back to the main menu from any survival screen: nothing pending survives, and the menu
    /// is left as the campaign's home buttons leave it.
    void LeaveForMenu();

    /// The opponent of `stage` in the current block.
    std::optional<SurvivalBlock::Entry> OpponentOfStage(int stage) const;
    /// The strip's x now, reference units.
    float StripX() const;
    /// The name of a piece the mode needs and the scene lacks; empty when all are there.
    std::string MissingPiece() const;
    /// Corrects damaged saved survival values and loads them into the saved progress.
    void CheckSave();

private:
    Routine Opening();
    Routine Slide(float toX, float seconds);
    Routine AfterSlide();
    Routine RunAnimSearchBoss();
    Routine FaceOff(float after);
    void StartDuel();
    void SlideBy(float dx);
    void SetStripX(float x);
    void SetSlot(int i, const std::optional<SurvivalBlock::Entry>& entry);
    BossSurvivalUI* Slot(int i) const;
    /// Dresses every slot for the saved stage, with the current slot at `curTf`.
    void FillSlots(bool rebuilt);
    void WriteLevel();
    void StopSteps();
};

}  // namespace kelvo
