#pragma once
// Where an XML text really went wrong. pugixml stops where it notices a
// problem: for an element left open that is the end tag of its parent, often
// many lines later. For that case this finds the element that was never
// closed, so the message names the line a person has to fix.
#include <string>

#include <pugixml.hpp>

namespace toolkit {

struct XmlProblem {
    int line = 1;         // the line to fix
    std::string message;  // what is wrong, e.g. "<question> opened on line 12 is never closed (...)"
};

// For a failed parse of `text`.
XmlProblem describeXmlProblem(const std::string& text, const pugi::xml_parse_result& result);

}  // namespace toolkit
