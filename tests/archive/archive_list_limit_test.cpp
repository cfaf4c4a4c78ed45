// An archive of more protectors than the list can hold (32767, the indices a
// signed 16-bit result reaches): the archive dialog lists the first 32767 of
// the index, says once that there are more, and choosing any listed entry
// fills the form with that protector; an index the list does not have fills
// nothing (it once copied a name that was never written).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_ids.h"
#include "archive/protector_list.h"
#include "archive/select_ids.h"
#include "tests/app/step_fixture.h"
#include "tests/archive/box_answers.h"
#include "win16/startup/system.h"

namespace {

constexpr int kProtectors = 32770;

std::string nameOf(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "P%05d", index);
    return name;
}

class ArchiveListLimitTest : public StepTest {
protected:
    void SetUp() override {
        StepTest::SetUp();
        std::string pattern = ::testing::TempDir() + "/archive-list-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        win16::user().setObserver(&recorder_);
        answerBoxesWithEnter(driver);
    }
    void TearDown() override {
        win16::user().setObserver(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        StepTest::TearDown();
    }

    // The index of kProtectors names, in sorted order, and the values of two
    // of them: the last the list shows and the first it can't.
    void writeArchive(const std::string& file) {
        std::ofstream out(file, std::ios::binary);
        out << "[NOMEDPI]\r\nUltimo=" << kProtectors << "\r\n";
        for (int i = 1; i <= kProtectors; ++i) out << i << "=" << nameOf(i) << "\r\n";
        for (int i : {32767, 32768}) {
            out << "[" << nameOf(i) << "]\r\n";
            for (const char* key : ProtectorKeys) out << key << "=" << i % 100 << ".5\r\n";
        }
        ASSERT_TRUE(out.good());
    }

    std::string text(HWND dlg, int id) {
        char buffer[80];
        GetDlgItemText(dlg, id, buffer, sizeof buffer);
        return buffer;
    }

    void choose(HWND dlg, WPARAM index) {
        SendDlgItemMessage(dlg, IDC_PROTECTOR_LIST, CB_SETCURSEL, index, 0);
        command(dlg, IDC_PROTECTOR_LIST, CBN_SELCHANGE);
    }

    std::string dir_;
    BoxRecorder recorder_;
};

TEST_F(ArchiveListLimitTest, ListsWhatTheListHoldsSaysSoOnceAndFillsOnlyFromWhatItHolds) {
    HWND dlg = openShown(12);
    ASSERT_TRUE(dlg);
    const std::string file = dir_ + "/kalto.db";
    writeArchive(file);
    std::strcpy(archivePath, file.c_str());
    FillProtectorList(dlg, archivePath);

    EXPECT_EQ(SendDlgItemMessage(dlg, IDC_PROTECTOR_LIST, CB_GETCOUNT, 0, 0), 32767);
    EXPECT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes.empty() ? "" : recorder_.boxes[0].caption + " | " + recorder_.boxes[0].text,
              std::string(ARCHIVE_INDEX_CAPTION) +
                  " | L'archivio contiene 32770 DPI, più dei 32767 che la lista può mostrare: "_cp
                  "sono elencati i primi 32767 dell'indice. Gli altri restano nel file, ma non si "
                  "possono scegliere dalla lista.");
    FillProtectorList(dlg, archivePath);
    EXPECT_EQ(recorder_.boxes.size(), 1u) << "told twice in a run";

    // The last entry the list holds is the protector of that name.
    choose(dlg, 32766);
    EXPECT_EQ(text(dlg, IDC_FORM_NAME), nameOf(32767));
    EXPECT_EQ(text(dlg, IDC_FORM_H), "67.5");

    // The user's End key goes to the last entry the list holds, and the form
    // shows that protector: the entries past it, which a 16-bit index can't
    // name, are not in the list to be reached.
    choose(dlg, 0);
    SetDlgItemText(dlg, IDC_FORM_NAME, "");
    SendDlgItemMessage(dlg, IDC_PROTECTOR_LIST, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, IDC_PROTECTOR_LIST, CB_GETCURSEL, 0, 0), 32766);
    EXPECT_EQ(text(dlg, IDC_FORM_NAME), nameOf(32767));
    EXPECT_EQ(text(dlg, IDC_FORM_H), "67.5");

    // Past the list's entries nothing is chosen, and the form stays as it was.
    for (const WPARAM index : {WPARAM(32767), WPARAM(0x8000), WPARAM(0xFFFE)}) {
        SetDlgItemText(dlg, IDC_FORM_NAME, "");
        choose(dlg, index);
        EXPECT_EQ(text(dlg, IDC_FORM_NAME), "") << index;
        EXPECT_EQ(text(dlg, IDC_FORM_H), "67.5") << index;
    }
    DestroyWindow(dlg);
}

}  // namespace
