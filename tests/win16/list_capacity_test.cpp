// How many items a list box or a combo box holds: an index travels in a
// 16-bit WPARAM and comes back signed, so the items are 0 to 32766 and one
// more is refused with ERRSPACE; an index no item has copies nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "tests/win16/control_test_support.h"
#include "win16/windows.h"

namespace win16::test {
namespace {

struct ListKind {
    const char* name;
    const char* cls;
    DWORD style;
    UINT add, insert, count, getText, getTextLen, setCurSel, getCurSel;
    LRESULT errSpace, err;
};
void PrintTo(const ListKind& k, std::ostream* os) { *os << k.name; }

class ListCapacity : public ControlTest, public ::testing::WithParamInterface<ListKind> {
protected:
    LRESULT send(HWND h, UINT msg, WPARAM w, const char* text = nullptr) {
        return SendMessage(h, msg, w, text ? FarPtr(text) : 0);
    }
};

TEST_P(ListCapacity, HoldsWhatASignedSixteenBitIndexReaches) {
    const ListKind& k = GetParam();
    HWND list = control(k.cls, k.style, "", 10, 10, 120, 100, 7);
    ASSERT_TRUE(list);
    for (int i = 0; i < 32767; ++i) {
        const std::string text = "DPI " + std::to_string(100000 + i);
        ASSERT_EQ(send(list, k.add, 0, text.c_str()), i);
    }
    EXPECT_EQ(send(list, k.add, 0, "DPI 999999"), k.errSpace);
    EXPECT_EQ(send(list, k.insert, 0, "DPI 000000"), k.errSpace);
    EXPECT_EQ(send(list, k.insert, WPARAM(-1), "DPI 000000"), k.errSpace);
    EXPECT_EQ(send(list, k.count, 0), 32767);

    // The last item is reached, selected and read back.
    EXPECT_EQ(send(list, k.setCurSel, 32766), 32766);
    EXPECT_EQ(send(list, k.getCurSel, 0), 32766);
    EXPECT_EQ(send(list, k.getTextLen, 32766), 10);
    char text[16];
    EXPECT_EQ(SendMessage(list, k.getText, 32766, FarPtr(text)), 10);
    EXPECT_STREQ(text, "DPI 132766");

    // Past it, and at the indices a WPARAM takes for negative ones, nothing
    // is copied: the buffer keeps what it held.
    for (const WPARAM index : {WPARAM(32767), WPARAM(0x8000), WPARAM(0xFFFF)}) {
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(SendMessage(list, k.getText, index, FarPtr(text)), k.err) << index;
        EXPECT_EQ(std::string(text, sizeof text), std::string(sizeof text, 'x')) << index;
        EXPECT_EQ(send(list, k.getTextLen, index), k.err) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListCapacity,
                         ::testing::Values(ListKind{"ComboBox", "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, CB_ADDSTRING,
                                                    CB_INSERTSTRING, CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN,
                                                    CB_SETCURSEL, CB_GETCURSEL, CB_ERRSPACE, CB_ERR},
                                           ListKind{"ListBox", "LISTBOX", WS_VSCROLL, LB_ADDSTRING, LB_INSERTSTRING,
                                                    LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_SETCURSEL, LB_GETCURSEL,
                                                    LB_ERRSPACE, LB_ERR}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::test
