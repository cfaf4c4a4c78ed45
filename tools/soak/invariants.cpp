/*
 * Compares the wizard's global state with the step dialog on screen and puts the first mismatch
 * into words. brokenInvariant walks the existing windows to find the step, holds the wizard's
 * answers and method against it, then looks at the selected protector and last at the data file.
 * An empty optional means that all is well. brokenDataFile needs no window and reads the file
 * afresh on each call.
 */
#include "tools/soak/invariants.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/kalto.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"

namespace soak {

namespace {

// The number of the step whose dialog hwnd is, or 0.
int stepOf(const win16::Window& w) {
    // A dialog being destroyed does not count, so a change of step is not taken for two dialogs at
    // once.
    if (!w.dialog || w.destroying) return 0;
    for (int step = 1; step <= STEP_COUNT; ++step)
        if (StepTable[step].lpfnDlgProc == w.dialog->proc) return step;
    return 0;
}

bool answered(short answer) { return answer == 0 || answer == 1; }

std::optional<std::string> brokenProtector() {
    const ProtectorRecord& p = wizard.selectedProtector;
    int zeros = 0;
    // Counts the values equal to zero: all of them without a name is empty, none with a name is
    // complete, and anything between is broken.
    for (int k = 0; k < PROTECTOR_VALUES; ++k) zeros += GetProtectorValue(&p, k) == 0.0;
    const bool named = p.name[0] != '\0';
    if (zeros == PROTECTOR_VALUES && !named) return std::nullopt;
    if (zeros == 0 && named) return std::nullopt;
    return "selectedProtector is neither empty nor complete (" + std::to_string(zeros) + " values are 0, name \"" +
           p.name + "\")";
}

// The number of step dialogs that exist, and the last one's step.
int stepDialogs(int* shown) {
    int steps = 0;
    *shown = 0;
    win16::user().windows().forEach([&](HWND, const win16::Window& w) {
        if (const int step = stepOf(w)) {
            ++steps;
            *shown = step;
        }
    });
    return steps;
}

}  // namespace

int shownStep() {
    int shown;
    stepDialogs(&shown);
    return shown;
}

std::optional<std::string> brokenDataFile(const std::string& dataFile) {
    std::ifstream in(dataFile, std::ios::binary);
    // A file that cannot be opened passes.
    if (!in) return std::nullopt;
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    if (text.find('\0') != std::string::npos) return "the data file holds a NUL byte";
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == ';') continue;
        // A "[" without "]" is not rejected yet: "[a=1" still passes as a key line below.
        if (line[start] == '[' && line.find(']') != std::string::npos) continue;
        if (line.find('=') != std::string::npos) continue;
        return "line " + std::to_string(number) + " of the data file is no profile line: " + line;
    }
    return std::nullopt;
}

std::optional<std::string> brokenInvariant(const std::string& dataFile) {
    int shown;
    const int steps = stepDialogs(&shown);
    // Comes first because shown names a single step only while at most one dialog exists. With
    // none it is 0, and the step checks below are passed over.
    if (steps > 1) return std::to_string(steps) + " step dialogs exist at once";
    if (shown >= 3 && !(answered(wizard.harshConditions) && answered(wizard.repeatedShortNoise)))
        return "step " + std::to_string(shown) + " is shown with a question unanswered";
    // Step 6 is SNR (2), 7 corrected SNR (1), 8 octave bands (5), 9 HML check (3), 10 HML (4).
    static const CalcMethod methodOfStep[] = {
        0, 0, 0, 0, 0, 0, METHOD_SNR, METHOD_SNR_CORRECTED, METHOD_OCTAVE_BAND, METHOD_HML_CHECK, METHOD_HML};
    if (shown >= 6 && shown <= 10 && wizard.method != methodOfStep[shown])
        return "step " + std::to_string(shown) + " is shown with method " + std::to_string(wizard.method);
    if (shown == 11 && (wizard.method < METHOD_SNR_CORRECTED || wizard.method > METHOD_OCTAVE_BAND))
        return "the result is shown with method " + std::to_string(wizard.method);
    if (auto p = brokenProtector()) return p;
    return brokenDataFile(dataFile);
}

}  // namespace soak
