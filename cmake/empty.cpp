// Keeps the core library non-empty while its folders fill up.
namespace core_build { int unused_ = 0; }
