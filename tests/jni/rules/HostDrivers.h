#pragma once
// The two hosts the host rules are checked against, behind one small face:
// start a fresh player in a game mode, let the host's later answers arrive,
// stop. Tests then talk to the host only through the bridge (Callbacks).
//
//   SubstituteHostDriver: the C++ substitute host, installed in-process.
//   JavaHostDriver: the Java host (CatalogueHost) in an embedded JVM, reached
//   through the real JNI path: no in-process host, the natives bound with
//   RegisterNatives as quiz-desktop --host jvm does.
#include <functional>
#include <memory>
#include <string>

#include "host/SubstituteHost.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"

namespace hostrules {

class SubstituteHostDriver {
public:
    static constexpr const char* kName = "SubstituteHost";
    // A new player with the starting 30 credits in `mode` ("1" classic, "2" hearts).
    void start(const std::string& mode);
    void stop();
    // Lets time pass (frames of the engine) until `done`, at most `seconds`.
    bool waitFor(const std::function<bool()>& done, double seconds = 2.0);

private:
    harness::Harness h_;
    harness::TempAssets temp_;
    std::unique_ptr<host::SubstituteHost> host_;
};

class JavaHostDriver {
public:
    static constexpr const char* kName = "JavaHost";
    void start(const std::string& mode);
    void stop();
    // Runs the host's game-thread queue, as the frame loop does, until `done`.
    bool waitFor(const std::function<bool()>& done, double seconds = 2.0);

private:
    harness::Harness h_;
    harness::TempAssets temp_;
    bool started_ = false;
};

}  // namespace hostrules
