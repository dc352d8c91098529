#pragma once
// Per-level progress: level position in the host's list (from 0) -> icons of
// that level answered right.
#include <cstdint>
#include <map>
#include <string_view>

namespace bridge {

using LevelsInfo = std::map<int32_t, int32_t>;

// Reads the host's levels text ("[4,2,]"): one entry per comma, each item read
// as atoi reads it; text after the last comma is ignored. A count below 0 or
// past 2147483647 reads 0. Never fails: odd text yields whatever entries those
// rules give; an empty text, missing brackets, items that are not plain
// counts and text after the last comma are logged.
LevelsInfo parseLevelsInfo(std::string_view text);

}  // namespace bridge

// The record is known by its plain name throughout the core.
using LevelsInfo = bridge::LevelsInfo;
