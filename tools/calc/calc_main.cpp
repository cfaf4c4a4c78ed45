// kalto-calc: noises against hearing protectors without the wizard, for
// surveys and scripts. Every level comes from the functions the wizard's
// steps call.
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/kalto.h"
#include "report/report_time.h"
#include "tools/calc/calc_options.h"
#include "tools/calc/evaluation.h"
#include "tools/calc/html_report.h"
#include "tools/calc/ordered_blocks.h"
#include "tools/calc/row_writer.h"
#include "tools/calc/threaded_rows.h"
#include "win16/kernel/kernel_level.h"

using namespace kalto_calc;

namespace {

// A run that lasts tells how far it is, at most five times a second from its
// first second on, on standard error when that is a terminal and the rows
// go elsewhere (on the same terminal the two would mix).
class Progress {
public:
    Progress(size_t total)
        : total_(total), shown_(isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) != 1), start_(Clock::now()) {}
    ~Progress() {
        if (printed_) std::fputs("\r\033[K", stderr);
    }
    void phase(const char* what) { phase_ = what; }
    void operator()(size_t done) {
        if (!shown_) return;
        const auto now = Clock::now();
        if (now - start_ < std::chrono::seconds(1) || (printed_ && now - last_ < std::chrono::milliseconds(200)))
            return;
        std::fprintf(stderr, "\rkalto-calc: %snoise %zu of %zu\033[K", phase_, done, total_);
        printed_ = true;
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    size_t total_;
    bool shown_;
    bool printed_ = false;
    const char* phase_ = "";
    Clock::time_point start_, last_;
};

int Fail(const InputError& error, bool commandLine) {
    std::fprintf(stderr, "%s\n", error.message().c_str());
    if (commandLine) std::fputs("kalto-calc --help lists the options.\n", stderr);
    return 2;
}

ReportRun DescribeRun(const CalcOptions& options, const std::string& dataFile, std::vector<std::string> commandLine) {
    struct tm when;
    if (options.date) {
        when = *options.date;
    } else {
        const time_t now = time(nullptr);
        localtime_r(&now, &when);
    }
    char whenText[REPORT_TIME_LEN];
    FormatReportTime(whenText, &when);
    ReportRun run;
    run.when = whenText;
    run.noiseFile = options.noiseFile;
    run.dataFile = dataFile;
    run.protectorsFromFile = !options.protector;
    run.levelGiven = options.level.has_value();
    for (CalcMethod method : options.methods) run.hmlCheck |= method == METHOD_HML_CHECK;
    run.commandLine = std::move(commandLine);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // The data file is read through the profile functions: KERNEL alone,
    // with no display and no font.
    win16::Kernel::start();
    CalcOptions options;
    InputError error;
    if (!ParseCalcOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) return Fail(error, true);
    if (options.help) {
        std::fputs(kCalcUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::puts("kalto-calc " KALTO_VERSION);
        return 0;
    }

    std::vector<Noise> noises;
    std::vector<InputError> notes;
    if (options.noise) {
        noises.push_back(*options.noise);
    } else {
        const bool read =
            ReadNoiseFile(options.noiseFile, NoiseReading{options.classL, options.strict}, &noises, &notes, &error);
        for (const InputError& note : notes) std::fprintf(stderr, "%s\n", note.message().c_str());
        if (!read) return Fail(error, false);
    }

    DataFile data;
    const std::string dataFile = options.dataFile.empty() ? DefaultDataFile(argv[0]) : options.dataFile;
    if (options.protector) {
        data.protectors.push_back(*options.protector);
        data.actionLevel = ActionLevelOf(dataFile);
    } else if (!ReadDataFile(dataFile, &data, &error)) {
        // Without --db the protectors were asked for from the archive that
        // the program keeps beside kalto-calc: none there is no empty list.
        if (options.dataFile.empty())
            error.what +=
                " (the data file beside kalto-calc: give one with --db, or a protector with --snr, "
                "--hml or --bands)";
        return Fail(error, false);
    } else if (data.protectors.empty()) {
        std::fprintf(stderr, "%s\n",
                     InputError{dataFile, 0, 0, "no protector to evaluate: the archive lists none"}.message().c_str());
    }

    BufferedOutput out(stdout);
    const Evaluation evaluation{&noises, &data.protectors, options.methods,
                                options.level ? *options.level : data.actionLevel};
    Progress progress(noises.size());
    auto tell = [&](size_t done) { progress(done); };
    if (options.format == Format::Html) {
        // The summary opens the page, so the lists are gone through twice:
        // once for it, once for the page.
        SurveySummary summary(evaluation.actionLevel);
        progress.phase("summing up, ");
        Evaluate(evaluation, summary, tell);
        progress.phase("writing, ");
        const ReportRun run = DescribeRun(options, dataFile, std::vector<std::string>(argv, argv + argc));
        HtmlReport report(noises, data.protectors, run, summary, out);
        report.begin();
        Evaluate(evaluation, report, tell);
        report.end();
        if (!report.ok()) {
            std::fputs("kalto-calc: out of memory for the report\n", stderr);
            return 1;
        }
    } else {
        const int jobs = options.jobs > 0 ? options.jobs : ProcessorCount();
        RowWriter writer(options.format, options.separator, noises, data.protectors, out);
        if (writer.needsMeasuring()) {
            progress.phase("measuring the table, ");
            writer.startMeasuring();
            MeasureRows(evaluation, writer, jobs, tell);
            writer.stopMeasuring();
            progress.phase("writing, ");
        }
        writer.begin();
        WriteRows(evaluation, writer, jobs, tell);
        writer.end();
    }
    out.flush();
    if (!out.ok() || std::ferror(stdout)) {
        std::fputs("kalto-calc: the output could not be written\n", stderr);
        return 1;
    }
    return 0;
}
