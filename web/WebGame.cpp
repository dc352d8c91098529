/*
 * Runs the game in a browser page, from its creation to its last save. The constructor makes the
 * application and tells it the browser's language; start() then opens the settings, creates and
 * installs the host, and runs the application. Page visibility changes are passed on to the
 * application once it has launched. The destructor takes everything down in an order that lets
 * late writes still reach storage. Saving problems from the settings and from the host both reach
 * the player through SaveNotice.
 */
#include "web/WebGame.h"

#include <emscripten.h>

#include <string>

#include "core/app/GameApplication.h"
#include "core/app/SaveNotice.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/scene/Director.h"
#include "host/SubstituteHost.h"
#include "web/WebSaveFlusher.h"
#include "web/WebSoundPlayer.h"

namespace web {

namespace {

constexpr const char* kDataFolder = "/data";

// The browser's first language, "en-US" -> {"en", "US"}.
EM_JS(char*, quiz_browser_language, (), {
    var l = (navigator.languages && navigator.languages[0]) || navigator.language || 'en-US';
    l = String(l); var n = lengthBytesUTF8(l) + 1; var p = _malloc(n); stringToUTF8(l, p, n); return p;
});

// Splits a tag such as "pt-BR" into "pt" and "BR"; `country` should come in empty, since a value
// already there would prevent the fallback below.
void browserLocale(std::string& language, std::string& country) {
    // The script allocates this string with _malloc, so it is copied and then freed here.
    char* raw = quiz_browser_language();
    const std::string tag = raw;
    free(raw);
    language = tag.substr(0, tag.find_first_of("-_"));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t dash = tag.find_first_of("-_");
    // Two characters must follow the separator: "en-US" has it at 2 and a size of 5, just enough.
    if (dash != std::string::npos && tag.size() >= dash + 3) {
        country = tag.substr(dash + 1, 2);
        for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (country.empty()) {  // a language alone takes the country of the host's pack in it
        const std::string packs = host::SubstituteHost::Options{}.languages;
        // For "pt" in a list such as "enUS,ptBR", the match at 5 follows a comma and has four
        // characters left, so the country is "BR". The comma test rejects matches inside an entry.
        for (size_t at = packs.find(language); at != std::string::npos; at = packs.find(language, at + 1))
            if ((at == 0 || packs[at - 1] == ',') && at + 4 <= packs.size()) {
                country = packs.substr(at + 2, 2);
                break;
            }
    }
}

// Passed to the host as its save listener. A successful save resolves the earlier notice; a
// failure gives the reason and whether the progress is still kept.
void tellSaveStatus(const host::SubstituteHost::SaveStatus& status) {
    if (status.saving) {
        SaveNotice::resolve(SaveNotice::Topic::Progress, "progressSavedAgain");
        return;
    }
    const char* why = "progressNotSavedOther";
    if (status.problem == host::HostDatabase::Problem::DiskFull) why = "progressNotSavedDiskFull";
    SaveNotice::report(SaveNotice::Topic::Progress, {why, status.kept ? "progressKept" : "progressLost"});
}

}  // namespace

// Members are destroyed in reverse order, so the host goes before the sound player it points to.
struct WebGame::Parts {
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<WebSoundPlayer> sound;
    std::unique_ptr<host::SubstituteHost> host;
};

WebGame::WebGame(Options options) : options_(options), parts_(std::make_unique<Parts>()) {
    parts_->app = std::make_unique<GameApplication>();
    std::string language, country;
    browserLocale(language, country);
    parts_->app->setDeviceLanguage(language);
    parts_->app->setDeviceCountry(country);
}

// The order matters: the hearts time is saved while the host and settings store still exist, the
// host goes before its sound player, and the flush comes last to cover what the earlier steps
// wrote.
WebGame::~WebGame() {
    if (PlayHeartsCounter::hasInstance()) PlayHeartsCounter::getInstance()->saveTime();
    engine::Director::instance().reset();
    if (parts_->host) parts_->host->uninstall();
    parts_->host.reset();
    parts_->sound.reset();
    parts_->app.reset();
    engine::Settings::setStore(nullptr);
    SaveNotice::clear();
    WebSaveFlusher::flush();
}

bool WebGame::start() {
    const std::string data = kDataFolder;
    if (auto store = engine::SqliteSettingsStore::open(data + "/settings.sqlite")) {
        store->setSavingListener([](bool saving) {
            if (saving) SaveNotice::resolve(SaveNotice::Topic::Settings, "settingsSavedAgain");
            else SaveNotice::report(SaveNotice::Topic::Settings, {"settingsNotSavedNow"});
        });
        engine::Settings::setStore(store);
    } else {
        engine::log("quiz-web: settings are kept in memory only for this visit");
        SaveNotice::report(SaveNotice::Topic::Settings, {"settingsNotSaved"});
    }

    host::SubstituteHost::Options hostOptions;
    hostOptions.assetRoot = engine::FileUtils::instance().assetRoot();
    hostOptions.databasePath = data + "/host.sqlite";
    if (!options_.stepped) {
        parts_->sound = std::make_unique<WebSoundPlayer>();
        // The host gets a plain pointer; parts_ keeps ownership.
        hostOptions.soundPlayer = parts_->sound.get();
    }
    browserLocale(hostOptions.language, hostOptions.country);
    hostOptions.onSaveStatus = tellSaveStatus;
    parts_->host = host::SubstituteHost::create(hostOptions);
    if (!parts_->host) {
        engine::log("quiz-web: the host cannot start (see above); nothing to play");
        // The application has not run at this point, so setInBackground() keeps ignoring page
        // changes.
        return false;
    }
    if (parts_->host->database().wasEmptyFile()) SaveNotice::tell("playerFileWasEmpty");
    parts_->host->install();
    parts_->host->start();

    // The view must have its frame size before start() is called.
    const engine::Size frame = engine::Director::instance().view().frameSize();
    parts_->app->setFrameSize(frame.width, frame.height);
    parts_->app->run();
    return true;
}

void WebGame::setInBackground(bool background) {
    if (!parts_->app || !parts_->app->hasLaunched()) return;
    if (!options_.stepped) {
        // Reads the real time and holds the clock there, so the application handles the change at
        // the current time. Stepped runs keep their own clock.
        engine::Clock::useSystem();
        engine::Clock::setFake(engine::Clock::now());
    }
    if (background) parts_->app->applicationDidEnterBackground();
    else parts_->app->applicationWillEnterForeground();
}

}  // namespace web
