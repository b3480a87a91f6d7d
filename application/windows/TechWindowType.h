#pragma once
#include <cstdint>

namespace Kestrum::Infrastructure::Windows {

/// Technical windows: notices above every scene, on their own long-lived canvas.
enum class TechWindowType : std::int32_t { None = 0, NoInternet = 1 };

const char* ToString(TechWindowType type);

}  // namespace Kestrum::Infrastructure::Windows
