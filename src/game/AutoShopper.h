#pragma once
// AutoShopper: the built-in player's use of the stores between matches, through the same
// injected touches as its play. On the main menu, when it can pay a random unlock or a bow holds
// the pieces of its next level, it opens the bow store; when it can pay a random unlock or the
// worn outfit's upgrade, the outfit store. In a store it drags to the cheapest page it can pay,
// presses unlock, waits out the run and presses Equip; it taps a bow that can be upgraded and
// upgrades it, upgrades the worn outfit while it can pay, closes the popups and goes Back. It
// presses Equip on every new weapon panel, wherever it comes up.
//
// Each store is visited at most once between two matches, with one random unlock and a bounded
// number of presses, so it never stays in an idle store.
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class Button;
class Node;
class SuperScrollUI;

class AutoShopper {
public:
    /// One frame of shopping; true when it used the frame (a touch, or waiting on a store).
    bool BeforeFrame(float dt);

    /// Store visits, random unlocks paid, upgrades pressed and announcements equipped so far.
    int StoreVisits() const { return visits_; }
    int UnlocksPaid() const { return unlocks_; }
    int UpgradesPressed() const { return upgrades_; }
    int Equipped() const { return equipped_; }

    /// Presses in one store visit before it goes Back whatever is left.
    static constexpr int kMaxPressesPerVisit = 16;

    /// The cheapest page of a store whose random unlock the coins pay, -1 for none.
    static int CheapestBowPage();
    static int CheapestOutfitPage();

private:
    enum class Phase { Idle, Lifting, Dragging };

    bool InBowStore();
    bool InOutfitStore();
    /// Taps the button when it is shown, pressable and on top; false when it is not.
    bool TapButton(Button* button);
    bool TapNode(Node& node);
    /// Drags the store's content one page toward `page`.
    void DragToward(SuperScrollUI& scroll, int page);
    void ContinueDrag();
    static bool WornOutfitUpgradable();
    /// A store bow other than the equipped one that holds its next level's pieces, -1 for none.
    static int UpgradableBow();
    void StartVisit();
    /// Waits a person's moment before the next press.
    void Pause(float low, float high);

    Phase phase_ = Phase::Idle;
    float waitLeft_ = 0;
    Vec2 touchAt_;
    Vec2 dragFrom_;
    Vec2 dragTo_;
    int dragFrame_ = 0;
    /// The stores already visited since the last match.
    bool bowsVisited_ = false;
    bool outfitsVisited_ = false;
    /// This visit: presses made, and whether its random unlock is done (or given up).
    int presses_ = 0;
    bool unlockDone_ = false;
    /// Drags that left the page where it was, this visit; a page that will not turn is given up.
    int idleDrags_ = 0;
    int lastPage_ = -1;
    /// The new weapon panel last seen, read a moment before Equip.
    bool panelSeen_ = false;
    int visits_ = 0;
    int unlocks_ = 0;
    int upgrades_ = 0;
    int equipped_ = 0;
};

}  // namespace kelvo
