/*
 * Translates a key press as SDL describes it (layout symbol, physical position, modifier state)
 * into a Windows virtual-key code and the layer's modifier bits. virtualKey tries its rules from
 * the most specific to the most general and takes the first that fits, so their order decides the
 * result. The tables cover keys that can be named by position alone, and the modifier functions
 * share one reading of AltGr, which SDL reports as KMOD_MODE. Nothing here keeps state between
 * calls.
 */
#include "win16/drivers/sdl/keymap.h"

#include "win16/drivers/driver.h"

namespace win16 {

namespace {

// Windows virtual-key codes (documented values).
enum : uint16_t {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkClear = 0x0C,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkSnapshot = 0x2C,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    // First of ten consecutive codes; kKeypad adds the digit, so keypad 7 is 0x67.
    kVkNumpad0 = 0x60,
    kVkMultiply = 0x6A,
    kVkAdd = 0x6B,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    // First of the consecutive function key codes that virtualKey counts up from: F5 is 0x70 + 4 =
    // 0x74.
    kVkF1 = 0x70,
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    kVkOem1 = 0xBA,  // ;:
    kVkOemPlus = 0xBB,
    kVkOemComma = 0xBC,
    kVkOemMinus = 0xBD,
    kVkOemPeriod = 0xBE,
    kVkOem2 = 0xBF,    // /?
    kVkOem3 = 0xC0,    // `~
    kVkOem4 = 0xDB,    // [{
    kVkOem5 = 0xDC,    // \|
    kVkOem6 = 0xDD,    // ]}
    kVkOem7 = 0xDE,    // '"
    kVkOem102 = 0xE2,  // the extra key of ISO keyboards
};

// Pairs a physical key with its code. Several keys may share one code, as left and right Shift do,
// so the table cannot be reversed to find the key.
struct KeyByPosition {
    SDL_Scancode scancode;
    uint16_t vk;
};

// Searched last in virtualKey. An entry for a letter, digit, F1 to F12 or a kKeypad key would
// never be reached, because earlier rules return first.
constexpr KeyByPosition kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, kVkBack},
    {SDL_SCANCODE_TAB, kVkTab},
    {SDL_SCANCODE_RETURN, kVkReturn},
    {SDL_SCANCODE_RETURN2, kVkReturn},
    {SDL_SCANCODE_KP_ENTER, kVkReturn},
    {SDL_SCANCODE_LSHIFT, kVkShift},
    {SDL_SCANCODE_RSHIFT, kVkShift},
    {SDL_SCANCODE_LCTRL, kVkControl},
    {SDL_SCANCODE_RCTRL, kVkControl},
    {SDL_SCANCODE_LALT, kVkMenu},
    {SDL_SCANCODE_RALT, kVkMenu},
    {SDL_SCANCODE_PAUSE, kVkPause},
    {SDL_SCANCODE_CAPSLOCK, kVkCapital},
    {SDL_SCANCODE_ESCAPE, kVkEscape},
    {SDL_SCANCODE_SPACE, kVkSpace},
    {SDL_SCANCODE_PAGEUP, kVkPrior},
    {SDL_SCANCODE_PAGEDOWN, kVkNext},
    {SDL_SCANCODE_END, kVkEnd},
    {SDL_SCANCODE_HOME, kVkHome},
    {SDL_SCANCODE_LEFT, kVkLeft},
    {SDL_SCANCODE_UP, kVkUp},
    {SDL_SCANCODE_RIGHT, kVkRight},
    {SDL_SCANCODE_DOWN, kVkDown},
    {SDL_SCANCODE_PRINTSCREEN, kVkSnapshot},
    {SDL_SCANCODE_INSERT, kVkInsert},
    {SDL_SCANCODE_DELETE, kVkDelete},
    {SDL_SCANCODE_KP_MULTIPLY, kVkMultiply},
    {SDL_SCANCODE_KP_PLUS, kVkAdd},
    {SDL_SCANCODE_KP_MINUS, kVkSubtract},
    {SDL_SCANCODE_KP_DIVIDE, kVkDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, kVkNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kVkScroll},
    {SDL_SCANCODE_SEMICOLON, kVkOem1},
    {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_COMMA, kVkOemComma},
    {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod},
    {SDL_SCANCODE_SLASH, kVkOem2},
    {SDL_SCANCODE_GRAVE, kVkOem3},
    {SDL_SCANCODE_LEFTBRACKET, kVkOem4},
    {SDL_SCANCODE_BACKSLASH, kVkOem5},
    {SDL_SCANCODE_RIGHTBRACKET, kVkOem6},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102},
};

// Keypad digits and point: with Num Lock off they are the cursor keys.
struct KeypadKey {
    SDL_Scancode scancode;
    uint16_t numLockOn;
    uint16_t numLockOff;
};

// Keypad 7 gives 0x67 with Num Lock on and Home (0x24) with it off. The keypad's operators and
// Enter do not depend on Num Lock and are in kKeys instead.
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_0, kVkNumpad0 + 0, kVkInsert},  {SDL_SCANCODE_KP_1, kVkNumpad0 + 1, kVkEnd},
    {SDL_SCANCODE_KP_2, kVkNumpad0 + 2, kVkDown},    {SDL_SCANCODE_KP_3, kVkNumpad0 + 3, kVkNext},
    {SDL_SCANCODE_KP_4, kVkNumpad0 + 4, kVkLeft},    {SDL_SCANCODE_KP_5, kVkNumpad0 + 5, kVkClear},
    {SDL_SCANCODE_KP_6, kVkNumpad0 + 6, kVkRight},   {SDL_SCANCODE_KP_7, kVkNumpad0 + 7, kVkHome},
    {SDL_SCANCODE_KP_8, kVkNumpad0 + 8, kVkUp},      {SDL_SCANCODE_KP_9, kVkNumpad0 + 9, kVkPrior},
    {SDL_SCANCODE_KP_PERIOD, kVkDecimal, kVkDelete},
};

}  // namespace

uint16_t virtualKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    // The symbol comes first so that letters follow the layout: on AZERTY the key in the US Q
    // position has the symbol "a" and gives 'A'. SDL's letter symbols are the lower-case ones,
    // while virtual-key codes use the capitals.
    if (sym >= SDLK_a && sym <= SDLK_z) return uint16_t('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return uint16_t('0' + (sym - SDLK_0));
    for (const KeypadKey& k : kKeypad) {
        // Keypad digits have symbols of their own in SDL, outside SDLK_0 to SDLK_9, so the digit
        // rule above has not caught them already.
        if (k.scancode == scancode) return (mod & KMOD_NUM) ? k.numLockOn : k.numLockOff;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return uint16_t(kVkF1 + (scancode - SDL_SCANCODE_F1));
    // The layout types something else on this key: name it by its place.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return uint16_t('A' + (scancode - SDL_SCANCODE_A));
    // On AZERTY the first key of the digit row has the symbol "&", so it gets here and becomes
    // '1'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return uint16_t('1' + (scancode - SDL_SCANCODE_1));
    // SDL numbers the 0 key after 9, as on the keyboard, so it falls outside the range above.
    if (scancode == SDL_SCANCODE_0) return '0';
    for (const KeyByPosition& k : kKeys) {
        if (k.scancode == scancode) return k.vk;
    }
    // Keys in neither table nor range, F13 for one, end here.
    return 0;
}

unsigned modifierBits(uint16_t mod) {
    unsigned bits = 0;
    // KMOD_SHIFT and KMOD_CTRL each cover the left and right keys, so either one sets the bit.
    if (mod & KMOD_SHIFT) bits |= ModShift;
    if (mod & KMOD_CTRL) bits |= ModCtrl;
    // AltGr types characters: it is no Alt, whose press alone would put
    // the window in menu mode, and with a key would make it a mnemonic.
    if (altHeld(mod)) bits |= ModAlt;
    return bits;
}

// AltGr wins when both are held: Alt together with AltGr counts as no Alt.
bool altHeld(uint16_t mod) { return (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0; }

// Stricter than the ModCtrl bit: with Ctrl+Alt held, modifierBits still reports ModCtrl, but this
// is false.
bool ctrlHeld(uint16_t mod) { return (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_MODE)) == 0; }

}  // namespace win16
