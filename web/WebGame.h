#pragma once
// The game on the page: the core's application with the substitute host,
// the player kept in /data (IndexedDB), the settings beside it.
#include <memory>

namespace web {

class WebGame {
public:
    struct Options {
        bool stepped = false;  // the tests' runs: no sound, seeded, one clock
    };
    // Creates the application object (before the GL context: it names the surface attributes).
    explicit WebGame(Options options);
    ~WebGame();
    // Starts the host and the application's first scene; false (logged) when the host cannot start.
    bool start();
    // The page hidden (background) or shown again (foreground; the hearts counter catches up).
    void setInBackground(bool background);

private:
    struct Parts;
    Options options_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace web
