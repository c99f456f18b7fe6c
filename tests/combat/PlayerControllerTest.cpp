// The player's fighter: touches over the HUD start nothing, a short pull fires nothing and leaves
// the next touch a fresh draw, the two halves of the two-player screen (the centre line included)
// and the finger index that closes up when the other player lets go, the shield against bombs,
// and who scores for a fallen player; and two people on one screen through the window's own SDL
// finger and mouse events, each bow following only its own finger.
#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FighterRig.h"
#include "combat/Arrow.h"
#include "combat/BowScript.h"
#include "combat/PlayerController.h"
#include "game/SaveKeys.h"
#include "platform/EngineComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiComponents.h"

namespace kelvo::test {
namespace {

// Each test builds one or two fighters with MakePlayer, feeds touches through the harness and then
// calls Step, because a touch takes effect only when a frame runs. Results are read from isClick
// and drawingBow for a draw in progress, and from Flying for arrows released. The camera sits at x
// 0, so negative world x is the left half of the screen. The tests start in a running match with
// the tutorial already played, in Endless mode; two-player tests switch to PvP before they make
// their fighters.
class PlayerControllerTest : public FighterTest {
protected:
    Camera* camera = nullptr;

    void SetUp() override {
        // The base fixture goes first, since gc is written to below and is not created here.
        FighterTest::SetUp();
        RegisterEngineComponents();
        Node* cameraNode = Node::Create("Main Camera");
        cameraNode->transform.localPosition = {0, 0, -10};
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = 5;
        gc->stateGame = StateGame::RunningGame;
        gc->isPlayTutorial = 1;
        // The campaign tests below keep this mode; they set no other.
        gc->modePlay = Mode::Endless;
    }

    // A player's fighter built as a template copy is, holding a set-up bow, ready to shoot.
    PlayerController* MakePlayer(float x) {
        Node* root = Node::Create("Player", manager->characterTF.Get());
        // The fighter is put together while inactive and switched on only once its parts, ID, hp,
        // direction and prefabs are filled in, so nothing that runs on activation meets a
        // half-built fighter.
        root->SetActive(false);
        root->transform.localPosition = {x, -2, 0};
        // The sign of x decides everything about the side: -6 gives ID 1 shooting right, 6 gives
        // ID 2 shooting left with the whole tree mirrored by a scale of -1. An x of exactly 0
        // would count as the right side.
        const bool left = x < 0;
        if (!left) root->transform.localScale = {-1, 1, 1};
        Node* body = Node::Create("Body", root);
        body->transform.localPosition = {0, 1, 0};
        Node::Create("Platform", root)->AddComponent<GroundController>();
        auto* p = root->AddComponent<PlayerController>();
        // The parts form a grid three wide and four high: part 7 is in column 1, row 2, at (0.3,
        // 0.8). They are pushed in the order of kPartNames, so bodyPart[i] is the part with name
        // i.
        for (int i = 0; i < 12; ++i) {
            Node* part = Node::Create(kPartNames[i], body);
            part->tag = "Player";
            part->transform.localPosition = {0.3f * float(i % 3), 0.4f * float(i / 3), 0};
            auto* rb = part->AddComponent<Rigidbody2D>();
            // Frozen bodies keep physics from pulling the pose apart while the fighter stands.
            rb->constraints = RigidbodyConstraints2D::FreezeAll;
            auto* box = part->AddComponent<BoxCollider2D>();
            box->size = {0.3f, 0.3f};
            box->isTrigger = true;
            part->AddComponent<BodyPart>();
            p->bodyPart.push_back(rb);
        }
        Node* head = Node::Create("headParent", body);
        head->transform.localPosition = {0, 3.2f, 0};
        Node* arm = Node::Create("bowArm", body);
        arm->transform.localPosition = {0, 2.6f, 0};
        for (const char* segment : {"upper", "lower"}) {
            // The inner call makes the segment under the arm and the outer one hangs a piece below
            // it, so the rigid body sits two levels under bowArm.
            Node* piece = Node::Create("piece", Node::Create(segment, arm));
            piece->AddComponent<Rigidbody2D>()->constraints = RigidbodyConstraints2D::FreezeAll;
        }
        Node* hang = Node::Create("bowParent", body);
        hang->transform.localPosition = {0, 2.6f, 0};
        p->headParent = head;
        p->armToBowParent = arm;
        p->bowParent = hang;
        p->isPlayer = true;
        p->ID = left ? 1 : 2;
        p->hp = 10;
        p->dirFire = left ? DirectionFire::Right : DirectionFire::Left;
        p->prefabHealthBar = healthBarPrefab;
        p->prefabDamageGotTxt = damagePrefab;
        p->prefabHeadShotTxt = headShotPrefab;
        p->prefabCoinEffect = coinPrefab;
        Node* shield = Node::Create("ShieldBubble", root);
        shield->SetActive(false);
        p->effectShield = shield;
        root->SetActive(true);
        p->SpawnHealthBar();

        TemplatePtr t = Template::FromJson(TestBowDesc());
        // This is an EXPECT because gtest's ASSERT macros can only be used in functions returning
        // void. The conditional covers a failed template that lists no errors, where front() on an
        // empty list would be undefined.
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
        auto* bow = t->Instantiate(hang)->GetComponent<BowScript>();
        // Bow and fighter are linked both ways before OnStart runs, so the bow starts with its
        // owner known.
        bow->stickMan = p;
        p->bow = bow;
        bow->OnStart();
        p->isReady = true;
        harness.Step();  // Start runs and the first arrow is nocked
        return p;
    }

    // Tests name touch points in world units and convert them here, which lets them compare a
    // bow's startPos with the same numbers.
    Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint(world); }
    static int Flying() {
        int n = 0;
        // An arrow still on the string exists as an Arrow too, but its isFly is false and adds 0,
        // so a fighter at rest counts as none.
        for (Arrow* a : Engine::Get().FindAll<Arrow>()) n += a->isFly;
        return n;
    }
};

TEST_F(PlayerControllerTest, ATouchThatBeginsOverTheHudDrawsNothingUntilAFreshTouch) {
    PlayerController* p = MakePlayer(-6);
    Node* hud = Node::Create("HUD");
    Canvas* canvas = hud->AddComponent<Canvas>();
    Node* buttonNode = Node::Create("HealButton", hud);
    buttonNode->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
    buttonNode->AddComponent<Image>();
    buttonNode->AddComponent<Button>();
    // The layout is worked out by hand because no frame has run since the button was made, and
    // both the point conversion and the raycast below depend on where it lies.
    UiSystem::Get().UpdateLayout();
    const Vec2 overButton = canvas->CanvasToScreenPoint({0, 0});
    // Stops the test if the button is not hit: the touch would then be an ordinary one and the
    // checks below would say nothing about the HUD.
    ASSERT_EQ(UiSystem::Get().Raycast(overButton) != nullptr, true) << "the button takes touches";

    harness.TouchDown(overButton);
    harness.Step();
    EXPECT_FALSE(p->isClick);
    EXPECT_FALSE(p->bow->drawingBow);
    // Dragged off the button it is still the button's press, not a draw.
    harness.TouchMove(overButton + Vec2{-400, -150});
    harness.Step();
    EXPECT_FALSE(p->bow->drawingBow);
    harness.TouchUp(overButton + Vec2{-400, -150});
    harness.Step(2);
    EXPECT_EQ(Flying(), 0);

    const Vec2 start = ScreenOf({-4, 0});
    harness.TouchDown(start);
    harness.Step();
    EXPECT_TRUE(p->isClick);
    EXPECT_TRUE(p->bow->drawingBow);
    // startPos is in world units. The tolerance allows for the rounding of the trip from world to
    // screen and back.
    EXPECT_NEAR(p->bow->startPos.x, -4, 1e-3f);
    EXPECT_NEAR(p->bow->startPos.y, 0, 1e-3f);
}

TEST_F(PlayerControllerTest, AShortPullFiresNothingAndTheNextTouchStartsAFreshDraw) {
    PlayerController* p = MakePlayer(-6);
    harness.TouchDown(ScreenOf({-4, 0}));
    harness.Step();
    harness.TouchMove(ScreenOf({-4.15f, -0.1f}));  // a pull of about 0.18
    harness.Step();
    harness.TouchUp(ScreenOf({-4.15f, -0.1f}));
    harness.Step(3);
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(p->isClick);
    // A cancelled pull uses up nothing: the bow is back in its initial state and may fire, so the
    // next touch can draw at once with no wait for another arrow.
    EXPECT_TRUE(p->bow->isInitial);
    EXPECT_TRUE(p->canFire);

    harness.TouchDown(ScreenOf({-2, 1}));
    harness.Step();
    EXPECT_NEAR(p->bow->startPos.x, -2, 1e-3f) << "the new touch is the new start";
    EXPECT_NEAR(p->bow->startPos.y, 1, 1e-3f);
    // From (-2, 1) to (-5, -1) is a pull of (3, 2) reversed, about 3.6 long, against 0.18 for the
    // one that was dropped.
    harness.TouchMove(ScreenOf({-5, -1}));
    harness.Step();
    harness.TouchUp(ScreenOf({-5, -1}));
    harness.Step();
    EXPECT_EQ(Flying(), 1) << "a full pull from the fresh start shoots";
    EXPECT_FALSE(p->isClick);
}

TEST_F(PlayerControllerTest, TwoPlayersATouchOnTheCentreLineBelongsToTheRightHalf) {
    gc->modePlay = Mode::PvP;
    PlayerController* left = MakePlayer(-6);
    PlayerController* right = MakePlayer(6);
    // With a width of 1600 this is x = 800 exactly. The left half therefore ends just before the
    // middle, and no touch can belong to both players or to neither.
    harness.TouchDown({float(Input::screenWidth) / 2, 300});
    harness.Step();
    EXPECT_FALSE(left->isClick);
    EXPECT_FALSE(left->bow->drawingBow);
    EXPECT_TRUE(right->isClick);
    EXPECT_TRUE(right->bow->drawingBow);
    EXPECT_EQ(right->startTouchMode2Player.x, 0);
}

TEST_F(PlayerControllerTest, TwoPlayersTheIndexClosesUpWhenPlayerOneLetsGoFirst) {
    gc->modePlay = Mode::PvP;
    PlayerController* p1 = MakePlayer(-6);
    PlayerController* p2 = MakePlayer(6);
    harness.TouchDown(ScreenOf({-3, 0}), 0);
    harness.Step();
    harness.TouchDown(ScreenOf({3, 0}), 1);
    harness.Step();
    ASSERT_TRUE(p1->isClick);
    ASSERT_TRUE(p2->isClick);
    // IndexTouch is a place in the list of current touches, not a finger number. The two agree
    // here only because finger 0 landed first.
    EXPECT_EQ(p1->IndexTouch(), 0);
    EXPECT_EQ(p2->IndexTouch(), 1);

    harness.TouchMove(ScreenOf({-6, -2}), 0);
    harness.TouchMove(ScreenOf({6, -2}), 1);
    harness.Step();
    harness.TouchUp(ScreenOf({-6, -2}), 0);
    harness.Step();
    EXPECT_FALSE(p1->isClick);
    EXPECT_EQ(Flying(), 1) << "player 1's arrow";
    // The arrow leaves in the frame of the lift, while the index is checked one frame later, when
    // the lifted touch has left the list and player 2's touch has moved from place 1 to place 0.
    harness.Step();
    EXPECT_EQ(p2->IndexTouch(), 0) << "player 2 now follows the only touch left";
    EXPECT_TRUE(p2->isClick);

    // The finger is still number 1 although its index is now 0. A fighter that went on reading
    // index 1 would miss this lift and never shoot.
    harness.TouchUp(ScreenOf({6, -2}), 1);
    harness.Step();
    EXPECT_FALSE(p2->isClick);
    EXPECT_EQ(Flying(), 2) << "player 2's arrow leaves from the followed finger";
}

// Two people on one screen through the window itself: SDL's finger and mouse events become
// touches (fingers 1, 2, ..., the mouse 0) and each half's fighter follows only its own finger.
class TwoThumbsOnTheWindowTest : public PlayerControllerTest {
protected:
    void SetUp() override {
        PlayerControllerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // looked for here before going on.
        if (HasFatalFailure()) return;
        // Override priority makes the dummy driver win even over a driver set in the environment,
        // so no real display is needed. The hint is reset right after the window opens to keep it
        // from reaching other tests.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Window::Options options;
        // This size must match the 1600 and 720 written into the finger and mouse helpers below.
        options.width = 1600;
        options.height = 720;
        window = Window::Open(options);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // A skip in SetUp leaves out the test body, but TearDown still runs, with window null and
        // no fighters made.
        if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
        window->InstallInputHook();
        gc->modePlay = Mode::PvP;
        left = MakePlayer(-6);
        right = MakePlayer(6);
    }
    void TearDown() override {
        // The window closes before the base fixture is taken down. The screen size is static and
        // outlives the test, so it is put back for whichever test comes next.
        window.reset();
        Input::screenWidth = 1600;
        Input::screenHeight = 720;
        PlayerControllerTest::TearDown();
    }
    void Push(SDL_Event e) {
        // SDL numbers the mouse events in one run from motion to wheel, and all of them keep
        // windowID in the same place, so writing it through e.button serves each kind.
        if (e.type >= SDL_MOUSEMOTION && e.type <= SDL_MOUSEWHEEL)
            e.button.windowID = SDL_GetWindowID(window->SdlWindow());
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = SDL_GetWindowID(window->SdlWindow());
        // SDL copies the event into its queue, so the local may go away. The game sees it at the
        // next Step, which lets a test push several events into one frame.
        SDL_PushEvent(&e);
    }
    /// A finger event at a world point (SDL gives fingers as shares of the window, top down).
    void Finger(Uint32 type, SDL_FingerID id, Vec2 world) {
        const Vec2 at = ScreenOf(world);
        // Screen y grows upwards and SDL's downwards, hence the 1 minus: a point at (800, 540)
        // becomes the shares (0.5, 0.25).
        FingerAtShare(type, id, at.x / 1600, 1 - at.y / 720);
    }
    void FingerAtShare(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Mouse(Uint32 type, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        // Mouse events carry whole pixels rather than shares, also counted from the top: a screen
        // y of 540 becomes 180.
        const int x = int(screen.x), y = int(720 - screen.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        Push(e);
    }
    /// Where the nocked arrow sits: it moves with the string as the finger pulls.
    static Vec3 Pull(const PlayerController* p) {
        const Node* arrow = p->bow->currentArrow.Get();
        // With no arrow nocked this gives the zero point, so two such readings would compare
        // equal. Tests make sure the bow is drawn before they rely on it.
        return arrow ? arrow->transform.GetPosition() : Vec3{};
    }

    std::unique_ptr<Window> window;
    PlayerController* left = nullptr;
    PlayerController* right = nullptr;
};

// sameFrame puts both fingers down before a single Step; otherwise a frame runs between them.
struct ThumbsCase {
    const char* name;
    bool sameFrame;
    bool leftLetsGoFirst;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ThumbsCase.
void PrintTo(const ThumbsCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that plain TEST_F tests use as well, so those
// need no parameter.
class TwoThumbsOrderTest : public TwoThumbsOnTheWindowTest,
                           public ::testing::WithParamInterface<ThumbsCase> {};

TEST_P(TwoThumbsOrderTest, EachBowFollowsOnlyItsOwnFingerWhicheverLetsGoFirst) {
    const ThumbsCase& c = GetParam();
    Finger(SDL_FINGERDOWN, 501, {-3, 0});
    if (!c.sameFrame) harness.Step();
    Finger(SDL_FINGERDOWN, 502, {3, 0});
    harness.Step();
    ASSERT_TRUE(left->isClick && right->isClick) << "both fingers were taken";
    ASSERT_TRUE(left->bow->drawingBow && right->bow->drawingBow);

    // One finger moves: only its own bow's pull changes.
    Finger(SDL_FINGERMOTION, 501, {-6, -2});
    harness.Step();
    // Both pulls are read after finger 501 has moved and before 502 does, so any change in the
    // left one afterwards could only come from the wrong finger.
    const Vec3 rightPull = Pull(right);
    const Vec3 leftPull = Pull(left);
    Finger(SDL_FINGERMOTION, 502, {6, -2});
    harness.Step();
    EXPECT_EQ(Pull(left), leftPull) << "the left bow stays with finger 1";
    EXPECT_NE(Pull(right), rightPull) << "the right bow follows finger 2";

    PlayerController* first = c.leftLetsGoFirst ? left : right;
    PlayerController* second = c.leftLetsGoFirst ? right : left;
    Finger(SDL_FINGERUP, c.leftLetsGoFirst ? 501 : 502,
           c.leftLetsGoFirst ? Vec2{-6, -2} : Vec2{6, -2});
    harness.Step();
    EXPECT_FALSE(first->isClick);
    EXPECT_TRUE(second->isClick) << "the other draw holds on";
    EXPECT_EQ(Flying(), 1);
    const Vec3 held = Pull(second);
    // The extra frames matter when the left finger lifts first: the right one then moves from
    // place 1 to place 0 in the touch list, and the draw must follow it there.
    harness.Step(2);
    EXPECT_EQ(Pull(second), held) << "the draw left does not jump to another finger";
    Finger(SDL_FINGERUP, c.leftLetsGoFirst ? 502 : 501,
           c.leftLetsGoFirst ? Vec2{6, -2} : Vec2{-6, -2});
    harness.Step();
    EXPECT_FALSE(second->isClick);
    EXPECT_EQ(Flying(), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoThumbsOrderTest,
                         ::testing::Values(ThumbsCase{"together, left lets go first", true, true},
                                           ThumbsCase{"together, right lets go first", true, false},
                                           ThumbsCase{"apart, left lets go first", false, true},
                                           ThumbsCase{"apart, right lets go first", false, false}),
                         ByPrintedCase());

TEST_F(TwoThumbsOnTheWindowTest, AThirdFingerNeverMovesTheOtherSideAndACancelLetsGoLikeALift) {
    Finger(SDL_FINGERDOWN, 501, {-3, 0});
    Finger(SDL_FINGERDOWN, 502, {3, 0});
    harness.Step();
    Finger(SDL_FINGERMOTION, 501, {-6, -2});
    Finger(SDL_FINGERMOTION, 502, {6, -2});
    harness.Step();
    const Vec3 rightPull = Pull(right);
    // A third finger lands on the left half and wanders: the right bow does not notice.
    Finger(SDL_FINGERDOWN, 503, {-2, 1});
    harness.Step();
    Finger(SDL_FINGERMOTION, 503, {-1, 3});
    harness.Step();
    // Exact equality is intended: finger 502 has not moved, so the arrow must not shift at all.
    EXPECT_EQ(Pull(right), rightPull);
    EXPECT_TRUE(right->isClick);
    EXPECT_EQ(Flying(), 0);

    // The window loses focus: every held touch is cancelled, and each draw lets go as a lift.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    harness.Step();
    EXPECT_FALSE(left->isClick);
    EXPECT_FALSE(right->isClick);
    // Three touches were cancelled but only two arrows fly, so the third finger had no draw of its
    // own.
    EXPECT_EQ(Flying(), 2);
}

TEST_F(TwoThumbsOnTheWindowTest, TheLeftEdgeIsTheLeftHalfAndTheCentreLineTheRightOne) {
    struct Case {
        const char* where;
        float share;
        bool leftDraws;
    };
    SDL_FingerID id = 70;
    // Both cases run on the same fighters, so each must end with no draw and no arrow. SDL ids 71
    // and 72 are both found as finger 1, since the number is free again after the first lift.
    for (const Case& c : {Case{"left edge", 0, true}, Case{"centre line", 0.5f, false}}) {
        SCOPED_TRACE(c.where);
        FingerAtShare(SDL_FINGERDOWN, ++id, c.share, 0.5f);
        harness.Step();
        EXPECT_EQ(left->isClick, c.leftDraws);
        EXPECT_EQ(right->isClick, !c.leftDraws);
        EXPECT_EQ(Input::FindTouch(1)->position.x, c.share * 1600);
        // A short pull: let go where it began, nothing flies.
        FingerAtShare(SDL_FINGERUP, id, c.share, 0.5f);
        harness.Step(2);
        EXPECT_FALSE(left->isClick || right->isClick);
        EXPECT_EQ(Flying(), 0);
    }
}

TEST_F(TwoThumbsOnTheWindowTest,
       TheMousePlaysTheHalfItPressesAndAPressOverAControlFreezesNoFinger) {
    // The mouse alone, on the right half.
    Mouse(SDL_MOUSEBUTTONDOWN, ScreenOf({3, 0}));
    harness.Step();
    EXPECT_TRUE(right->isClick);
    EXPECT_FALSE(left->isClick);
    Mouse(SDL_MOUSEMOTION, ScreenOf({6, -2}));
    harness.Step();
    Mouse(SDL_MOUSEBUTTONUP, ScreenOf({6, -2}));
    harness.Step();
    EXPECT_EQ(Flying(), 1);

    // A click on a HUD control, then the mouse rests over it while fingers play.
    Node* hud = Node::Create("HUD");
    Canvas* canvas = hud->AddComponent<Canvas>();
    Node* buttonNode = Node::Create("BackButton", hud);
    buttonNode->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    buttonNode->AddComponent<Image>();
    buttonNode->AddComponent<Button>();
    UiSystem::Get().UpdateLayout();
    const Vec2 overButton = canvas->CanvasToScreenPoint({0, 0});
    ASSERT_NE(UiSystem::Get().Raycast(overButton), nullptr);
    Mouse(SDL_MOUSEBUTTONDOWN, overButton);
    harness.Step();
    Mouse(SDL_MOUSEBUTTONUP, overButton);
    // The wait is for both bows because the right one has shot already and the left one plays
    // next.
    harness.Step(30);  // both bows nock their next arrows
    Finger(SDL_FINGERDOWN, 601, {-3, 0});
    harness.Step();
    EXPECT_TRUE(left->isClick) << "the last mouse spot over the control freezes no finger";
    Finger(SDL_FINGERMOTION, 601, {-6, -2});
    harness.Step();
    EXPECT_TRUE(left->bow->drawingBow);
    Finger(SDL_FINGERUP, 601, {-6, -2});
    harness.Step();
    // The mouse's arrow is still counted here, 34 frames after it left, and the finger's is the
    // second.
    EXPECT_EQ(Flying(), 2);
}

TEST_F(PlayerControllerTest, TheShieldTakesTheWholeBlastAndAFallenPlayerScoresOnce) {
    PlayerController* p = MakePlayer(-6);
    p->isShield = true;
    // The blast of 100 is ten times the fighter's hp, so even a small share getting past the
    // shield would show.
    p->GetBomb(100);
    EXPECT_EQ(p->curHp, 10);
    EXPECT_FALSE(p->isDie);

    p->isShield = false;
    p->GetBomb(100);
    EXPECT_TRUE(p->isDie);
    EXPECT_FALSE(p->healthBar) << "the health bar went back to the pool";
    EXPECT_EQ(gc->score2, 1) << "a bomb scores for the other player in every mode";
    p->GetBomb(100);
    EXPECT_EQ(gc->score2, 1) << "a body already down scores nothing more";
    EXPECT_EQ(gc->score1, 0);
}

// score1 and score2 are the totals expected after the fall, both starting from 0.
struct ScoreCase {
    float x;
    int control;
    const char* part;
    int score1, score2;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << (c.x < 0 ? "left" : "right") << " player falls "
        << (c.control ? "with swapped controls " : "") << "by the " << c.part;
}

class PlayerScoreTest : public PlayerControllerTest,
                        public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PlayerScoreTest, TheOtherPlayerScoresByTheSideOfTheFall) {
    const ScoreCase c = GetParam();
    gc->modePlay = Mode::PvP;
    gc->control = c.control;
    PlayerController* p = MakePlayer(c.x);
    // One hit of 100 against 10 hp kills whichever part it lands on, so the part's name only
    // affects the score.
    p->GetHit(100, c.part, nullptr, nullptr, 0);
    ASSERT_TRUE(p->isDie);
    EXPECT_EQ(gc->score1, c.score1);
    EXPECT_EQ(gc->score2, c.score2);
}

// A head is worth 2 and the other parts 1. With control 0 the point goes to the side opposite the
// fall; with control 1 it goes to the side that fell, so a right player killed by the head gives
// score2 its 2.
INSTANTIATE_TEST_SUITE_P(
    SidesAndParts, PlayerScoreTest,
    ::testing::Values(ScoreCase{-6, 0, "Head", 0, 2}, ScoreCase{-6, 0, "Torso", 0, 1},
                      ScoreCase{6, 0, "Head", 2, 0}, ScoreCase{6, 0, "L_Foot", 1, 0},
                      ScoreCase{-6, 1, "Torso", 1, 0}, ScoreCase{6, 1, "Head", 0, 2}),
    kelvo::test::ByPrintedCase());

// Unlike a bomb, which scores in this mode too, an arrow scores only in PvP.
TEST_F(PlayerControllerTest, OutsideTwoPlayersAnArrowDeathScoresNobody) {
    PlayerController* p = MakePlayer(-6);
    p->GetHit(100, "Head", nullptr, nullptr, 0);
    ASSERT_TRUE(p->isDie);
    EXPECT_EQ(gc->score1 + gc->score2, 0);
}

TEST_F(PlayerControllerTest, TheFirstCampaignDeathMakesTheReviveOfferAfterThreeSeconds) {
    PlayerController* p = MakePlayer(-6);
    // The handle turns false once the node is destroyed, while p would dangle, so nothing below
    // reads p after the wait.
    Handle<Node> fighter = p->node;
    p->GetHit(100, "Torso", nullptr, nullptr, 0);
    // 2.9 seconds and then 0.2 more put the two checks on either side of the three-second mark.
    harness.StepSeconds(2.9f);
    EXPECT_TRUE(fighter) << "the ragdoll stays a while";
    EXPECT_FALSE(manager->isRevive);
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(fighter);
    EXPECT_TRUE(manager->isRevive);
    // With no revive panel in the game the offer is declined at once: the level is closed.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime), 1);
}

TEST_F(PlayerControllerTest, ASecondCampaignDeathLosesTheLevel) {
    // Setting this beforehand stands for an offer already made, so this death skips it and goes
    // straight to the loss.
    manager->isRevive = true;
    PlayerController* p = MakePlayer(-6);
    Handle<Node> fighter = p->node;
    p->GetBomb(100);
    harness.StepSeconds(2.9f);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime), 0);
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(fighter);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime), 1) << "the level is closed";
}

TEST_F(PlayerControllerTest, TheFirstMatchIsPlayedByTheTutorialHandNotTheFinger) {
    gc->isPlayTutorial = 0;
    PlayerController* p = MakePlayer(-6);
    Node* release = Node::Create("tay0");
    release->SetActive(false);
    Node* hand = Node::Create("tay1");
    // The hand and the real finger at (2, 3) are kept well apart, so startPos shows which one was
    // followed. The z of 5 must be dropped, as the check for 0 below confirms.
    hand->transform.localPosition = {-4, 0, 5};
    p->tay0 = release;
    p->tay1 = hand;

    harness.TouchDown(ScreenOf({2, 3}));
    harness.Step();
    EXPECT_TRUE(p->isClick);
    EXPECT_NEAR(p->bow->startPos.x, -4, 1e-3f) << "the hand, not the finger, starts the draw";
    EXPECT_EQ(p->bow->startPos.z, 0);
    harness.TouchUp(ScreenOf({2, 3}));
    hand->transform.localPosition = {-7, -2, 5};
    harness.Step();
    EXPECT_EQ(Flying(), 0) << "a lifted finger releases nothing";
    // Making tay0 active is what lets the arrow go. The hand has by now pulled from (-4, 0) to
    // (-7, -2), far enough to shoot.
    release->SetActive(true);
    harness.Step();
    EXPECT_FALSE(p->isClick);
    EXPECT_EQ(Flying(), 1);
}

TEST_F(PlayerControllerTest, TheItemTutorialCardHoldsTheCampaignStill) {
    PlayerController* p = MakePlayer(-6);
    manager->tutorialItem = Node::Create("tutorialItem");
    harness.TouchDown(ScreenOf({-4, 0}));
    harness.Step();
    EXPECT_FALSE(p->isClick);
    manager->tutorialItem->SetActive(false);
    // The finger has been down since before the card went away. Unlike a touch begun on a HUD
    // button, it needs no fresh press to start drawing.
    harness.TouchMove(ScreenOf({-4.5f, 0}));
    harness.Step();
    EXPECT_TRUE(p->isClick) << "once the card is gone the held finger draws";
}

TEST(PlayerContentTest, ThePlayerTemplateReadsAsThePlayersFighter) {
    Harness harness{3};
    PlayerPrefs::UseMemory();
    // The component types are registered before the template is loaded and instantiated, so that
    // the ones it names can be found.
    RegisterEngineComponents();
    RegisterCombatComponents();
    RegisterUiComponents();
    RegisterPlayerComponents();
    TemplatePtr t = Template::Load("templates/fighters/player");
    ASSERT_TRUE(t->Ok()) << t->Errors().front();
    auto* player = t->Instantiate()->GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->dirFire, DirectionFire::Right);
    // Twelve is also the number of parts MakePlayer builds, which keeps the hand-made fighter in
    // step with the real template.
    EXPECT_EQ(player->bodyPart.size(), 12u);
}

}  // namespace
}  // namespace kelvo::test
