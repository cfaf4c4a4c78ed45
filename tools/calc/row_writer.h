// The rows as an aligned text table, CSV (commas and decimal points, or
// semicolons and decimal commas), JSON or Markdown. Every field is UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/calc/buffered_output.h"
#include "tools/calc/evaluation.h"

namespace kalto_calc {

// Html is not a RowWriter's: html_report.h writes it.
enum class Format { Text, Csv, Json, Markdown, Html };

std::optional<Format> FormatNamed(std::string_view name);

// The fields of one row as text; level is empty for a row without a level.
struct RowText {
    std::string_view noise, protector, method, level, rating;
};

class RowWriter : public RowSink {
public:
    // noises and protectors must outlive the writer: their names are escaped
    // once, not once a row.
    RowWriter(Format format, char separator, const std::vector<Noise>& noises, const std::vector<Protector>& protectors,
              BufferedOutput& out);
    // A part of whole's table, for a thread: the same format, names and
    // columns (as whole has measured them so far), rows alone into out,
    // each as it stands between others (a JSON row with its comma). The
    // part's bytes go into whole's output through rows().
    RowWriter(const RowWriter& whole, BufferedOutput& out);
    ~RowWriter() override;

    // A table aligns its columns to what the rows hold: it is told every row
    // once (measuring) before it writes any. The others need no measuring.
    bool needsMeasuring() const;
    void startMeasuring();
    void stopMeasuring();
    // The columns as wide as a part has measured them too.
    void measured(const RowWriter& part);

    void begin();
    void row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) override;
    // Rows that a part wrote, in their place after those before them.
    void rows(std::string_view bytes);
    void end();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kalto_calc
