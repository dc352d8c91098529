// SDL events becoming the engine's touches, back key and typed text.
#include <gtest/gtest.h>

#include "desktop/input/SdlInput.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Director.h"
#include "tests/harness/Harness.h"

namespace desktoptest {
namespace {

using namespace engine;

// Hands made-up SDL events to SdlInput and checks what comes out at the engine's end. The small
// builders fill in the event fields the tests need, and the fixture's listeners write each touch
// and key into `journal` as text. Tests compare the whole journal, so an extra, missing or
// misplaced event fails them. Window positions count down from the top, while design points count
// up from the bottom and are two pixels wide. Backspace and typed text go to hooks set by the test
// instead of the journal.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// A 960 x 640 window showing the 480 x 320 design, with listeners noting what arrives.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Options o;
        o.frameSize = Size(960, 640);
        h = std::make_unique<harness::Harness>(o);
        h->runScene(Scene::create());
        // The first pair is the window's size in its own points, the second the drawable's in
        // pixels. They are equal here, so mouse positions are already pixels.
        input.setWindowSize(960, 640, 960, 640);
        auto touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            journal.push_back("began " + where(t->location()));
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { journal.push_back("moved " + where(t->location())); };
        touches->onTouchEnded = [this](Touch* t, Event*) { journal.push_back("ended " + where(t->location())); };
        Director::instance().eventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](int code, Event*) { journal.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code, Event*) { journal.push_back("released " + std::to_string(code)); };
        Director::instance().eventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    }

    static std::string where(Vec2 p) {
        // Rounding keeps a tiny float error from turning 240 into 239 in the journal.
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }

    std::unique_ptr<harness::Harness> h;
    desktop::SdlInput input;
    std::vector<std::string> journal;
};

TEST_F(SdlInputTest, LeftButtonDragIsOneTouchInDesignPoints) {
    // The window's top left corner is pixel height 640 from the bottom, which halves to design
    // point (0, 320).
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    input.handle(mouseMotion(480, 320));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 960, 640));
    input.handle(mouseMotion(100, 100));  // no button held: no touch
    EXPECT_EQ(journal, (std::vector<std::string>{"began 0,320", "moved 240,160", "ended 480,0"}));
    EXPECT_FALSE(TouchInput::isDown(desktop::SdlInput::kMouseTouchId));
}

TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // SDL marks mouse events it makes from touches with this id. The finger sends events of its
    // own, so taking both would give two touches for one.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));  // an up without a down
    EXPECT_TRUE(journal.empty());
}

TEST_F(SdlInputTest, HighDensityWindowsScaleMouseToPixels) {
    input.setWindowSize(480, 320, 960, 640);  // the drawable has twice the window's points
    // Position (240, 160) becomes pixel (480, 320) and then design point (240, 160). Without the
    // scaling it would come out as (120, 240).
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 160));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 240, 160));
    EXPECT_EQ(journal, (std::vector<std::string>{"began 240,160", "ended 240,160"}));
}

TEST_F(SdlInputTest, FingersAreTouchesOfTheirOwn) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    // SDL's finger id is not used as the touch id: finger 77 is seen as touch 1 below.
    down.tfinger.fingerId = 77;
    down.tfinger.x = 0.5f;
    // Finger positions are fractions of the window, so 0.25 is 160 pixels from the top, 480 from
    // the bottom, and 240 in design points.
    down.tfinger.y = 0.25f;
    input.handle(down);
    EXPECT_TRUE(TouchInput::isDown(1));
    // The copy keeps the finger id, by which the lift is matched to the touch that began.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    input.handle(up);
    EXPECT_FALSE(TouchInput::isDown(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"began 240,240", "ended 240,240"}));
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndBackspaceAndTextGoToTheirHooks) {
    std::vector<std::string> hooks;
    input.setTextHook([&](const std::string& s) { hooks.push_back("text " + s); });
    input.setBackspaceHook([&] { hooks.push_back("backspace"); });
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // Letting the key go must not call the hook again; a single "backspace" is expected for the
    // pair.
    input.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the string is copied in with its terminator.
    // The letter takes two UTF-8 bytes and must arrive whole.
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    input.handle(text);
    // Only Escape reaches the key listener, as code 6; Backspace leaves no entry here.
    EXPECT_EQ(journal, (std::vector<std::string>{"pressed 6", "released 6"}));
    EXPECT_EQ(hooks, (std::vector<std::string>{"backspace", "text é"}));
}

}  // namespace
}  // namespace desktoptest
