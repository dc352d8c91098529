/*
 * Keeps one shared record of unresolved problems and a single one-time message, and shows them as
 * the director's overlay for a limited time. Reporting, resolving and telling change the record
 * and call show(), which restarts the countdown and makes sure tick() is scheduled. tick() then
 * builds the strip, rebuilds it on a new scene, counts down and removes it. It stays scheduled
 * while a problem lasts, since it is what notices the change of scene.
 */
#include "core/app/SaveNotice.h"

#include <utility>

#include "core/lang/Language.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

const char* const kTickKey = "saveNoticeTick";

}  // namespace

SaveNotice::State& SaveNotice::state() {
    static State s;
    return s;
}

void SaveNotice::report(Topic topic, std::vector<std::string> keys) {
    State& s = state();
    auto it = s.problems.find(topic);
    // A save that keeps failing for the same reason does not restart the strip. The keys are
    // compared in order, so a changed reason shows at once.
    if (it != s.problems.end() && it->second == keys) return;  // told already
    s.problems[topic] = std::move(keys);
    show();
}

void SaveNotice::resolve(Topic topic, const std::string& key) {
    State& s = state();
    // Nothing was reported for this topic, so there is nothing to announce; callers may resolve
    // after every successful save.
    if (s.problems.erase(topic) == 0) return;
    s.message = key;
    show();
}

void SaveNotice::tell(const std::string& key) {
    state().message = key;
    show();
}

std::string SaveNotice::shownText() {
    const State& s = state();
    engine::Node* overlay = engine::Director::instance().overlay();
    return overlay && dynamic_cast<SaveNotice*>(overlay) && s.left > 0 ? s.text : std::string();
}

void SaveNotice::clear() {
    hide();
    // The static object is assigned to, not replaced, so its address still identifies the
    // scheduled tick below.
    state() = State();
    engine::Director::instance().scheduler().unschedule(kTickKey, &state());
}

std::string SaveNotice::compose() {
    const State& s = state();
    std::vector<std::string> keys;
    // The map runs in Topic order: Progress texts, then Settings texts, with the one-time message
    // last.
    for (const auto& [topic, problem] : s.problems) keys.insert(keys.end(), problem.begin(), problem.end());
    if (!s.message.empty()) keys.push_back(s.message);
    std::string text;
    for (const std::string& key : keys) {
        const std::string said = Language::getInstance()->string("#" + key + "#");
        if (said.empty()) continue;
        if (!text.empty()) text += " ";
        text += said;
    }
    return text;
}

// Shown from the next frame step on: the texts are read in the frame loop,
// in the language in use then.
void SaveNotice::show() {
    State& s = state();
    s.left = kShowSeconds;
    s.screen = nullptr;
    s.text.clear();
    auto& scheduler = engine::Director::instance().scheduler();
    if (!scheduler.isScheduled(kTickKey, &s)) scheduler.schedule(tick, &s, 0.f, false, kTickKey);
}

void SaveNotice::hide() {
    engine::Director& director = engine::Director::instance();
    // The cast leaves an overlay of another type in place.
    if (dynamic_cast<SaveNotice*>(director.overlay())) director.setOverlay(nullptr);
}

void SaveNotice::tick(float dt) {
    State& s = state();
    engine::Director& director = engine::Director::instance();
    // Kept as an address for comparison only and never dereferenced.
    const void* screen = director.runningScene();
    // Another screen while a problem lasts: shown there again.
    if (screen && s.screen && screen != s.screen && !s.problems.empty()) s.left = kShowSeconds;
    if (s.left <= 0 && s.text.empty()) return;
    // Builds on the first tick after show() and again on a new scene. A lone message with 4 s left
    // carries those 4 s over, while an unresolved problem has just been set back to 6.
    if (s.left > 0 && (s.text.empty() || screen != s.screen)) {
        s.text = compose();
        s.screen = screen;
        auto notice = engine::make<SaveNotice>();
        auto* label = notice && notice->init() ? dynamic_cast<engine::Label*>(notice->childByPath(kMessagePath)) : nullptr;
        if (label && !s.text.empty()) {
            label->setString(s.text);
            director.setOverlay(notice);
        } else if (!s.text.empty()) {
            engine::log("SaveNotice: cannot build the notice from %s/%s; it said: %s", kSceneFolder, kSceneFile,
                        s.text.c_str());
            // Zero time makes the code below clean up in this same tick, so the failure is logged
            // once for this scene, not on every tick.
            s.left = 0;
        }
    }
    s.left -= dt;
    if (s.left > 0) return;
    hide();
    s.left = 0;
    s.text.clear();
    // The message has had its showing; on the next scene only the unresolved problems are composed
    // again.
    s.message.clear();
    if (s.problems.empty()) director.scheduler().unschedule(kTickKey, &s);
}

bool SaveNotice::init() {
    if (!engine::Node::init() || !initSceneNode()) return false;
    return loadScene(kSceneFolder, kSceneFile);
}
