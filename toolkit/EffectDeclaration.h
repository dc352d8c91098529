#pragma once
// One <effects> element met while a scene file was built, kept as raw data
// (a private copy of the element) for whoever builds effects.
#include <cstddef>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace toolkit {

struct EffectDeclaration {
    engine::Node* node = nullptr;        // the node the element was declared under
    engine::Ptr<engine::Node> hold;      // keeps `node` alive (null when it is the scene node itself)
    std::shared_ptr<pugi::xml_document> data;  // holds the copied <effects> element
    std::string file;
    int line = 0;              // for messages
    ptrdiff_t offset = -1;     // the element's byte offset in the file: which element it is

    pugi::xml_node element() const { return data ? data->document_element() : pugi::xml_node(); }
};

}  // namespace toolkit
