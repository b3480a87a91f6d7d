#pragma once
// One press of the back key (or Escape) closes one thing: the first handler that takes it in a
// frame has it, whichever component's Update runs first.
namespace Kestrum::Infrastructure::Windows {

class BackKey {
public:
    /// Pressed this frame and not taken yet.
    static bool IsPending();
    /// Takes this frame's press.
    static void Take();
};

}  // namespace Kestrum::Infrastructure::Windows
