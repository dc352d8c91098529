/*
 * Each host request runs one generated body: the call is recorded, then handed to the Answers
 * object, whose overrides turn the scripted values into calls of the Callbacks handlers. Those go
 * through reply(), which runs them on the spot or puts them on a first-in, first-out queue drained
 * by releaseNext() and releaseAll(). Scripted values are copied into the reply, so changing the
 * script later does not alter an answer already queued. Constructing the object does not make it
 * the host; install() does.
 */
#include "tests/harness/ScriptedHost.h"

#include <cstdio>

#include "core/a11y/Announcer.h"
#include "core/effects/RegisterEffects.h"

std::string ScriptedHost::argText(int v) { return std::to_string(v); }

std::string ScriptedHost::argText(bool v) { return v ? "true" : "false"; }

// %g keeps at most six significant digits and drops trailing zeros, so 1.0 is recorded as "1" and
// 0.25 as "0.25".
std::string ScriptedHost::argText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string ScriptedHost::Call::text() const {
    std::string out = name + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + args[i];
    return out + ")";
}

ScriptedHost::ScriptedHost() {
    registerEffects();
    Announcer::instance().resetForTesting();  // nothing said or watched from an earlier test
}

ScriptedHost::~ScriptedHost() { uninstall(); }

void ScriptedHost::install() {
    Callbacks::setHost(this);
    installed_ = true;
}

void ScriptedHost::uninstall() {
    // Clears the host only while it is still this one, so destroying an older script leaves a host
    // installed after it in place.
    if (installed_ && Callbacks::host() == this) Callbacks::setHost(nullptr);
    installed_ = false;
}

std::vector<ScriptedHost::Call> ScriptedHost::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

int ScriptedHost::count(const std::string& name) const { return static_cast<int>(callsNamed(name).size()); }

// The pointer leads into calls_, so the next recorded request or clearCalls() can invalidate it.
const ScriptedHost::Call* ScriptedHost::last(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> ScriptedHost::names() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.name);
    return out;
}

bool ScriptedHost::releaseNext() {
    if (queue_.empty()) return false;
    // Taken off the queue before it runs, because the handler may make requests that queue more
    // replies.
    std::function<void()> fn = std::move(queue_.front());
    queue_.pop_front();
    fn();
    return true;
}

void ScriptedHost::releaseAll() {
    while (releaseNext()) {
    }
}

void ScriptedHost::reply(std::function<void()> fn) {
    if (immediate_)
        fn();
    else
        queue_.push_back(std::move(fn));
}

// Recording comes first, so requests made from inside an immediate answer appear after this one in
// calls(). `args` is a bracketed list, which lets it serve both the recorder and the answer.
#define QUIZ_SCRIPTED_METHOD(kind, name, signature, params, args) \
    void ScriptedHost::name params {                                \
        record(#name) args;                                         \
        answers_.name args;                                         \
    }
QUIZ_HOST_METHODS(QUIZ_SCRIPTED_METHOD)
#undef QUIZ_SCRIPTED_METHOD

void ScriptedHost::Answers::getUser() {
    if (s.user_) s.reply([u = *s.user_] { Callbacks::callback_getUser(u); });
}

void ScriptedHost::Answers::getLevelsInfo(int) {
    if (s.levelsText_) s.reply([t = *s.levelsText_] { Callbacks::callback_getLevelsInfo(t); });
}

void ScriptedHost::Answers::getRightAnswersCount(int) {
    if (s.rightAnswers_) s.reply([n = *s.rightAnswers_] { Callbacks::callback_getRightAnswersCount(n); });
}

void ScriptedHost::Answers::getIcon(int level) {
    if (!s.iconFor_) return;
    // The provider runs at the request, even when its reply is queued; an empty result means no
    // answer.
    if (std::optional<Callbacks::Icon> icon = s.iconFor_(level))
        s.reply([i = *icon] { Callbacks::callback_getIcon(i); });
}

void ScriptedHost::Answers::playLevelAudio(int, bool) {
    if (s.audioFinishes_) s.reply([] { Callbacks::callback_playLevelAudio(); });
}

void ScriptedHost::Answers::getAllProducts() {
    // One reply per product: three queued products take three releaseNext() calls.
    for (const Callbacks::Product& p : s.products_)
        s.reply([p] { Callbacks::callback_getAllProducts(p.index, p.title, p.price); });
}

void ScriptedHost::Answers::getIconForMultiplayer() {
    if (s.multiplayerIcon_) s.reply([i = *s.multiplayerIcon_] { Callbacks::callback_getIconForMultiplayer(i); });
}

void ScriptedHost::Answers::checkForRewardedVideo() {
    if (s.videoAvailable_) s.reply([] { Callbacks::callback_hasRewardedVideo(); });
}

void ScriptedHost::Answers::playRewardedVideo() {
    if (s.videoCompletes_) s.reply([] { Callbacks::callback_rewardVideoCompleted(); });
}
