// The report of a run as one HTML page: a section per noise with its data,
// and per method its protectors as the comparison dialog lists them, with
// the comparison's picture. The page is the program's report, made of the
// same sections and style sheet (report/report.h), in UTF-8 as that page is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"
#include "tools/calc/buffered_output.h"
#include "tools/calc/evaluation.h"

namespace kalto_calc {

// A UTF-8 text as HTML character data: what Windows-1252 holds as the
// page's text, the rest as numeric character references.
void AppendUtf8Html(REPORTTEXT* out, std::string_view utf8);
// The same text in Windows-1252 for a picture, "?" for what the page lacks.
std::string Utf8ToPictureText(std::string_view utf8);

class HtmlReport : public RowSink {
public:
    // noises and protectors must outlive the report.
    HtmlReport(const std::vector<Noise>& noises, const std::vector<Protector>& protectors, double actionLevel,
               BufferedOutput& out);
    ~HtmlReport() override;

    void begin();
    void row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) override;
    void end();
    // FALSE when memory ran out for a section.
    bool ok() const { return ok_; }

private:
    void flushGroup();
    void put(REPORTTEXT* text);

    const std::vector<Noise>& noises_;
    const std::vector<Protector>& protectors_;
    std::vector<std::string> pictureNames_;  // Windows-1252, by protector
    double actionLevel_;
    BufferedOutput& out_;
    const Noise* noise_ = nullptr;
    CalcMethod method_ = METHOD_NONE;
    std::vector<COMPARISONROW> rows_;
    int sections_ = 0;
    bool ok_ = true;
};

}  // namespace kalto_calc
