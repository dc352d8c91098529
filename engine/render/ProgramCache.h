#pragma once
// Shader programs by key, and one shared uniform set per program.
//
// Keys are free strings: the built-in programs sit under the fixed keys
// below, programs built from a fragment shader file under the path exactly
// as the caller names it. sharedProgramState hands every caller of the same
// program the same ProgramState, so they all see the same uniform values.
// Frame-loop thread only.
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"

namespace engine {

class ProgramCache {
public:
    // Textured, coloured quads in world space (sprites, labels, effect passes).
    static constexpr const char* kPositionTextureColorNoMVP = "engine.positionTextureColorNoMVP";
    // Untextured, coloured triangles in world space (draw nodes, colour layers, fades).
    static constexpr const char* kPositionColor = "engine.positionColor";

    static ProgramCache& instance();

    // The program under `key`, or null.
    Ptr<Program> programForKey(std::string_view key) const;
    // Adds or replaces; a null program or an empty key is logged and ignored.
    void addProgram(Ptr<Program> program, const std::string& key);
    void removeProgram(const std::string& key);
    size_t programCount() const { return programs_.size(); }
    // The key a program is stored under ("" when it is not in the cache);
    // backends name a program by it in their logs.
    std::string keyForProgram(const Program* program) const;

    // Get-or-create the uniform set shared by every user of `program`; null
    // (logged) for a null program. The cache keeps the state, and through it
    // the program, until removeAll.
    Ptr<ProgramState> sharedProgramState(Program* program);
    // The shared state of the program under `key`, or null when there is none.
    Ptr<ProgramState> sharedProgramStateForKey(std::string_view key);

    // After the graphics context was rebuilt: every program must be compiled again.
    void markAllForRebuild();

    // Drops every program and shared state, then puts the built-ins back (tests start clean).
    void removeAll();

private:
    ProgramCache();
    void loadBuiltins();

    std::map<std::string, Ptr<Program>, std::less<>> programs_;  // looked up by a view: no key copied
    std::map<const Program*, Ptr<ProgramState>> sharedStates_;  // each state retains its program
};

}  // namespace engine
