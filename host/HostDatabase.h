#pragma once
// The substitute host's storage: the player, the catalogue's questions and the
// player's progress in one SQLite file. Every change is one transaction with
// the record it belongs to, and every statement binds its values. A file that
// is not a healthy database is reported and left exactly as it is.
//
// Each statement is prepared once per connection and kept. The player, the
// progress and the settings are read once and kept until a change: one made
// through this connection, or one another connection committed (SQLite's
// data version, checked at every read).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge/Icon.h"
#include "host/Catalogue.h"
#include "host/StatementCache.h"

struct sqlite3;

namespace host {

class HostDatabase {
public:
    struct Player {
        int credits = 0;
        int score = 0;
        std::string gameMode;
        std::string language;
        std::string country;
        std::string deviceId;
    };
    enum class Outcome { Right, Wrong, Skipped };
    struct Progress {
        bool done = false;  // answered right, skipped, or (hearts mode) answered wrong
        Outcome outcome = Outcome::Wrong;
        int wrongAttempts = 0;
    };

    // Opens (creating when absent) the database at `path`; null after logging
    // when the file cannot be opened or is damaged or foreign.
    static std::unique_ptr<HostDatabase> open(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs);
    // How long a statement waits for a database another connection holds.
    static constexpr int kBusyTimeoutMs = 2000;
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    const std::string& path() const { return path_; }
    // The file was there with nothing in it (0 bytes) when it was opened.
    bool wasEmptyFile() const { return emptyFile_; }

    // Why a change could not be saved, in the terms the player is told.
    enum class Problem { None, DiskFull, Locked, ReadOnly, Other };
    static Problem problemOf(int sqliteCode);
    // The reason of the last statement that failed (None while none has).
    Problem lastProblem() const { return problemOf(lastError_); }

    // Saves `change` together with its number in one transaction, unless a
    // change of that number or a later one was saved already (true then): a
    // change kept in the unsaved-changes file and saved again after a crash
    // is never counted twice.
    bool saveOnce(uint64_t number, const std::function<bool(HostDatabase&)>& change);
    uint64_t lastSavedNumber() const;  // 0 while none was saved
    static constexpr const char* kLastSavedNumberKey = "lastSavedChange";

    // --- the player ---
    bool hasPlayer() const;
    bool createPlayer(const Player& p);
    Player player() const;
    bool setGameMode(const std::string& mode);
    bool setLanguage(const std::string& language, const std::string& country);
    bool setScore(int score);
    bool addCredits(int delta);
    // Credits bought: the receipt and the credits in one transaction.
    bool recordPurchase(int product, int credits);
    int purchaseCount() const;

    // --- the catalogue ---
    std::string catalogueFingerprint() const;
    // Replaces the questions (progress is kept, by question id) and stores
    // the fingerprint and level settings, all in one transaction.
    bool replaceCatalogue(const Catalogue& catalogue);
    std::vector<bridge::Icon> questions() const;  // in catalogue order
    int setting(const std::string& key, int fallback) const;

    // --- progress ---
    std::map<int, Progress> progress() const;
    // An answer or a skip: the question's progress and the credit change together.
    bool recordAnswer(int id, bool done, Outcome outcome, int wrongAttempts, int creditsDelta);
    // Forgets the progress of the given questions (a level played again).
    bool forgetProgress(const std::vector<int>& ids);
    // Forgets all progress and the score (a new game); credits stay.
    bool restartGame();

private:
    explicit HostDatabase(std::string path) : path_(std::move(path)) {}
    bool init(int busyTimeoutMs);
    bool exec(const char* sql);
    bool checkHealthy();
    bool checkWritable();
    void logError(const char* what) const;
    // Logs that another program holds the file (true) when the code says so.
    bool reportIfLocked(int sqliteCode) const;
    bool setMeta(const std::string& key, const std::string& value);
    std::string meta(const std::string& key) const;

    // True when the kept reads may be used (and filled): outside a
    // transaction, with no change since they were read; forgets them otherwise.
    bool readsCurrent() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    mutable int lastError_ = 0;  // the code of the last failed statement
    bool emptyFile_ = false;
    mutable std::unique_ptr<StatementCache> statements_;
    // Reads kept while nothing changes the database.
    struct Reads {
        std::optional<Player> player;
        std::optional<std::map<int, Progress>> progress;
        std::map<std::string, std::string> meta;
    };
    mutable Reads reads_;
    mutable uint64_t readsWrites_ = 0;       // the cache's write count when reads_ was filled
    mutable int64_t readsDataVersion_ = -1;  // the data version then
};

}  // namespace host
