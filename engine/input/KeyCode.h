#pragma once
// The few keys the game listens to: Escape on a desktop keyboard and the system back key of a
// phone (both close the top window), and S, which shakes the box where there is no motion sensor.
namespace Kestrum::Engine {

enum class KeyCode {
    Escape,
    Back,  ///< the system back key (Android's back button or gesture)
    S,
};

}  // namespace Kestrum::Engine
