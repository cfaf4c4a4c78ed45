// kalto-calc gives, for a noise and a protector of the data file, the level
// and the word that the wizard's result step shows when the same protector is
// taken from the archive and the same noise is typed: both programs are run,
// the wizard through kalto-drive.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/calc/command_output.h"

namespace {

struct AgreementCase {
    const char* name;
    const char* method;  // kalto-calc's name
    const char* noise;   // the noise options, also typed into the method step
    bool classL;         // the HML check's class
    // The protector's value texts in the data file, keys 0 to 6, H, M, L, S.
    const char* values[11];
    const char* lact;  // [SETTINGS] Lact, or nullptr for none
};
void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

struct Result {
    std::string level;  // as shown, without padding; empty when not judged
    std::string word;   // without its final point, or the word of a row without a level
};

// The comma-separated values of an option of c.noise ("--lceq 95").
std::vector<std::string> NoiseValues(const std::string& noise, const std::string& option) {
    std::istringstream in(noise);
    std::string word;
    std::vector<std::string> values;
    while (in >> word) {
        if (word != option) continue;
        in >> word;
        std::istringstream list(word);
        std::string v;
        while (std::getline(list, v, ',')) values.push_back(v);
    }
    return values;
}

// Steps 1 to 3 answered, the archive's one protector taken, every kind of
// noise data ticked, the method chosen, the noise typed, and the result.
std::string WizardScript(const AgreementCase& c) {
    const std::string method = c.method;
    std::string s =
        "key alt+n\nkey alt+v\nkey alt+n\nkey alt+v\nkey alt+u\nkey alt+v\n"
        "key Down\nkey alt+v\n"
        "key alt+o\nkey alt+c\nkey alt+l\nkey alt+v\n";
    std::vector<std::string> typed;
    if (method == "snr") {
        s += "key alt+s\n";
        typed = NoiseValues(c.noise, "--lceq");
    } else if (method == "snr-corrected") {
        s += "key alt+r\n";
        typed = NoiseValues(c.noise, "--laeq");
    } else if (method == "hml-check") {
        s += "key alt+c\n";
        typed = NoiseValues(c.noise, "--laeq");
    } else if (method == "hml") {
        s += "key alt+m\n";
        typed = NoiseValues(c.noise, "--laeq");
        for (const std::string& v : NoiseValues(c.noise, "--lceq")) typed.push_back(v);
    } else {
        s += "key alt+b\n";
        typed = NoiseValues(c.noise, "--octave");
    }
    s += "key alt+v\n";
    for (size_t i = 0; i < typed.size(); i++) s += (i > 0 ? "key Tab\ntype " : "type ") + typed[i] + "\n";
    if (c.classL) s += "key alt+l\n";
    s += "key alt+v\ndump\nkey Escape\n";
    return s;
}

// The boxes with which the wizard gives no level, and kalto-calc's word for
// each: the HML check that cannot judge and a band overflowing; a field the
// step refuses (its characters come first); a value that reads as 0; the
// octave bands adding up to nothing.
struct Refusal {
    const char* box;
    const char* word;
};
const Refusal kRefusals[] = {
    {"msgbox \"Attenzione: non \xC3\xA8 possibile valutare", "non valutabile"},
    {"\"Il livello di una banda \xC3\xA8 troppo alto per il calcolo", "non valutabile"},
    {"\"Attenzione: non tutte le caselle di testo contengono un valore numerico.\"", "dati non validi"},
    {"\"Inserire valori numerici!\"", "dati insufficienti"},
    {"\"Il livello totale \xC3\xA8 troppo basso per il calcolo", "totale troppo basso"},
};

Result FromTranscript(const std::string& transcript) {
    Result r;
    for (const Refusal& refusal : kRefusals) {
        if (transcript.find(refusal.box) != std::string::npos) {
            r.word = refusal.word;
            return r;
        }
    }
    const std::string before = "pari a ", middle = " dBA.\\r\\nLa protezione offerta dal DPI \xC3\xA8 da ritenersi ";
    const size_t a = transcript.find(before);
    const size_t m = transcript.find(middle, a);
    const size_t e = transcript.find(".\"", m);
    if (a == std::string::npos || m == std::string::npos || e == std::string::npos) return r;
    r.level = transcript.substr(a + before.size(), m - a - before.size());
    while (!r.level.empty() && r.level[0] == ' ') r.level.erase(0, 1);
    r.word = transcript.substr(m + middle.size(), e - m - middle.size());
    return r;
}

class WizardAgreement : public ::testing::TestWithParam<AgreementCase> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-agree-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_P(WizardAgreement, TheRowIsTheResultStepsLevelAndWord) {
    const AgreementCase& c = GetParam();
    static const char* const keys[] = {"0", "1", "2", "3", "4", "5", "6", "H", "M", "L", "S"};
    {
        std::ofstream db(dir_ + "/kalto.db", std::ios::binary);
        db << "[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia prova\r\n[Cuffia prova]\r\n";
        for (int k = 0; k < 11; k++) db << keys[k] << "=" << c.values[k] << "\r\n";
        if (c.lact) db << "[SETTINGS]\r\nLact=" << c.lact << "\r\n";
        std::ofstream(dir_ + "/road.script") << WizardScript(c);
    }
    const Result wizard = FromTranscript(
        Output(std::string(KALTO_DRIVE_PROGRAM) + " --module " + dir_ + "/kalto " + dir_ + "/road.script 2>/dev/null"));
    ASSERT_FALSE(wizard.word.empty()) << "no result in the wizard's transcript";

    const std::string csv = Output(std::string(KALTO_CALC_PROGRAM) + " --db " + dir_ + "/kalto.db --method " +
                                   c.method + " " + c.noise + (c.classL ? " --hml-class l" : "") + " --format csv");
    const std::string header = "noise,protector,method,ear_level,rating\n";
    ASSERT_EQ(csv.substr(0, header.size()), header) << csv;
    const std::string expected =
        std::string(",Cuffia prova,") + c.method + "," + wizard.level + "," + wizard.word + "\n";
    EXPECT_EQ(csv.substr(header.size()), expected);
}

#define BANDS(v) v, v, v, v, v, v, v

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardAgreement,
    ::testing::Values(
        AgreementCase{"Snr", "snr", "--lceq 95", false, {BANDS("20.0"), "30.0", "25.0", "20.0", "25.0"}, nullptr},
        // 12.54 in the file is 12.5 in the step: 100 - 12.5 = 87.5 gives 88 (87.46 would give 87).
        AgreementCase{"SnrTwoDecimalsInTheFile",
                      "snr",
                      "--lceq 100",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "12.54"},
                      nullptr},
        AgreementCase{
            "SnrHalfDecibel", "snr", "--lceq 100.5", false, {BANDS("20.0"), "30.0", "25.0", "20.0", "20"}, nullptr},
        AgreementCase{"SnrCorrected",
                      "snr-corrected",
                      "--laeq 90.5",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "30.0"},
                      nullptr},
        AgreementCase{"SnrCorrectedLact90",
                      "snr-corrected",
                      "--laeq 95",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "25.0"},
                      "90"},
        AgreementCase{"SnrCorrectedLact80",
                      "snr-corrected",
                      "--laeq 90",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "12.54"},
                      "80"},
        AgreementCase{
            "HmlCheckHm", "hml-check", "--laeq 95", false, {BANDS("20.0"), "30.0", "25.0", "20.0", "25.0"}, nullptr},
        AgreementCase{"HmlCheckHmNotJudged",
                      "hml-check",
                      "--laeq 108",
                      false,
                      {BANDS("20.0"), "25.0", "20.0", "18.0", "25.0"},
                      nullptr},
        AgreementCase{
            "HmlCheckL", "hml-check", "--laeq 108", true, {BANDS("20.0"), "25.0", "20.0", "18.0", "25.0"}, nullptr},
        AgreementCase{
            "Hml", "hml", "--laeq 95 --lceq 100", false, {BANDS("20.0"), "30.0", "25.0", "20.0", "25.0"}, nullptr},
        AgreementCase{"HmlFractions",
                      "hml",
                      "--laeq 95.35 --lceq 96.1",
                      false,
                      {BANDS("20.0"), "30.25", "22.04", "15.0", "25.0"},
                      nullptr},
        AgreementCase{"HmlTowardL",
                      "hml",
                      "--laeq 90.04 --lceq 99.9",
                      false,
                      {BANDS("20.0"), "32.0", "28.0", "26.0", "25.0"},
                      "90"},
        AgreementCase{"Octave",
                      "octave",
                      "--octave 80,80,80,80,80,80,80",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "25.0"},
                      nullptr},
        AgreementCase{"OctaveSpectrum",
                      "octave",
                      "--octave 92.5,95,97.25,99,96,93,88",
                      false,
                      {" 8.5", "12.34", "18.5", "24.0", "29.55", "33.0", "31.5", "30.0", "22.0", "15.0", "26.0"},
                      nullptr},
        // Values the archive's form takes (none is 0) but the step refuses
        // in its field once it shows them as "%4.1f": not rated by either.
        AgreementCase{"SnrNegativeInTheFile",
                      "snr",
                      "--lceq 105",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "-5.0"},
                      nullptr},
        AgreementCase{"SnrCorrectedInfiniteInTheFile",
                      "snr-corrected",
                      "--laeq 95",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "inf"},
                      nullptr},
        AgreementCase{"HmlNegativeM",
                      "hml",
                      "--laeq 95 --lceq 100",
                      false,
                      {BANDS("20.0"), "30.0", "-22.0", "20.0", "25.0"},
                      nullptr},
        AgreementCase{"OctaveNegativeBand",
                      "octave",
                      "--octave 80,80,80,80,80,80,80",
                      false,
                      {"20.0", "20.0", "20.0", "20.0", "-0.5", "20.0", "20.0", "30.0", "25.0", "20.0", "25.0"},
                      nullptr},
        // 0.04 is not 0 for the form, but the step shows it as 0.0 and finds it missing.
        AgreementCase{
            "SnrThatShowsAsZero", "snr", "--lceq 95", false, {BANDS("20.0"), "30.0", "25.0", "20.0", "0.04"}, nullptr},
        // Every band's energy 0: a total too low to be a level.
        AgreementCase{"OctaveTotalTooLow",
                      "octave",
                      "--octave 1,1,1,1,1,1,1",
                      false,
                      {BANDS("9999"), "30.0", "25.0", "20.0", "25.0"},
                      nullptr},
        // Seven digits fit the scrolling band field: a band beyond any level.
        AgreementCase{"OctaveBandOverflow",
                      "octave",
                      "--octave 9999999,80,80,80,80,80,80",
                      false,
                      {BANDS("20.0"), "30.0", "25.0", "20.0", "25.0"},
                      nullptr}));

}  // namespace
