#pragma once
// The process-wide asset-name suffix: "", "-midres" or "-lowres".
// Asset names are a base path, this suffix and an extension.
#include <string>

namespace toolkit {

const std::string& resolutionSuffix();
void setResolutionSuffix(const std::string& suffix);

}  // namespace toolkit
