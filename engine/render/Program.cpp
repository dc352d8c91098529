/*
 * Creates programs from two non-empty sources and lets those sources be replaced later.
 */
#include "engine/render/Program.h"

namespace engine {

Ptr<Program> Program::create(const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) return nullptr;
    auto p = make<Program>();
    p->vertex_ = vertexSource;
    p->fragment_ = fragmentSource;
    return p;
}

void Program::setSources(const std::string& vertex, const std::string& fragment) {
    vertex_ = vertex;
    fragment_ = fragment;
    // Status and generation change together, marking the earlier build as outdated; backendHandle_
    // keeps its old value.
    status_ = Status::NotBuilt;
    ++generation_;
}

}  // namespace engine
