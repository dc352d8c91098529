/*
 * Keeps programs by key and one shared ProgramState per program, made on first request. The
 * constructor loads the built-in programs through addProgram(), so they can be replaced or removed
 * like others.
 */
#include "engine/render/ProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

ProgramCache& ProgramCache::instance() {
    static ProgramCache cache;
    return cache;
}

ProgramCache::ProgramCache() { loadBuiltins(); }

void ProgramCache::loadBuiltins() {
    addProgram(Program::create(BuiltinShaders::positionTextureColorNoMVPVertex,
                               BuiltinShaders::positionTextureColorFragment),
               kPositionTextureColorNoMVP);
    addProgram(Program::create(BuiltinShaders::positionColorNoMVPVertex, BuiltinShaders::positionColorFragment),
               kPositionColor);
}

Ptr<Program> ProgramCache::programForKey(std::string_view key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ProgramCache::addProgram(Ptr<Program> program, const std::string& key) {
    // Refusing null keeps markAllForRebuild() able to dereference each entry. An existing key gets
    // the new program in place of the old.
    if (!program || key.empty()) {
        log("ProgramCache: cannot add %s under key \"%s\"", program ? "a program" : "a null program", key.c_str());
        return;
    }
    programs_[key] = std::move(program);
}

std::string ProgramCache::keyForProgram(const Program* program) const {
    // Searches by pointer, not by source text; a program under several keys yields the first one
    // met, and an unknown program yields "".
    for (const auto& [key, p] : programs_)
        if (p.get() == program) return key;
    return "";
}

void ProgramCache::removeProgram(const std::string& key) { programs_.erase(key); }

Ptr<ProgramState> ProgramCache::sharedProgramState(Program* program) {
    if (!program) {
        log("ProgramCache: no shared program state for a null program");
        return nullptr;
    }
    // Keyed by the program's address, so two programs with identical sources get separate states.
    auto it = sharedStates_.find(program);
    if (it != sharedStates_.end()) return it->second;
    auto state = ProgramState::create(Ptr<Program>(program));
    sharedStates_.emplace(program, state);
    return state;
}

Ptr<ProgramState> ProgramCache::sharedProgramStateForKey(std::string_view key) {
    auto program = programForKey(key);
    return program ? sharedProgramState(program.get()) : nullptr;
}

void ProgramCache::markAllForRebuild() {
    auto mark = [](Program* p) {
        p->setStatus(Program::Status::NotBuilt);
        p->setBackendHandle(0);
    };
    // Both maps are walked because removeProgram() leaves the shared state behind, so a program
    // may be reachable only through its state. Marking one twice changes nothing further.
    for (auto& [key, program] : programs_) mark(program.get());
    for (auto& [program, state] : sharedStates_) mark(state->program());
}

void ProgramCache::removeAll() {
    sharedStates_.clear();
    programs_.clear();
    // The built-ins are created anew, so programs obtained earlier are no longer the ones found
    // under these keys.
    loadBuiltins();
}

}  // namespace engine
