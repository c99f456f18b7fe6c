#pragma once
// LoadingManager: the loading scene. When it wakes it caps a phone's drawing size and writes a
// fresh install's starting progress; when it runs it asks the consent question (once per
// install), then loads the game scene in the background behind the progress bar, waits (at most
// 5 s of real time each) for the connectivity state, the remote settings and the services check,
// and lets the game scene in.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace kelvo {

class Button;
class Image;
class Node;
class Text;
struct AsyncOperation;

/// A drawing size; width and height in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

class LoadingManager : public Component {
public:
    static inline LoadingManager* instance = nullptr;

    /// The bar's fill and the percent label; either may be absent.
    Handle<Image> imgProgress;
    Handle<Text> txtPercent;
    /// The "Loading" caption, written in the saved language.
    Handle<Text> txtLoading;
    /// The consent question and its two answers.
    Handle<Node> consentPanel;
    Handle<Button> consentYesBtn, consentNoBtn;
    Handle<Text> consentTitleTxt, consentBodyTxt, consentYesTxt, consentNoTxt;
    /// The scene loaded behind the bar.
    int sceneToLoad = 2;
    /// Real seconds each wait for a service gives it before going on without it.
    float serviceWaitSeconds = 5;

    /// The background load, once it has begun.
    std::shared_ptr<AsyncOperation> asyncOperation;
    /// The start the bar runs up to before it follows the real progress.
    float p0 = 0;
    /// What the bar shows now (0..1).
    float shown = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Starts the loading routine for the game scene.
    void LoadScene();
    void PressedYesBtnConsentPanel();
    void PressedNoBtnConsentPanel();

    /// The drawing size for a screen: wider than 1280 pixels, 720 high and as wide as keeps the
    /// shape (rounded, halves to even); else unchanged.
    static ScreenSize CappedResolution(ScreenSize screen);
    /// "{0:0.}%" of a progress 0..1.
    static std::string PercentText(float progress);

private:
    void Show(float progress);
    void AnswerConsent(bool yes);
    Routine LoadAsynchronously(int scene);
    bool loading_ = false;
};

/// Whether the desktop applies a capped drawing size; a phone build would. The desktop leaves
/// window and monitor alone.
inline constexpr bool kCapsDrawingSize = false;

}  // namespace kelvo
