#pragma once
// Who this device is, and the built-in list of test devices (which always get
// the highest asset density). The list is filled when the application object
// is constructed; the device's own identifier arrives from the host.
#include <set>
#include <string>

class DebugIDs {
public:
    static DebugIDs* getInstance();
    virtual ~DebugIDs() = default;
    DebugIDs(const DebugIDs&) = delete;
    DebugIDs& operator=(const DebugIDs&) = delete;

    void addTestDevice(const std::string& id) { testDevices_.insert(id); }
    const std::set<std::string>& testDevices() const { return testDevices_; }

    const std::string& deviceID() const { return deviceID_; }
    void setDeviceID(std::string id) { deviceID_ = std::move(id); }

    // A known, non-empty identifier that is in the test list.
    bool isTestDevice() const { return !deviceID_.empty() && testDevices_.count(deviceID_) > 0; }

    // Forgets the list and the identifier (tests start clean).
    void resetForTesting() {
        testDevices_.clear();
        deviceID_.clear();
    }

private:
    DebugIDs() = default;

    std::set<std::string> testDevices_;
    std::string deviceID_;  // empty until the host sends it
};
