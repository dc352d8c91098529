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

// What a test does with a host. Each driver boots the engine headless for
// its test (the substitute host's timers, the core's settings and catalogue).
class HostDriver {
public:
    virtual ~HostDriver() = default;
    // A new player with the starting 30 credits in `mode` ("1" classic, "2" hearts).
    virtual void start(const std::string& mode) = 0;
    virtual void stop() = 0;
    // Lets the host's later answers arrive until `done`, for at most `seconds`.
    virtual bool waitFor(const std::function<bool()>& done, double seconds) = 0;

protected:
    harness::Harness h_;
    harness::TempAssets temp_;
};

class SubstituteHostDriver : public HostDriver {
public:
    static constexpr const char* kName = "SubstituteHost";
    void start(const std::string& mode) override;
    void stop() override;
    bool waitFor(const std::function<bool()>& done, double seconds) override;  // frames of the engine

private:
    std::unique_ptr<host::SubstituteHost> host_;
};

class JavaHostDriver : public HostDriver {
public:
    static constexpr const char* kName = "JavaHost";
    void start(const std::string& mode) override;
    void stop() override;
    bool waitFor(const std::function<bool()>& done, double seconds) override;  // runs the game-thread queue

private:
    bool started_ = false;
};

}  // namespace hostrules
