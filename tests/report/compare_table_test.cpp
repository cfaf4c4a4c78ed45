// The comparison as a table for a spreadsheet, on an archive whose names
// hold separators, a quote, formula starts and a name too long for the
// list's column: the CSV file SaveComparisonCsv writes, and the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "report/compare_dialog.h"
#include "report/compare_ids.h"
#include "report/compare_table.h"
#include "tests/app/step_fixture.h"

namespace {

// Checks the comparison dialog's list and the CSV file saved from it, against a small archive
// written for each test. SetUp writes four protectors into a temporary folder, points the module's
// file name there and sets the wizard's method and noise. One test then saves an empty comparison,
// the other opens the dialog, reads its first row and compares the whole file byte for byte.
class CompareTableTest : public StepTest {
protected:
    void SetUp() override {
        StepTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("kalto-compare-table-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        win16::kernel().setModuleFileName((dir_ / "kalto").string());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test opens the dialog.
        std::ofstream((dir_ / "kalto.db").string(), std::ios::binary)
            << "[NOMEDPI]\r\nUltimo=4\r\n1=Tappo, piccolo\r\n2==1+1\r\n3=@x; \"due\"\r\n"
               "4=Cuffia con un nome molto lungo che non entra nella sua colonna\r\n"
               "[Tappo, piccolo]\r\nS=20.0\r\n[=1+1]\r\nS=22.0\r\n[@x; \"due\"]\r\nS=0\r\n"
               "[Cuffia con un nome molto lungo che non entra nella sua colonna]\r\nS=25.0\r\n";
        wizard.method = METHOD_SNR;
        wizard.actionLevel = 85.0;
        wizardNoise.lceq = 105.5;
    }
    void TearDown() override {
        StepTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_F(CompareTableTest, NoComparisonShownWritesNoFile) {
    const SHOWNCOMPARISON none{};
    // A zeroed comparison must give ENOENT, and the path must stay untouched, without even an
    // empty file.
    EXPECT_EQ(SaveComparisonCsv((dir_ / "c.csv").string().c_str(), &none), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "c.csv"));
}

TEST_F(CompareTableTest, TheCsvIsKaltoCalcsItalianForm) {
    HWND dlg = win16::createDialogFromTemplate(win16::kernel().instance(), templateNamed("IDD_CONFRONTO"), main,
                                               CONFRONTO_DLGPROC);
    ASSERT_TRUE(dlg);
    // SNR 25, 22, 20 and none against LCeq 105.5: 81, 84, 86 (rounded) and
    // no level. The long name is cut in the list only.
    char item[256];
    SendDlgItemMessage(dlg, IDC_COMPARE_LIST, LB_GETTEXT, 0, FarPtr(item));
    const std::string first(item);
    EXPECT_EQ(first.substr(0, 20), "Cuffia con un nome m");
    EXPECT_NE(first.find("\x85\t81.0\tACCETTABILE."), std::string::npos) << first;
    const std::string path = (dir_ / "c.csv").string();
    // DialogComparison takes the dialog's handle, so the file is saved before DestroyWindow.
    ASSERT_EQ(SaveComparisonCsv(path.c_str(), DialogComparison(dlg)), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rows go by rising level, with the one lacking a level last, not in the archive's order.
    // Fields are separated by semicolons, and those holding a comma or a quote are quoted, with
    // inner quotes doubled. An apostrophe before = and @ makes a spreadsheet take the name as
    // text. Against the action level of 85, 84 is acceptable and 86 is not.
    EXPECT_EQ(text,
              "\xEF\xBB\xBF\"Metodo SNR, LCeq 105.5 dBC; livello d'azione 85 dBA.\"\n"
              "DPI;Livello all'orecchio (dBA);Giudizio\n"
              "Cuffia con un nome molto lungo che non entra nella sua colonna;\"81,0\";ACCETTABILE\n"
              "'=1+1;\"84,0\";ACCETTABILE\n"
              "\"Tappo, piccolo\";\"86,0\";INSUFFICIENTE\n"
              "\"'@x; \"\"due\"\"\";;dati insufficienti\n");
    DestroyWindow(dlg);
}

}  // namespace
