// What kalto-calc says of the files it is given, run as a user runs it:
// data files that hold no archive, an empty archive, the default data file
// that isn't there, and the noise file's warnings and notes with the exit
// status they leave.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/tools/calc/command_output.h"
#include "tools/calc/protector_source.h"
#include "win16/kernel/kernel_level.h"

namespace {

using namespace std::string_view_literals;

// Gives a test a temporary directory of its own, where the in-process reader and the spawned
// kalto-calc find the files that write() puts there. SetUp and TearDown pair Kernel's start and
// stop and the directory's making and removal, so one test leaves nothing to the next.
class InputFiles : public ::testing::Test {
protected:
    // The data file is read through the profile functions, as kalto-calc
    // reads it: KERNEL alone.
    void SetUp() override {
        win16::Kernel::start();
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-input-XXXXXX").string();
        // mkdtemp writes its choice over the six X's, so the pattern has to be a writable string
        // that ends in them. The result has no final slash, which is why the uses of dir_ add one.
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        win16::Kernel::stop();
    }
    std::string write(const std::string& name, std::string_view text) {
        const std::string path = dir_ + "/" + name;
        // Binary mode and a string_view keep line ends and NUL bytes as the case spells them. The
        // unnamed stream is closed at the end of the statement, so the text is written out before
        // a reader gets the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    CommandResult calc(const std::string& options, const std::string& program = KALTO_CALC_PROGRAM) {
        // Running inside dir_ lets the options name files bare, and messages then start with
        // "k.db:" or "n.csv:" instead of a random path. After the cd, a relative program path
        // would be looked up from dir_.
        return RunCommand("cd " + dir_ + " && " + program + " " + options, dir_ + "/stderr");
    }
    std::string dir_;
};

struct DataCase {
    std::string_view name;
    // A string_view because the UTF-16 texts hold NULs: with the sv suffix a literal keeps its
    // full length, where a const char* would end at the first NUL.
    std::string_view text;
    const char* error;  // after "k.db: "; "" for a file that reads
};
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class DataFileKinds : public InputFiles, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataFileKinds, AreAnArchiveOrSaySo) {
    const DataCase& c = GetParam();
    kalto_calc::DataFile data;
    kalto_calc::InputError error;
    const bool read = kalto_calc::ReadDataFile(write("k.db", c.text), &data, &error);
    // Both outcomes go through one comparison: a file that reads counts as an empty message, so an
    // unexpected refusal shows its text.
    EXPECT_EQ(read ? std::string() : error.message(), *c.error ? dir_ + "/k.db: " + c.error : std::string());
}

// The index has to be a section: NOMEDPI as a key is refused, while a bare [NOMEDPI] with nothing
// under it reads. Its place, letter case, blanks, a trailing comment and lone CR line ends do not
// matter. A UTF-8 mark is skipped, so a file of only the mark is empty, but a UTF-16 mark alone
// already gives the encoding error.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileKinds,
    ::testing::Values(DataCase{"Empty", "", "the data file is empty"},
                      DataCase{"BlankLines", "\r\n  \r\n\t\n", "the data file is empty"},
                      DataCase{"MarkOnly", "\xEF\xBB\xBF", "the data file is empty"},

                      DataCase{"OtherSectionsOnly", "[SETTINGS]\r\nLact=90\r\n",
                               "no [NOMEDPI] section (the index of the protectors): not a Kalto data file"},
                      DataCase{"NotAnIniFile", "name,LAeq\nA,90\n",
                               "no [NOMEDPI] section (the index of the protectors): not a Kalto data file"},
                      DataCase{"IndexNameAsAKey", "NOMEDPI=1\n",
                               "no [NOMEDPI] section (the index of the protectors): not a Kalto data file"},
                      DataCase{"EmptyIndexIsAnEmptyArchive", "[NOMEDPI]\r\n", ""},
                      DataCase{"IndexAfterOtherSections", "[SETTINGS]\nLact=90\n[NOMEDPI]\nUltimo=0\n", ""},
                      DataCase{"IndexInAnyCaseWithBlanks", "  [ nomedpi ]  ; the index\rUltimo=0\r", ""},
                      DataCase{"IndexAfterAUtf8Mark", "\xEF\xBB\xBF[NOMEDPI]\r\n", ""},
                      // The program can't read a data file in UTF-16 (it opens it as an empty
                      // archive and says so), and kalto-calc doesn't pretend to.
                      DataCase{"Utf16MarkOnly", "\xFF\xFE",
                               "cannot read the data file: the file is in UTF-16, which neither Kalto nor kalto-calc "
                               "reads: save it in Windows-1252"},
                      DataCase{"IndexInUtf16", "\xFF\xFE[\0N\0O\0M\0E\0D\0P\0I\0]\0\r\0\n\0"sv,
                               "cannot read the data file: the file is in UTF-16, which neither Kalto nor kalto-calc "
                               "reads: save it in Windows-1252"},
                      DataCase{"IndexInUtf16BigEndian", "\xFE\xFF\0[\0N\0O\0M\0E\0D\0P\0I\0]"sv,
                               "cannot read the data file: the file is in UTF-16, which neither Kalto nor kalto-calc "
                               "reads: save it in Windows-1252"}));

TEST_F(InputFiles, AnEmptyArchiveIsToldAndGivesNoRows) {
    // No entry names a protector: key 1 has no text, and there is no key 2 although Ultimo is 2.
    const std::string db = write("k.db", "[NOMEDPI]\r\nUltimo=2\r\n1=\r\n");
    const CommandResult r = calc("--laeq 90 --db k.db --format csv");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "noise,protector,method,ear_level,rating\n");
    // The note goes to stderr and the status stays 0, so stdout is still a valid CSV made of its
    // header alone.
    EXPECT_EQ(r.err, "k.db: no protector to evaluate: the archive lists none\n");
}

TEST_F(InputFiles, ADataFileWithoutAnArchiveIsAnError) {
    write("k.db", "[SETTINGS]\r\nLact=90\r\n");
    const CommandResult r = calc("--laeq 90 --db k.db");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "k.db: no [NOMEDPI] section (the index of the protectors): not a Kalto data file\n");
}

TEST_F(InputFiles, TheDefaultDataFileMissingIsAnError) {
    // A copy of kalto-calc in a folder of its own, without kalto.db beside it.
    std::filesystem::copy_file(KALTO_CALC_PROGRAM, dir_ + "/kalto-calc");
    const CommandResult r = calc("--laeq 90", dir_ + "/kalto-calc");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, dir_ +
                         "/kalto.db:1:1: cannot open the data file: No such file or directory (the data file beside "
                         "kalto-calc: give one with --db, or a protector with --snr, --hml or --bands)\n");
    // Beside it, it is read.
    write("kalto.db", "[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia\r\n[Cuffia]\r\nS=25\r\n");
    // The level is 95 - 25 = 70.0. The row starts with a comma because a noise given on the
    // command line has no name.
    EXPECT_EQ(calc("--lceq 95 --format csv", dir_ + "/kalto-calc").out,
              "noise,protector,method,ear_level,rating\n,Cuffia,snr,70.0,TROPPO ALTA (IPERPROTEZIONE)\n");
}

struct RunCase {
    const char* name;
    std::string_view noise;
    const char* options;  // after --noise n.csv --snr 25 --method snr --format csv
    int status;
    const char* out;
    const char* err;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class NoiseFileRuns : public InputFiles, public ::testing::WithParamInterface<RunCase> {};

TEST_P(NoiseFileRuns, TellOnStandardError) {
    const RunCase& c = GetParam();
    write("n.csv", c.noise);
    // --snr supplies the protector, so these runs need no data file and the protector column stays
    // blank.
    const CommandResult r = calc(std::string("--noise n.csv --snr 25 --method snr --format csv ") + c.options);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// A macro rather than a constant, since the cases join it to neighbouring string literals at
// compile time.
#define HEADER "noise,protector,method,ear_level,rating\n"
#define CUT_LCEQ                                                                                                  \
    "n.csv:2:6: warning: LCeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a separator? " \
    "(88,5 is written 88.5 in a comma file)\n"

// In the first case 88,5 splits into LAeq 88 and LCeq 5, and the run goes on: 5 - 25 = -20.0 for
// A, 95 - 25 = 70.0 for B. With --strict the same cell ends the run with status 2 and no rows, and
// B's LCeq, 10 dB under its LAeq, is not reached. A file without levels is no error, even when
// strict.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseFileRuns,
    ::testing::Values(
        RunCase{"WarnedRowIsStillRated", "name,LAeq,LCeq\nA,88,5\nB,90,95\n", "", 0,
                HEADER "A,,snr,-20.0,TROPPO ALTA (IPERPROTEZIONE)\nB,,snr,70.0,TROPPO ALTA (IPERPROTEZIONE)\n",
                CUT_LCEQ},
        RunCase{"StrictStopsAtTheFirst", "name,LAeq,LCeq\nA,88,5\nB,90,80\n", "--strict", 2, "",
                "n.csv:2:6: LCeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a separator? "
                "(88,5 is written 88.5 in a comma file)\n"},
        RunCase{"StrictPassesAPlausibleFile", "name,LAeq,LCeq\nA,90,95\n", "--strict", 0,
                HEADER "A,,snr,70.0,TROPPO ALTA (IPERPROTEZIONE)\n", ""},
        RunCase{"HeaderOnly", "name,LAeq,LCeq\r\n", "", 0, HEADER,
                "n.csv: no noise to evaluate: no line holds a level\n"},
        RunCase{"HeaderOnlyEvenWhenStrict", "name,LAeq,LCeq\r\n", "--strict", 0, HEADER,
                "n.csv: no noise to evaluate: no line holds a level\n"},
        RunCase{"Utf16", "\xFF\xFEn\0a\0m\0e\0"sv, "", 2, "",
                "n.csv:1:1: the file is in UTF-16 (little-endian), which kalto-calc does not read: save it as CSV in "
                "UTF-8 or Windows-1252\n"},
        RunCase{"NulInAMessage", "name,LCeq\nA,9\0\n"sv, "", 2, "",
                "n.csv:2:4: \"9\\x00\" is not a number (digits and a decimal point)\n"}));

}  // namespace
