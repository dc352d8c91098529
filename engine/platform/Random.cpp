/*
 * Creates the shared generator on first use and never deletes it.
 */
#include "engine/platform/Random.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937* g = new std::mt19937(std::random_device{}());
    return *g;
}

}  // namespace engine
