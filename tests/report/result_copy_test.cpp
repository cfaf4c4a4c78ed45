// The result as the clipboard gets it: the sentence, what was measured, and
// the protector with the values its method took, for each kind of method.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "report/result_copy.h"

namespace {

// Builds one report record by hand and checks the clipboard text made from it, character for
// character. The three cases share the same levels and attenuations and differ in the method and
// in the protector's name, so a changed tail comes from those two. BuildResultText supplies the
// opening sentence, which leaves its wording out of this test; the tail adds the measured values
// that the method used and the protector's own figures.
struct CopyCase {
    const char* name;
    CalcMethod method;
    const char* protector;
    const char* tail;  // what follows the sentence
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class ResultCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ResultCopyTest, HoldsTheSentenceTheNoiseAndTheProtector) {
    const CopyCase& c = GetParam();
    REPORTDATA data;
    // Zeroing first gives the fields that are not set below a known value, so the text cannot
    // depend on what was on the stack.
    std::memset(&data, 0, sizeof(data));
    data.method = c.method;
    data.noise.laeq = 95.5;
    data.noise.lceq = 99.0;
    // A different value per band, 80.0 to 86.0, makes a swapped or skipped band show up in the
    // text.
    for (int k = 0; k < OCTAVE_BANDS; k++) data.noise.bands[k] = 80.0 + k;
    std::strcpy(data.protector.name, c.protector);
    data.protector.SNR = 25.0;
    data.protector.H = 30.0;
    data.protector.M = 22.5;
    data.protector.L = 15.0;
    for (int k = 0; k < PROTECTOR_BANDS; k++) data.protector.bandAttenuation[k] = 10.0 + 2 * k;
    data.earLevel = 72.0;
    data.actionLevel = 85.0;
    char sentence[RESULT_TEXT_LEN];
    BuildResultText(sentence, data.earLevel, data.actionLevel);
    // The first call has no buffer and just measures. The length it returns leaves out the
    // terminator, hence the extra character below, which resize drops again before the comparison.
    const size_t length = BuildResultCopy(nullptr, 0, &data);
    std::string text(length + 1, '\0');
    ASSERT_EQ(BuildResultCopy(text.data(), text.size(), &data), length);
    text.resize(length);
    EXPECT_EQ(text, std::string(sentence) + "\r\n" + c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ResultCopyTest,
    ::testing::Values(CopyCase{"SnrByHand", METHOD_SNR, "",
                               "Metodo SNR, LCeq 99.0 dBC; livello d'azione 85 dBA.\r\n"
                               "DPI (valori inseriti a mano): SNR 25.0 dB.\r\n"},
                      CopyCase{"HmlFromTheArchive", METHOD_HML, "Cuffia, A",
                               "Metodo HML, LAeq 95.5 dBA, LCeq 99.0 dBC; livello d'azione 85 dBA.\r\n"
                               "DPI Cuffia, A (dall'archivio): H 30.0, M 22.5, L 15.0 dB.\r\n"},
                      CopyCase{"OctaveBand", METHOD_OCTAVE_BAND, "Inserto",
                               "Metodo Banda d'ottava, bande 80.0/81.0/82.0/83.0/84.0/85.0/86.0 dB; "
                               "livello d'azione 85 dBA.\r\n"
                               "DPI Inserto (dall'archivio): attenuazione "
                               "10.0/12.0/14.0/16.0/18.0/20.0/22.0 dB.\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
