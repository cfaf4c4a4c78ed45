// kalto-calc's output is the same on any number of threads: a survey of a
// few hundred noises (some lacking levels, names a format must escape)
// against a few hundred protectors (some lacking values or with values the
// steps refuse), by every method in every format, run with --jobs 1 to 8,
// against the rows that one thread writes through the library itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "tests/tools/calc/command_output.h"
#include "tools/calc/evaluation.h"
#include "tools/calc/methods.h"
#include "tools/calc/row_writer.h"
#include "win16/kernel/kernel_level.h"

namespace {

using namespace kalto_calc;

// A level in tenths, now and then missing (an empty cell or 0).
std::string Level(std::mt19937& random, int low, int high) {
    const int t = std::uniform_int_distribution<int>(low, high)(random);
    if (t % 37 == 0) return "";
    if (t % 41 == 0) return "0";
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
}

// The noise file is UTF-8: the e grave as its two bytes.
const char* const kOddNames[] = {"Pressa, reparto \"B\"", "=SOMMA(A1)", "*Tornio* | `fresa`",
                                 "Sala \xC3\xA8 <qui>",   " spazio ",   "#titolo"};

std::string NoiseFile(int count) {
    std::mt19937 random(7);
    std::string text = "name,LAeq,LCeq,125,250,500,1000,2000,4000,8000,class\n";
    for (int i = 0; i < count; i++) {
        std::string name = i % 23 == 0 ? kOddNames[(i / 23) % 6] : "Rumore " + std::to_string(i);
        if (name.find_first_of(",\"") != std::string::npos) {
            std::string quoted = "\"";
            for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            name = quoted + "\"";
        }
        text += name + "," + Level(random, 750, 1150) + "," + Level(random, 800, 1200);
        for (int k = 0; k < 7; k++) text += "," + Level(random, 600, 1100);
        text += i % 3 == 0 ? ",L\n" : i % 3 == 1 ? ",HM\n" : ",\n";
    }
    return text;
}

std::string DataFile(int count) {
    std::mt19937 random(8);
    std::string text = "[SETTINGS]\r\nLact=85\r\n[NOMEDPI]\r\nUltimo=" + std::to_string(count) + "\r\n";
    for (int i = 1; i <= count; i++)
        text += std::to_string(i) + "=" +
                (i % 31 == 0 ? std::string("+DPI; \"speciale\"") : "DPI " + std::to_string(i)) + "\r\n";
    const char* const keys[] = {"0", "1", "2", "3", "4", "5", "6", "H", "M", "L", "S"};
    for (int i = 1; i <= count; i++) {
        text += "[" + (i % 31 == 0 ? std::string("+DPI; \"speciale\"") : "DPI " + std::to_string(i)) + "]\r\n";
        for (const char* key : keys) {
            std::string value = Level(random, 50, 400);
            if (i % 43 == 0 && key[0] == 'M') value = "-3.0";
            text += std::string(key) + "=" + (value.empty() ? "0" : value) + "\r\n";
        }
    }
    return text;
}

struct FormatCase {
    const char* name;
    Format format;
    char separator;
    const char* options;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ThreadedOutput : public ::testing::TestWithParam<FormatCase> {
protected:
    static void SetUpTestSuite() {
        win16::Kernel::start();  // the data file is read as kalto-calc reads it
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-threads-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        std::ofstream(dir_ + "/noise.csv", std::ios::binary) << NoiseFile(300);
        std::ofstream(dir_ + "/kalto.db", std::ios::binary) << DataFile(250);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(dir_);
        win16::Kernel::stop();
    }

    static std::string calc(const std::string& options) {
        const CommandResult r = RunCommand(
            std::string(KALTO_CALC_PROGRAM) + " --noise " + dir_ + "/noise.csv --db " + dir_ + "/kalto.db " + options,
            dir_ + "/stderr");
        EXPECT_EQ(r.status, 0) << options << ": " << r.err;
        return r.out;
    }

    // What one thread writes through Evaluate, as the program did before
    // it had threads.
    static std::string oneThread(Format format, char separator) {
        std::vector<Noise> noises;
        InputError error;
        EXPECT_TRUE(ReadNoiseFile(dir_ + "/noise.csv", false, &noises, &error)) << error.message();
        kalto_calc::DataFile data;
        EXPECT_TRUE(ReadDataFile(dir_ + "/kalto.db", &data, &error)) << error.message();
        std::string bytes;
        {
            BufferedOutput out(&bytes);
            RowWriter writer(format, separator, noises, data.protectors, out);
            const Evaluation e{&noises, &data.protectors,
                               std::vector<CalcMethod>(std::begin(kAllMethods), std::end(kAllMethods)),
                               data.actionLevel};
            if (writer.needsMeasuring()) {
                writer.startMeasuring();
                Evaluate(e, writer);
                writer.stopMeasuring();
            }
            writer.begin();
            Evaluate(e, writer);
            writer.end();
        }
        return bytes;
    }

    static std::string dir_;
};
std::string ThreadedOutput::dir_;

TEST_P(ThreadedOutput, IsOneThreadsByteForByteOnOneToEightThreads) {
    const FormatCase& c = GetParam();
    const std::string expected =
        c.format == Format::Html ? calc(std::string(c.options) + " --jobs 1") : oneThread(c.format, c.separator);
    ASSERT_GT(expected.size(), 100000u);  // the survey's rows, not a message
    for (int jobs = 1; jobs <= 8; jobs++) {
        std::string out = calc(std::string(c.options) + " --jobs " + std::to_string(jobs));
        // The report shows its own command line.
        if (c.format == Format::Html) {
            const std::string given = "--jobs " + std::to_string(jobs);
            for (size_t at = out.find(given); at != std::string::npos; at = out.find(given, at + 8))
                out.replace(at, given.size(), "--jobs 1");
        }
        EXPECT_TRUE(out == expected) << "--jobs " << jobs << ": " << out.size() << " bytes, not " << expected.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ThreadedOutput,
    ::testing::Values(FormatCase{"Text", Format::Text, ',', "--format text"},
                      FormatCase{"Csv", Format::Csv, ',', "--format csv"},
                      FormatCase{"CsvSemicolons", Format::Csv, ';', "--format csv --separator ';'"},
                      FormatCase{"Json", Format::Json, ',', "--format json"},
                      FormatCase{"Markdown", Format::Markdown, ',', "--format markdown"},
                      FormatCase{"Html", Format::Html, ',', "--format html --date '2026-12-30 16:18'"}));

}  // namespace
