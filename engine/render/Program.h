#pragma once
// A shader program: vertex and fragment source. Headless, the sources are
// kept as they are; a drawing backend compiles and links them on first use
// and reports failure through compileStatus().
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Program : public Ref {
public:
    static Ptr<Program> create(const std::string& vertexSource, const std::string& fragmentSource);

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    void setSources(const std::string& vertex, const std::string& fragment);  // rebuild

    // Backend bookkeeping.
    enum class Status { NotBuilt, Built, Failed };
    Status status() const { return status_; }
    void setStatus(Status s) { status_ = s; }
    uint32_t backendHandle() const { return backendHandle_; }
    void setBackendHandle(uint32_t h) { backendHandle_ = h; }
    uint32_t generation() const { return generation_; }

private:
    std::string vertex_, fragment_;
    Status status_ = Status::NotBuilt;
    uint32_t backendHandle_ = 0;
    uint32_t generation_ = 1;
};

}  // namespace engine
