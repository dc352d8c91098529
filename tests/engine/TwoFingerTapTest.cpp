// The two-finger tap (the phone's "say that again"): which sequences of
// pointers are a tap and which are something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/TwoFingerTap.h"

namespace {

using engine::TwoFingerTap;
using engine::Vec2;

// One pointer event: 'd'own, 'm'ove, 'u'p or 'c'ancel of pointer `id` at (x, y) and time t.
struct Step {
    // Letters other than d, m and u fall to the default branch of taps() and count as a cancel.
    char what;
    int id;
    float x, y;
    // Used for down and up only; moves and cancels are passed on without a time.
    double t;
};

// How many taps the steps make.
int taps(const std::vector<Step>& steps) {
    // One detector takes all the steps, so whatever a failed gesture leaves behind would show in
    // the next one. Fingers in the tap cases stray by about 2 units at most, those in the drag
    // cases by 100 or more.
    TwoFingerTap tap(40.f);
    int count = 0;
    for (const Step& s : steps) {
        switch (s.what) {
            case 'd': tap.down(s.id, Vec2(s.x, s.y), s.t); break;
            case 'm': tap.move(s.id, Vec2(s.x, s.y)); break;
            // up() returns true only for the lift that completes a tap, so adding up its results
            // counts the taps.
            case 'u': count += tap.up(s.id, Vec2(s.x, s.y), s.t) ? 1 : 0; break;
            default: tap.cancel(s.id); break;
        }
    }
    return count;
}

TEST(TwoFingerTapTest, OnlyTwoStillFingersLiftedSoonAreATap) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int taps;
    };
    // The ids 3 and 7 show that pointers need not be numbered from 0. In "second finger too late"
    // both fingers are down together for just 0.05, yet the wait of 0.7 before the second one
    // rules the tap out. In "cancelled" the finger that remains is lifted in good time and must
    // still not count. The last but one case runs a drag and then a proper tap, and expects
    // exactly one.
    const Case cases[] = {
        {"two fingers down and up", {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0.05}, {'u', 0, 102, 101, 0.2},
                                     {'u', 1, 301, 99, 0.25}}, 1},
        {"lifted in the other order", {{'d', 3, 100, 100, 0}, {'d', 7, 300, 100, 0.0}, {'u', 7, 300, 100, 0.1},
                                       {'u', 3, 100, 100, 0.1}}, 1},
        {"one finger", {{'d', 0, 100, 100, 0}, {'u', 0, 100, 100, 0.1}}, 0},
        {"two one after the other", {{'d', 0, 100, 100, 0}, {'u', 0, 100, 100, 0.1}, {'d', 1, 300, 100, 0.2},
                                     {'u', 1, 300, 100, 0.3}}, 0},
        {"a finger moves: a swipe", {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0}, {'m', 1, 300, 200, 0.1},
                                     {'u', 0, 100, 100, 0.2}, {'u', 1, 300, 200, 0.2}}, 0},
        {"held too long", {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0}, {'u', 0, 100, 100, 1.0},
                           {'u', 1, 300, 100, 1.0}}, 0},
        {"second finger too late", {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0.7}, {'u', 0, 100, 100, 0.75},
                                    {'u', 1, 300, 100, 0.75}}, 0},
        {"three fingers", {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0}, {'d', 2, 200, 200, 0},
                           {'u', 0, 100, 100, 0.1}, {'u', 1, 300, 100, 0.1}, {'u', 2, 200, 200, 0.1}}, 0},
        {"cancelled", {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0}, {'c', 0, 0, 0, 0.1}, {'u', 1, 300, 100, 0.1}},
         0},
        {"a failed one does not spoil the next",
         {{'d', 0, 100, 100, 0}, {'d', 1, 300, 100, 0}, {'m', 0, 300, 300, 0.1}, {'u', 0, 300, 300, 0.1},
          {'u', 1, 300, 100, 0.1}, {'d', 0, 100, 100, 1}, {'d', 1, 300, 100, 1}, {'u', 0, 100, 100, 1.1},
          {'u', 1, 300, 100, 1.1}},
         1},
        {"an unknown lift", {{'u', 5, 100, 100, 0}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(taps(c.steps), c.taps) << c.name;
}

// Follows one tap from first touch to last lift and checks the state in between, where the table
// above looks only at the number of taps.
TEST(TwoFingerTapTest, ReportsWhileTwoFingersOwnTheTouches) {
    TwoFingerTap tap;
    tap.down(4, Vec2(10, 10), 0);
    EXPECT_FALSE(tap.twoFingers());  // one finger is an ordinary touch
    EXPECT_EQ(tap.firstFinger(), 4);
    tap.down(9, Vec2(50, 10), 0.1);
    EXPECT_TRUE(tap.twoFingers());
    // The first lift never reports the tap; the answer comes with the last finger, two lines
    // further down.
    EXPECT_FALSE(tap.up(4, Vec2(10, 10), 0.2));
    EXPECT_TRUE(tap.twoFingers());  // until the last finger is up
    EXPECT_TRUE(tap.up(9, Vec2(50, 10), 0.2));
    EXPECT_FALSE(tap.twoFingers());
    EXPECT_EQ(tap.fingers(), 0);
}

}  // namespace
