// The key state and key codes that mouse and key events carry into the project. The control
// translates its toolkit's events into these; nothing here asks the system for key state.
#pragma once

#include <cstdint>

// Modifier flags of a mouse or key event.
enum ModifierFlag : std::uint32_t {
    kMkShift = 0x0004,
    kMkControl = 0x0008,
};

// Key codes: letters are their upper-case character codes.
enum KeyCode : std::int32_t {
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyDelete = 0x2E,
    kKeyC = 'C',
    kKeyV = 'V',
    kKeyY = 'Y',
    kKeyZ = 'Z',
};
