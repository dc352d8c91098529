#pragma once
// The end-of-level report of the hearts mode, pushed over the play screen
// when a level is over. It asks the host how many icons of the level were
// answered right, shows the score change, the credits earned and the right
// and wrong counts from "ReportScreen.xml", tells the host the new score and,
// for a completed level, the new credit balance; an incomplete level costs a
// life and is reset at the host. From here the player goes back to the
// hearts-mode level list or plays the level again.
//
// The host normally answers the count from inside the request. When it
// answers later, the report is built at once but judges the level only when
// the count arrives (once; see docs/report.md). A reply that comes after the
// report is gone, or after the player left it, does nothing.
//
// The hearts-mode level list, the timeout scene and the play screen are
// reached through Navigation; one that cannot be made is logged and the
// report pops back to the first scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class ReportLayer : public engine::Layer, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "ReportScreen.xml";
    static constexpr const char* kNodeName = "ReportLayer";
    static constexpr const char* kBackgroundName = "reportBackground";
    static constexpr float kFadeSeconds = 1.f;

    // A new, initialised report of `level` at `difficulty`; null when
    // initialisation fails (logged).
    static engine::Ptr<ReportLayer> create(int& level, int& difficulty, bool groupComplete);

    ReportLayer();
    ~ReportLayer() override;

    // Stores the values, asks the host for the right-answers count, then
    // initialises the layer and returns its result.
    virtual bool setUp(int& level, int& difficulty, bool groupComplete);
    bool init() override;
    Callback callbackFor(const std::string& description) override;
    // The back key (code 6). No keyboard listener is registered by the layer
    // itself: whoever routes keys to the report calls this.
    void onKeyReleased(int keyCode, engine::Event* event);

    // --- state, read by tests and the play flow ---
    int getLevel() const { return level; }
    int getDifficulty() const { return difficulty; }
    int getRightAnswers() const { return rightAnswers; }
    bool isCompleted() const { return completed; }
    bool isGroupComplete() const { return groupComplete; }
    bool isLeaving() const { return leaving; }
    // True once the level has been judged (count received, host told).
    bool isJudged() const { return judged_; }
    // The score change of the judged level (0 before).
    int getScoreDelta() const { return scoreDelta_; }

private:
    // The host's right-answers count, inside the request or later.
    void onRightAnswersCount(int count);
    // Fills the labels, runs the events and tells the host the result.
    void judge();
    void addBackground();
    // Replaces the running scene with `scene` under a 1 s fade and sets `leaving`.
    // Without a scene: logged, back to the first scene.
    void leaveTo(engine::Ptr<engine::Scene> scene, const char* what);
    // True (and the level timer stopped) when no lives are left.
    bool outOfLives();

    bool leaving = false;
    int level = 0;
    int difficulty = 0;
    int rightAnswers = 0;
    bool completed = false;
    bool groupComplete = false;

    bool countArrived_ = false;  // the host has answered the count
    bool built_ = false;         // init has loaded the scene file
    bool judged_ = false;
    int scoreDelta_ = 0;
    // Host replies hold a weak reference to this token: once the layer is
    // gone (the token with it) a late reply does nothing.
    std::shared_ptr<ReportLayer*> alive_;
};
