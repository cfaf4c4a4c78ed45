// kalto-calc's command line: what each option sets, and the faults.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/calc/calc_options.h"

namespace {

using kalto_calc::CalcOptions;
using kalto_calc::Format;
using kalto_calc::InputError;
using kalto_calc::ParseCalcOptions;

// Feeds argument lists to the option parser and to the date parser and checks either the values
// they fill in or the exact place and wording of the fault. Arguments are passed without the
// program's name, so the first one counts as number 1. Parse takes its vector by value, which lets
// the tests write the list in braces. The larger part is two tables, one of faulty command lines
// and one of dates, where a new case needs just a new row.
bool Parse(std::vector<std::string> args, CalcOptions* o, InputError* e) { return ParseCalcOptions(args, o, e); }

// Mixes the two ways to give a value, as the next argument and after an equals sign, since both
// must lead to the same fields.
TEST(CalcOptions, NoiseAndProtectorFromOptions) {
    CalcOptions o;
    InputError e;
    ASSERT_TRUE(Parse({"--laeq", "95.5", "--lceq=101", "--octave", "80,81,82,83,84,85,86", "--snr", "25", "--hml",
                       "30,25,20", "--bands=10,11,12,13,14,15,16", "--name", "Cuffia"},
                      &o, &e))
        << e.message();
    ASSERT_TRUE(o.noise.has_value());
    EXPECT_DOUBLE_EQ(o.noise->levels.laeq, 95.5);
    EXPECT_DOUBLE_EQ(o.noise->levels.lceq, 101);
    EXPECT_DOUBLE_EQ(o.noise->levels.bands[0], 80);
    EXPECT_DOUBLE_EQ(o.noise->levels.bands[6], 86);
    // Levels given as options form a noise without a name; --name went to the protector.
    EXPECT_EQ(o.noise->name, "");
    ASSERT_TRUE(o.protector.has_value());
    EXPECT_DOUBLE_EQ(o.protector->record.SNR, 25);
    // The three --hml values are taken in the order H, M, L.
    EXPECT_DOUBLE_EQ(o.protector->record.H, 30);
    EXPECT_DOUBLE_EQ(o.protector->record.M, 25);
    EXPECT_DOUBLE_EQ(o.protector->record.L, 20);
    EXPECT_DOUBLE_EQ(o.protector->record.bandAttenuation[6], 16);
    EXPECT_EQ(o.protector->name, "Cuffia");
    // Without --method the five methods are all selected.
    EXPECT_EQ(o.methods.size(), 5u);
    EXPECT_FALSE(o.level.has_value());
    EXPECT_EQ(o.format, Format::Text);
}

TEST(CalcOptions, FilesMethodLevelClassAndFormat) {
    CalcOptions o;
    InputError e;
    ASSERT_TRUE(Parse({"--noise", "n.csv", "--db", "k.db", "--method", "hml-check", "--level", "80", "--hml-class", "l",
                       "--format", "csv", "--separator", ";"},
                      &o, &e))
        << e.message();
    EXPECT_EQ(o.noiseFile, "n.csv");
    EXPECT_EQ(o.dataFile, "k.db");
    ASSERT_EQ(o.methods.size(), 1u);
    EXPECT_EQ(o.methods[0], METHOD_HML_CHECK);
    EXPECT_DOUBLE_EQ(*o.level, 80);
    EXPECT_TRUE(o.classL);
    EXPECT_EQ(o.format, Format::Csv);
    EXPECT_EQ(o.separator, ';');
    EXPECT_EQ(o.jobs, 0);  // one per processor
    // A fresh object, so that the 3 below cannot be mixed up with values left by the first parse.
    CalcOptions threaded;
    ASSERT_TRUE(Parse({"--noise", "n.csv", "--jobs", "3"}, &threaded, &e)) << e.message();
    EXPECT_EQ(threaded.jobs, 3);
}

// Neither command line names a noise, which would otherwise be a fault: see the NoNoise case. The
// same object serves both calls, and each check looks at the flag its own call sets.
TEST(CalcOptions, HelpAndVersionNeedNothingElse) {
    CalcOptions o;
    InputError e;
    ASSERT_TRUE(Parse({"--help"}, &o, &e));
    EXPECT_TRUE(o.help);
    ASSERT_TRUE(Parse({"--version"}, &o, &e));
    EXPECT_TRUE(o.version);
}

// A command line that must be refused and the full message it must give. The message opens with
// the argument's number and the column within it, both counted from 1.
struct FaultCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CalcOptionFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CalcOptionFaults, AreTold) {
    const FaultCase& c = GetParam();
    CalcOptions o;
    InputError e;
    ASSERT_FALSE(Parse(c.args, &o, &e));
    EXPECT_EQ(e.message(), c.message);
}

// A fault inside a value points at the character: in "1,2,3,4,5,6,7a" the "a" is column 14, and in
// "--lceq=1,5" the comma is column 9, because the option and its equals sign take 7. A value
// refused as a whole is reported at its start, so "xml" in "--format=xml" is at column 10. Faults
// of the combination, such as two noise sources or a separator without CSV, belong to no single
// argument and are given at 1:1. Twice points at the second --laeq, which is argument 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcOptionFaults,
    ::testing::Values(
        FaultCase{
            "UnknownOption", {"--laeq", "90", "--snr", "20", "--colour"}, "command line:5:1: unknown option --colour"},
        FaultCase{"StrayArgument", {"noise.csv"}, "command line:1:1: unexpected argument \"noise.csv\""},
        FaultCase{"NoValue", {"--laeq"}, "command line:1:1: --laeq needs a value"},
        FaultCase{"NotANumber",
                  {"--laeq", "9x"},
                  "command line:2:2: --laeq: \"9x\" is not a number (digits and a decimal point)"},
        FaultCase{"NotANumberAfterEquals", {"--lceq=1,5"}, "command line:1:9: --lceq takes 1 values, not more"},
        FaultCase{
            "SixBands", {"--octave", "1,2,3,4,5,6"}, "command line:2:1: --octave takes 7 values separated by commas"},
        FaultCase{"EmptyBand", {"--octave", "1,2,,4,5,6,7"}, "command line:2:5: --octave: a value is missing"},
        FaultCase{"BadBand",
                  {"--bands", "1,2,3,4,5,6,7a"},
                  "command line:2:14: --bands: \"7a\" is not a number (digits and a decimal point)"},
        FaultCase{"Twice", {"--laeq", "90", "--laeq", "91"}, "command line:3:1: --laeq is given twice"},
        FaultCase{"UnknownMethod",
                  {"--method", "nrr"},
                  "command line:2:1: unknown method \"nrr\" (snr, snr-corrected, hml-check, hml, octave or all)"},
        FaultCase{"UnknownFormat",
                  {"--format=xml"},
                  "command line:1:10: unknown format \"xml\" (text, csv, json, markdown or html)"},
        FaultCase{"BadSeparator", {"--separator", "\t"}, "command line:2:1: --separator is ',' or ';', not \"\t\""},
        FaultCase{"BadClass", {"--hml-class", "m"}, "command line:2:1: --hml-class is hm or l, not \"m\""},
        FaultCase{"NoJobs", {"--jobs", "0"}, "command line:2:1: --jobs is a whole number from 1 to 1024, not \"0\""},
        FaultCase{
            "NegativeJobs", {"--jobs=-2"}, "command line:1:8: --jobs is a whole number from 1 to 1024, not \"-2\""},
        FaultCase{"JobsNotANumber",
                  {"--jobs", "4x"},
                  "command line:2:1: --jobs is a whole number from 1 to 1024, not \"4x\""},
        FaultCase{"TooManyJobs",
                  {"--jobs", "99999999999999999999"},
                  "command line:2:1: --jobs is a whole number from 1 to 1024, not \"99999999999999999999\""},
        FaultCase{
            "NoNoise", {"--snr", "20"}, "command line:1:1: no noise: give --noise FILE, or --laeq, --lceq, --octave"},
        FaultCase{
            "TwoNoises",
            {"--noise", "n.csv", "--laeq", "90"},
            "command line:1:1: give the noise either as a file (--noise) or as levels (--laeq, --lceq, --octave)"},
        FaultCase{"TwoProtectorSources",
                  {"--laeq", "90", "--db", "k.db", "--snr", "20"},
                  "command line:1:1: give the protectors either as a data file (--db) or as one protector (--snr, "
                  "--hml, --bands)"},
        FaultCase{"SeparatorWithoutCsv",
                  {"--laeq", "90", "--separator", ";"},
                  "command line:1:1: --separator goes with --format csv"},
        FaultCase{"MethodTheNoiseLacks",
                  {"--laeq", "90", "--method", "snr", "--snr", "20"},
                  "command line:1:1: the noise lacks what --method snr needs (a level that is missing or 0)"},
        FaultCase{"ValueOnAFlag", {"--help=yes"}, "command line:1:7: --help takes no value"},
        FaultCase{"DateWithoutHtml",
                  {"--laeq", "90", "--date", "2026-12-30 16:18"},
                  "command line:1:1: --date goes with --format html"},
        FaultCase{"DateInTheReportsOwnForm",
                  {"--date=30/12/2026 16:18"},
                  "command line:1:10: --date is \"YYYY-MM-DD HH:MM\", a day and time that exist, not \"30/12/2026 "
                  "16:18\""}));

// A --date value: where it stops being one, or the moment it names.
struct DateCase {
    const char* name;
    const char* text;
    // Counted from 1 within the text. One past the last character means that something is missing
    // at the end.
    int badColumn;  // 0: read
    // Calendar values as people write them. Rows that expect a failure hold zeros here, which the
    // test never compares.
    int year, month, day, hour, minute;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class ReportDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(ReportDates, AreReadOrToldWhereTheyFail) {
    const DateCase& c = GetParam();
    struct tm when;
    int bad = 0;
    const bool read = kalto_calc::ParseReportDate(c.text, &when, &bad);
    // Folds both outcomes into one number: a date wrongly accepted gives 0 and a date wrongly
    // refused gives its column, so either one fails against the expected value.
    EXPECT_EQ(read ? 0 : bad, c.badColumn);
    // After a refusal the contents of when are not looked at. The second condition stops a date
    // that should have been refused from being compared with the zeros of its row.
    if (!read || c.badColumn) return;
    // struct tm counts years from 1900 and months from 0, so December 2026 is held as 126 and 11.
    EXPECT_EQ(when.tm_year + 1900, c.year);
    EXPECT_EQ(when.tm_mon + 1, c.month);
    EXPECT_EQ(when.tm_mday, c.day);
    EXPECT_EQ(when.tm_hour, c.hour);
    EXPECT_EQ(when.tm_min, c.minute);
}

// The columns follow from the fixed layout: month at 6, day at 9, hour at 12, minute at 15. A
// number out of range is reported where it starts, so 29 February 2026 gives 9. NoTime is 10
// characters long and fails at 11, and Seconds fails at 17, the first character past the minutes.
// OneDigitMonth fails at 7, where a second digit should stand. The years 2000 and 1900 cover both
// sides of the century rule for leap years.
INSTANTIATE_TEST_SUITE_P(Cases, ReportDates,
                         ::testing::Values(DateCase{"AsDatePrintsIt", "2026-12-30 16:18", 0, 2026, 12, 30, 16, 18},
                                           DateCase{"WithTheIsoT", "2026-01-02T07:06", 0, 2026, 1, 2, 7, 6},
                                           DateCase{"LeapDay", "2024-02-29 00:00", 0, 2024, 2, 29, 0, 0},
                                           DateCase{"LeapDayOfACentury", "2000-02-29 23:59", 0, 2000, 2, 29, 23, 59},
                                           DateCase{"NoLeapDay", "2026-02-29 12:00", 9, 0, 0, 0, 0, 0},
                                           DateCase{"NoLeapDayOfACentury", "1900-02-29 12:00", 9, 0, 0, 0, 0, 0},
                                           DateCase{"ThirtyFirstOfApril", "2026-04-31 12:00", 9, 0, 0, 0, 0, 0},
                                           DateCase{"MonthThirteen", "2026-13-01 12:00", 6, 0, 0, 0, 0, 0},
                                           DateCase{"DayZero", "2026-12-00 12:00", 9, 0, 0, 0, 0, 0},
                                           DateCase{"Hour24", "2026-12-30 24:00", 12, 0, 0, 0, 0, 0},
                                           DateCase{"Minute60", "2026-12-30 16:60", 15, 0, 0, 0, 0, 0},
                                           DateCase{"NoTime", "2026-12-30", 11, 0, 0, 0, 0, 0},
                                           DateCase{"Seconds", "2026-12-30 16:18:05", 17, 0, 0, 0, 0, 0},
                                           DateCase{"OneDigitMonth", "2026-1-30 16:18", 7, 0, 0, 0, 0, 0}));

}  // namespace
