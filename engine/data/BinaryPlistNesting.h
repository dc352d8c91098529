#pragma once
// How deep the containers of a binary property list nest, read from the
// bytes without building the tree: the property-list library builds and
// frees trees by recursion, so a file of a hundred thousand nested arrays
// must be turned away before it reaches the library.
#include <string>
#include <string_view>

namespace engine {

// Empty when every container of the binary property list in `data` nests at
// most `maxDepth` levels below the top object; otherwise what is wrong
// ("nested deeper than 256 levels", "an array holds itself", "the object
// table is damaged"). Data that is not in the binary form gives empty.
std::string binaryPlistNestingProblem(std::string_view data, int maxDepth);

}  // namespace engine
