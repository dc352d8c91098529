#pragma once
// Process-wide record of every scene event run through SceneNode::runEvent,
// defined or not, oldest first. Tests and the harness read and clear it.
#include <cstddef>
#include <string>
#include <vector>

namespace toolkit {

struct EventRecord {
    std::string node;   // name of the engine node whose event list ran
    std::string event;  // the event name asked for
    bool defined = false;  // the loaded files declare it
};

class EventLog {
public:
    static void record(const std::string& node, const std::string& event, bool defined);
    static const std::vector<EventRecord>& entries();
    // The event names in order, optionally only those run on nodes named `node`.
    static std::vector<std::string> names(const std::string& node = "");
    static bool contains(const std::string& event);
    static void clear();

    // Oldest half is dropped when the log reaches this size.
    static constexpr size_t kCapacity = 4096;
};

}  // namespace toolkit
