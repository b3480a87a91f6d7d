#pragma once
// A count of the changes to the shape of the object tree: an object moved under another parent or
// to another place among its siblings. Caches of whole trees (the UI's layout) compare it to know
// when to look again.
#include <cstdint>

namespace Kestrum::Engine {

class HierarchyChanges {
public:
    /// Grows with every change; never goes back.
    static std::uint64_t version() { return _version; }
    /// Called by the object tree when it changes shape.
    static void Note() { ++_version; }

private:
    static inline std::uint64_t _version = 0;
};

}  // namespace Kestrum::Engine
