#pragma once
// Where the game's packaged files come from when they are not in a folder of
// the file system: the phone's packaged assets (engine/phone/PackagedAssetSource,
// built only with the NDK) or a test's files in memory. FileUtils asks the
// source installed with setAssetSource before its folders; a folder asset root
// needs no source.
//
// A source names each file it has by a full name of its own (an absolute
// path under prefix()), so that code which resolves a name first and reads it
// later reads it through the same source.
#include <optional>
#include <string>

namespace engine {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The start of every full name this source gives, e.g. "/android_asset/".
    virtual const std::string& prefix() const = 0;
    // True when the source holds `relative` (a name such as "lang/lang.xml").
    virtual bool has(const std::string& relative) const = 0;
    // The whole file, or nullopt when the source cannot read it.
    virtual std::optional<std::string> read(const std::string& relative) const = 0;

    bool owns(const std::string& fullName) const { return fullName.compare(0, prefix().size(), prefix()) == 0; }
    std::string fullName(const std::string& relative) const { return prefix() + relative; }
    std::string relativeName(const std::string& fullName) const { return fullName.substr(prefix().size()); }
};

}  // namespace engine
