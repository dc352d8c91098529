// The one place where the desktop program meets the game core and the host.
#include "desktop/GameWiring.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/app/GameApplication.h"
#include "core/app/SaveNotice.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "desktop/AnnouncementFile.h"
#include "desktop/DemoScene.h"
#include "desktop/DeviceLocale.h"
#include "desktop/DesktopProgram.h"
#include "desktop/SpeechProcess.h"
#include "desktop/audio/MixerAudioEngine.h"
#include "desktop/audio/MixerSoundPlayer.h"
#include "desktop/session/SessionSoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/scene/Director.h"
#include "host/SubstituteHost.h"

namespace desktop {

namespace {

// The game's pieces for one run of the program, in the order they go away.
struct GameSession {
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<MixerSoundPlayer> sound;
    std::unique_ptr<SessionSoundPlayer> sessionSound;  // recording or replaying
    std::unique_ptr<host::SubstituteHost> host;
    std::function<void()> stopHost;  // another host than the substitute one
    std::unique_ptr<SpeechProcess> speech;             // --speak
    std::unique_ptr<AnnouncementFile> announcements;  // --announcements FILE
};

// The device's language, or the one asked for with --lang; a language given
// without a country takes the country of the host's pack in it ("pt" -> ptBR).
DeviceLocale runLocale(const DesktopOptions& options) {
    DeviceLocale locale = preferredLocale();
    if (options.language.empty()) return locale;
    locale.language = options.language;
    locale.country = options.country;
    if (locale.country.empty()) {
        const std::string packs = host::SubstituteHost::Options{}.languages;  // "enUS,esES,ptBR"
        for (size_t at = packs.find(locale.language); at != std::string::npos; at = packs.find(locale.language, at + 1))
            if ((at == 0 || packs[at - 1] == ',') && at + 4 <= packs.size()) {
                locale.country = packs.substr(at + 2, 2);
                break;
            }
    }
    return locale;
}

// The player is told on screen when the host cannot save their progress, and when it can again.
void tellSaveStatus(const host::SubstituteHost::SaveStatus& status) {
    if (status.saving) {
        SaveNotice::resolve(SaveNotice::Topic::Progress, "progressSavedAgain");
        return;
    }
    const char* why = "progressNotSavedOther";
    switch (status.problem) {
        case host::HostDatabase::Problem::DiskFull: why = "progressNotSavedDiskFull"; break;
        case host::HostDatabase::Problem::Locked: why = "progressNotSavedLocked"; break;
        case host::HostDatabase::Problem::ReadOnly: why = "progressNotSavedReadOnly"; break;
        case host::HostDatabase::Problem::None:
        case host::HostDatabase::Problem::Other: break;
    }
    SaveNotice::report(SaveNotice::Topic::Progress, {why, status.kept ? "progressKept" : "progressLost"});
}

std::string dataFolder(const DesktopOptions& options) {
    if (options.dataDir.empty()) return DesktopProgram::userDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) engine::log("quiz-desktop: cannot create '%s' (%s)", options.dataDir.c_str(), ec.message().c_str());
    return options.dataDir;
}

}  // namespace

GameWiring demoWiring() {
    GameWiring w;
    w.startScene = [] { return createDemoScene(); };
    return w;
}

GameWiring gameWiring(const DesktopOptions& options, HostStarter startHost) {
    auto session = std::make_shared<GameSession>();
    GameWiring w;
    w.beforeWindow = [session, options] {
        session->app = std::make_unique<GameApplication>();
        const DeviceLocale locale = runLocale(options);
        session->app->setDeviceLanguage(locale.language);
        session->app->setDeviceCountry(locale.country);
    };
    w.startScene = [session, options, startHost]() -> engine::Ptr<engine::Scene> {
        const std::string data = dataFolder(options);
        // Settings (lives, language, the rewarded-video flag) outlive the program.
        if (auto store = engine::SqliteSettingsStore::open((std::filesystem::path(data) / "settings.sqlite").string())) {
            store->setSavingListener([](bool saving) {
                if (saving) SaveNotice::resolve(SaveNotice::Topic::Settings, "settingsSavedAgain");
                else SaveNotice::report(SaveNotice::Topic::Settings, {"settingsNotSavedNow"});
            });
            engine::Settings::setStore(store);
        } else {
            engine::log("quiz-desktop: settings are kept in memory only for this run");
            SaveNotice::report(SaveNotice::Topic::Settings, {"settingsNotSaved"});
        }

        if (startHost) {
            session->stopHost = startHost(options, data);
            if (!session->stopHost) {
                engine::log("quiz-desktop: the host cannot start (see above); nothing to play");
                return nullptr;
            }
        } else {
            session->sound =
                std::make_unique<MixerSoundPlayer>(dynamic_cast<MixerAudioEngine*>(&engine::AudioEngine::instance()));
            host::SubstituteHost::Options hostOptions;
            hostOptions.assetRoot = engine::FileUtils::instance().assetRoot();
            hostOptions.databasePath = (std::filesystem::path(data) / "host.sqlite").string();
            // A recorded session notes when a sound ends; a replay ends it then. A
            // tour or screenshot has no sound: a question sound "plays" the host's
            // fixed silent length, the same on every run.
            if (options.recordMode()) {
                session->sessionSound = std::make_unique<SessionSoundPlayer>(session->sound.get());
            } else if (options.replayMode()) {
                session->sessionSound = std::make_unique<SessionSoundPlayer>(nullptr);
            }
            hostOptions.soundPlayer = session->sessionSound ? static_cast<host::SoundPlayer*>(session->sessionSound.get())
                                      : options.steppedMode() ? nullptr
                                                              : session->sound.get();
            const DeviceLocale locale = runLocale(options);
            hostOptions.language = locale.language;
            hostOptions.country = locale.country;
            // --lang: the player's language, as if chosen in the game; start()
            // below hands it to the core, the one time the host says it.
            hostOptions.forceLanguage = !options.language.empty();
            if (!options.mode.empty()) {
                hostOptions.gameMode.assign(1, options.mode == "hearts" ? '2' : '1');
                hostOptions.forceGameMode = true;
            }
            hostOptions.onSaveStatus = tellSaveStatus;
            if (options.speak) session->speech = std::make_unique<SpeechProcess>();
            if (!options.announcementsPath.empty())
                session->announcements = std::make_unique<AnnouncementFile>(options.announcementsPath);
            if (session->speech || session->announcements) {
                GameSession* s = session.get();  // the host, which holds this, lives in the session too
                hostOptions.announce = [s](const std::string& text) {
                    if (s->announcements) s->announcements->write(text);
                    if (s->speech) {
                        const Language* language = Language::getInstance();
                        s->speech->say(text, language->currentLanguageCode(), language->currentCountryCode());
                    }
                };
            }
            session->host = host::SubstituteHost::create(hostOptions);
            if (!session->host) {
                engine::log("quiz-desktop: the host cannot start (see above); nothing to play");
                return nullptr;
            }
            if (session->host->database().wasEmptyFile()) SaveNotice::tell("playerFileWasEmpty");
            session->host->install();
            session->host->start();
        }

        // The application opens on the loading scene, which loads the atlases
        // of the resource list and then heads home. With --autoplay it heads
        // for the play screen instead, and the game answers by itself.
        if (options.autoPlay) session->app->startWithAutoPlay();
        // The application itself starts the hearts counter and catches it up
        // after the program was closed or minimised, as on the phone.
        const engine::Size frame = engine::Director::instance().view().frameSize();
        session->app->setFrameSize(frame.width, frame.height);
        session->app->run();
        return nullptr;  // the application ran its first scene
    };
    w.switchMode = [session](const std::string& mode) {
        return session->host && session->host->switchGameMode(mode == "hearts" ? "2" : "1");
    };
    w.soundEnded = [session] {
        if (session->sessionSound) session->sessionSound->finishCurrent();
    };
    w.shutdown = [session] {
        // The counter's last stamp goes to the settings file while it is still installed.
        if (PlayHeartsCounter::hasInstance()) PlayHeartsCounter::getInstance()->saveTime();
        engine::Director::instance().reset();  // scenes let go of the host's replies first
        if (session->host) session->host->uninstall();
        session->host.reset();
        session->speech.reset();  // stops what is being said
        session->announcements.reset();
        if (session->stopHost) session->stopHost();
        session->stopHost = nullptr;
        session->sound.reset();
        session->app.reset();
        engine::Settings::setStore(nullptr);
        SaveNotice::clear();
    };
    return w;
}

}  // namespace desktop
