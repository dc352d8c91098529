/*
 * Stores player, question and progress data in one SQLite file through two scoped helpers. A
 * Statement borrows a prepared statement from the connection's cache and hands it back when it
 * goes out of scope; a Transaction undoes its work unless commit() succeeded. Opening runs in a
 * fixed order: connect, check that the file is writable and healthy, check the schema version, set
 * the connection options, then create the tables. Methods that change several things hold a
 * Transaction and return early on failure, so leaving the function is what rolls back. Failures
 * put their SQLite code in the shared lastError_, and reads of the player, progress and settings
 * pass through readsCurrent() before a kept copy is used.
 */
#include "host/HostDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"

namespace host {

namespace {

// One use of the connection's prepared statement of `sql`, given back (reset,
// bindings cleared) when it goes out of scope.
class Statement {
public:
    // When no statement could be acquired, s_ stays null: bind() then does nothing and run() and
    // next() return false, so callers can chain calls and test only the final result.
    Statement(StatementCache& cache, sqlite3* db, int& lastError, const char* sql)
        : cache_(cache), db_(db), lastError_(lastError), s_(cache.acquire(sql)) {
        if (!s_) lastError_ = sqlite3_extended_errcode(db);  // logged by the cache
    }
    ~Statement() { cache_.release(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return s_ != nullptr; }
    // Parameters count from 1, while the result columns read by integer() and text() count from 0.
    Statement& bind(int i, int v) {
        if (s_) sqlite3_bind_int(s_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be
        // bound. The length is passed explicitly, so the text does not end at an embedded zero
        // byte.
        if (s_) sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Runs a statement that returns no rows.
    bool run() {
        if (!s_) return false;
        int rc = sqlite3_step(s_);
        // The reset comes straight after the step, because a statement that has been stepped
        // cannot take new values until it is reset. Loops such as the one in replaceCatalogue()
        // bind and run the same statement repeatedly.
        sqlite3_reset(s_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        lastError_ = rc;
        engine::log("host database: %s", sqlite3_errmsg(db_));
        return false;
    }
    // Moves to the next row. False means either the end of the rows or an error, and only an error
    // changes lastError_. The column readers may be used only after this returned true.
    bool next() {
        if (!s_) return false;
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            lastError_ = rc;
            engine::log("host database: %s", sqlite3_errmsg(db_));
        }
        return false;
    }
    int integer(int col) const { return sqlite3_column_int(s_, col); }
    int64_t integer64(int col) const { return sqlite3_column_int64(s_, col); }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(s_, col);
        // A NULL column becomes an empty string. The byte count is asked for after the text, so it
        // is the length of the UTF-8 form just returned.
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s_, col)))
                 : std::string();
    }

private:
    StatementCache& cache_;
    sqlite3* db_;
    int& lastError_;
    sqlite3_stmt* s_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back unless commit() succeeded. Inside
// another transaction it is a savepoint of it, so a change can be saved as
// part of a larger one (saveOnce).
class Transaction {
public:
    // SQLite switches autocommit off while a transaction is open, so 0 here means this object is
    // inside another one. BEGIN IMMEDIATE takes the write lock at the start, so a busy database is
    // noticed before any part of the change has been made.
    Transaction(sqlite3* db, int& lastError) : db_(db), lastError_(lastError), nested_(sqlite3_get_autocommit(db) == 0) {
        const int rc = sqlite3_exec(db_, nested_ ? "SAVEPOINT part" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        began_ = rc == SQLITE_OK;
        if (!began_) {
            lastError_ = rc;
            engine::log("host database: cannot begin a change: %s", sqlite3_errmsg(db_));
        }
    }
    ~Transaction() {
        // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE after it.
        // Nested parts share one name, which is fine because SQLite picks the most recent
        // savepoint of that name.
        if (began_ && !done_)
            sqlite3_exec(db_, nested_ ? "ROLLBACK TO part; RELEASE part" : "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool began() const { return began_; }
    // A failed COMMIT leaves done_ false, so the destructor still rolls back. For a nested part,
    // success only merges it into the outer transaction, which can still undo it.
    bool commit() {
        if (!began_) return false;
        const int rc = sqlite3_exec(db_, nested_ ? "RELEASE part" : "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            lastError_ = rc;
            engine::log("host database: cannot save a change: %s", sqlite3_errmsg(db_));
            return false;
        }
        done_ = true;
        return true;
    }

private:
    sqlite3* db_;
    int& lastError_;
    bool nested_;
    bool began_ = false;
    bool done_ = false;
};

// These words are stored in the progress table and must stay in step with outcomeFrom(), or saved
// outcomes would read back as Wrong.
const char* outcomeName(HostDatabase::Outcome o) {
    switch (o) {
        case HostDatabase::Outcome::Right: return "right";
        case HostDatabase::Outcome::Skipped: return "skipped";
        case HostDatabase::Outcome::Wrong: break;
    }
    return "wrong";
}

// Any text other than "right" and "skipped" reads as Wrong.
HostDatabase::Outcome outcomeFrom(const std::string& s) {
    if (s == "right") return HostDatabase::Outcome::Right;
    if (s == "skipped") return HostDatabase::Outcome::Skipped;
    return HostDatabase::Outcome::Wrong;
}

// Must equal the user_version written at the end of the schema list in init(), since that number
// is compared with this one at the next start.
constexpr int kSchemaVersion = 1;
// Held in 64 bits so that sums compared with it cannot overflow an int. The SQL in addCredits()
// repeats the same limit as a literal.
constexpr int64_t kMaxCredits = std::numeric_limits<int>::max();

// An int column read back whole and clamped to int's range (a file written
// by an older build may hold more).
int clampedInt(int64_t v) {
    // A stored 3000000000 becomes 2147483647 here. Reading it with sqlite3_column_int would keep
    // just the low 32 bits and give -1294967296.
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(), std::min<int64_t>(v, kMaxCredits)));
}

}  // namespace

std::unique_ptr<HostDatabase> HostDatabase::open(const std::string& path, int busyTimeoutMs) {
    if (path.empty()) {
        engine::log("host database: no file name given");
        return nullptr;
    }
    // The object owns the connection before init() runs, so the destructor closes it on every
    // failed path.
    std::unique_ptr<HostDatabase> db(new HostDatabase(path));
    if (!db->init(busyTimeoutMs)) return nullptr;
    return db;
}

HostDatabase::~HostDatabase() {
    statements_.reset();  // finalized before the connection closes
    // SQLite usually returns a handle even when opening failed, and that handle must be closed
    // too. It is null only when there was no memory for it.
    if (db_) sqlite3_close_v2(db_);
}

bool HostDatabase::readsCurrent() const {
    // Inside a transaction a read can see changes that are rolled back later, so nothing is kept
    // or reused there.
    if (!statements_ || sqlite3_get_autocommit(db_) == 0) return false;
    int64_t version = -1;
    {
        // This number changes when another connection commits, but not for changes made through
        // this one. The cache's write count covers those, so both have to be compared.
        Statement s(*statements_, db_, lastError_, "PRAGMA data_version");
        if (s.next()) version = s.integer64(0);
    }
    // The version could not be read, so there is no telling whether the copies are still true.
    // They are dropped, and the -1 forces a fresh start at the next successful check.
    if (version < 0) {
        reads_ = Reads{};
        readsDataVersion_ = -1;
        return false;
    }
    if (version != readsDataVersion_ || statements_->writes() != readsWrites_) {
        reads_ = Reads{};
        readsDataVersion_ = version;
        readsWrites_ = statements_->writes();
    }
    return true;
}

void HostDatabase::logError(const char* what) const {
    engine::log("host database: %s \"%s\": %s", what, path_.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool HostDatabase::exec(const char* sql) {
    // sqlite3_exec goes past the statement cache, so the write is reported by hand. Without this,
    // restartGame() could leave old progress among the kept reads.
    if (statements_) statements_->noteWrite();
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    lastError_ = rc;
    if (!reportIfLocked(rc)) logError("cannot set up");
    return false;
}

HostDatabase::Problem HostDatabase::problemOf(int sqliteCode) {
    // Extended codes carry the primary code in their low byte. For example 1544, a read-only
    // directory, is 6 * 256 + 8, and the mask leaves 8, SQLITE_READONLY.
    switch (sqliteCode & 0xff) {
        case SQLITE_OK: return Problem::None;
        case SQLITE_FULL: return Problem::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Problem::Locked;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return Problem::ReadOnly;
        default: return Problem::Other;
    }
}

// A healthy file another program holds is not a damaged one: its progress is safe and must not be moved away.
bool HostDatabase::reportIfLocked(int sqliteCode) const {
    // A true result means the message has been logged, so callers leave out their own.
    if (problemOf(sqliteCode) != Problem::Locked) return false;
    engine::log("host database: \"%s\" is open in another program, which keeps it locked (another copy of the "
                "game, or a database tool); the progress in it is safe - close that program, or wait a moment, "
                "and start the game again",
                path_.c_str());
    return true;
}

bool HostDatabase::checkHealthy() {
    // Reads the header, the schema and every page and writes nothing, so a damaged or foreign file is
    // reported before anything could change it.
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
    bool ok = code == SQLITE_OK;
    // The message is copied now because later calls on the connection replace it.
    std::string problem = ok ? "" : sqlite3_errmsg(db_);
    int rows = 0;
    while (ok) {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            code = rc;
            problem = sqlite3_errmsg(db_);
            ok = false;
            break;
        }
        const unsigned char* t = sqlite3_column_text(s, 0);
        std::string line = t ? reinterpret_cast<const char*>(t) : "";
        // A sound database answers with the single row "ok". Any other row describes a problem,
        // and the first one found ends the loop.
        if (rows++ == 0 && line == "ok") continue;
        problem = line;
        ok = false;
    }
    sqlite3_finalize(s);
    if (ok && rows == 0) {
        ok = false;
        problem = "no answer to the integrity check";
    }
    // code changes only when SQLite itself fails. If the check ran and found damage it is still
    // SQLITE_OK, so this test does not match and the damage is reported below.
    if (!ok && reportIfLocked(code)) return false;
    if (!ok)
        engine::log("host database: \"%s\" is not a usable database (%s); it is left untouched - move it away "
                    "or restore it to start the game",
                    path_.c_str(), problem.c_str());
    return ok;
}

// A healthy file the game cannot write to (a read-only file, or a read-only
// folder where the journal cannot be made) is told apart from a damaged one.
bool HostDatabase::checkWritable() {
    namespace fs = std::filesystem;
    const fs::path file(path_);
    // A bare file name has no parent path, so the current folder is tested instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const bool fileReadOnly = sqlite3_db_readonly(db_, "main") == 1 || ::access(path_.c_str(), W_OK) != 0;
    // SQLite creates its journal files beside the database, so a writable file in a read-only
    // folder is not enough.
    const bool folderReadOnly = ::access(folder.c_str(), W_OK) != 0;
    if (!fileReadOnly && !folderReadOnly) return true;
    engine::log("host database: \"%s\" cannot be written (%s is read-only); the player's progress is saved "
                "there - make it writable or choose another data folder",
                path_.c_str(), fileReadOnly ? "the file" : ("its folder \"" + folder.string() + "\"").c_str());
    return false;
}

bool HostDatabase::init(int busyTimeoutMs) {
    std::error_code ec;
    // Measured before SQLite opens the file, because the tables created below give it content. A
    // missing file is not a regular file and so counts as not empty.
    emptyFile_ = std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0 && !ec;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        logError("cannot open");
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    statements_ = std::make_unique<StatementCache>(db_);
    // Set before the checks, so that even their first read waits for a busy file instead of
    // failing at once.
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    if (!checkWritable() || !checkHealthy()) return false;

    {
        // The inner block gives the statement back before the journal mode changes, which SQLite
        // refuses while a read is in progress. A new file answers 0 and passes the test.
        Statement version(*statements_, db_, lastError_, "PRAGMA user_version");
        int v = version.next() ? version.integer(0) : 0;
        if (v > kSchemaVersion) {
            engine::log("host database: \"%s\" was written by a newer game (schema %d, this one knows %d); it is "
                        "left untouched",
                        path_.c_str(), v, kSchemaVersion);
            return false;
        }
    }
    // These come before the transaction because SQLite does not let the journal mode or
    // synchronous setting change inside one, and ignores foreign_keys there.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !exec("PRAGMA foreign_keys=ON"))
        return false;
    // The tables and the version number are saved together, so a start that is cut short cannot
    // leave version 1 on a file with only some of its tables.
    Transaction t(db_, lastError_);
    if (!t.began()) {
        reportIfLocked(lastError_);
        return false;
    }
    // Runs at every start; IF NOT EXISTS leaves existing tables alone. The CHECK on player.id
    // allows one row, which is why the player statements use id = 1.
    const char* schema[] = {
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY CHECK (id = 1), credits INTEGER NOT NULL,"
        " score INTEGER NOT NULL, game_mode TEXT NOT NULL, language TEXT NOT NULL, country TEXT NOT NULL,"
        " device_id TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS questions (id INTEGER PRIMARY KEY, position INTEGER NOT NULL UNIQUE,"
        " description TEXT, subject TEXT, answer TEXT, hint1 TEXT, hint2 TEXT, hint3 TEXT, question_text TEXT,"
        " question_type TEXT, answer_type TEXT, option1 TEXT, option2 TEXT, option3 TEXT, option4 TEXT,"
        " option5 TEXT, right_option TEXT, grp TEXT)",
        // Progress is kept by question id and survives a catalogue reload.
        "CREATE TABLE IF NOT EXISTS progress (question_id INTEGER PRIMARY KEY, done INTEGER NOT NULL,"
        " outcome TEXT NOT NULL, wrong_attempts INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS purchases (id INTEGER PRIMARY KEY AUTOINCREMENT, product INTEGER NOT NULL,"
        " credits INTEGER NOT NULL)",
        "PRAGMA user_version = 1",
    };
    for (const char* sql : schema)
        if (!exec(sql)) return false;
    if (t.commit()) return true;
    reportIfLocked(lastError_);
    return false;
}

bool HostDatabase::setMeta(const std::string& key, const std::string& value) {
    return Statement(*statements_, db_, lastError_,
                     "INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2")
        .bind(1, key)
        .bind(2, value)
        .run();
}

std::string HostDatabase::meta(const std::string& key) const {
    // The version is checked before the value is read. If another connection commits between the
    // two, the next check sees a new version and drops the copy.
    const bool keep = readsCurrent();
    if (keep)
        if (auto it = reads_.meta.find(key); it != reads_.meta.end()) return it->second;
    std::string value;
    {
        Statement s(*statements_, db_, lastError_, "SELECT value FROM meta WHERE key = ?1");
        s.bind(1, key);
        if (s.next()) value = s.text(0);
    }
    // A key without a row is kept as an empty string too, so callers cannot tell a missing key
    // from an empty value.
    if (keep) reads_.meta[key] = value;
    return value;
}

// Numbers must grow from one change to the next. With 7 stored, a change numbered 5 or 7 returns
// true without running, while 8 runs and stores "8". Transactions begun inside the change become
// savepoints, so a failure to store the number undoes the change as well.
bool HostDatabase::saveOnce(uint64_t number, const std::function<bool(HostDatabase&)>& change) {
    // The write lock is held before the number is read, so no other connection can save a change
    // between the comparison and the commit.
    Transaction t(db_, lastError_);
    if (!t.began()) return false;
    const std::string applied = meta(kLastSavedNumberKey);
    if (!applied.empty() && std::strtoull(applied.c_str(), nullptr, 10) >= number) return true;  // saved before
    if (!change(*this) || !setMeta(kLastSavedNumberKey, std::to_string(number))) return false;
    return t.commit();
}

uint64_t HostDatabase::lastSavedNumber() const {
    // An empty value converts to 0, which is the answer while nothing was saved.
    return std::strtoull(meta(kLastSavedNumberKey).c_str(), nullptr, 10);
}

// ---------------------------------------------------------------- player

bool HostDatabase::hasPlayer() const {
    Statement s(*statements_, db_, lastError_, "SELECT COUNT(*) FROM player");
    return s.next() && s.integer(0) > 0;
}

// The row's id is fixed at 1, so a second call fails on the primary key and leaves the first
// player as it was.
bool HostDatabase::createPlayer(const Player& p) {
    Statement s(*statements_, db_, lastError_,
                "INSERT INTO player (id, credits, score, game_mode, language, country, device_id)"
                " VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)");
    return s.bind(1, p.credits).bind(2, p.score).bind(3, p.gameMode).bind(4, p.language).bind(5, p.country)
        .bind(6, p.deviceId)
        .run();
}

HostDatabase::Player HostDatabase::player() const {
    const bool keep = readsCurrent();
    if (keep && reads_.player) return *reads_.player;
    // Without a player row the defaults are returned: zero credits and score, and empty texts.
    Player p;
    {
        Statement s(*statements_, db_, lastError_,
                    "SELECT credits, score, game_mode, language, country, device_id FROM player WHERE id = 1");
        if (s.next()) {
            // Credits are clamped at both ends, so -5 reads as 0. The score is only fitted to
            // int's range and may be negative.
            p.credits = static_cast<int>(std::max<int64_t>(0, clampedInt(s.integer64(0))));
            p.score = clampedInt(s.integer64(1));
            p.gameMode = s.text(2);
            p.language = s.text(3);
            p.country = s.text(4);
            p.deviceId = s.text(5);
        }
    }
    if (keep) reads_.player = p;
    return p;
}

bool HostDatabase::setGameMode(const std::string& mode) {
    // Needs the row made by createPlayer(). An UPDATE that matches no row is still a success to
    // SQLite, so this returns true without storing anything; setLanguage(), setScore() and
    // addCredits() behave the same.
    return Statement(*statements_, db_, lastError_, "UPDATE player SET game_mode = ?1 WHERE id = 1")
        .bind(1, mode)
        .run();
}

bool HostDatabase::setLanguage(const std::string& language, const std::string& country) {
    return Statement(*statements_, db_, lastError_, "UPDATE player SET language = ?1, country = ?2 WHERE id = 1")
        .bind(1, language)
        .bind(2, country)
        .run();
}

bool HostDatabase::setScore(int score) {
    return Statement(*statements_, db_, lastError_, "UPDATE player SET score = ?1 WHERE id = 1").bind(1, score).run();
}

bool HostDatabase::addCredits(int delta) {
    // Credits stay within 0..2147483647, the range the game reads back.
    Statement now(*statements_, db_, lastError_, "SELECT credits FROM player WHERE id = 1");
    if (now.next()) {
        // Computed in 64 bits: 2147483600 + 100 gives 2147483700, which is reported as above the
        // limit instead of wrapping round.
        const int64_t sum = now.integer64(0) + delta;
        if (sum < 0 || sum > kMaxCredits)
            engine::log("host database: credits %lld %+d are outside 0..%lld; kept at %lld",
                        static_cast<long long>(now.integer64(0)), delta, static_cast<long long>(kMaxCredits),
                        static_cast<long long>(sum < 0 ? 0 : kMaxCredits));
    }
    // The read above serves only the log message. The new value is worked out inside the UPDATE
    // from the row itself, so 30 credits with a change of -50 end at 0.
    return Statement(*statements_, db_, lastError_,
                     "UPDATE player SET credits = MAX(0, MIN(2147483647, credits + ?1)) WHERE id = 1")
        .bind(1, delta)
        .run();
}

bool HostDatabase::recordPurchase(int product, int credits) {
    Transaction t(db_, lastError_);
    if (!t.began()) return false;
    if (!Statement(*statements_, db_, lastError_, "INSERT INTO purchases (product, credits) VALUES (?1, ?2)")
             .bind(1, product)
             .bind(2, credits)
             .run())
        return false;
    // Adds to the same open transaction. If it fails, the return drops the receipt inserted above
    // as well.
    if (!addCredits(credits)) return false;
    return t.commit();
}

int HostDatabase::purchaseCount() const {
    Statement s(*statements_, db_, lastError_, "SELECT COUNT(*) FROM purchases");
    return s.next() ? s.integer(0) : 0;
}

// ---------------------------------------------------------------- catalogue

std::string HostDatabase::catalogueFingerprint() const { return meta("catalogue"); }

int HostDatabase::setting(const std::string& key, int fallback) const {
    std::string v = meta(key);
    // atoi reads "12" as 12 and gives 0 for text that does not start with a number; the fallback
    // applies only to a missing or empty value.
    return v.empty() ? fallback : std::atoi(v.c_str());
}

bool HostDatabase::replaceCatalogue(const Catalogue& catalogue) {
    Transaction t(db_, lastError_);
    if (!t.began()) return false;
    // The old rows go first because ids and positions must be unique. A later failure brings them
    // back with the rollback.
    if (!exec("DELETE FROM questions")) return false;
    // Declared after the transaction and therefore destroyed before it, so the statement is given
    // back before any rollback runs.
    Statement insert(*statements_, db_, lastError_,
                     "INSERT INTO questions (id, position, description, subject, answer, hint1, hint2, hint3,"
                     " question_text, question_type, answer_type, option1, option2, option3, option4, option5,"
                     " right_option, grp) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                     " ?15, ?16, ?17, ?18)");
    int position = 0;
    for (const Catalogue::Question& q : catalogue.questions()) {
        const bridge::Icon& i = q.icon;
        // Positions number the list from 0 and give questions() its order. Two questions with the
        // same id break the primary key, and the whole replacement is undone.
        insert.bind(1, i.id).bind(2, position++).bind(3, i.description).bind(4, i.subjectCode).bind(5, i.answer);
        insert.bind(6, i.hint1).bind(7, i.hint2).bind(8, i.hint3).bind(9, i.questionText).bind(10, i.questionType);
        insert.bind(11, i.answerType).bind(12, i.option1).bind(13, i.option2).bind(14, i.option3);
        insert.bind(15, i.option4).bind(16, i.option5).bind(17, i.rightOption).bind(18, i.group);
        if (!insert.run()) return false;
    }
    // The fingerprint is saved with the questions it belongs to, so a failed replacement cannot
    // leave the new fingerprint beside the old questions.
    if (!setMeta("catalogue", catalogue.fingerprint()) ||
        !setMeta("iconsPerLevel", std::to_string(catalogue.iconsPerLevel())) ||
        !setMeta("levelTime", std::to_string(catalogue.levelTime())))
        return false;
    return t.commit();
}

std::vector<bridge::Icon> HostDatabase::questions() const {
    std::vector<bridge::Icon> out;
    Statement s(*statements_, db_, lastError_,
                "SELECT id, description, subject, answer, hint1, hint2, hint3, question_text, question_type,"
                " answer_type, option1, option2, option3, option4, option5, right_option, grp FROM questions"
                " ORDER BY position");
    while (s.next()) {
        bridge::Icon i;
        // Column numbers follow the order of the SELECT list, so a column added there shifts those
        // after it.
        i.id = s.integer(0);
        i.description = s.text(1);
        i.subjectCode = s.text(2);
        i.answer = s.text(3);
        i.hint1 = s.text(4);
        i.hint2 = s.text(5);
        i.hint3 = s.text(6);
        i.questionText = s.text(7);
        i.questionType = s.text(8);
        i.answerType = s.text(9);
        i.option1 = s.text(10);
        i.option2 = s.text(11);
        i.option3 = s.text(12);
        i.option4 = s.text(13);
        i.option5 = s.text(14);
        i.rightOption = s.text(15);
        i.group = s.text(16);
        out.push_back(std::move(i));
    }
    return out;
}

// ---------------------------------------------------------------- progress

std::map<int, HostDatabase::Progress> HostDatabase::progress() const {
    const bool keep = readsCurrent();
    if (keep && reads_.progress) return *reads_.progress;
    std::map<int, Progress> out;
    {
        Statement s(*statements_, db_, lastError_, "SELECT question_id, done, outcome, wrong_attempts FROM progress");
        while (s.next()) {
            Progress p;
            p.done = s.integer(1) != 0;
            p.outcome = outcomeFrom(s.text(2));
            p.wrongAttempts = s.integer(3);
            // Questions without a saved row are absent from the map, so callers must treat a
            // missing id as not yet answered.
            out[s.integer(0)] = p;
        }
    }
    if (keep) reads_.progress = out;
    return out;
}

// The outcome and the number of wrong attempts replace what was stored, but the credits are added
// to the balance. Repeating the call would count the credits twice, which saveOnce() prevents for
// numbered changes.
bool HostDatabase::recordAnswer(int id, bool done, Outcome outcome, int wrongAttempts, int creditsDelta) {
    Transaction t(db_, lastError_);
    if (!t.began()) return false;
    Statement s(*statements_, db_, lastError_,
                "INSERT INTO progress (question_id, done, outcome, wrong_attempts) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT(question_id) DO UPDATE SET done = ?2, outcome = ?3, wrong_attempts = ?4");
    if (!s.bind(1, id).bind(2, done ? 1 : 0).bind(3, std::string(outcomeName(outcome))).bind(4, wrongAttempts).run())
        return false;
    if (creditsDelta != 0 && !addCredits(creditsDelta)) return false;
    return t.commit();
}

bool HostDatabase::forgetProgress(const std::vector<int>& ids) {
    Transaction t(db_, lastError_);
    if (!t.began()) return false;
    Statement s(*statements_, db_, lastError_, "DELETE FROM progress WHERE question_id = ?1");
    // An id without progress deletes nothing and still succeeds, and an empty list commits with no
    // change. If one deletion fails, those before it are undone.
    for (int id : ids)
        if (!s.bind(1, id).run()) return false;
    return t.commit();
}

bool HostDatabase::restartGame() {
    Transaction t(db_, lastError_);
    if (!t.began()) return false;
    // Progress and score are cleared in one transaction, so a failure cannot leave an old score
    // beside empty progress.
    if (!exec("DELETE FROM progress") || !setScore(0)) return false;
    return t.commit();
}

}  // namespace host
