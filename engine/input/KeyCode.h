#pragma once
// The few keys the game listens to: Escape on a desktop keyboard and the system back key of a
// phone (both close the top window), S, which shakes the box where there is no motion sensor, and
// Return and Backspace, which end and correct an edit in a text field.
namespace Kestrum::Engine {

enum class KeyCode {
    Escape,
    Back,  ///< the system back key (Android's back button or gesture)
    S,
    Return,
    Backspace,
};

}  // namespace Kestrum::Engine
