// DialogBoxParam: its last argument reaches the dialog procedure as the
// lParam of WM_INITDIALOG, and a dialog keeps what its procedure stores
// under DWL_USER for as long as it lives, so a dialog needs no global to
// know what it shows.
#include <gtest/gtest.h>

#include "tests/win16/layer_test_support.h"
#include "win16/resources.h"

namespace win16::test {
namespace {

constexpr UINT kMsgReadBack = WM_USER + 9;

LPARAM initParam = -7;
LONG userAtInit = -7;

// Keeps its lParam under DWL_USER, and ends with what it reads back there
// on a later message of its own modal loop.
BOOL CALLBACK KeepingDlgProc(HWND h, UINT msg, WPARAM, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            initParam = lp;
            userAtInit = GetWindowLong(h, DWL_USER);
            SetWindowLong(h, DWL_USER, LONG(lp));
            PostMessage(h, kMsgReadBack, 0, 0);
            return TRUE;
        case kMsgReadBack: EndDialog(h, int(GetWindowLong(h, DWL_USER))); return TRUE;
    }
    return FALSE;
}

class DialogParamTest : public LayerTest, public ::testing::WithParamInterface<std::tuple<bool, LONG>> {
protected:
    // A dialog from the resources by its name, or one from memory.
    int run(bool byName, LPARAM init) {
        if (byName) {
            const res::ResourceSet& r = res::applicationResources();
            EXPECT_GT(r.dialogCount, 0u);
            return DialogBoxParam(kernel().instance(), r.dialogs[0].name, 0, KeepingDlgProc, init);
        }
        return dialogBoxIndirect(kernel().instance(), inMemory_.button(10, "Chiudi").get(), 0, KeepingDlgProc, init);
    }

private:
    Template inMemory_;
};

TEST_P(DialogParamTest, TheParameterReachesInitDialogAndStaysWithTheDialog) {
    const auto [byName, value] = GetParam();
    initParam = userAtInit = -7;

    EXPECT_EQ(run(byName, LPARAM(value)), int(value));
    EXPECT_EQ(initParam, LPARAM(value));
    EXPECT_EQ(userAtInit, 0) << "a new dialog's DWL_USER starts at 0";
}

INSTANTIATE_TEST_SUITE_P(Values, DialogParamTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(LONG(0), LONG(1), LONG(0x12345678), LONG(-2))));

TEST_F(LayerTest, DialogBoxParamOfAnUnknownTemplateFailsWithoutCallingTheProcedure) {
    initParam = -7;
    EXPECT_EQ(DialogBoxParam(kernel().instance(), "NESSUN_MODELLO", 0, KeepingDlgProc, 5), -1);
    EXPECT_EQ(initParam, -7);
}

TEST_F(LayerTest, DwlUserBelongsToDialogsOnly) {
    HWND h = topWindow();
    EXPECT_EQ(SetWindowLong(h, DWL_USER, 99), 0);
    EXPECT_EQ(GetWindowLong(h, DWL_USER), 0);
}

}  // namespace
}  // namespace win16::test
