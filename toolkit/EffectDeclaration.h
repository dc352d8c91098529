#pragma once
// One <effects> element met while a scene file was built, kept as raw data
// (the element in the compiled file, which the declaration keeps alive) for
// whoever builds effects.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "toolkit/SceneElement.h"

namespace engine {
class Node;
}

namespace toolkit {

class SceneFile;

struct EffectDeclaration {
    engine::Node* node = nullptr;        // the node the element was declared under
    engine::Ptr<engine::Node> hold;      // keeps `node` alive (null when it is the scene node itself)
    std::shared_ptr<const SceneFile> source;  // the compiled file holding the element
    SceneElement declared;                    // the <effects> element in `source`
    std::string file;
    int line = 0;              // for messages
    ptrdiff_t offset = -1;     // the element's byte offset in the file: which element it is

    SceneElement element() const { return source ? declared : SceneElement(); }
};

}  // namespace toolkit
