#pragma once
// Opens links outside the game (store pages, the privacy page). Every request
// is recorded; with no handler installed (headless) recording is all it does.
// The desktop program installs a handler that hands the link to the system.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Returns whether the link was handed on.
    using Handler = std::function<bool(const std::string& url)>;

    static UrlOpener& instance();

    // False for an empty link (logged) or when the handler refuses it.
    bool openURL(const std::string& url);
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    const std::vector<std::string>& recordedUrls() const { return recorded_; }
    void clear() { recorded_.clear(); }

private:
    Handler handler_;
    std::vector<std::string> recorded_;
};

}  // namespace engine
