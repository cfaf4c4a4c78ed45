// The archive dialog on its real template: what it reads of the form, and
// how it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_ids.h"
#include "archive/select_dialog.h"
#include "archive/select_ids.h"
#include "tests/app/step_fixture.h"

namespace {

const int kValueFields[] = {8598, 8599, 8600, 8601, 8602, 8603, 8604, 1019, 1020, 1021, 1006};

// The form is complete when every value differs from 0 (a negative one
// counts) and the name is not empty; a text without a number is 0.
struct FormCase {
    const char* name;
    const char* value;  // every value field
    const char* protector;
    bool complete;
    double read;
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormTest : public StepTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormTest, IsCompleteWithEveryValueAndAName) {
    const FormCase& c = GetParam();
    HWND dlg = open(12);
    ASSERT_TRUE(dlg);
    for (int id : kValueFields) SetDlgItemText(dlg, id, c.value);
    SetDlgItemText(dlg, IDC_FORM_NAME, c.protector);
    ProtectorRecord record{};
    EXPECT_EQ(ReadProtectorForm(dlg, &record) != 0, c.complete);
    EXPECT_DOUBLE_EQ(record.bandAttenuation[0], c.read);
    EXPECT_DOUBLE_EQ(record.SNR, c.read);
    EXPECT_EQ(std::string(record.name), c.protector);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormTest,
                         ::testing::Values(FormCase{"Complete", "12.5", "Cuffia A", true, 12.5},
                                           FormCase{"NegativeCounts", "-3", "Cuffia A", true, -3},
                                           FormCase{"LeadingBlank", " 8.5", "Cuffia A", true, 8.5},
                                           FormCase{"ZeroIsMissing", "0", "Cuffia A", false, 0},
                                           FormCase{"NoNumberIsMissing", "abc", "Cuffia A", false, 0},
                                           FormCase{"EmptyIsMissing", "", "Cuffia A", false, 0},
                                           FormCase{"NoName", "12", "", false, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// One value missing among eleven is enough.
TEST_F(StepTest, AFormWithOneValueMissingIsIncomplete) {
    HWND dlg = open(12);
    ASSERT_TRUE(dlg);
    for (int missing : kValueFields) {
        SCOPED_TRACE(missing);
        for (int id : kValueFields) SetDlgItemText(dlg, id, id == missing ? "" : "10");
        SetDlgItemText(dlg, IDC_FORM_NAME, "Cuffia A");
        ProtectorRecord record{};
        EXPECT_FALSE(ReadProtectorForm(dlg, &record));
    }
}

// The dialog opens with nothing chosen and an empty form, whatever
// selectedProtector holds; the name field takes 64 characters, no more.
TEST_F(StepTest, ArchiveOpensEmptyAndTheNameTakesSixtyFourCharacters) {
    wizard.selectedProtector.SNR = 25;
    strcpy(wizard.selectedProtector.name, "Cuffia A");
    HWND dlg = openShown(12);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(short(SendDlgItemMessage(dlg, IDC_PROTECTOR_LIST, CB_GETCURSEL, 0, 0)), CB_ERR);
    for (int id : kValueFields) {
        char text[16] = "x";
        GetDlgItemText(dlg, id, text, sizeof text);
        EXPECT_STREQ(text, "") << id;
    }
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_PROTECTOR_LIST));
    HWND name = GetDlgItem(dlg, IDC_FORM_NAME);
    SetFocus(name);
    const std::string typed(70, 'k');
    for (char ch : typed) SendMessage(name, WM_CHAR, WPARAM(ch), 1);
    char text[128] = {};
    GetWindowText(name, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(64, 'k'));
}

}  // namespace
