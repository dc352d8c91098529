#pragma once
// Checks scene files the way the screens load them: each file is built by the
// toolkit's loader (unknown elements and attributes with a "did you mean",
// bad values, missing images and fonts, includes), and beside that every
// image and bitmap font at all three densities, every sound a step plays,
// every "#key#" text in every language pack, and the nodes, events and
// callback descriptions the screen code looks up in that file.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "AssetProbe.h"
#include "Findings.h"

struct SceneFileContract;

namespace checker {

class SceneChecker {
public:
    SceneChecker(AssetProbe& probe, Findings& findings);

    // The scene files the game ships, relative to the asset folder, sorted:
    // everything under "app assets/scenes" and "my assets", and the hearts bar
    // files in "app assets" (the resource list and language catalogue are not scenes).
    static std::vector<std::string> shippedSceneFiles(const std::string& assetRoot);

    // Loads the atlases the loading scene loads (the resource list), once.
    void loadResourceAtlases();
    // Checks one file (relative to the asset folder, or absolute). `contract`:
    // what the screen code looks up in it, or null.
    void check(const std::string& file, const SceneFileContract* contract);

private:
    void checkImage(const std::string& file, int line, const std::string& attribute, const std::string& value);
    void checkFont(const std::string& file, int line, const std::string& value);
    void checkKeys(const std::string& file, int line, const std::string& value);
    // How a file is named in the findings: with the asset folder in front.
    std::string shown(const std::string& file) const;
    void addLoaderLine(const std::string& file, const std::string& line);

    AssetProbe& probe_;
    Findings& findings_;
    std::map<std::string, std::set<std::string>> packs_;  // language code -> its keys
    std::map<std::string, std::string> atlases_;         // atlas name -> plist base path (no suffix)
};

}  // namespace checker
