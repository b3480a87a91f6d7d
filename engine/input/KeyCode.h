#pragma once
// The keys the game listens to on a desktop keyboard. Letters and the few named keys carry the
// character they type, as the platform's key codes do.
namespace Kestrum::Engine {

enum class KeyCode : int {
    None = 0,
    Return = '\r',
    Escape = 27,
    Space = ' ',
    S = 's',
};

}  // namespace Kestrum::Engine
