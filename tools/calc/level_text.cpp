/*
 * Checks the trimmed text character by character while copying it into a string whose separator is
 * a point, so that LevelFieldValue gets one form from both dialects: "85,5" with decimalComma goes
 * in as "85.5".
 */
#include "tools/calc/level_text.h"

#include <string>

#include "app/kalto.h"

namespace kalto_calc {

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
            // Counted in bytes of the whole text, leading blanks included: " 8x" gives 3.
            // ParseNoiseTable turns it into a column in characters.
            result.badColumn = static_cast<int>(i) + 1;
            return result;
        }
    }
    if (!digits) {
        result.bad = true;
        result.badColumn = static_cast<int>(begin) + 1;
        return result;
    }
    result.value = LevelFieldValue(normal.c_str());
    return result;
}

}  // namespace kalto_calc
