// Numbers as the wizard's fields take them. A method step reads a field as
// atof of its first 7 characters; a protector taken from the archive reaches
// the step through the archive's form and the step's own field, so a value
// text of the data file becomes the number that the step reads back from its
// "%4.1f" text (12.34 in the file is 12.3 in the step).
#pragma once

#include <optional>
#include <string_view>

namespace kalto_calc {

// A field's value: atof of its first 7 characters.
double FieldValue(std::string_view text);

// A value text of the data file (its first 7 characters, as read) as the
// method step reads it after the archive's form and "%4.1f".
double ArchiveValue(std::string_view valueText);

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
