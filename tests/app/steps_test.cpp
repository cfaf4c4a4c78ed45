// The step procedures on their real templates, driven by the commands the
// dialog manager would send: what they store and which step they post.
#include <gtest/gtest.h>

#include "tests/app/step_fixture.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_steps.h"

TEST_F(StepTest, EveryStepOfThisVersionHasItsTemplateAndProcedure) {
    for (WORD step = 1; step <= 11; ++step) {
        HWND dlg = open(step);
        ASSERT_TRUE(dlg) << "step " << step;
        EXPECT_TRUE(GetDlgItem(dlg, IDC_ANNULLA) && GetDlgItem(dlg, IDC_AVANTI) && GetDlgItem(dlg, IDC_INDIETRO) &&
                    GetDlgItem(dlg, IDC_HELP))
            << "step " << step;
        EXPECT_FALSE(GetDlgItem(dlg, IDOK)) << "step " << step;
        DestroyWindow(dlg);
    }
}

// A notification other than BN_CLICKED leaves the answer as it was, but
// "Avanti" is set again from the stored answer.
TEST_F(StepTest, OnlyAClickReadsTheAnswer) {
    wizard.harshConditions = -1;
    HWND dlg = open(1);
    CheckDlgButton(dlg, IDC_SI, 1);
    EnableWindow(GetDlgItem(dlg, IDC_AVANTI), TRUE);
    command(dlg, IDC_SI, BN_HILITE);
    EXPECT_EQ(wizard.harshConditions, -1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_AVANTI)));
    command(dlg, IDC_SI, BN_CLICKED);
    EXPECT_EQ(wizard.harshConditions, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_AVANTI)));
}

TEST_F(StepTest, StepOnesIndietroDoesNothing) {
    HWND dlg = open(1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_INDIETRO)));
    command(dlg, IDC_INDIETRO);
    EXPECT_FALSE(ended(dlg));
    EXPECT_EQ(postedStep(), 0);
}

TEST_F(StepTest, AnnullaEndsWithZeroAndPostsNothing) {
    for (WORD step = 1; step <= 5; ++step) {
        InitWizardState(&wizard);
        wizard.harshConditions = 0;
        HWND dlg = open(step);
        command(dlg, IDC_ANNULLA);
        int result = -5;
        EXPECT_TRUE(ended(dlg, &result)) << "step " << step;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(postedStep(), 0);
        DestroyWindow(dlg);
    }
}

struct ArchiveCase {
    UINT box;      // step 3's archive box at "Avanti"
    short before;  // useArchive before step 3
    WORD next;     // step 3's "Avanti" goes to
    short after;   // useArchive after
};

class Step3ArchiveTest : public StepTest, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(Step3ArchiveTest, AvantiStoresTheBoxAndChoosesTheNextStep) {
    wizard.harshConditions = 0;
    wizard.repeatedShortNoise = 0;
    wizard.useArchive = GetParam().before;
    HWND dlg = open(3);
    // The box starts unticked on every opening, whatever useArchive holds.
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_USA_ARCHIVIO), 0u);
    CheckDlgButton(dlg, IDC_USA_ARCHIVIO, GetParam().box);
    command(dlg, IDC_AVANTI);
    int result = 0;
    EXPECT_TRUE(ended(dlg, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(postedStep(), GetParam().next);
    EXPECT_EQ(wizard.useArchive, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Step3ArchiveTest,
                         ::testing::Values(ArchiveCase{1, 0, 12, 1}, ArchiveCase{0, 1, 4, 0}, ArchiveCase{0, 0, 4, 0},
                                           ArchiveCase{1, 1, 12, 1}));

// "Indietro" in step 3 leaves useArchive alone, so step 4's "Indietro" still
// leads to the archive after step 3 had set it.
TEST_F(StepTest, Step3IndietroKeepsUseArchiveAndStep4FollowsIt) {
    wizard.harshConditions = 1;
    wizard.repeatedShortNoise = 1;
    wizard.useArchive = 1;
    HWND dlg = open(3);
    command(dlg, IDC_INDIETRO);
    EXPECT_EQ(postedStep(), 2);
    EXPECT_EQ(wizard.useArchive, 1);
    DestroyWindow(dlg);

    dlg = open(4);
    CheckDlgButton(dlg, IDC_LCEQ, 1);
    command(dlg, IDC_INDIETRO);
    EXPECT_EQ(postedStep(), 12);
    EXPECT_EQ(wizard.haveLCeq, 1);
    DestroyWindow(dlg);

    wizard.useArchive = 0;
    dlg = open(4);
    command(dlg, IDC_INDIETRO);
    EXPECT_EQ(postedStep(), 3);
    // The boxes as shown are stored, the C-weighted level included.
    EXPECT_EQ(wizard.haveLCeq, 1);
}

// Clicks on step 4's boxes set "Avanti" but store nothing; any notification does.
TEST_F(StepTest, Step4BoxesSetAvantiWithoutStoring) {
    HWND dlg = open(4);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_AVANTI)));
    CheckDlgButton(dlg, IDC_OTTAVA, 1);
    command(dlg, IDC_OTTAVA, BN_HILITE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_AVANTI)));
    EXPECT_EQ(wizard.haveOctaveBands, 0);
    CheckDlgButton(dlg, IDC_OTTAVA, 0);
    command(dlg, IDC_TERZI_OTTAVA);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_AVANTI)));
}

struct MethodCase {
    int button;
    CalcMethod method;
    WORD step;
};

class Step5MethodTest : public StepTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(Step5MethodTest, AvantiPostsTheMethodsStep) {
    wizard.haveOctaveBands = 1;
    HWND dlg = open(5);
    CheckDlgButton(dlg, GetParam().button, 1);
    command(dlg, GetParam().button);
    EXPECT_EQ(wizard.method, GetParam().method);
    command(dlg, IDC_AVANTI);
    EXPECT_EQ(postedStep(), GetParam().step);
    EXPECT_EQ(wizard.method, GetParam().method);
}

INSTANTIATE_TEST_SUITE_P(Methods, Step5MethodTest,
                         ::testing::Values(MethodCase{IDC_SNR_CORRETTO, METHOD_SNR_CORRECTED, 7},
                                           MethodCase{IDC_SNR, METHOD_SNR, 6},
                                           MethodCase{IDC_CONTROLLO_HML, METHOD_HML_CHECK, 9},
                                           MethodCase{IDC_METODO_HML, METHOD_HML, 10},
                                           MethodCase{IDC_BANDA_OTTAVA, METHOD_OCTAVE_BAND, 8}));

// A stored method whose button the new data disable is not checked; "Avanti"
// is enabled from the stored method but does nothing.
TEST_F(StepTest, Step5AvantiWithNoMethodCheckedStaysOpen) {
    wizard.haveLCeq = 1;
    wizard.method = METHOD_OCTAVE_BAND;
    HWND dlg = open(5);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_BANDA_OTTAVA)));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_BANDA_OTTAVA), 0u);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_AVANTI)));
    command(dlg, IDC_AVANTI);
    EXPECT_FALSE(ended(dlg));
    EXPECT_EQ(postedStep(), 0);
    EXPECT_EQ(wizard.method, METHOD_OCTAVE_BAND);
    command(dlg, IDC_INDIETRO);
    EXPECT_EQ(postedStep(), 4);
    EXPECT_EQ(wizard.method, METHOD_OCTAVE_BAND);
}

TEST_F(StepTest, Step5BeepsOnlyForARightPressOnItsCaption) {
    wizard.haveLAeq = 1;
    HWND dlg = open(5);
    int before = driver->beepCount();
    // The procedure answers every hit-test code as handled.
    for (int hit : {HTCLIENT, HTBORDER, HTSYSMENU, HTNOWHERE})
        EXPECT_TRUE(SCELTA_5_DLGPROC(dlg, WM_NCRBUTTONDOWN, WPARAM(hit), 0)) << hit;
    EXPECT_EQ(driver->beepCount(), before);
    EXPECT_TRUE(SCELTA_5_DLGPROC(dlg, WM_NCRBUTTONDOWN, HTCAPTION, 0));
    EXPECT_EQ(driver->beepCount(), before + 1);
}
