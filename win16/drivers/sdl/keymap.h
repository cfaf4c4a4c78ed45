// SDL keys to Windows virtual-key codes and modifier bits.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace win16 {

// The virtual-key code Windows gives the key, or 0 for a key it has none for.
// Letters and digits follow the keyboard layout (the key that types "a" is
// 'A'), falling back to the key's position where the layout types something
// else there (AZERTY digits, non-Latin letters); punctuation keys get the
// OEM codes of their US positions. The keypad follows Num Lock as on Windows.
uint16_t virtualKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

// ModShift / ModCtrl / ModAlt from SDL's modifier state; AltGr gives no ModAlt.
unsigned modifierBits(uint16_t mod);

// True while Alt (not AltGr) is held: the text a key types then is a
// mnemonic, not input.
bool altHeld(uint16_t mod);

// True while Ctrl is held without Alt or AltGr: such a key types no text,
// its virtual key says what it is (Ctrl+C, say).
bool ctrlHeld(uint16_t mod);

}  // namespace win16
