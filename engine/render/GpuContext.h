#pragma once
// Which OpenGL ES context is live. GPU objects remember the context they were made in: one made in a
// context that has since gone (an earlier engine in the same process) is neither used nor deleted.
#include <cstdint>

namespace Kestrum::Engine {

class GpuContext {
public:
    /// The live context's id; 0 when there is none (no-render runs).
    static std::uint32_t current() { return _current; }
    static bool available() { return _current != 0; }
    /// Marks a new context as live (the render system does this when it starts).
    static std::uint32_t Begin() { return _current = ++_last; }
    /// Marks the live context as gone.
    static void End() { _current = 0; }

private:
    static inline std::uint32_t _current = 0;
    static inline std::uint32_t _last = 0;
};

}  // namespace Kestrum::Engine
