// Event hand-off: touch 0 from the left button, keypad keys, text input, the raw queue, minimise.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Application.h"
#include "Director.h"
#include "Input.h"
#include "Layer.h"
#include "Scene.h"
#include "TextInput.h"
#include "EngineTestSupport.h"

namespace {

using enginetest::kWinH;

// Feeds made-up SDL events to the engine and checks who receives them: layers get touches and
// keypad calls, the attached receiver gets text, the input queue gets raw events and the
// application hears of minimise and restore. The push helpers just fill SDL's queue; delivery
// happens when pollEvents or runFrame drains it, so the tests push a sequence, poll, then compare
// what was recorded. The queues and the director are shared by the whole process, which is why the
// fixture empties them around its tests.
void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

// The coordinates are SDL's, with y growing downwards from the top of the window. The state is set
// to agree with the type, as in a real event.
void pushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The relative motion is passed in rather than worked out from the last position, so a test can
// tell whether the engine hands on SDL's own deltas.
void pushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void pushText(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded and longer text would be
    // cut.
    SDL_strlcpy(e.text.text, t, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// Records every touch and keypad call as text.
struct RecordingLayer : eng::Layer {
    std::vector<std::string> log;
    // Describes the first touch, so the list must not be empty. The view locations are y-down and
    // getLocation is y-up: with a window 150 high, view y 20 appears as gl y 130.
    std::string where(const eng::TouchList& t) {
        eng::Vec2 v = t[0]->getLocationInView(), p = t[0]->getPreviousLocationInView(), g = t[0]->getLocation();
        return std::to_string((int)v.x) + "," + std::to_string((int)v.y) + " prev " + std::to_string((int)p.x) + "," +
               std::to_string((int)p.y) + " gl y " + std::to_string((int)g.y);
    }
    void touchesBegan(const eng::TouchList& t) override { log.push_back("began " + where(t)); }
    void touchesMoved(const eng::TouchList& t) override { log.push_back("moved " + where(t)); }
    void touchesEnded(const eng::TouchList& t) override { log.push_back("ended " + where(t)); }
    void touchesCancelled(const eng::TouchList&) override { log.push_back("cancelled"); }
    void keyBackClicked() override { log.push_back("back"); }
    void keyMenuClicked() override { log.push_back("menu"); }
};

class Input : public enginetest::EngineTest {
protected:
    void SetUp() override {
        enginetest::EngineTest::SetUp();
        // The skip in the base set-up returns from that function alone. Without this test the code
        // would go on to use a window that was never opened.
        if (IsSkipped()) return;
        eng::Director::instance().pollEvents();  // drop whatever the window produced
        // Polling fills this queue as well, so it is cleared after the poll; the other order would
        // leave start-up events in it.
        eng::InputQueue::instance().clear();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    // GoogleTest runs this even when set-up was skipped, so shutdown must cope with there being no
    // scene, and with being called again by the base class.
    void TearDown() override {
        eng::Director::instance().shutdown();
        eng::InputQueue::instance().clear();
        enginetest::EngineTest::TearDown();
    }
    // Null when set-up was skipped; not to be used once shutdown has run.
    eng::Scene* scene = nullptr;
};

TEST_F(Input, LeftButtonIsTouchZeroInViewCoordinates) {
    RecordingLayer* layer = eng::createNode<RecordingLayer>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);  // not a touch
    pushMotion(9, 9, 1, 1);                                   // no touch is down yet
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushMotion(15, 25, 5, 5);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 16, 26);
    pushMotion(30, 30, 14, 4);  // after the end: nothing
    eng::Director::instance().pollEvents();
    // A new touch gives its own start as the previous point. The end reports 15,25, the place of
    // the move, so the previous point advances with each event instead of staying at the press.
    std::vector<std::string> expected = {
        "began 10,20 prev 10,20 gl y " + std::to_string(kWinH - 20),
        "moved 15,25 prev 10,20 gl y " + std::to_string(kWinH - 25),
        "ended 16,26 prev 15,25 gl y " + std::to_string(kWinH - 26),
    };
    EXPECT_EQ(layer->log, expected);
}

TEST_F(Input, FocusLossCancelsATouchAndItsReleaseEndsNothing) {
    RecordingLayer* layer = eng::createNode<RecordingLayer>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    eng::Director::instance().pollEvents();
    // The two entries are the press and the cancel; the later release must add no third. It is an
    // ASSERT because the next line indexes the log.
    ASSERT_EQ(layer->log.size(), 2u);
    EXPECT_EQ(layer->log[1], "cancelled");
}

TEST_F(Input, OnlyRunningLayersWithTouchEnabledReceive) {
    // Each layer misses or meets one condition: the first is in the scene without touch, the
    // second has touch but no parent, and the third has both, with touch switched on before
    // joining.
    RecordingLayer* off = eng::createNode<RecordingLayer>();
    RecordingLayer* detached = eng::createNode<RecordingLayer>();
    RecordingLayer* late = eng::createNode<RecordingLayer>();
    // No parent holds this layer, so the test takes its own reference to keep it alive across the
    // polls and gives it back at the end.
    detached->retain();
    detached->setTouchEnabled(true);
    scene->addChild(off);
    late->setTouchEnabled(true);  // enabled before it joins the scene
    scene->addChild(late);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2);
    eng::Director::instance().pollEvents();
    EXPECT_TRUE(off->log.empty());
    EXPECT_TRUE(detached->log.empty());
    EXPECT_EQ(late->log.size(), 2u);
    // Removed from the scene: no further touches.
    late->removeFromParentAndCleanup(true);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2);
    eng::Director::instance().pollEvents();
    // Still the two entries from the first press and release; leaving the scene must also end the
    // registration made on joining it.
    EXPECT_EQ(late->log.size(), 2u);
    detached->release();
}

TEST_F(Input, EscapeIsBackAndF1IsMenuWithoutRepeats) {
    RecordingLayer* layer = eng::createNode<RecordingLayer>();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);
    // A key with no keypad meaning, which must log nothing. The repeat and the release of Escape
    // must not add a second back either.
    pushKey(SDL_KEYDOWN, SDLK_F2, SDL_SCANCODE_F2);
    eng::Director::instance().pollEvents();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"back", "menu"}));
}

TEST_F(Input, RawQueueKeepsKeysWithoutRepeatsAndMouseUntilTaken) {
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    pushMotion(40, 50, -3, 7);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 2;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&w);
    eng::Director::instance().pollEvents();
    // Taking hands over the events and empties the queue, as the last check confirms. No layer is
    // listening here, so the queue fills independently of layers.
    std::vector<eng::InputEvent> ev = eng::InputQueue::instance().take();
    // Five events were pushed and four remain, because the repeated key press is dropped. The
    // order of arrival is kept.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].kind, eng::InputEvent::Kind::KeyDown);
    EXPECT_EQ(ev[0].scancode, SDL_SCANCODE_A);
    EXPECT_EQ(ev[1].kind, eng::InputEvent::Kind::KeyUp);
    EXPECT_EQ(ev[2].kind, eng::InputEvent::Kind::MouseMotion);
    EXPECT_EQ(ev[2].dx, -3);
    EXPECT_EQ(ev[2].dy, 7);
    EXPECT_EQ(ev[2].x, 40);
    EXPECT_EQ(ev[3].kind, eng::InputEvent::Kind::Wheel);
    EXPECT_EQ(ev[3].wheelY, -2) << "a flipped wheel is turned back";
    EXPECT_EQ(ev[3].x, 40) << "the wheel carries the last mouse position";
    EXPECT_TRUE(eng::InputQueue::instance().events().empty());
}

// Works on the queue alone and so needs no window. Ten events too many are numbered through x;
// numbers 0 to 9 are pushed out and 10 becomes the front. The queue is shared, hence the clear at
// both ends.
TEST(InputQueueCapacity, DropsTheOldestWhenNobodyReads) {
    eng::InputQueue& q = eng::InputQueue::instance();
    q.clear();
    for (size_t i = 0; i < eng::InputQueue::kCapacity + 10; ++i) {
        eng::InputEvent e;
        e.x = (int)i;
        q.push(e);
    }
    ASSERT_EQ(q.events().size(), eng::InputQueue::kCapacity);
    EXPECT_EQ(q.events().front().x, 10);
    q.clear();
}

struct Receiver : eng::TextInputReceiver {
    std::string text;
    int deletes = 0;
    // Appends by the given length, so it does not rely on a terminator after the text.
    void insertText(const char* t, size_t len) override { text.append(t, len); }
    void deleteBackward() override { ++deletes; }
};

TEST_F(Input, TextGoesOnlyToTheAttachedReceiver) {
    Receiver first, second;
    EXPECT_TRUE(first.attachWithIME());
    pushText("a\xC3\xA9");  // "aé"
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);  // held: deletes again
    pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    eng::Director::instance().pollEvents();
    // Return arrives as a newline through the text path. The held backspace counts twice: repeats
    // matter for editing, although the keypad calls and the raw queue drop them.
    EXPECT_EQ(first.text, "a\xC3\xA9\n");
    EXPECT_EQ(first.deletes, 2);
    // Attaching takes the input over without the first receiver having detached, so its own detach
    // below must report false and leave the second one attached.
    second.attachWithIME();
    pushText("b");
    eng::Director::instance().pollEvents();
    EXPECT_EQ(first.text, "a\xC3\xA9\n");
    EXPECT_EQ(second.text, "b");
    EXPECT_FALSE(first.detachWithIME()) << "not attached any more";
    EXPECT_TRUE(second.detachWithIME());
    // With nobody attached, neither text nor backspace may reach the last receiver.
    pushText("c");
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    eng::Director::instance().pollEvents();
    EXPECT_EQ(second.text, "b");
    EXPECT_EQ(second.deletes, 0);
    {
        // The inner scope destroys the receiver while it is attached. If it stayed registered, the
        // next text event would call into a dead object.
        Receiver gone;
        gone.attachWithIME();
    }
    EXPECT_EQ(eng::TextInput::attached(), nullptr) << "a destroyed receiver detaches itself";
}

// The hooks stop and restart the director's animation besides logging, so the test covers the
// whole path from window event to paused loop.
struct RecordingApp : eng::Application {
    std::vector<std::string> calls;
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        eng::Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        eng::Director::instance().startAnimation();
    }
};

struct Ticker : eng::Node {
    int updates = 0;
    void update(float) override { ++updates; }
};

TEST_F(Input, MinimiseStopsTheFrameLoopAndRestoreRestartsIt) {
    RecordingApp app;
    eng::Director::instance().setApplication(&app);
    Ticker* t = eng::createNode<Ticker>();
    scene->addChild(t);
    t->scheduleUpdate();
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // told twice, paused once
    // Events are handled before the updates of the same frame: the minimise already keeps this
    // first frame from ticking, and the restore below lets its own frame tick, giving exactly one
    // update.
    eng::Director::instance().runFrame(0.1f);
    eng::Director::instance().runFrame(0.1f);
    EXPECT_EQ(t->updates, 0);
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    eng::Director::instance().runFrame(0.1f);
    EXPECT_EQ(t->updates, 1);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    // The application object lives on this test's stack, so the director must let go of it before
    // the test returns.
    eng::Director::instance().setApplication(nullptr);
}

}  // namespace
