/*
 * Tells currency items from models by a 16-bit value.
 */
#pragma once
#include <cstdint>

namespace Kestrum::Infrastructure::Items {

enum class ItemType : std::uint16_t { Currency = 0, Model = 1 };

}  // namespace Kestrum::Infrastructure::Items
