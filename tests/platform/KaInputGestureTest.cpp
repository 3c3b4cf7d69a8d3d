// Gesture kinds from touches: tap, drag, long press, pinch; finger limits and first samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KaInputGesture.h"
#include "Touch.h"

namespace
{
// Sends touches through the touch device and records the gesture events that KaInputGesture makes
// of them. Each event is kept as a phase letter and a kind number; in these tests 0 is a closing
// pinch, 1 an opening one, 2 a drag and 4 a long press. Event() supplies the touches and Hold()
// the passing of time, so no real time is involved.
struct GestureRecorder : KaInputGesture::Listener
{
    std::vector<std::string> events; // "b2", "m0", "e4": phase and kind
    bool OnGestureBegan(KaGesture* g) override { return Add('b', g); }
    bool OnGestureEnded(KaGesture* g) override { return Add('e', g); }
    bool OnGestureMoved(KaGesture* g) override { return Add('m', g); }
    bool Add(char phase, KaGesture* g)
    {
        events.push_back(std::string(1, phase) + std::to_string(g->iKind));
        return false;
    }
};

class GestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaInputTouch::CreateInstance();
        // Created after the touch device and deleted before it, so the touch device exists for the
        // whole life of the gesture object.
        KaInputGesture::CreateInstance();
        g_pKaInputGesture->AddListener(&rec);
    }
    void TearDown() override
    {
        KaInputGesture::DeleteInstance();
        KaInputTouch::DeleteInstance();
    }
    // One event of the touch device with touches at the given view points.
    void Event(char phase, std::vector<eng::Vec2> points)
    {
        std::vector<eng::Touch*> list;
        for (size_t i = 0; i < points.size(); ++i)
        {
            // Point i always uses touches[i], so an event may hold at most 8 points, and a later
            // one-point event reuses touches[0] whichever finger it stands for.
            touches[i].moveTo(points[i]);
            list.push_back(&touches[i]);
        }
        if (phase == 'b')
            g_pKaInputTouch->touchesBegan(list);
        else if (phase == 'm')
            g_pKaInputTouch->touchesMoved(list);
        else
            g_pKaInputTouch->touchesEnded(list);
    }
    void Hold(float seconds)
    {
        // Rounds to whole frames at 60 per second: 0.7 s gives 42 and 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            if (g_pKaInputGesture->HasGesture())
            {
                // Time is added before the check, so a frame that reaches the limit already fires.
                // Only a single finger is checked for a long press.
                g_pKaInputGesture->AddHoldTime(1.0f / 60.0f);
                if (g_pKaInputGesture->GetFingerCount() == 1)
                    g_pKaInputGesture->CheckLongPress();
            }
    }
    GestureRecorder rec;
    eng::Touch touches[8];
};
} // namespace

TEST_F(GestureTest, TapIsADragThatBeginsAndEnds)
{
    Event('b', {{100, 100}});
    Event('e', {{100, 100}});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"b2", "e2"}));
    EXPECT_FALSE(g_pKaInputGesture->HasGesture());
}

TEST_F(GestureTest, StillFingerBecomesALongPressEveryFrameUntilItMoves)
{
    Event('b', {{100, 100}});
    Hold(0.7f);
    // 42 frames are 0.7 s, short of the 0.75 s limit, so only the initial "b2" is there.
    EXPECT_EQ(rec.events.size(), 1u);
    Hold(0.1f); // frames at and after 0.75 s
    // The 6 extra frames end at 0.8 s. Those from about the 45th on each send a "b4", which gives
    // at least two after the "b2".
    ASSERT_GE(rec.events.size(), 3u);
    EXPECT_EQ(rec.events.back(), "b4");
    const size_t before = rec.events.size();
    Event('m', {{130, 100}});
    EXPECT_EQ(rec.events.back(), "m2");
    Hold(0.2f); // far from the first sample: no long press
    // The only event since `before` is the "m2" of the move.
    EXPECT_EQ(rec.events.size(), before + 1);
}

TEST_F(GestureTest, TwoFingersPinchOpenAndClosed)
{
    struct Case
    {
        float spreadFrom, spreadTo;
        const char* lastKind;
    };
    for (const Case c : {Case{40, 80, "m1"}, Case{80, 40, "m0"}})
    {
        rec.events.clear();
        Event('b', {{200, 200}});
        Event('b', {{200 + c.spreadFrom, 200}}); // second finger: its own slot
        ASSERT_EQ(g_pKaInputGesture->GetFingerCount(), 2);
        Event('m', {{200, 200}, {200 + c.spreadFrom, 200}});
        EXPECT_EQ(rec.events.back(), "m2") << "the first two-finger move decides nothing";
        for (int i = 1; i <= 4; ++i)
        {
            // Steps the distance evenly: from 40 to 80 it becomes 50, 60, 70 and 80.
            const float s = c.spreadFrom + (c.spreadTo - c.spreadFrom) * static_cast<float>(i) / 4.0f;
            // Both fingers move but stay s apart: at s = 80 they are at 180 and 260.
            Event('m', {{200 - s / 4, 200}, {200 + s * 3 / 4, 200}});
        }
        EXPECT_EQ(rec.events.back(), c.lastKind) << c.spreadFrom << " -> " << c.spreadTo;
        // Lifting one finger ends the whole gesture, so the second case starts with none in
        // progress.
        Event('e', {{200, 200}});
        EXPECT_FALSE(g_pKaInputGesture->HasGesture());
    }
}

TEST_F(GestureTest, FingerCountStopsAtFourAndExtraTouchesWriteNothingOutOfBounds)
{
    Event('b', {{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {70, 70}});
    EXPECT_EQ(g_pKaInputGesture->GetFingerCount(), KaGesture::kMaxFingerCount);
    // A further touch arriving in its own event must not raise the count either.
    Event('b', {{80, 80}});
    EXPECT_EQ(g_pKaInputGesture->GetFingerCount(), KaGesture::kMaxFingerCount);
    Event('m', {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    // The fifth point of the move is found at index 4, so positions are kept for one more touch
    // than the finger count admits.
    EXPECT_FLOAT_EQ(g_pKaInputGesture->GetGesture()->aPositions[4].x, 5.0f);
}

TEST_F(GestureTest, DragKeepsTheFirstSampleAfterTheRingWraps)
{
    Event('b', {{0, 0}});
    // 130 moves of one unit each. The total of 130 is still measured from the begin at 0, while
    // the last step is only 1.
    for (int i = 1; i <= 130; ++i)
        Event('m', {{static_cast<float>(i), 0}});
    const KaGesture* g = g_pKaInputGesture->GetGesture();
    EXPECT_FLOAT_EQ(g->aTotalDisplacement[0].x, 130.0f);
    EXPECT_FLOAT_EQ(g->aLastStep[0].x, 1.0f);
    EXPECT_EQ(rec.events.back(), "m2");
}
