// The report of a run as one HTML page: its date, inputs and command line,
// a summary of the lists and the warnings of the input, then a section per
// noise with its data, and per method its protectors as the comparison
// dialog lists them, with the comparison's picture. The page is the
// program's report, made of the same sections and style sheet
// (report/report.h), in UTF-8 as that page is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"
#include "tools/calc/buffered_output.h"
#include "tools/calc/evaluation.h"
#include "tools/calc/survey_summary.h"

namespace kalto_calc {

// A UTF-8 text as HTML character data: what Windows-1252 holds as the
// page's text, the rest as numeric character references.
void AppendUtf8Html(REPORTTEXT* out, std::string_view utf8);
// The same text in Windows-1252 for a picture, "?" for what the page lacks.
std::string Utf8ToPictureText(std::string_view utf8);

// What the report tells of its run besides the rows: a page to file says
// when it was made, from what, and how.
struct ReportRun {
    std::string when;                      // as the program's report writes it
    std::string noiseFile;                 // as given; empty for a noise from the options
    std::string dataFile;                  // as given, or the default beside kalto-calc
    bool protectorsFromFile = true;        // false: one protector from the options
    bool levelGiven = false;               // --level
    bool hmlCheck = false;                 // the HML check is among the methods
    std::vector<std::string> commandLine;  // the program's name and its arguments, as given
};

// An argument as a shell takes it back: as it is when it holds nothing a
// shell reads, else in single quotes.
std::string ShellQuoted(const std::string& argument);

class HtmlReport : public RowSink {
public:
    // noises, protectors, run and summary must outlive the report; the
    // summary is of the same run, told every row before begin().
    HtmlReport(const std::vector<Noise>& noises, const std::vector<Protector>& protectors, const ReportRun& run,
               const SurveySummary& summary, BufferedOutput& out);
    ~HtmlReport() override;

    void begin();
    void row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) override;
    void end();
    // FALSE when memory ran out for a section.
    bool ok() const { return ok_; }

private:
    void flushGroup();
    void put(REPORTTEXT* text);
    void appendRun(REPORTTEXT* text) const;
    void appendSummary(REPORTTEXT* text) const;
    void appendWarnings(REPORTTEXT* text) const;
    bool classWarned(const Noise& noise) const;
    void appendClassWarning(REPORTTEXT* text, const Noise& noise) const;
    void appendNoiseName(REPORTTEXT* text, const Noise& noise) const;

    const std::vector<Noise>& noises_;
    const std::vector<Protector>& protectors_;
    std::vector<std::string> pictureNames_;  // Windows-1252, by protector
    const ReportRun& run_;
    const SurveySummary& summary_;
    double actionLevel_;
    BufferedOutput& out_;
    const Noise* noise_ = nullptr;
    CalcMethod method_ = METHOD_NONE;
    std::vector<COMPARISONROW> rows_;
    int sections_ = 0;
    bool ok_ = true;
};

}  // namespace kalto_calc
