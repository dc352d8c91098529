#pragma once
// Checks a question catalogue the way the game will use it: every rule the
// host's loader applies (host::Catalogue), and what only shows while playing:
// each typed answer (translations too) fits the keyboard and has a key frame
// at every density, pictures and option pictures exist and decode, sounds
// exist and decode, and there are enough questions for the game to start and
// for every level to be completed.
#include <string>

#include "AssetProbe.h"
#include "Findings.h"

namespace checker {

class CatalogueChecker {
public:
    CatalogueChecker(AssetProbe& probe, Findings& findings) : probe_(probe), findings_(findings) {}

    // `path` as the person gave it (used in the messages); `assetRoot` the asset folder.
    void check(const std::string& path, const std::string& assetRoot);

    // Questions the classic game deals into one level, and the fewest the
    // game needs before its host's catalogue counts as ready.
    static constexpr int kClassicLevelSize = 50;
    static constexpr int kMinimumQuestions = 50;

private:
    AssetProbe& probe_;
    Findings& findings_;
};

}  // namespace checker
