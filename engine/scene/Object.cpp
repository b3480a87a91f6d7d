/*
 * Hands out instance ids from 1 upward, atomically across threads.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace Kestrum::Engine {

std::int64_t Object::NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    return next++;
}

}  // namespace Kestrum::Engine
