/*
 * Pairs a program with its uniform values; create gives null without a program, and looking up an
 * unset name adds no entry.
 */
#include "engine/render/ProgramState.h"

namespace engine {

Ptr<ProgramState> ProgramState::create(Ptr<Program> program) {
    if (!program) return nullptr;
    auto s = make<ProgramState>();
    s->program_ = std::move(program);
    return s;
}

const UniformValue* ProgramState::uniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

}  // namespace engine
