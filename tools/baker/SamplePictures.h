#pragma once
// Sample question pictures ("app assets/icons/<id>.png" or ".jpg") and
// option images ("app assets/icons/opts/<id>-<option text>.png"). They carry
// no density suffix: the play screen scales them per density instead.
#include <string>
#include <vector>

#include "Output.h"

namespace baker {

struct SamplePicture {
    int id;
    std::string subject;  // what it shows, e.g. "SUN"
    bool jpeg;
};

struct SampleOptions {
    int id;
    std::vector<std::string> options;  // option texts in order, each one a subject
};

const std::vector<SamplePicture>& samplePictures();
const std::vector<SampleOptions>& sampleOptions();

bool bakeSamplePictures(Output& out);

}  // namespace baker
