#pragma once
// The keys the game and the input script can name.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count  // not a key: the number of key codes
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's lower-case name: "left", "escape", "a", "0".
std::string_view KeyName(KeyCode key);
/// The key with that name (case-insensitive), or nothing when no key is called that.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
