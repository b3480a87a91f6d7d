/*
 * Remembers the frame of the last take, so a press stops being pending for the rest of that frame.
 */
#include "application/windows/BackKey.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Kestrum::Infrastructure::Windows {

namespace {
// Shared by all handlers; -1 means nothing taken yet.
std::int64_t takenFrame = -1;
}

bool BackKey::IsPending() { return Engine::Input::GetBackKeyDown() && takenFrame != Engine::Time::frameCount(); }

void BackKey::Take() { takenFrame = Engine::Time::frameCount(); }

}  // namespace Kestrum::Infrastructure::Windows
