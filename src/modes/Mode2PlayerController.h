#pragma once
// Mode2PlayerController: the clock of the two-player match, on the two-player HUD. It counts the
// match down (never showing more than a minute), and when the time is up it ends the match and
// opens the end panel. It also keeps each player's marker, in its side's HUD colour, over that
// player's head.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class Node;
class StickMan;
class Text;

class Mode2PlayerController : public Component {
public:
    /// Length of a match in minutes (scene content, at least 1).
    int timeMode2Player = 1;
    /// The markers over the fighter on the left and the one on the right, and their labels.
    Handle<Node> markerLeft;
    Handle<Node> markerRight;
    Handle<Text> markerLeftTxt;
    Handle<Text> markerRightTxt;

    static void ReadFields(FieldReader& r, Mode2PlayerController& c);

    /// Starts the clock from the full match length.
    void OnStartMode2Player();
    void Update() override;
    void LateUpdate() override;

    /// The seconds the clock shows after `played` seconds of a match of `minutes`: the time
    /// left in whole seconds, kept between 0 and 60.
    static int ShownSeconds(int minutes, float played);

    /// The controller on the scene's two-player HUD, or null.
    static Mode2PlayerController* OfHud();

private:
    /// Puts the marker of the fighter's side over its head; marks that side shown.
    void PlaceMarker(StickMan* fighter, bool isPlayer1, bool shown[2]);
};

}  // namespace kelvo
