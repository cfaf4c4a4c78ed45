#include "tools/calc/level_text.h"

#include <stdlib.h>

#include <string>

#include "app/kalto.h"

namespace kalto_calc {
namespace {

// A field counts by its first 7 characters.
constexpr size_t kFieldChars = 7;

}  // namespace

double FieldValue(std::string_view text) {
    const std::string first(text.substr(0, kFieldChars));
    return atof(first.c_str());
}

double ArchiveValue(std::string_view valueText) {
    // The form reads the value text back as it was shown, the method step
    // shows the record's value with "%4.1f" and reads that field.
    const double formValue = FieldValue(valueText);
    char shown[LEVEL_TEXT_LEN];
    FormatLevel(shown, formValue);
    return FieldValue(shown);
}

ParsedLevel ParseLevel(std::string_view text, bool decimalComma) {
    ParsedLevel result;
    const char separator = decimalComma ? ',' : '.';
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) begin++;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) end--;
    if (begin == end) {
        result.empty = true;
        return result;
    }
    std::string normal;
    bool digits = false, point = false;
    for (size_t i = begin; i < end; i++) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            normal += c;
        } else if (c == separator && !point) {
            point = true;
            normal += '.';
        } else {
            result.bad = true;
            result.badColumn = static_cast<int>(i) + 1;
            return result;
        }
    }
    if (!digits) {
        result.bad = true;
        result.badColumn = static_cast<int>(begin) + 1;
        return result;
    }
    result.value = FieldValue(normal);
    return result;
}

}  // namespace kalto_calc
