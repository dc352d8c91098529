#include "desktop/tour/Tour.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "desktop/DesktopProgram.h"
#include "desktop/Frames.h"
#include "desktop/gl/GlContext.h"
#include "desktop/input/SdlInput.h"
#include "desktop/session/SessionRecorder.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "toolkit/NodePath.h"

namespace desktop {

namespace {

// The node at `path` from the running scene; when that fails, from every
// node below it, front-most subtree first (a path inside a pushed layer).
engine::Node* findShown(engine::Node* root, const std::string& path) {
    if (engine::Node* direct = toolkit::findNodeByPath(root, path)) return direct;
    const auto& children = root->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (engine::Node* hit = findShown(it->get(), path)) return hit;
    return nullptr;
}

class TourRun {
public:
    TourRun(Frames& frames, const std::string& dir, const ModeSwitch& mode) : frames_(frames), dir_(dir), mode_(mode) {}

    bool run(const TourStep& s) {
        switch (s.kind) {
            case TourStep::Kind::Wait: return wait(s.seconds);
            case TourStep::Kind::Until: return until(s);
            case TourStep::Kind::Tap: return tap(s);
            case TourStep::Kind::Back: return press(SessionEntry::Kind::BackDown, SessionEntry::Kind::BackUp);
            case TourStep::Kind::Type: {
                SessionEntry e;
                e.kind = SessionEntry::Kind::Text;
                e.text = s.text;
                frames_.input().apply(e);
                return frame();
            }
            case TourStep::Kind::Shot: return shot(s);
            case TourStep::Kind::Clock: frames_.advanceClock(std::llround(s.seconds)); return true;
            case TourStep::Kind::Mode: {
                SessionEntry e;
                e.kind = SessionEntry::Kind::Mode;
                e.text = s.text;
                SessionRecorder::record(e);
                if (mode_ && mode_(s.text)) return true;
                return failed(s, "the game mode cannot be switched");
            }
        }
        return false;
    }
    int shots() const { return shots_; }

private:
    bool frame() {
        frames_.pumpEvents();
        frames_.step(DesktopProgram::kFixedStep);
        return !engine::Director::instance().isEnded();
    }
    bool wait(double seconds) {
        const long n = std::lround(seconds / DesktopProgram::kFixedStep);
        for (long i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    }
    bool until(const TourStep& s) {
        const long n = std::lround(s.seconds / DesktopProgram::kFixedStep);
        for (long i = 0; i <= n; ++i) {
            if (tourScreenName() == s.text) return true;
            if (!frame()) return false;
        }
        return failed(s, "the screen '" + s.text + "' did not come; '" + tourScreenName() + "' runs");
    }
    bool tap(const TourStep& s) {
        engine::Director& director = engine::Director::instance();
        engine::Scene* scene = director.isInTransition() ? nullptr : director.runningScene();
        engine::Node* node = scene ? findShown(scene, s.text) : nullptr;
        if (!node) return failed(s, "no node '" + s.text + "' on the screen '" + tourScreenName() + "'");
        if (!node->isVisibleWithAncestors()) return failed(s, "the node '" + s.text + "' is hidden");
        const engine::Size size = node->contentSize();
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const engine::Vec2 pixel = director.view().designToFrame(centre);
        SessionEntry e;
        e.touch = SdlInput::kMouseTouchId;
        e.x = pixel.x;
        e.y = pixel.y;
        e.kind = SessionEntry::Kind::Down;
        frames_.input().apply(e);
        if (!frame()) return false;
        e.kind = SessionEntry::Kind::Up;
        frames_.input().apply(e);
        return frame();
    }
    bool press(SessionEntry::Kind down, SessionEntry::Kind up) {
        SessionEntry e;
        e.kind = down;
        frames_.input().apply(e);
        if (!frame()) return false;
        e.kind = up;
        frames_.input().apply(e);
        return frame();
    }
    bool shot(const TourStep& s) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++shots_);
        const std::string file = (std::filesystem::path(dir_) / (prefix + s.text + ".png")).string();
        if (!frames_.gl().saveScreenshot(file)) return failed(s, "the picture cannot be written");
        engine::log("quiz-desktop: screen '%s' written to '%s'", tourScreenName().c_str(), file.c_str());
        return true;
    }
    bool failed(const TourStep& s, const std::string& why) {
        engine::log("quiz-desktop: tour line %d: %s", s.line, why.c_str());
        return false;
    }

    Frames& frames_;
    std::string dir_;
    const ModeSwitch& mode_;
    int shots_ = 0;
};

}  // namespace

std::string tourScreenName() {
    engine::Director& director = engine::Director::instance();
    if (director.isInTransition()) return "";
    engine::Scene* scene = director.runningScene();
    if (!scene) return "";
    if (!scene->name().empty()) return scene->name();
    for (const auto& child : scene->children())
        if (!child->name().empty()) return child->name();
    return "scene";
}

int runTour(Frames& frames, const std::vector<TourStep>& steps, const std::string& screensDir, const ModeSwitch& mode) {
    std::error_code ec;
    std::filesystem::create_directories(screensDir, ec);
    if (ec) {
        engine::log("quiz-desktop: cannot create the screens folder '%s' (%s)", screensDir.c_str(), ec.message().c_str());
        return 1;
    }
    TourRun run(frames, screensDir, mode);
    frames.step(0.f);  // the first scene enters without time passing
    for (const TourStep& s : steps) {
        if (!run.run(s)) {
            engine::log("quiz-desktop: the tour stopped at line %d after %d screens", s.line, run.shots());
            return 1;
        }
    }
    engine::log("quiz-desktop: tour done, %d screens written to '%s'", run.shots(), screensDir.c_str());
    return run.shots() > 0 ? 0 : 1;
}

}  // namespace desktop
