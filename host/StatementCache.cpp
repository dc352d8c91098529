/*
 * Lends out prepared statements and takes them back. acquire() prepares a text on first use and
 * marks it in use; release() finds it again by its SQL text and readies it for the next user. The
 * two calls must be paired, and the connection has to stay open until the destructor has finalized
 * what is kept.
 */
#include "host/StatementCache.h"

#include <sqlite3.h>

#include "engine/base/Log.h"

namespace host {

namespace {

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        engine::log("host database: cannot prepare \"%s\": %s", sql, sqlite3_errmsg(db));
        sqlite3_finalize(s);
        return nullptr;
    }
    return s;
}

}  // namespace

StatementCache::~StatementCache() {
    for (auto& [sql, kept] : kept_) sqlite3_finalize(kept.statement);
}

sqlite3_stmt* StatementCache::acquire(const char* sql) {
    auto [it, added] = kept_.try_emplace(sql);
    Kept& kept = it->second;
    if (added) {
        kept.statement = prepare(db_, sql);
        if (!kept.statement) {
            kept_.erase(it);  // prepared again next time: the schema may have been missing
            return nullptr;
        }
    } else if (kept.inUse) {
        return prepare(db_, sql);  // finalized by release()
    }
    kept.inUse = true;
    return kept.statement;
}

void StatementCache::release(sqlite3_stmt* statement) {
    if (!statement) return;
    if (!sqlite3_stmt_readonly(statement)) ++writes_;
    auto it = kept_.find(sqlite3_sql(statement));
    // The same text with another pointer means the extra statement acquire() made while the kept
    // one was busy.
    if (it == kept_.end() || it->second.statement != statement) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    it->second.inUse = false;
}

}  // namespace host
