#pragma once
// The settings store on disk: one SQLite file with a single table
// (key TEXT PRIMARY KEY, type, value). Every write is its own transaction, so
// a process killed at any moment leaves each value either old or new, never
// half-written. A file that is not a database, or a damaged one, is reported
// and left exactly as it was: open() returns null and the caller decides.
#include <functional>
#include <string>

#include "engine/platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    // Opens or creates the file; null (and a log line) when that fails, and for
    // a file of a newer schema (user_version above kSchemaVersion).
    static Ptr<SqliteSettingsStore> open(const std::string& path);
    static constexpr int kSchemaVersion = 1;
    ~SqliteSettingsStore() override;

    bool getBool(const std::string& key, bool defaultValue = false) const override;
    int getInt(const std::string& key, int defaultValue = 0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const override;

    bool setBool(const std::string& key, bool value) override;
    bool setInt(const std::string& key, int value) override;
    bool setString(const std::string& key, const std::string& value) override;

    bool hasKey(const std::string& key) const override;
    void remove(const std::string& key) override;

    // Told when writes start to fail (false: a full disk, a file another
    // process holds) and when one goes through again (true), once each time.
    void setSavingListener(std::function<void(bool saving)> listener) { onSavingChanged_ = std::move(listener); }
    bool saving() const { return saving_; }

    // Full page-by-page check of the file; problems are logged.
    bool checkIntegrity() const;
    const std::string& path() const { return path_; }

private:
    explicit SqliteSettingsStore(std::string path) : path_(std::move(path)) {}
    bool init();
    bool exec(const char* sql);
    bool firstRowIsOk(const char* pragma, const char* what) const;
    int schemaVersion() const;  // -1 (logged) when it cannot be read
    // Binds key and type to the prepared upsert (the value is bound already) and runs it.
    bool commitUpsert(const std::string& key, Type type);
    template <class Take>
    bool lookup(const std::string& key, Type wanted, Take&& take) const;
    void logError(const char* what) const;
    void noteWrite(bool ok);

    std::string path_;
    sqlite3* db_ = nullptr;          // owned; closed in the destructor
    sqlite3_stmt* select_ = nullptr;  // owned prepared statements
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool saving_ = true;
    std::function<void(bool)> onSavingChanged_;
};

}  // namespace engine
