#pragma once
// The prepared statements of one SQLite connection, kept by their SQL text
// for the connection's life: each text is prepared once and handed out again,
// reset and cleared, at every later use. A text whose statement is in use (a
// statement run while another of the same text still steps) gets a statement
// of its own for that use.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement of `sql`, ready to bind and step; null (logged) when it
    // does not prepare. Give it back with release().
    sqlite3_stmt* acquire(const char* sql);
    // Resets the statement and clears its bindings; one made for a single use is
    // finalized.
    void release(sqlite3_stmt* statement);

    // Statements prepared so far (kept ones only).
    size_t size() const { return kept_.size(); }

    // How many statements that may change the database were given back, and
    // other changes made on the connection (noteWrite): what was read before
    // a change stays valid only while this count stands.
    uint64_t writes() const { return writes_; }
    void noteWrite() { ++writes_; }

private:
    struct Kept {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    sqlite3* db_;
    uint64_t writes_ = 0;
    std::unordered_map<std::string, Kept> kept_;
};

}  // namespace host
