#pragma once
// A clean bridge for each test: empty reply slots, hooks and player cache,
// a fresh in-memory settings store, and the scripted host installed.
#include <gtest/gtest.h>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "engine/platform/Settings.h"
#include "tests/harness/ScriptedHost.h"

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        engine::Settings::setStore(nullptr);
        host.install();
    }
    void TearDown() override {
        host.uninstall();
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
    }

    static Callbacks::User userWithCredits(int credits) {
        Callbacks::User u;
        u.credits = credits;
        return u;
    }

    ScriptedHost host;
};
