/*
 * Plays a parsed tour script against the running game and turns the outcome into an exit code.
 * runTour hands each step to one TourRun, which picks the method for its kind; most of these feed
 * input entries to the frame loop and step fixed frames until what they wait for is there. The
 * last answered and last shown play screens are remembered across steps, so an answered screen is
 * not taken for the next question and a new one gets its build-up time once. The first step that
 * returns false ends the tour, since later steps count on the screen the earlier ones reached.
 */
#include "desktop/tour/Tour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "desktop/DesktopProgram.h"
#include "desktop/Frames.h"
#include "desktop/gl/GlContext.h"
#include "desktop/input/SdlInput.h"
#include "desktop/session/SessionRecorder.h"
#include "desktop/tour/TourAnswers.h"
#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"
#include "engine/scene/Director.h"
#include "core/gameplay/PlayScene.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "toolkit/NodePath.h"

namespace desktop {

namespace {

// The screen runs, or a node of that name is shown on it (a layer over a screen).
bool present(const std::string& name) {
    // In a fade tourScreenName gives "", which no real name equals, and the node lookup below is
    // skipped too, so nothing counts as present until the new scene has settled.
    if (tourScreenName() == name) return true;
    engine::Director& director = engine::Director::instance();
    if (director.isInTransition() || !director.runningScene()) return false;
    engine::Node* node = toolkit::findNodeByPathBelow(director.runningScene(), name);
    return node && node->isVisibleWithAncestors();
}

class TourRun {
public:
    TourRun(Frames& frames, const std::string& dir, const ModeSwitch& mode) : frames_(frames), dir_(dir), mode_(mode) {}

    // True lets the tour go on to the next step; false ends it, either because the step failed or
    // because the game itself ended.
    bool run(const TourStep& s) {
        switch (s.kind) {
            case TourStep::Kind::Wait: return wait(s.seconds);
            case TourStep::Kind::Until: return until(s);
            case TourStep::Kind::Tap: return tap(s);
            case TourStep::Kind::Back: return press(SessionEntry::Kind::BackDown, SessionEntry::Kind::BackUp);
            case TourStep::Kind::Repeat:
                // SessionEntry has no kind for this key, so it goes straight to the engine's
                // KeyInput, pressed and released ahead of the same frame.
                engine::KeyInput::pressed(engine::KeyCode::F1);
                engine::KeyInput::released(engine::KeyCode::F1);
                return frame();
            case TourStep::Kind::Type: {
                SessionEntry e;
                e.kind = SessionEntry::Kind::Text;
                e.text = s.text;
                frames_.input().apply(e);
                return frame();
            }
            case TourStep::Kind::Shot: return shot(s);
            // The seconds are rounded to whole ones (1.5 becomes 2). No frame is stepped here, so
            // a step that steps frames has to follow before the game can react.
            case TourStep::Kind::Clock: frames_.advanceClock(std::llround(s.seconds)); return true;
            case TourStep::Kind::Away:
                // The clock must move between the two switches: the game then finds the later time
                // when it returns, in the order a session keeps its entries.
                frames_.setInBackground(true);
                frames_.advanceClock(std::llround(s.seconds));
                frames_.setInBackground(false);
                return frame();
            case TourStep::Kind::Question: return question(s);
            case TourStep::Kind::Answer: return answer(s, s.text == "right");
            case TourStep::Kind::AnswerUntil: return answerUntil(s, true);
            case TourStep::Kind::MissUntil: return answerUntil(s, false);
            case TourStep::Kind::FinishLevel: return finishLevel(s);
            case TourStep::Kind::Race: return race(s);
            case TourStep::Kind::Mode: {
                SessionEntry e;
                e.kind = SessionEntry::Kind::Mode;
                e.text = s.text;
                // The entry is recorded before the switch is tried, so in the session it stands
                // ahead of whatever the switch sets off. An empty mode_ counts as a switch that
                // cannot be done.
                SessionRecorder::record(e);
                if (mode_ && mode_(s.text)) return true;
                return failed(s, "the game mode cannot be switched");
            }
        }
        // Reached only by a kind without a case above; a new kind in TourStep needs one here as
        // well as in the parser.
        return false;
    }
    int shots() const { return shots_; }

private:
    // The one place where a tour lets game time pass. False means the director has ended, and
    // callers must then stop stepping.
    bool frame() {
        frames_.pumpEvents();
        frames_.step(DesktopProgram::kFixedStep);
        return !engine::Director::instance().isEnded();
    }
    bool wait(double seconds) {
        // Seconds become a whole number of frames: with steps of 1/60 s, 0.2 s is 12 frames and 1
        // s is 60. Zero seconds steps nothing and succeeds.
        const long n = std::lround(seconds / DesktopProgram::kFixedStep);
        for (long i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    }
    bool until(const TourStep& s) {
        const long n = std::lround(s.seconds / DesktopProgram::kFixedStep);
        // The check comes before the frame and the bound is inclusive, so a screen that is already
        // there succeeds without a frame, even with a limit of 0.
        for (long i = 0; i <= n; ++i) {
            if (present(s.text)) return true;
            if (!frame()) return false;
        }
        return failed(s, "the screen '" + s.text + "' did not come; '" + tourScreenName() + "' runs");
    }
    // Waits (at most `seconds`) for a play screen with a question other than `previous`.
    PlayScene* awaitQuestion(const engine::Node* previous, double seconds, const std::string& orScreen = "") {
        const long n = std::lround(seconds / DesktopProgram::kFixedStep);
        for (long i = 0; i <= n; ++i) {
            // The empty check matters: an empty name would equal the "" that tourScreenName gives
            // in a fade. Null is returned for this screen, for an ended game and for a timeout
            // alike, so a caller that passes orScreen has to check for it again.
            if (!orScreen.empty() && present(orScreen)) return nullptr;
            PlayScene* p = playSceneAwaitingAnswer();
            if (p && static_cast<const engine::Node*>(p) != previous) return p;
            if (!frame()) return nullptr;
        }
        return nullptr;
    }
    // Answers the given play screen by one tap or one text entry, whichever answerFor names. The
    // screen is marked as answered before the input goes out, so that the next wait passes over it
    // while it is still running.
    bool give(const TourStep& s, PlayScene& scene, bool right) {
        const std::optional<TourAnswer> a = answerFor(scene, right);
        engine::log("quiz-desktop: tour line %d: question %d (%s, %s) answered %s", s.line, scene.currentIcon().id,
                    scene.currentIcon().questionType.c_str(),
                    scene.currentIcon().answerType.empty() ? "write" : scene.currentIcon().answerType.c_str(),
                    right ? "rightly" : "wrongly");
        // Right or wrong, the screen then makes way for a new one.
        answered_ = engine::Ptr<engine::Node>(&scene);
        if (!a) return failed(s, "the question " + std::to_string(scene.currentIcon().id) + " takes no answer a tour can give");
        if (!a->tap.empty()) {
            // The copy swaps only the text for the option's path and keeps the line, so a failing
            // tap is still logged against the script's answer line.
            TourStep tapStep = s;
            tapStep.text = a->tap;
            return tap(tapStep);
        }
        SessionEntry e;
        e.kind = SessionEntry::Kind::Text;
        e.text = a->type;
        frames_.input().apply(e);
        return frame();
    }
    // The next open question, shown for a second (its build-up done).
    PlayScene* nextQuestion(const TourStep& s) {
        PlayScene* scene = awaitQuestion(answered_.get(), 15);
        if (!scene) {
            failed(s, "no question to answer on the screen '" + tourScreenName() + "'");
            return nullptr;
        }
        // The second is spent once per play screen: after "question" and "shot", an "answer" on
        // the same screen goes ahead at once. Holding the screen in shown_ also keeps the pointer
        // valid through the wait.
        if (static_cast<engine::Node*>(scene) != shown_.get()) {
            shown_ = engine::Ptr<engine::Node>(scene);
            if (!wait(1.0)) return nullptr;
        }
        return scene;
    }
    bool question(const TourStep& s) { return nextQuestion(s) != nullptr; }
    bool answer(const TourStep& s, bool right) {
        PlayScene* scene = nextQuestion(s);
        return scene && give(s, *scene, right);
    }
    bool answerUntil(const TourStep& s, bool right) {
        // For this kind s.seconds is the greatest number of answers, not a time.
        for (long i = 0; i < std::lround(s.seconds); ++i) {
            PlayScene* scene = awaitQuestion(answered_.get(), 15, s.text);
            // Checked before the null test, because awaitQuestion also returns null when the
            // wanted screen has come, and that is the success case.
            if (present(s.text)) return true;
            if (!scene) return failed(s, "no next question on the screen '" + tourScreenName() + "'");
            if (!wait(0.2) || !give(s, *scene, right)) return false;
        }
        // The last allowed answer may be the one that brings the screen, so it is still waited for
        // before the step gives up.
        return until(s) || failed(s, "still no '" + s.text + "' after " + std::to_string(std::lround(s.seconds)) +
                                         " answers");
    }
    // Waits (at most 10 s) for the node at the step's path to be shown, no scene change going on.
    engine::Node* shownNode(const TourStep& s) {
        engine::Director& director = engine::Director::instance();
        for (long i = 0; i <= std::lround(10 / DesktopProgram::kFixedStep); ++i) {
            // During a transition the scene counts as absent, so a tap cannot land on a node of a
            // screen that is fading.
            engine::Scene* scene = director.isInTransition() ? nullptr : director.runningScene();
            engine::Node* node = scene ? toolkit::findNodeByPathBelow(scene, s.text) : nullptr;
            if (node && node->isVisibleWithAncestors()) return node;
            if (!frame()) return nullptr;
        }
        failed(s, "no node '" + s.text + "' shown on the screen '" + tourScreenName() + "'");
        return nullptr;
    }
    // The player who knows: a press whenever the right option is on screen.
    bool race(const TourStep& s) {
        const long n = std::lround(s.seconds / DesktopProgram::kFixedStep);
        for (long i = 0; i <= n; ++i) {
            // The winner is looked for before the race screen, so the step succeeds as soon as the
            // popup shows. Both are looked up afresh each time round, as the scene may change
            // between frames.
            if (present("popupWinner")) return true;
            engine::Director& director = engine::Director::instance();
            engine::Scene* running = director.isInTransition() ? nullptr : director.runningScene();
            auto* screen = running ? findMultiplayer(running) : nullptr;
            if (!screen) return failed(s, "no multiplayer race on the screen '" + tourScreenName() + "'");
            const MultiplayerGame& game = screen->game();
            // Without the empty test, a moment with no option shown would match an icon whose
            // rightOption is empty. An answered or paused game is left alone and just steps on.
            if (!game.isAnswered() && !game.isPaused() && !game.shownOptionText().empty() &&
                game.shownOptionText() == game.icon().rightOption) {
                if (!tap(s)) return false;
                // The tap has already stepped its own frames, so none is added here.
                continue;
            }
            if (!frame()) return false;
        }
        return failed(s, "no winner after " + std::to_string(std::lround(s.seconds)) + " s");
    }
    // Searches depth first, the node itself before its children, as the race may be a layer
    // somewhere below the scene.
    static MultiplayerScene* findMultiplayer(engine::Node* n) {
        if (auto* m = dynamic_cast<MultiplayerScene*>(n)) return m;
        for (const auto& child : n->children())
            if (MultiplayerScene* m = findMultiplayer(child.get())) return m;
        return nullptr;
    }
    bool finishLevel(const TourStep& s) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            PlayScene* scene = awaitQuestion(answered_.get(), 15);
            if (!scene) return failed(s, "no next question on the screen '" + tourScreenName() + "'");
            // The insert fails when the id was met before in this step. With questions 7, 8, 9 and
            // then 7 again, three are answered and the step ends with the second 7 still open. The
            // bound of 500 ends the loop if no id ever repeats.
            if (!seen.insert(scene->currentIcon().id).second) return true;  // the level starts over
            if (!wait(0.2) || !give(s, *scene, true)) return false;
        }
        return failed(s, "the level never starts over");
    }
    bool tap(const TourStep& s) {
        engine::Director& director = engine::Director::instance();
        engine::Node* node = shownNode(s);
        if (!node) return false;
        const engine::Size size = node->contentSize();
        // The centre goes from the node's own space to the world and then to frame pixels, the
        // unit input entries use. A node of 200x80 is pressed at (100, 40) in its own space.
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const engine::Vec2 pixel = director.view().designToFrame(centre);
        SessionEntry e;
        e.touch = SdlInput::kMouseTouchId;
        e.x = pixel.x;
        e.y = pixel.y;
        e.kind = SessionEntry::Kind::Down;
        frames_.input().apply(e);
        if (!frame()) return false;
        // The same entry is reused, so the release has the touch and pixel of the press even if
        // the node moved in the frame between. That frame lets the game see the touch held before
        // it ends.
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
        // The count goes up first, so the first picture of a tour that takes "shot menu" is
        // 01-menu.png, and file names sort in the order taken.
        std::snprintf(prefix, sizeof prefix, "%02d-", ++shots_);
        const std::string file = (std::filesystem::path(dir_) / (prefix + s.text + ".png")).string();
        if (!frames_.gl().saveScreenshot(file)) return failed(s, "the picture cannot be written");
        engine::log("quiz-desktop: screen '%s' written to '%s'", tourScreenName().c_str(), file.c_str());
        return true;
    }
    // Returns false so that a step can log its reason and give up in one statement.
    bool failed(const TourStep& s, const std::string& why) {
        engine::log("quiz-desktop: tour line %d: %s", s.line, why.c_str());
        return false;
    }

    Frames& frames_;
    std::string dir_;
    // Only a reference is kept, so the caller's function must outlive the run; here it is
    // runTour's own parameter.
    const ModeSwitch& mode_;
    int shots_ = 0;
    // The last question answered and the last one shown; held, so
    // that a new play screen cannot take their addresses.
    engine::Ptr<engine::Node> answered_, shown_;
};

}  // namespace

// Only the scene and its direct children are asked for a name. A settled scene without one gives
// "scene", which keeps "" for a fade or no scene at all.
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
    // A tour is run for its pictures: a script that would write none is a
    // mistake (a CI job would pass with an empty folder), so it fails at once.
    if (std::none_of(steps.begin(), steps.end(), [](const TourStep& s) { return s.kind == TourStep::Kind::Shot; })) {
        engine::log("quiz-desktop: the tour script has no 'shot' step, so the tour would take no picture; "
                    "add one (for instance 'shot last' at the end)");
        return 1;
    }
    std::error_code ec;
    // A folder that already exists is no error, and with ec a failure is reported instead of
    // thrown.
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
    return 0;
}

}  // namespace desktop
