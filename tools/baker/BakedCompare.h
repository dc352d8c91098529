#pragma once
// Compares a freshly baked folder with the committed assets. Text and other
// files must be byte-identical; PNG images are compared by their decoded
// pixels, since rsvg-convert and its libraries may round a pixel differently
// from one build to the next: same size, no channel more than
// `kMaxChannelDifference` off and the mean difference under
// `kMaxMeanDifference`.
#include <string>
#include <vector>

namespace baker {

constexpr int kMaxChannelDifference = 8;
constexpr double kMaxMeanDifference = 0.5;

// "" when the two PNG files match within the tolerance, else what differs.
std::string comparePng(const std::string& made, const std::string& committed);

// One line per file of `made` (relative paths, sorted) that is missing from
// or differs from `committed`; empty when everything matches.
std::vector<std::string> compareBakedFolders(const std::string& made, const std::string& committed, size_t& files);

}  // namespace baker
