#pragma once
// The engine on a phone: what the platform's GL view and activity call, in
// this order, all on the one GL (frame-loop) thread:
//
//   start        asset folder (or packaged assets), writable folder, settings
//                store, device language; the game's application object made
//                through its creation hook (ApplicationHook.h)
//   surfaceCreated  a new GL context: a new renderer; programs, buffers and
//                textures are made again from their sources (released texture
//                pixels decoded again from their files)
//   surfaceChanged  the frame size; the first one launches the game (which
//                picks the design resolution and asset density), later ones
//                let it pick the design resolution again
//   drawFrame    one main-loop step with the real elapsed time (FrameTimer)
//   touches, back key, pause / resume (the application's background and
//                foreground hooks), low memory (unused textures purged)
//
// When the game ends itself (the back key on home), the finish listener is
// called once, after the frame that ended it: the activity closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/events/TwoFingerTap.h"
#include "engine/phone/FrameTimer.h"

namespace engine {

class AssetSource;
class GlRenderer;

class PhoneLayer {
public:
    static PhoneLayer& instance();

    struct StartOptions {
        std::string assetFolder;                    // "" when `packagedAssets` is given
        std::shared_ptr<const AssetSource> packagedAssets;
        std::string writableFolder;                 // settings database; "" keeps the settings in memory
        std::string language = "en", country = "US";
    };
    // False (logged) when there is no asset folder or source, or start ran already.
    bool start(const StartOptions& options);

    void surfaceCreated();
    void surfaceChanged(int width, int height);
    // One step with the real elapsed time. Nothing before the first surface
    // change, while paused, or after the game ended.
    void drawFrame();
    // One step of `seconds` (a replay or a test stepping time itself).
    void stepFrame(float seconds);

    // Pointer ids as the platform gives them; positions in pixels from the top left.
    // A tap with two fingers is the custom event TwoFingerTap::kEventName (the game's "say that again").
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id);
    void backKey();

    void pause();
    void resume();
    void lowMemory();

    // Called once when the game has ended itself.
    void setFinishListener(std::function<void()> listener) { finish_ = std::move(listener); }

    // The same frames on every run: the wall clock frozen at `clockStart` and
    // moved one second per second of stepped time, the random generator
    // seeded, every texture being decoded waited for before each step (what
    // the desktop program's stepped runs do).
    void useSteppedTime(int64_t clockStart, uint32_t seed);

    int surfaceWidth() const { return width_; }
    int surfaceHeight() const { return height_; }

private:
    void step(float seconds);

    bool started_ = false, launched_ = false, paused_ = false, finished_ = false, stepped_ = false;
    int width_ = 0, height_ = 0;
    double clockCarry_ = 0;
    double seconds_ = 0;  // stepped time since launch, for the two-finger tap
    TwoFingerTap twoFingerTap_;
    GlRenderer* renderer_ = nullptr;  // owned by the director
    FrameTimer timer_;
    std::function<void()> finish_;
};

}  // namespace engine
