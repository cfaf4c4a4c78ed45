// The SDL driver's reading of the modifier keys: which held keys make the
// text a key types a mnemonic (Alt) or no text at all (Ctrl).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

}  // namespace
}  // namespace win16
