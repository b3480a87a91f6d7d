#pragma once
// Small shared settings of tweens.
namespace Kestrum::Engine {

/// What a loop does at its end.
enum class LoopType {
    Restart,     ///< jumps back to the start
    Yoyo,        ///< plays back to the start, then forward again
    Incremental  ///< goes on from the end by the same change again
};

/// How a rotation tween turns.
enum class RotateMode {
    Fast,          ///< the shortest way to the end rotation
    FastBeyond360  ///< through the Euler angles, so a change of 360 degrees makes a full turn
};

}  // namespace Kestrum::Engine
