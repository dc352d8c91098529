/*
 * Keeps the settings in one SQLite table, a row per key with its type name and value. Opening
 * checks the file and its schema version before setting up the table and preparing three
 * statements, which later calls reuse. Each getter runs the select through lookup, which compares
 * the stored type and hands the row to a small function that validates the value. Each setter
 * binds its value and lets commitUpsert do the rest. Writes and removals report their outcome to
 * noteWrite, which tracks whether changes are currently being saved.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Resets a prepared statement when the call that used it returns.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* s) : s_(s) {}
    // The reset ends the statement's implicit transaction and makes it ready to run again; a
    // statement left on a row would keep its read open. Bindings survive a reset, so they are
    // cleared separately to keep one call's key or value from reaching the next.
    ~StatementScope() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* s_;
};

// Matches the stored text against typeName, the same function that supplies it when writing, so
// the two cannot drift apart. A NULL or unknown text gives false and leaves `out` unset.
bool parseType(const unsigned char* text, SettingsStore::Type& out) {
    if (!text) return false;
    const char* t = reinterpret_cast<const char*>(text);
    for (auto type : {SettingsStore::Type::Bool, SettingsStore::Type::Int, SettingsStore::Type::String}) {
        if (std::strcmp(t, SettingsStore::typeName(type)) == 0) {
            out = type;
            return true;
        }
    }
    return false;
}

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // statement runs. Passing the length keeps any zero bytes inside it.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

Ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path) {
    if (path.empty()) {
        log("settings: cannot open a database without a file name");
        return nullptr;
    }
    auto store = Ptr<SqliteSettingsStore>::adopt(new SqliteSettingsStore(path));
    // When init fails partway, letting go of the store runs its destructor, which releases
    // whatever was already opened or prepared.
    if (!store->init()) return nullptr;
    return store;
}

// Has to cope with a store that init left half built. Finalizing a null statement does nothing,
// and the handle is closed even after a failed open, since SQLite usually supplies one then too.
// The statements go first because they belong to the connection.
SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    if (db_) sqlite3_close_v2(db_);
}

void SqliteSettingsStore::logError(const char* what) const {
    // SQLite's message describes the latest call on the connection, so this must run before any
    // other call on it. The handle is null when SQLite could not allocate one, hence the fixed
    // text.
    log("settings: %s \"%s\": %s", what, path_.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool SqliteSettingsStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    logError("cannot set up");
    return false;
}

// Returns -1 on failure. A database that never had the number set reports 0, so a new file counts
// as older than any positive schema version.
int SqliteSettingsStore::schemaVersion() const {
    sqlite3_stmt* s = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        version = sqlite3_column_int(s, 0);
    else
        logError("cannot read the schema version of");
    sqlite3_finalize(s);
    return version;
}

bool SqliteSettingsStore::firstRowIsOk(const char* pragma, const char* what) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, pragma, -1, &s, nullptr) != SQLITE_OK) {
        logError(what);
        return false;
    }
    bool ok = true;
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        const char* line = text ? reinterpret_cast<const char*>(text) : "";
        // The count goes up whatever the text is, so an "ok" in a later row is not accepted.
        if (rows++ == 0 && std::strcmp(line, "ok") == 0) continue;
        log("settings: %s \"%s\": %s", what, path_.c_str(), line);
        ok = false;
    }
    if (rc != SQLITE_DONE) {
        logError(what);
        ok = false;
    }
    sqlite3_finalize(s);
    return ok && rows > 0;
}

bool SqliteSettingsStore::init() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        logError("cannot open");
        return false;
    }
    // Result codes now carry extra detail, so an error may not equal its basic code; the
    // comparisons here test for success, row or done, which are unaffected.
    sqlite3_extended_result_codes(db_, 1);
    // A call that finds the database locked by another connection keeps trying for up to 2000 ms
    // before it fails.
    sqlite3_busy_timeout(db_, 2000);

    // Look before writing anything: this reads the header, the schema and every page and changes nothing,
    // so a foreign or damaged file is reported and stays as it is for someone to inspect or restore.
    if (!firstRowIsOk("PRAGMA quick_check", "not a usable settings database")) return false;
    // A file a newer game wrote may mean its values otherwise: refused and left as it is, like a damaged one.
    const int version = schemaVersion();
    // Covers the failed read, already logged, as well as a negative number stored in the file.
    if (version < 0) return false;
    if (version > kSchemaVersion) {
        log("settings: \"%s\" was written by a newer game (schema %d, this one knows %d); it is left untouched",
            path_.c_str(), version, kSchemaVersion);
        return false;
    }

    // WAL with synchronous=NORMAL: a commit is appended to the log without waiting for the disk. A killed
    // process loses nothing (the log is in the OS page cache and is replayed on the next open); a power cut
    // can lose the last commits but never leaves a value half-written or the file damaged. The game writes
    // its timers every second, and an fsync per write (FULL) would cost battery and flash for no gain in
    // consistency.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) return false;
    if (!exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"))
        return false;
    // Stamped after the table exists: if the process dies between the two steps, the version is
    // still old and the next open repeats both harmlessly.
    if (version < kSchemaVersion && !exec("PRAGMA user_version = 1")) return false;

    const struct {
        const char* sql;
        sqlite3_stmt** out;
    } statements[] = {
        {"SELECT type, value FROM settings WHERE key = ?1", &select_},
        {"INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &upsert_},
        {"DELETE FROM settings WHERE key = ?1", &delete_},
    };
    // Preparing also checks the layout. CREATE TABLE IF NOT EXISTS accepts an existing table of
    // any shape, but a missing column, or a key without the uniqueness that ON CONFLICT needs,
    // makes one of these fail. The persistent flag tells SQLite that the statements will be kept
    // for long.
    for (const auto& st : statements) {
        if (sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.out, nullptr) != SQLITE_OK) {
            logError("unexpected table layout in");
            return false;
        }
    }
    return true;
}

template <class Take>
bool SqliteSettingsStore::lookup(const std::string& key, Type wanted, Take&& take) const {
    StatementScope scope(select_);
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        logError("cannot read from");
        return false;
    }
    Type stored;
    if (!parseType(sqlite3_column_text(select_, 0), stored)) {
        log("settings: key \"%s\" in \"%s\" has an unknown type; using the default", key.c_str(), path_.c_str());
        return false;
    }
    if (stored != wanted) {
        logTypeMismatch(key, stored, wanted);
        return false;
    }
    if (!take(select_)) {
        log("settings: key \"%s\" in \"%s\" holds a malformed %s; using the default", key.c_str(), path_.c_str(),
            typeName(wanted));
        return false;
    }
    return true;
}

bool SqliteSettingsStore::getBool(const std::string& key, bool defaultValue) const {
    bool result = defaultValue;
    lookup(key, Type::Bool, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // Booleans are stored as the integers 0 and 1. A 2 is malformed rather than true, and the
        // caller's default is returned.
        if (v != 0 && v != 1) return false;
        result = v == 1;
        return true;
    });
    return result;
}

int SqliteSettingsStore::getInt(const std::string& key, int defaultValue) const {
    int result = defaultValue;
    lookup(key, Type::Int, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // SQLite integers have 64 bits. With a 32-bit int, 2147483648 is refused as malformed
        // instead of wrapping to a negative number.
        if (v < INT_MIN || v > INT_MAX) return false;
        result = static_cast<int>(v);
        return true;
    });
    return result;
}

std::string SqliteSettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::string result = defaultValue;
    lookup(key, Type::String, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return false;
        const unsigned char* text = sqlite3_column_text(s, 1);
        // The length is asked for after the text, the order SQLite advises, so it is the byte
        // count of the text just fetched and not cut at a zero byte.
        result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        return true;
    });
    return result;
}

// Expects the value to be bound as parameter 3 already. The scope opened here clears bindings when
// it ends, not when it begins, so that value survives until the step, and is gone before the next
// write.
bool SqliteSettingsStore::commitUpsert(const std::string& key, Type type) {
    // One statement outside any open transaction: SQLite commits it as a transaction of its own.
    StatementScope scope(upsert_);
    bindText(upsert_, 1, key);
    // SQLITE_STATIC keeps just the pointer, so the string from typeName has to outlive this call.
    sqlite3_bind_text(upsert_, 2, typeName(type), -1, SQLITE_STATIC);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) log("settings: cannot write key \"%s\" to \"%s\": %s", key.c_str(), path_.c_str(), sqlite3_errmsg(db_));
    noteWrite(ok);
    return ok;
}

// Acts on changes of state alone: after a good write, three failures in a row give one log line
// and one callback, and the next success gives one of each again.
void SqliteSettingsStore::noteWrite(bool ok) {
    if (ok == saving_) return;
    // Stored before the callback runs, so code called from there already sees the new state.
    saving_ = ok;
    log(ok ? "settings: \"%s\" takes changes again" : "settings: \"%s\" takes no changes now; they are lost",
        path_.c_str());
    if (onSavingChanged_) onSavingChanged_(ok);
}

bool SqliteSettingsStore::setBool(const std::string& key, bool value) {
    sqlite3_bind_int(upsert_, 3, value ? 1 : 0);
    return commitUpsert(key, Type::Bool);
}

bool SqliteSettingsStore::setInt(const std::string& key, int value) {
    sqlite3_bind_int(upsert_, 3, value);
    return commitUpsert(key, Type::Int);
}

bool SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
    bindText(upsert_, 3, value);
    return commitUpsert(key, Type::String);
}

// Looks for the row whatever its type, so a key can exist while a getter of another type still
// returns its default. A failed read is logged and answers false.
bool SqliteSettingsStore::hasKey(const std::string& key) const {
    StatementScope scope(select_);
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) logError("cannot read from");
    return rc == SQLITE_ROW;
}

void SqliteSettingsStore::remove(const std::string& key) {
    StatementScope scope(delete_);
    bindText(delete_, 1, key);
    // Deleting a key that is not there also ends with SQLITE_DONE and counts as a success.
    const bool ok = sqlite3_step(delete_) == SQLITE_DONE;
    if (!ok)
        log("settings: cannot remove key \"%s\" from \"%s\": %s", key.c_str(), path_.c_str(), sqlite3_errmsg(db_));
    noteWrite(ok);
}

bool SqliteSettingsStore::checkIntegrity() const {
    // Slower than the quick_check done on opening, since integrity_check also compares the indexes
    // with the table's contents.
    return firstRowIsOk("PRAGMA integrity_check", "integrity check failed for");
}

}  // namespace engine
