// Keeps a library non-empty while its folders fill up.
namespace build_placeholder { int unused = 0; }
