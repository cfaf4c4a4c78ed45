// The rows of a run as a RowWriter writes them, made on several threads:
// the noises cut in consecutive blocks, each block's lists evaluated,
// ordered and written by one thread into a part of the writer of its own,
// and the blocks' bytes put out in the noises' order, so the output is the
// one thread's to the byte.
#pragma once

#include <functional>

#include "tools/calc/evaluation.h"
#include "tools/calc/row_writer.h"

namespace kalto_calc {

// Tells writer every row once, to measure its columns (between its
// startMeasuring() and stopMeasuring(), which are the caller's).
void MeasureRows(const Evaluation& evaluation, RowWriter& writer, int jobs,
                 const std::function<void(size_t)>& progress = {});

// Writes every row through writer, between its begin() and end() (the
// caller's). progress(noises done) as the blocks go out.
void WriteRows(const Evaluation& evaluation, RowWriter& writer, int jobs,
               const std::function<void(size_t)>& progress = {});

}  // namespace kalto_calc
