// The window on SDL's dummy video driver (no display needed): touches from the mouse and fingers,
// keys, quitting, drawing into it and screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Keyboard.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {
namespace {

// Tests put SDL events into the queue, step the harness so that the window's input hook handles
// them, and then look at Input, Keyboard, the engine or the window. Nothing changes until that
// step, so events pushed together are handled in the same frame.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override priority makes the hint win over an environment variable of the same name.
        // It has to be set before the window opens, since the driver is chosen at that time, and
        // it is reset right after.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Window::Options options;
        options.width = 320;
        options.height = 200;
        window = Window::Open(options);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // Skipping leaves out the test body but still runs TearDown, which copes with an empty
        // window pointer.
        if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
        window->InstallInputHook();
    }
    void TearDown() override {
        window.reset();
        // Opening a window overwrites these shared sizes, as the first test shows with 320 by 200.
        // They are put back so that a later test does not inherit them.
        Input::screenWidth = 1600;
        Input::screenHeight = 720;
        Keyboard::Reset();
    }

    // SDL_Event is a union, and the window id lies at the same place in motion, button and wheel
    // events, so one assignment serves the whole range. The event is taken by value and
    // SDL_PushEvent copies it, so a local event is enough.
    void Push(SDL_Event e) {
        if (e.type >= SDL_MOUSEMOTION && e.type <= SDL_MOUSEWHEEL)
            e.button.windowID = SDL_GetWindowID(window->SdlWindow());
        SDL_PushEvent(&e);
    }
    // Coordinates are SDL's, with y counted down from the top of the window. The button matters
    // only for presses and releases.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted downwards,
    // not as pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // A missing touch gives (-1, -1), which lies outside the window, so a comparison fails with a
    // readable value instead of reading through a null pointer.
    static Vec2 PositionOf(int id) {
        const Touch* t = Input::FindTouch(id);
        return t ? t->position : Vec2{-1, -1};
    }

    Harness harness{5};
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensAtItsSizeAndFallsBackToSoftwareDrawingIntoItsSurface) {
    EXPECT_EQ(window->Width(), 320);
    EXPECT_EQ(window->Height(), 200);
    // The window passes its size on to Input when it opens, before any frame has run.
    EXPECT_EQ(Input::screenWidth, 320);
    EXPECT_EQ(Input::screenHeight, 200);
    EXPECT_TRUE(window->IsSoftware()) << "the dummy driver has no accelerated renderer";
    EXPECT_NE(window->DirectSurface(), nullptr);
}

TEST_F(WindowTest, TheLeftMouseButtonIsTouchZeroWithTheOriginBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // hovering is no touch
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    harness.Step();
    ASSERT_NE(Input::FindTouch(0), nullptr);
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
    // The y axis is flipped on the way in: 50 from the top of a 200 pixel window is 200 - 50 = 150
    // from the bottom.
    EXPECT_EQ(PositionOf(0), Vec2(40, 150));
    Mouse(SDL_MOUSEMOTION, 60, 20);
    Mouse(SDL_MOUSEBUTTONDOWN, 60, 20, SDL_BUTTON_RIGHT);  // other buttons are not touches
    harness.Step();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(PositionOf(0), Vec2(60, 180));
    // The right button went down in the same frame, yet the left button's touch is still the only
    // one.
    EXPECT_EQ(Input::TouchCount(), 1);
    Mouse(SDL_MOUSEBUTTONUP, 61, 21);
    harness.Step();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // A mouse event SDL made up from a finger is not a second touch.
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // The touch that ended in the last frame is gone by now, so a count of 0 also shows that the
    // made-up press was ignored.
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowTest, FingersAreTouchesOneAndUpAndFreedIdsAreReused) {
    // The finger ids are SDL's and can be any number; touches are numbered by arrival. This one
    // becomes touch 1 at x = 0.5 * 320 = 160 and y = 200 - 0.25 * 200 = 150.
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f);
    harness.Step();
    EXPECT_EQ(PositionOf(1), Vec2(160, 150));
    EXPECT_EQ(PositionOf(2), Vec2(80, 100));
    Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    harness.Step();
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(PositionOf(2), Vec2(240, 100));
    // Touch 1 ended in the frame before while touch 2 is still held, so the new finger gets 1. Its
    // position (0, 1) is the bottom left corner, which is (0, 0) in the game's coordinates.
    Finger(SDL_FINGERDOWN, 7, 0, 1);
    harness.Step();
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began) << "the lowest free id";
    EXPECT_EQ(PositionOf(1), Vec2(0, 0));
    EXPECT_EQ(Input::FindTouch(0), nullptr) << "fingers never pose as the mouse";
}

// The button and the finger are never released here. Without the cancel, a press held while the
// focus goes away would stay down for the game.
TEST_F(WindowTest, LosingFocusCancelsHeldTouches) {
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    harness.Step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window->SdlWindow());
    SDL_PushEvent(&e);
    harness.Step();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Canceled);
}

TEST_F(WindowTest, MinimiseAndRestoreSendOnePauseEachAndFocusAloneSendsNone) {
    struct Listener : Component {
        // Pauses and focus changes go into one list, so the tests below check their order as well
        // as their number.
        std::vector<std::string> heard;
        void OnApplicationPause(bool paused) override {
            heard.push_back(paused ? "pause" : "resume");
        }
        void OnApplicationFocus(bool focused) override {
            heard.push_back(focused ? "focus" : "blur");
        }
    };
    auto* listener = Node::Create("listener")->AddComponent<Listener>();
    harness.Step();
    listener->heard.clear();  // the "not paused" every component hears once at its start
    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(window->SdlWindow());
        SDL_PushEvent(&e);
    };
    // Losing and regaining the focus within one frame must report both changes, and no pause.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    harness.Step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "focus"}));
    listener->heard.clear();
    // Minimising is sent as two window events, minimised and hidden, which must add up to a single
    // pause. Shown and restored do the same for the resume.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    harness.Step();
    EXPECT_TRUE(Engine::Get().IsApplicationPaused());
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The events are handled here without a harness step. The list was last cleared before the
    // minimising, so it now holds the whole way out and back.
    window->WaitForEvents(0);  // the loop of a game in the background
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // A phone app sent away and brought back.
    listener->heard.clear();
    // Each direction has two events, about to happen and done. Four events must give one pause and
    // one resume, with no focus change.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND,
                        SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    harness.Step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(WindowTest, APressAfterACancelIsAFreshPress) {
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    harness.Step();
    // The pause cancels the touch although no release ever arrives from SDL. The window therefore
    // has to drop its own record of the held button, or the next press would look like a
    // continuation.
    Engine::Get().SendApplicationPause(true);  // injected, not from the window
    harness.Step(2);
    Engine::Get().SendApplicationPause(false);
    EXPECT_EQ(Input::FindTouch(0), nullptr);
    Mouse(SDL_MOUSEBUTTONDOWN, 70, 80);
    harness.Step();
    ASSERT_NE(Input::FindTouch(0), nullptr) << "the window forgot the button held before";
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
    // The flip again: 200 - 80 = 120.
    EXPECT_EQ(PositionOf(0), Vec2(70, 120));
}

TEST_F(WindowTest, KeysTextAndQuitRequests) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_p;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The letter is two bytes in UTF-8. SDL_strlcpy keeps within the event's fixed buffer and ends
    // the text with a zero.
    SDL_strlcpy(text.text.text, "ö", sizeof(text.text.text));
    SDL_PushEvent(&text);
    harness.Step();
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::P));
    EXPECT_EQ(Keyboard::TextInputEvents(), std::vector<std::string>{"ö"});
    EXPECT_FALSE(window->ShouldQuit());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    harness.Step();
    // A quit event only sets a flag; leaving is up to the loop that reads it.
    EXPECT_TRUE(window->ShouldQuit());
}

TEST_F(WindowTest, DrawsIntoTheWindowTakesScreenshotsAndSurvivesAResize) {
    Node* cam = Node::Create("camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    Node::Create("dot")->AddComponent<ShapeRenderer>()->Add(
        Shape::Circle({0, 0}, 1, Color::Hex(0xFF0000)));
    Renderer renderer(*window);
    harness.Step(1, Harness::kFrame, true);
    Renderer::Image img = renderer.ReadFrame();
    ASSERT_EQ(img.width, 320);
    // The circle sits at the world's origin, which is the middle of a 320 by 200 frame. The mask
    // leaves out the alpha byte.
    EXPECT_EQ(img.At(160, 100) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.At(5, 5) & 0xFFFFFF, 0u);

    const std::string path =
        (std::filesystem::path(testing::TempDir()) / "kelvo_window_shot.png").string();
    ASSERT_TRUE(renderer.Screenshot(path));
    // Loading the file again checks that it is a readable picture of the frame's size, and not
    // merely that something was written.
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 200);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);

    // Kept from before the resize, because only a change of this number shows that the renderer
    // was made anew.
    const int generation = window->RendererGeneration();
    SDL_SetWindowSize(window->SdlWindow(), 400, 300);
    harness.Step(1, Harness::kFrame, true);
    EXPECT_EQ(Input::screenWidth, 400);
    EXPECT_NE(window->RendererGeneration(), generation) << "a new surface needs a new renderer";
    img = renderer.ReadFrame();
    ASSERT_EQ(img.width, 400);
    ASSERT_EQ(img.height, 300);
    // The middle has moved to (200, 150) and the circle has to move with it, so drawing carries on
    // with the new renderer.
    EXPECT_EQ(img.At(200, 150) & 0xFFFFFF, 0xFF0000u);
}

// For several window sizes, compares where a button is drawn with where it reacts. The centre of
// its rectangle is turned into a screen point, the pixel there must be green, and a press at the
// same point must raise its click count.
TEST_F(WindowTest, AfterEveryResizeAButtonPressesWhereItIsDrawn) {
    Node* cam = Node::Create("camera");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    // A corner button, as the menu's settings button, and a centred one.
    struct Placed {
        Vec2 anchor, position;
        Button* button = nullptr;
        int clicks = 0;
    };
    Placed placed[] = {{{1, 1}, {-110, -110}}, {{0.5f, 0.5f}, {0, 0}}};
    for (Placed& p : placed) {
        Node* n = Node::Create("button", canvasNode);
        n->AddComponent<RectTransform>()->Place(p.anchor, p.position, {140, 140});
        n->AddComponent<Image>()->color = Color::Hex(0x00FF00);
        p.button = n->AddComponent<Button>();
        // The listener keeps a reference to this array element. That works because the loop runs
        // over references and the array lives until the end of the test; a copy would leave the
        // counter at 0.
        p.button->onClick.AddListener([&p] { ++p.clicks; });
    }
    Renderer renderer(*window);
    struct Size {
        int w, h;
    };
    // Two different proportions, and then the size the window was opened with.
    for (Size size : {Size{1024, 768}, Size{2560, 1080}, Size{320, 200}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_SetWindowSize(window->SdlWindow(), size.w, size.h);
        // One drawn frame lets the window, the input size and the layout take over the new size
        // before anything is measured.
        harness.Step(1, Harness::kFrame, true);
        ASSERT_EQ(window->Width(), size.w);
        ASSERT_EQ(Input::screenHeight, size.h);
        const Renderer::Image frame = renderer.ReadFrame();
        ASSERT_EQ(frame.width, size.w);
        for (Placed& p : placed) {
            const auto* rt = p.button->node->GetComponent<RectTransform>();
            const UiView view = UiSystem::Get().CurrentView();
            // The rectangle is in the button's own space, so the point goes first to the world and
            // then to the screen, where y counts upwards.
            const Vec2 centre =
                view.WorldToScreen(p.button->node->transform.TransformPoint(rt->Rect().Center()));
            const Vec2 corner =
                view.WorldToScreen(p.button->node->transform.TransformPoint(rt->Rect().Max()));
            EXPECT_LE(corner.x, float(size.w)) << "not cut off";
            EXPECT_LE(corner.y, float(size.h)) << "not cut off";
            // Pixel rows and SDL's mouse positions count downwards from 0, so the row is flipped:
            // in a window 200 high, a centre at y = 100 is row 200 - 1 - 100 = 99.
            const int x = int(centre.x), yDown = size.h - 1 - int(centre.y);
            // Green (the window surface may keep fewer bits of each colour).
            const uint32_t pixel = frame.At(x, yDown);
            EXPECT_TRUE(((pixel >> 8) & 0xFF) > 0xC0 && ((pixel >> 16) & 0xFF) < 0x40 &&
                        (pixel & 0xFF) < 0x40)
                << "drawn at its centre: " << std::hex << pixel;
            // Clicks add up over the three sizes, so each tap is measured against the count just
            // before it. Press and release go into separate frames.
            const int before = p.clicks;
            Mouse(SDL_MOUSEBUTTONDOWN, x, yDown);
            harness.Step();
            Mouse(SDL_MOUSEBUTTONUP, x, yDown);
            harness.Step();
            EXPECT_EQ(p.clicks, before + 1) << "a tap on its centre presses it";
        }
    }
}

TEST_F(WindowTest, FullscreenTogglesWithF11AndAltEnterAndRemembersTheWindow) {
    const WindowSettings start = window->Settings();
    EXPECT_FALSE(start.fullscreen);
    EXPECT_EQ(start.width, 320);
    // Sends one key press with its modifiers and runs a frame, so the window has handled it by the
    // time the lambda returns.
    auto key = [&](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        harness.Step();
    };
    key(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(window->Settings().fullscreen);
    EXPECT_EQ(window->Settings().width, 320) << "the windowed size is what is remembered";
    // Alt+Enter leaves the fullscreen mode that F11 entered, so both work on the same state.
    key(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(window->Width(), 320);
    key(SDLK_RETURN, KMOD_NONE);
    EXPECT_FALSE(window->IsFullscreen()) << "Enter alone is no toggle";
}

}  // namespace
}  // namespace kelvo
