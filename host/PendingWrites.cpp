/*
 * Puts every save through one queue: a new change is tried once the waiting ones are stored, and
 * joins the back when that fails. Reads take the database's state and replay the waiting changes
 * over it, oldest first.
 */
#include "host/PendingWrites.h"

#include <cstdint>
#include <limits>

#include "engine/base/Log.h"

namespace host {

bool PendingWrites::retry(HostDatabase& db) {
    const size_t before = waiting_.size();
    while (!waiting_.empty()) {
        // Stops at the first failure and leaves that change in front, so a later change cannot
        // overtake it.
        if (!waiting_.front().save(db)) break;
        waiting_.pop_front();
    }
    if (before > 0 && waiting_.empty()) engine::log("host: the %zu changes that waited are saved now", before);
    return waiting_.empty();
}

bool PendingWrites::save(HostDatabase& db, Change change) {
    // While older changes still wait, the new one is not even tried.
    if (retry(db) && change.save(db)) return true;
    engine::log("host: %s could not be saved now; it is kept and tried again (%zu changes wait)", change.what.c_str(),
                waiting_.size() + 1);
    if (waiting_.size() >= kMaxWaiting) {
        engine::log("host: more than %zu changes wait; the oldest (%s) is given up", kMaxWaiting,
                    waiting_.front().what.c_str());
        waiting_.pop_front();
    }
    waiting_.push_back(std::move(change));
    return false;
}

HostDatabase::Player PendingWrites::player(const HostDatabase& db) const {
    HostDatabase::Player p = db.player();
    // Summed in 64 bits, since thousands of waiting deltas could overflow an int; the total is
    // clamped afterwards.
    int64_t credits = p.credits;
    for (const Change& c : waiting_) {
        credits += c.creditsDelta;
        if (c.score) p.score = *c.score;
    }
    if (credits < 0) credits = 0;
    if (credits > std::numeric_limits<int>::max()) credits = std::numeric_limits<int>::max();
    p.credits = static_cast<int>(credits);
    return p;
}

std::map<int, HostDatabase::Progress> PendingWrites::progress(const HostDatabase& db) const {
    std::map<int, HostDatabase::Progress> out = db.progress();
    for (const Change& c : waiting_) {
        if (c.forgetAll) out.clear();
        for (int id : c.forget) out.erase(id);
        if (c.progress) out[c.progress->first] = c.progress->second;
    }
    return out;
}

}  // namespace host
