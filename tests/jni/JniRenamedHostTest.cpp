// A host whose class lacks two methods (one of them announce, as a host older
// than it does), has one renamed and one with a signature
// that differs by one character: each such request is a silent no-op (only the
// helper's lookup line in the log), and everything else keeps working.
#include <gtest/gtest.h>

#include "core/bridge/Callbacks.h"
#include "engine/base/Log.h"
#include "tests/jni/JavaHost.h"

namespace {

TEST(JniRenamedHostTest, MissingRenamedAndMistypedMethodsAreSilentNoOps) {
    SKIP_UNLESS_HOST(Renamed);
    Callbacks::resetForTesting();
    javahost::takeCalls();
    engine::LogCapture log;

    int icons = 0;
    Callbacks::getIcon(3, [&](Callbacks::Icon) { ++icons; });  // renamed in this host
    Callbacks::more();                                          // missing
    Callbacks::answer("correct", 1, 0, 5, false);               // answer(...IIII)V here
    Callbacks::announce("Picture question");                    // missing: a host older than it
    EXPECT_EQ(javahost::takeCalls(), "");
    EXPECT_FALSE(javahost::exceptionPending());
    EXPECT_TRUE(log.contains("getIcon(I)V not found"));
    EXPECT_TRUE(log.contains("more()V not found"));
    EXPECT_TRUE(log.contains("answer(Ljava/lang/String;IIIZ)V not found"));
    EXPECT_TRUE(log.contains("announce(Ljava/lang/String;)V not found"));

    // A missing method is looked for once: announcing again (each letter typed
    // announces) adds no lookup line and leaves no exception.
    engine::LogCapture again;
    for (int i = 0; i < 3; ++i) Callbacks::announce("E");
    Callbacks::more();
    EXPECT_FALSE(again.contains("not found"));
    EXPECT_FALSE(javahost::exceptionPending());
    EXPECT_EQ(javahost::takeCalls(), "");

    // The parked function stays parked for a later reply, and other requests still go through.
    javahost::driveIcon(false);
    EXPECT_EQ(icons, 1);
    Callbacks::getUser([](Callbacks::User) {});
    EXPECT_EQ(javahost::takeCalls(), "getUser()");
}

}  // namespace
