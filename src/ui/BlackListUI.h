#pragma once
// One row of the black list: a boss (figure dressed in its outfit with its bow, its name) that
// slides in, and the stamp that lands on it once it is beaten.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace kelvo {

class AudioSource;
class SkeletonGraphicAnimtion;
class Text;

class BlackListUI : public Component {
public:
    /// The part that slides in (the row's first child), the figure, the bow's and the boss's
    /// names, the stamp's holder and the stamp.
    Handle<Node> slide;
    Handle<SkeletonGraphicAnimtion> figure;
    Handle<Text> bowName;
    Handle<Text> nameLabel;
    Handle<Node> stampHolder;
    Handle<Node> defeatRect;
    Handle<AudioSource> audioSource;
    /// How far to the right the row starts before it slides in.
    float slideFrom = 900;

    /// Slides the row in after `waitTime`.
    void OnStartBlackList(float waitTime);
    /// Stamps the boss after `waitTime`.
    void SetBossDefeat(float waitTime);
    /// Stamps the cycle's last boss after `waitTime`, then the completion fanfare and the
    /// panel's reveal.
    void SetEndBossDefeat(float waitTime);
    /// The stamp at full size at once.
    void ShowStampNow();
    /// The stamp's holder hidden: the boss still stands.
    void HideStamp();

    /// The last stamp has landed and the reveal has started.
    bool endStampLanded = false;

private:
    Routine SlideIn(float waitTime);
    Routine Stamp(float waitTime, bool isLast);
    void PlayStampSound();
};

}  // namespace kelvo
