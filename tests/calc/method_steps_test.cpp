// The method steps and the result step on their real templates: what they
// fill in from the archive, what leaving a field gives, what "Avanti"
// stores and posts, and the way back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/method_ids.h"
#include "calc/method_step.h"
#include "calc/method_steps.h"
#include "tests/app/step_fixture.h"

namespace {

std::string fieldText(HWND dlg, int id) {
    char text[64] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

ProtectorRecord sampleProtector() {
    ProtectorRecord p{};
    const double bands[PROTECTOR_BANDS] = {12, 8.5, 14.25, 20, 25, 31.3, 28.9};
    for (int k = 0; k < PROTECTOR_BANDS; ++k) p.bandAttenuation[k] = bands[k];
    p.H = 30;
    p.M = 25;
    p.L = 20;
    p.SNR = 5;
    return p;
}

// What each method step shows as it opens with the archive in use: the
// protector's values in "%4.1f", the noise fields empty.
struct FillCase {
    const char* name;
    WORD step;
    std::vector<std::pair<int, std::string>> fields;  // every field of the step
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ArchiveFillTest : public StepTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ArchiveFillTest, ShowsTheProtectorsValuesAndNoNoise) {
    const FillCase& c = GetParam();
    wizard.selectedProtector = sampleProtector();
    for (int useArchive : {1, 0}) {
        SCOPED_TRACE(useArchive ? "with the archive" : "without it");
        wizard.useArchive = short(useArchive);
        HWND dlg = open(c.step);
        ASSERT_TRUE(dlg);
        for (const auto& [id, text] : c.fields) EXPECT_EQ(fieldText(dlg, id), useArchive ? text : "") << id;
        DestroyWindow(dlg);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ArchiveFillTest,
    ::testing::Values(
        FillCase{"Snr", 6, {{IDC_LCEQ_FIELD, ""}, {IDC_SNR_FIELD, " 5.0"}}},
        FillCase{"SnrCorrected", 7, {{IDC_LAEQ_FIELD, ""}, {IDC_SNR_FIELD, " 5.0"}}},
        FillCase{"OctaveBand",
                 8,
                 {{IDC_NOISE_BAND0, ""},
                  {IDC_NOISE_BAND0 + 6, ""},
                  {IDC_ATTEN_BAND0, "12.0"},
                  {IDC_ATTEN_BAND0 + 1, " 8.5"},
                  {IDC_ATTEN_BAND0 + 2, "14.3"},
                  {IDC_ATTEN_BAND0 + 3, "20.0"},
                  {IDC_ATTEN_BAND0 + 4, "25.0"},
                  {IDC_ATTEN_BAND0 + 5, "31.3"},
                  {IDC_ATTEN_BAND0 + 6, "28.9"}}},
        FillCase{
            "HmlCheck", 9, {{IDC_LAEQ_FIELD, ""}, {IDC_H_FIELD, "30.0"}, {IDC_M_FIELD, "25.0"}, {IDC_L_FIELD, "20.0"}}},
        FillCase{"Hml",
                 10,
                 {{IDC_LAEQ_FIELD, ""},
                  {IDC_LCEQ_FIELD, ""},
                  {IDC_H_FIELD, "30.0"},
                  {IDC_M_FIELD, "25.0"},
                  {IDC_L_FIELD, "20.0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Avanti" with every field valid stores the level at the ear and posts the
// result step; "Indietro" posts step 5 and stores nothing.
struct AvantiCase {
    const char* name;
    WORD step;
    std::vector<std::pair<int, const char*>> typed;
    double earLevel;
};
void PrintTo(const AvantiCase& c, std::ostream* os) { *os << c.name; }

class AvantiTest : public StepTest, public ::testing::WithParamInterface<AvantiCase> {
protected:
    // The case's step, shown, with its fields typed in; no level yet.
    HWND typedIn() {
        wizard.earLevel = -999;
        HWND dlg = openShown(GetParam().step);
        EXPECT_TRUE(dlg);
        for (const auto& [id, text] : GetParam().typed) SetDlgItemText(dlg, id, text);
        return dlg;
    }
};

TEST_P(AvantiTest, StoresTheLevelAndGoesToTheResult) {
    const AvantiCase& c = GetParam();
    HWND dlg = typedIn();
    command(dlg, IDC_AVANTI);
    int result = -1;
    EXPECT_TRUE(ended(dlg, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(postedStep(), 11);
    EXPECT_DOUBLE_EQ(wizard.earLevel, c.earLevel);
}

// The protector's values that the step read are kept for the report, with
// the archive's name only when the step was filled from the archive.
TEST_P(AvantiTest, KeepsTheProtectorsValuesItRead) {
    const std::pair<int, int> protectorFields[] = {
        {IDC_SNR_FIELD, PV_SNR}, {IDC_H_FIELD, PV_H}, {IDC_M_FIELD, PV_M}, {IDC_L_FIELD, PV_L}};
    for (int useArchive : {0, 1}) {
        SCOPED_TRACE(useArchive ? "with the archive" : "without it");
        wizard.useArchive = short(useArchive);
        strcpy(wizard.selectedProtector.name, "Cuffia X");
        memset(&wizardProtectorRead, 0x55, sizeof wizardProtectorRead);
        HWND dlg = typedIn();
        command(dlg, IDC_AVANTI);
        double expected[PROTECTOR_VALUES] = {};
        for (const auto& [id, text] : GetParam().typed) {
            if (id >= IDC_ATTEN_BAND0 && id < IDC_ATTEN_BAND0 + PROTECTOR_BANDS)
                expected[id - IDC_ATTEN_BAND0] = atof(text);
            for (const auto& [field, value] : protectorFields)
                if (id == field) expected[value] = atof(text);
        }
        for (int k = 0; k < PROTECTOR_VALUES; ++k)
            EXPECT_EQ(GetProtectorValue(&wizardProtectorRead, k), expected[k]) << k;
        EXPECT_STREQ(wizardProtectorRead.name, useArchive ? "Cuffia X" : "");
    }
}

TEST_P(AvantiTest, IndietroGoesBackToTheChoiceOfMethod) {
    HWND dlg = typedIn();
    command(dlg, IDC_INDIETRO);
    int result = -1;
    EXPECT_TRUE(ended(dlg, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(postedStep(), 5);
    EXPECT_EQ(wizard.earLevel, -999);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AvantiTest,
    ::testing::Values(AvantiCase{"Snr", 6, {{IDC_LCEQ_FIELD, "95"}, {IDC_SNR_FIELD, "25"}}, 70.0},
                      AvantiCase{"SnrSevenCharacters", 6, {{IDC_LCEQ_FIELD, "100.12345"}, {IDC_SNR_FIELD, "20"}}, 80.0},
                      AvantiCase{"SnrCorrected", 7, {{IDC_LAEQ_FIELD, "90.5"}, {IDC_SNR_FIELD, "30"}}, 68.0},
                      AvantiCase{"OctaveBand",
                                 8,
                                 {{IDC_NOISE_BAND0, "80"},
                                  {IDC_NOISE_BAND0 + 1, "80"},
                                  {IDC_NOISE_BAND0 + 2, "80"},
                                  {IDC_NOISE_BAND0 + 3, "80"},
                                  {IDC_NOISE_BAND0 + 4, "80"},
                                  {IDC_NOISE_BAND0 + 5, "80"},
                                  {IDC_NOISE_BAND0 + 6, "80"},
                                  {IDC_ATTEN_BAND0, "20"},
                                  {IDC_ATTEN_BAND0 + 1, "20"},
                                  {IDC_ATTEN_BAND0 + 2, "20"},
                                  {IDC_ATTEN_BAND0 + 3, "20"},
                                  {IDC_ATTEN_BAND0 + 4, "20"},
                                  {IDC_ATTEN_BAND0 + 5, "20"},
                                  {IDC_ATTEN_BAND0 + 6, "20"}},
                                 67.0},
                      AvantiCase{
                          "HmlCheckClassHm",
                          9,
                          {{IDC_LAEQ_FIELD, "105.4"}, {IDC_H_FIELD, "30"}, {IDC_M_FIELD, "20"}, {IDC_L_FIELD, "18"}},
                          85.0},
                      AvantiCase{"Hml",
                                 10,
                                 {{IDC_LAEQ_FIELD, "92.3"},
                                  {IDC_LCEQ_FIELD, "100"},
                                  {IDC_H_FIELD, "30"},
                                  {IDC_M_FIELD, "25"},
                                  {IDC_L_FIELD, "20"}},
                                 71.3}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving a field checks it: the step answers with the check's result; any
// other notification of a field, or a notification of another control, is
// not the step's business.
TEST_F(StepTest, LeavingAFieldAnswersWithItsCheck) {
    HWND dlg = openShown(6);
    ASSERT_TRUE(dlg);
    HWND field = GetDlgItem(dlg, IDC_SNR_FIELD);
    auto notify = [&](int id, HWND ctl, WORD code) {
        return SNR_DLGPROC(dlg, WM_COMMAND, WPARAM(id), MAKELONG(ctl, code));
    };
    SetWindowText(field, "12.5");
    EXPECT_EQ(notify(IDC_SNR_FIELD, field, EN_KILLFOCUS), TRUE);
    SetWindowText(field, "");
    EXPECT_EQ(notify(IDC_SNR_FIELD, field, EN_KILLFOCUS), FALSE);
    SetWindowText(field, "12.5");
    EXPECT_EQ(notify(IDC_SNR_FIELD, field, EN_CHANGE), FALSE);
    EXPECT_EQ(notify(IDC_SNR_FIELD, field, EN_SETFOCUS), FALSE);
    EXPECT_EQ(notify(IDC_LAEQ_FIELD, field, EN_KILLFOCUS), FALSE) << "not a field of this step";
    EXPECT_EQ(postedStep(), 0);
}

// Enter with no push button focused sends IDOK: no step has a default
// button, and the method steps ignore it.
TEST_F(StepTest, EnterInAMethodStepDoesNothing) {
    for (WORD step = 6; step <= 11; ++step) {
        SCOPED_TRACE(step);
        HWND dlg = open(step);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(StepTable[step].lpfnDlgProc(dlg, WM_COMMAND, IDOK, 0), FALSE);
        EXPECT_FALSE(ended(dlg));
        EXPECT_EQ(postedStep(), 0);
        DestroyWindow(dlg);
    }
}

// The HML check starts with class HM whatever was chosen before.
TEST_F(StepTest, HmlCheckStartsWithClassHm) {
    HWND dlg = openShown(9);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CLASS_HM), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CLASS_L), 0u);
    SetDlgItemText(dlg, IDC_LAEQ_FIELD, "95");
    SetDlgItemText(dlg, IDC_H_FIELD, "30");
    SetDlgItemText(dlg, IDC_M_FIELD, "20");
    SetDlgItemText(dlg, IDC_L_FIELD, "18");
    CheckRadioButton(dlg, IDC_CLASS_HM, IDC_CLASS_L, IDC_CLASS_L);
    command(dlg, IDC_AVANTI);
    EXPECT_EQ(postedStep(), 11);
    EXPECT_DOUBLE_EQ(wizard.earLevel, 77.0);
    HWND again = open(9);
    EXPECT_EQ(IsDlgButtonChecked(again, IDC_CLASS_HM), 1u);
    EXPECT_EQ(IsDlgButtonChecked(again, IDC_CLASS_L), 0u);
}

// The result text is built as the dialog is shown, from the level computed.
TEST_F(StepTest, ResultTextIsBuiltWhenShown) {
    wizard.earLevel = 72.0;
    wizard.actionLevel = 85.0;
    HWND dlg = open(11);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(fieldText(dlg, IDC_RESULT_TEXT), "Risultato");
    ShowWindow(dlg, SW_SHOW);
    char text[1024] = {};
    GetDlgItemText(dlg, IDC_RESULT_TEXT, text, sizeof text);
    EXPECT_STREQ(text,
                 "Con l'otoprotettore scelto, il livello di pressione sonora equivalente risultante all'orecchio del "
                 "lavoratore \xE8 pari a 72.0 dBA.\r\nLa protezione offerta dal DPI \xE8 da ritenersi ACCETTABILE.");
}

// "Indietro" from the result goes back to the step of the method used.
TEST_F(StepTest, IndietroFromTheResultReopensTheMethodsStep) {
    const std::pair<CalcMethod, WORD> methods[] = {
        {METHOD_SNR_CORRECTED, 7}, {METHOD_SNR, 6}, {METHOD_HML_CHECK, 9}, {METHOD_HML, 10}, {METHOD_OCTAVE_BAND, 8}};
    for (const auto& [method, step] : methods) {
        SCOPED_TRACE(method);
        wizard.method = method;
        HWND dlg = open(11);
        ASSERT_TRUE(dlg);
        command(dlg, IDC_INDIETRO);
        int result = -1;
        EXPECT_TRUE(ended(dlg, &result));
        EXPECT_EQ(result, 1);
        EXPECT_EQ(postedStep(), step);
        DestroyWindow(dlg);
    }
}

// "?" asks the help engine for the step's own topic and leaves the step open.
TEST_F(StepTest, HelpAsksForTheStepsOwnTopic) {
    struct HelpLog : win16::Observer {
        std::vector<DWORD> contexts;
        void helpRequested(const std::string& file, UINT command, DWORD data) override {
            if (file == "kalto.hlp" && command == HELP_CONTEXT) contexts.push_back(data);
        }
    } log;
    win16::user().setObserver(&log);
    const std::pair<WORD, DWORD> topics[] = {{6, 49164}, {7, 49165}, {8, 49161}, {9, 49163}, {10, 49162}, {11, 49166}};
    for (const auto& [step, context] : topics) {
        SCOPED_TRACE(step);
        HWND dlg = open(step);
        ASSERT_TRUE(dlg);
        log.contexts.clear();
        command(dlg, IDC_HELP);
        EXPECT_EQ(log.contexts, std::vector<DWORD>{context});
        EXPECT_FALSE(ended(dlg));
        EXPECT_EQ(postedStep(), 0);
        DestroyWindow(dlg);
    }
    win16::user().setObserver(nullptr);
}

}  // namespace
