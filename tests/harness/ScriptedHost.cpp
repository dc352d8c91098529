/*
 * Stands in for the host side of the game in tests. A request method first appends its name and
 * text-formatted arguments to the call log, then, if an answer is scripted, wraps a copy of that
 * answer in a closure and passes it to reply(). That either runs the closure on the spot or puts
 * it in a first-in, first-out queue that releaseNext() and releaseAll() drain. Requests reach this
 * object only between install() and uninstall(), as Callbacks holds one host at a time.
 */
#include "tests/harness/ScriptedHost.h"

#include <cstdio>

#include "core/effects/RegisterEffects.h"

namespace {

// Ints have their own overload because %g keeps six significant digits: 1234567 stays "1234567"
// here, while the double 1234567.0 is logged as "1.23457e+06" and 3600.0 as "3600".
std::string num(int v) { return std::to_string(v); }
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
std::string yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string ScriptedHost::Call::text() const {
    std::string out = name + "(";
    // The comma goes before every argument but the first, so a call without arguments reads
    // "restart()".
    for (size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + args[i];
    return out + ")";
}

ScriptedHost::ScriptedHost() { registerEffects(); }

// Without this, Callbacks would keep a pointer to a destroyed host.
ScriptedHost::~ScriptedHost() { uninstall(); }

void ScriptedHost::install() {
    Callbacks::setHost(this);
    installed_ = true;
}

void ScriptedHost::uninstall() {
    // Clears the host only if it is still this one: when B was installed after A, uninstalling A
    // leaves B in place.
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

// Searches from the newest call back. The pointer leads into calls_, so it is good only until the
// next recorded request or clearCalls().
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
    // The reply leaves the queue before it runs, since its callback may make new requests that
    // queue more replies, or release the next one itself.
    std::function<void()> fn = std::move(queue_.front());
    queue_.pop_front();
    fn();
    return true;
}

void ScriptedHost::releaseAll() {
    while (releaseNext()) {
    }
}

void ScriptedHost::record(std::string name, std::vector<std::string> args) {
    calls_.push_back(Call{std::move(name), std::move(args)});
}

// In immediate mode the callback runs before the request returns, so requests it makes are logged
// after the one being answered. Switching to immediate does not flush replies already queued.
void ScriptedHost::reply(std::function<void()> fn) {
    if (immediate_)
        fn();
    else
        queue_.push_back(std::move(fn));
}

void ScriptedHost::getUser() {
    record("getUser");
    // The closure owns a copy taken at request time, so a later setUser() does not alter a queued
    // reply.
    if (user_) reply([u = *user_] { Callbacks::callback_getUser(u); });
}

void ScriptedHost::setLanguage(const std::string& language, const std::string& country) {
    record("setLanguage", {language, country});
}

void ScriptedHost::restart() { record("restart"); }

void ScriptedHost::more() { record("more"); }

void ScriptedHost::getLevelsInfo(int count) {
    // The count is only logged; the scripted text is the same for any count.
    record("getLevelsInfo", {num(count)});
    if (levelsText_) reply([t = *levelsText_] { Callbacks::callback_getLevelsInfo(t); });
}

void ScriptedHost::getRightAnswersCount(int level) {
    record("getRightAnswersCount", {num(level)});
    if (rightAnswers_) reply([n = *rightAnswers_] { Callbacks::callback_getRightAnswersCount(n); });
}

void ScriptedHost::resetLevel(int level) { record("resetLevel", {num(level)}); }

void ScriptedHost::getIcon(int level) {
    record("getIcon", {num(level)});
    // The provider is asked now, not at release. An unset provider or an empty optional means no
    // reply.
    if (!iconFor_) return;
    if (std::optional<Callbacks::Icon> icon = iconFor_(level))
        reply([i = *icon] { Callbacks::callback_getIcon(i); });
}

void ScriptedHost::answer(const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay) {
    record("answer", {result, num(id), num(wrongAttempts), num(credits), yesNo(autoPlay)});
}

void ScriptedHost::skipIcon(int id, int wrongAttempts, int credits) {
    record("skipIcon", {num(id), num(wrongAttempts), num(credits)});
}

void ScriptedHost::updateUserCredits(int credits) { record("updateUserCredits", {num(credits)}); }

void ScriptedHost::updateUserScore(int score) { record("updateUserScore", {num(score)}); }

void ScriptedHost::playLevelAudio(int id, bool localised) {
    record("playLevelAudio", {num(id), yesNo(localised)});
    if (audioFinishes_) reply([] { Callbacks::callback_playLevelAudio(); });
}

void ScriptedHost::stopLevelAudio() { record("stopLevelAudio"); }

void ScriptedHost::pauseLevelAudio() { record("pauseLevelAudio"); }

void ScriptedHost::resumeLevelAudio() { record("resumeLevelAudio"); }

void ScriptedHost::getAllProducts() {
    record("getAllProducts");
    // Each product is a reply of its own: three products queue three replies, and releaseNext()
    // delivers one of them.
    for (const Callbacks::Product& p : products_)
        reply([p] { Callbacks::callback_getAllProducts(p.index, p.title, p.price); });
}

void ScriptedHost::buyProduct(int index) { record("buyProduct", {num(index)}); }

void ScriptedHost::showBanner() { record("showBanner"); }

void ScriptedHost::hideBanner() { record("hideBanner"); }

void ScriptedHost::getIconForMultiplayer() {
    record("getIconForMultiplayer");
    if (multiplayerIcon_) reply([i = *multiplayerIcon_] { Callbacks::callback_getIconForMultiplayer(i); });
}

void ScriptedHost::checkForRewardedVideo() {
    record("checkForRewardedVideo");
    if (videoAvailable_) reply([] { Callbacks::callback_hasRewardedVideo(); });
}

void ScriptedHost::playRewardedVideo() {
    record("playRewardedVideo");
    if (videoCompletes_) reply([] { Callbacks::callback_rewardVideoCompleted(); });
}

void ScriptedHost::skipRewardedVideo() { record("skipRewardedVideo"); }

void ScriptedHost::scheduleNotificationHeartsFull(double time) {
    record("scheduleNotificationHeartsFull", {num(time)});
}

void ScriptedHost::scheduleNotificationCredits(double time) { record("scheduleNotificationCredits", {num(time)}); }

void ScriptedHost::scheduleNotificationTimeoutExpired(double time) {
    record("scheduleNotificationTimeoutExpired", {num(time)});
}
