#pragma once
// Questions the checker asks about files of the asset folder: does it exist,
// does a picture or sound decode, which frames does an atlas hold at each
// density. Paths are relative to the asset folder (FileUtils' asset root).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace checker {

class AssetProbe {
public:
    // The three density suffixes every asset comes in.
    static const std::vector<std::string>& densities();

    bool exists(const std::string& path) const;
    // "" when the picture (PNG or JPEG) decodes, else why not.
    std::string pictureProblem(const std::string& path) const;
    // "" when the Ogg Vorbis sound decodes, else why not.
    std::string soundProblem(const std::string& path) const;
    // The frame names of the atlas "<base><suffix>.plist"; empty when it cannot be read
    // (`readable` says which). Read once per file.
    const std::set<std::string>& atlasFrames(const std::string& base, const std::string& suffix, bool* readable = nullptr);

private:
    std::map<std::string, std::set<std::string>> frames_;
    std::set<std::string> unreadable_;
};

}  // namespace checker
