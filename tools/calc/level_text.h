// Numbers typed or exported for a field, checked as the wizard's fields
// take them and read as a field is (LevelFieldValue).
#pragma once

#include <optional>
#include <string_view>

namespace kalto_calc {

// A number typed or exported for a field: blanks around, digits with at most
// one decimal separator (decimalComma: "," instead of "."), at least one
// digit. No sign, no exponent: the wizard's fields take neither. Nothing for
// an empty or blank text; a fault sets *badColumn (1-based) and gives nothing
// with *bad set.
struct ParsedLevel {
    bool empty = false;  // the text was empty or blank: the value is missing
    bool bad = false;
    int badColumn = 0;  // where the text stops being a number, 1-based
    double value = 0.0;
};
ParsedLevel ParseLevel(std::string_view text, bool decimalComma);

}  // namespace kalto_calc
