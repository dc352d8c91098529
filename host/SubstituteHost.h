#pragma once
// The phone application's part played in-process on a desktop: a player
// account, the question catalogue and the player's progress (kept in a
// HostDatabase), the store, a simulated rewarded video, banners and
// notifications as log lines, and sound questions through a SoundPlayer.
//
//   auto h = host::SubstituteHost::create(options);   // null: see the log
//   h->install();                                      // Callbacks now ask it
//   h->start();                                        // device id, language
//
// Every answer goes through the Callbacks::callback_* handlers on the
// frame-loop thread: data requests are answered inside the request, timed
// events (video, end of a sound, restart) land inside a later frame step.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/HostInterface.h"
#include "host/HostDatabase.h"
#include "host/PendingWrites.h"
#include "host/SoundPlayer.h"
#include "host/UnsavedJournal.h"

namespace host {

class SubstituteHost : public HostInterface {
public:
    // Whether the player's progress is being saved, and if not why and what becomes of it.
    struct SaveStatus {
        bool saving = true;
        HostDatabase::Problem problem = HostDatabase::Problem::None;
        size_t waiting = 0;  // changes not saved yet
        bool kept = true;    // all of them are in the unsaved-changes file (else lost when the game closes)
    };

    struct Options {
        std::string databasePath;   // the player's database file (required; the folder must exist)
        std::string cataloguePath;  // "" = "<assetRoot>/catalogue/catalogue.xml"
        std::string assetRoot;      // the game's assets/ (pictures checked, sounds found here)
        std::string gameMode = "1";  // mode of a new player ("2": hearts mode)
        // The device's language and country, given to a new player ("pt", "BR").
        std::string language = "en", country = "US";
        // Also switch an existing player to that language (as if picked in the
        // game); start() then hands it to the core, once.
        bool forceLanguage = false;
        bool forceGameMode = false;  // also switch an existing player to gameMode
        int startingCredits = 30;
        std::string languages = "enUS,esES,ptBR";  // packs offered to the player (sent in-use first)
        bool countAutoPlay = false;  // whether the auto-player's answers count as the player's progress
        float videoReadyAfter = 5.f;  // seconds until an asked-for rewarded video is available
        float videoLength = 3.f;      // seconds a rewarded video takes to watch
        float silentSoundLength = 1.f;  // without a sound player, a sound "plays" this long
        SoundPlayer* soundPlayer = nullptr;  // not owned; may be null
        // Where announce(text) goes (the desktop's speech and --announcements
        // file); unset: announcements are dropped.
        std::function<void(const std::string&)> announce;
        // How long one write waits for a database another process holds; a
        // write still blocked then is kept and retried once a second.
        int busyTimeoutMs = HostDatabase::kBusyTimeoutMs;
        // Told whenever saving the player's progress stops working or works
        // again (on the frame-loop thread); may be empty.
        std::function<void(const SaveStatus&)> onSaveStatus;
    };

    // The offered codes ("enUS,esES,ptBR") with the player's language in use
    // ("ptBR") first, as the game reads the first one as the current
    // language; unchanged when the language in use is not offered.
    static std::string inUseFirst(const std::string& offered, const std::string& inUse);

    // Changes of the player's data not saved yet (kept and retried).
    size_t unsavedChanges() const { return pending_.size(); }
    SaveStatus saveStatus() const;
    // The unsaved-changes file: the database's name and this.
    static constexpr const char* kJournalSuffix = "-unsaved";

    // Classic levels hold this many icons; hearts-mode levels the catalogue's iconsPerLevel.
    static constexpr int kClassicLevelSize = 50;

    static std::unique_ptr<SubstituteHost> create(Options options);
    ~SubstituteHost() override;
    SubstituteHost(const SubstituteHost&) = delete;
    SubstituteHost& operator=(const SubstituteHost&) = delete;

    void install();
    void uninstall();
    // What a phone application does when the game starts: hands over the
    // device id and the language.
    void start();

    // Turns the player to another game mode ("1" classic, "2" hearts), keeping
    // the progress, and then shows the home screen again (as after a new
    // game), so the core reloads the player in its new mode. False (logged)
    // for another value or when the database refuses the change.
    bool switchGameMode(const std::string& mode);

    // Loads the catalogue file into the database when its bytes changed.
    // Progress is kept. False when the file could not be used (the questions
    // already stored stay).
    bool reloadCatalogueIfChanged();

    // The player record as the host would send it now.
    Callbacks::User user() const;
    std::string levelsInfoText() const;
    int levelCount() const;
    const HostDatabase& database() const { return *db_; }

    // --- the host methods (core/bridge/HostMethods.h) ---
    QUIZ_HOST_METHODS(QUIZ_HOST_OVERRIDE)

private:
    SubstituteHost(Options options, std::unique_ptr<HostDatabase> db);

    bool heartsMode() const;
    int levelSize() const;
    // Positions (in catalogue order) of the level's questions; empty for no such level.
    std::vector<size_t> levelPositions(int level) const;
    int positionOf(int id) const;  // -1 when the id is unknown
    Callbacks::Icon iconFor(size_t position, const std::map<int, HostDatabase::Progress>& progress);
    // The core reports balances as absolute values worked out from the last
    // balance it was given; turns one into a change of the stored balance.
    int creditsChange(int reported);
    // Every change of the player's data goes through save(): one that cannot be
    // saved now waits in pending_ and is retried (see PendingWrites).
    bool save(PendingWrites::Change change);
    void saveCredits(int change);
    void scheduleRetry();
    // Tells options_.onSaveStatus (and the log) when the save status changed.
    void reportSaveStatus();
    std::string soundPath(int id, bool localised) const;
    void soundFinished(unsigned generation);
    // Runs fn in a later frame step, unless this host is gone by then.
    void later(std::function<void()> fn);

    // The store's products in the player's language.
    std::vector<Catalogue::Product> products() const;

    Options options_;
    std::unique_ptr<HostDatabase> db_;
    std::unique_ptr<UnsavedJournal> journal_;  // where pending_ keeps its changes across runs
    PendingWrites pending_;  // changes not saved yet, seen by every read
    SaveStatus reported_;    // as last told
    std::vector<bridge::Icon> questions_;  // the stored catalogue, in order
    // When and how big the catalogue file was when last read.
    struct CatalogueStamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const CatalogueStamp&) const = default;
    };
    std::optional<CatalogueStamp> catalogueStamp_;
    // From the catalogue file as last read: the translations of each question
    // (by id) and the products; the database keeps the default texts.
    std::map<int, Catalogue::Question> translations_;
    std::vector<Catalogue::Product> products_;
    bool fileRead_ = false;
    std::map<int, int> lastServed_;        // level -> position of the icon sent last
    int lastMultiplayer_ = -1;
    int creditsSeenByCore_ = 0;
    bool videoReady_ = false;
    bool videoPlaying_ = false;
    unsigned soundGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
