// The SDL driver's reading of the modifier keys: which held keys make the
// text a key types a mnemonic (Alt) or no text at all (Ctrl).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "win16/drivers/driver.h"
#include "win16/drivers/sdl/keymap.h"

namespace win16 {
namespace {

struct ModCase {
    const char* name;
    uint16_t mod;
    bool alt;
    bool ctrl;
};

void PrintTo(const ModCase& c, std::ostream* os) { *os << c.name; }

class HeldModifiers : public ::testing::TestWithParam<ModCase> {};

TEST_P(HeldModifiers, AltIsAMnemonicCtrlTypesNothing) {
    EXPECT_EQ(altHeld(GetParam().mod), GetParam().alt);
    EXPECT_EQ(ctrlHeld(GetParam().mod), GetParam().ctrl);
    // The layer hears of Alt exactly where the text is a mnemonic: AltGr
    // pressed alone is no Alt alone, which would enter menu mode.
    EXPECT_EQ((modifierBits(GetParam().mod) & ModAlt) != 0, GetParam().alt);
}

// AltGr types characters: with it held neither rule applies.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldModifiers,
    ::testing::Values(ModCase{"None", KMOD_NONE, false, false}, ModCase{"Shift", KMOD_LSHIFT, false, false},
                      ModCase{"LeftCtrl", KMOD_LCTRL, false, true}, ModCase{"RightCtrl", KMOD_RCTRL, false, true},
                      ModCase{"CtrlShift", KMOD_LCTRL | KMOD_LSHIFT, false, true},
                      ModCase{"Alt", KMOD_LALT, true, false}, ModCase{"CtrlAlt", KMOD_LCTRL | KMOD_LALT, true, false},
                      ModCase{"AltGr", KMOD_RALT | KMOD_MODE, false, false},
                      ModCase{"CtrlAltGr", KMOD_LCTRL | KMOD_MODE, false, false},
                      ModCase{"CtrlWithNumLock", KMOD_LCTRL | KMOD_NUM, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Either Alt key is VK_MENU, so that its press and release alone reach the layer.
TEST(AltKeys, AreTheMenuKey) {
    constexpr uint16_t kVkMenu = 0x12;
    EXPECT_EQ(virtualKey(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), kVkMenu);
    EXPECT_EQ(virtualKey(SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT), kVkMenu);
}

}  // namespace
}  // namespace win16
