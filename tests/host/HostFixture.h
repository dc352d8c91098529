#pragma once
// A substitute host on a throw-away database, with the engine booted headless
// so its timed events move only when the test advances time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "host/SubstituteHost.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { Callbacks::resetForTesting(); }
    void TearDown() override {
        host.reset();
        Callbacks::resetForTesting();
        GameNavigation::install();
    }

    host::SubstituteHost::Options options(const std::string& mode = "1") const {
        host::SubstituteHost::Options o;
        o.databasePath = temp.path("player/host.sqlite");
        o.assetRoot = harness::gameAssetDir();
        o.gameMode = mode;
        o.startingCredits = 30;
        return o;
    }
    // Makes (or remakes, on the same database) the host and installs it.
    host::SubstituteHost& start(host::SubstituteHost::Options o) {
        host.reset();
        std::filesystem::create_directories(std::filesystem::path(o.databasePath).parent_path());
        host = host::SubstituteHost::create(std::move(o));
        EXPECT_NE(host, nullptr);
        host->install();
        return *host;
    }

    // The player as the core would receive it through the bridge.
    static Callbacks::User askUser() {
        Callbacks::User got;
        Callbacks::getUser([&](Callbacks::User u) { got = u; });
        return got;
    }
    static Callbacks::Icon askIcon(int level) {
        Callbacks::Icon got;
        Callbacks::getIcon(level, [&](Callbacks::Icon i) { got = i; });
        return got;
    }
    static Callbacks::LevelsInfo askLevels(int total) {
        Callbacks::LevelsInfo got;
        Callbacks::getLevelsInfo(total, [&](Callbacks::LevelsInfo& l) { got = l; });
        return got;
    }
    static int askRightAnswers(int level) {
        int got = -1;
        Callbacks::getRightAnswersCount(level, [&](int n) { got = n; });
        return got;
    }

    harness::Harness h;
    harness::TempAssets temp;
    std::unique_ptr<host::SubstituteHost> host;
};
