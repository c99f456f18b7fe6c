#pragma once
// ReviveController: the revive offer made once per campaign or survival match when the player
// falls. For a few seconds the player may come back by watching a video or paying 500 coins;
// declining, or letting the time run out, loses the match. The countdown stands still while a
// video plays, and once the offer is over (revived or lost) nothing on the panel acts any more.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class AudioSource;
class Button;
class Image;
class Node;
class Text;

class ReviveController : public Component {
public:
    /// The single instance, set by the first one that wakes.
    static inline ReviveController* instance = nullptr;

    /// Coins a revive costs.
    static constexpr int kReviveGold = 500;
    /// Seconds before the decline button shows.
    static constexpr float kNoThanksAfter = 3.0f;
    /// Seconds the offer lasts when the scene's value cannot be used.
    static constexpr float kDefaultCountDown = 8.0f;
    /// Seconds of the shield a revived player stands up with.
    static constexpr float kReviveShieldSeconds = 5.0f;

    /// The panel itself, and its decline button (shown from 3 s on).
    Handle<Node> revivePanel;
    Handle<Node> noThankBtn;
    /// "Level" and the campaign level or survival stage.
    Handle<Text> level;
    /// Whole seconds left.
    Handle<Text> time;
    /// Share of the time left, 1 down to 0.
    Handle<Image> progress;
    /// The video and coin buttons; the coin button is dimmed while the coins do not reach.
    Handle<Button> reviveBtn;
    Handle<Button> reviveByGoldBtn;
    /// The panel's own sound, played as the offer opens.
    Handle<AudioSource> audioSource;
    /// The countdown runs.
    bool isCountDown = false;
    /// Seconds the offer lasts (scene content, above 3).
    float timeCountDown = kDefaultCountDown;
    /// Seconds since the offer opened.
    float curTime = 0;
    /// The fallen player stood on the moving platform; a revive puts it back there.
    bool isMoveOfFallen = false;

    static void ReadFields(FieldReader& r, ReviveController& c);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Opens the offer: decline hidden, the level written, the countdown from the top.
    void OnStart();
    /// The panel's sound, when effect sounds are on.
    void PlayOfferSound();
    /// The video button: a revive once the video has been watched to its end.
    void PressedReviveBtn();
    /// The coin button: 500 coins for a revive; nothing below 500.
    void PressedReviveByGoldBtn();
    /// The decline button: the match is lost.
    void NoThanksBtn();

    /// The offer is open (neither answered nor run out).
    bool IsOpen() const { return isOpen_; }
    /// A video asked for by the offer is playing.
    bool IsVideoShowing() const { return videoShowing_; }

    /// Plays out the loss of the match of the current mode (campaign or survival).
    static void PlayOutLoss();

private:
    void Revive();
    /// Ends the offer: the countdown stops and the panel hides.
    void Close();
    void RefreshGoldButton();

    bool isOpen_ = false;
    bool videoShowing_ = false;
    /// Counts the offers made, so an answer that comes back late knows its offer is gone.
    uint32_t offer_ = 0;
};

}  // namespace kelvo
