#pragma once
// The tests' host: records every request the core makes (name and arguments)
// and answers from what the test scripted, either inside the request (the
// default) or later, when the test releases the queued replies. Answers go
// through the same Callbacks::callback_* handlers the JNI entry points call.
// A request with nothing scripted for it gets no answer.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/HostInterface.h"

class ScriptedHost : public HostInterface {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;  // decimal ints, "true"/"false", doubles as %g, strings as given
        std::string text() const;       // "answer(correct,7,1,30,false)"
    };

    // Registers the game's effect node types too, as GameApplication does,
    // so the shipped scene files build their effect sprites and labels.
    ScriptedHost();
    ~ScriptedHost() override;  // uninstalls itself if installed
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Makes this the in-process host of Callbacks / undoes it.
    void install();
    void uninstall();

    // --- what was asked ---
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsNamed(const std::string& name) const;
    int count(const std::string& name) const;
    const Call* last(const std::string& name) const;  // null if never called
    std::vector<std::string> names() const;
    void clearCalls() { calls_.clear(); }
    // The texts of announce(text), kept apart from the requests above: the
    // core announces on nearly every screen, and the requests are what most
    // tests compare whole.
    const std::vector<std::string>& announcements() const { return announcements_; }
    void clearAnnouncements() { announcements_.clear(); }

    // --- what to answer ---
    void setUser(const Callbacks::User& user) { user_ = user; }
    void clearUser() { user_.reset(); }
    void setLevelsInfo(const std::string& text) { levelsText_ = text; }
    void setRightAnswersCount(int count) { rightAnswers_ = count; }
    void setIcon(const Callbacks::Icon& icon) { iconFor_ = [icon](int) { return std::optional(icon); }; }
    void setIconProvider(std::function<std::optional<Callbacks::Icon>(int level)> provider) {
        iconFor_ = std::move(provider);
    }
    void setMultiplayerIcon(const Callbacks::Icon& icon) { multiplayerIcon_ = icon; }
    void setProducts(std::vector<Callbacks::Product> products) { products_ = std::move(products); }
    // checkForRewardedVideo answers "available" when true.
    void setRewardedVideoAvailable(bool available) { videoAvailable_ = available; }
    // playRewardedVideo answers "watched" (callbackResetPlayScene) when true.
    void setRewardedVideoCompletes(bool completes) { videoCompletes_ = completes; }
    // playLevelAudio answers "finished playing" when true.
    void setLevelAudioFinishes(bool finishes) { audioFinishes_ = finishes; }

    // --- when to answer ---
    // Immediate (default): the answer is given inside the request. Otherwise
    // answers queue up until released.
    void setAnswerImmediately(bool immediately) { immediate_ = immediately; }
    size_t pendingReplies() const { return queue_.size(); }
    bool releaseNext();  // false when nothing is queued
    void releaseAll();   // also releases answers queued by the released ones

    // HostInterface: every method records its call, then answers as scripted.
    QUIZ_HOST_METHODS(QUIZ_HOST_OVERRIDE)

private:
    // The requests that have an answer to script; every other one is only recorded.
    class Answers : public HostInterface {
    public:
        explicit Answers(ScriptedHost& script) : s(script) {}
        void getUser() override;
        void getLevelsInfo(int count) override;
        void getRightAnswersCount(int level) override;
        void getIcon(int level) override;
        void playLevelAudio(int id, bool localised) override;
        void getAllProducts() override;
        void getIconForMultiplayer() override;
        void checkForRewardedVideo() override;
        void playRewardedVideo() override;

    private:
        ScriptedHost& s;
    };

    // Records one call: record("answer")(result, id, ...).
    struct Recorder {
        ScriptedHost& host;
        const char* name;
        template <class... Args>
        void operator()(const Args&... args) const {
            Call call{name, {argText(args)...}};
            if (call.name == "announce")
                host.announcements_.push_back(call.args.at(0));
            else
                host.calls_.push_back(std::move(call));
        }
    };
    Recorder record(const char* name) { return Recorder{*this, name}; }
    static std::string argText(int v);
    static std::string argText(bool v);
    static std::string argText(double v);
    static std::string argText(const std::string& v) { return v; }
    void reply(std::function<void()> fn);

    Answers answers_{*this};

    std::vector<Call> calls_;
    std::vector<std::string> announcements_;
    std::deque<std::function<void()>> queue_;
    bool immediate_ = true;
    bool installed_ = false;

    std::optional<Callbacks::User> user_;
    std::optional<std::string> levelsText_;
    std::optional<int> rightAnswers_;
    std::function<std::optional<Callbacks::Icon>(int)> iconFor_;
    std::optional<Callbacks::Icon> multiplayerIcon_;
    std::vector<Callbacks::Product> products_;
    bool videoAvailable_ = false;
    bool videoCompletes_ = false;
    bool audioFinishes_ = false;
};
