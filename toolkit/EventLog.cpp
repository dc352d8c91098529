/*
 * Appends event records to one static vector, which the queries read.
 */
#include "toolkit/EventLog.h"

#include <algorithm>

namespace toolkit {

namespace {
std::vector<EventRecord>& storage() {
    static std::vector<EventRecord> records;
    return records;
}
}  // namespace

void EventLog::record(const std::string& node, const std::string& event, bool defined) {
    auto& records = storage();
    // Dropping half at once keeps the costly shift rare: at 4096 records the oldest 2048 go, and
    // the new one makes 2049.
    if (records.size() >= kCapacity) records.erase(records.begin(), records.begin() + kCapacity / 2);
    records.push_back({node, event, defined});
}

// A live reference, not a copy: a later record or clear changes it and can invalidate iterators.
const std::vector<EventRecord>& EventLog::entries() { return storage(); }

std::vector<std::string> EventLog::names(const std::string& node) {
    std::vector<std::string> out;
    for (const auto& r : storage())
        if (node.empty() || r.node == node) out.push_back(r.event);
    return out;
}

bool EventLog::contains(const std::string& event) {
    const auto& records = storage();
    return std::any_of(records.begin(), records.end(), [&](const EventRecord& r) { return r.event == event; });
}

void EventLog::clear() { storage().clear(); }

}  // namespace toolkit
