/*
 * Keeps both directions of the naming in one switch: MethodNamed compares against MethodName over
 * kAllMethods, so a method missing from that list can't be found by its name.
 */
#include "tools/calc/methods.h"

namespace kalto_calc {

const char* MethodName(CalcMethod method) {
    switch (method) {
        case METHOD_SNR: return "snr";
        case METHOD_SNR_CORRECTED: return "snr-corrected";
        case METHOD_HML_CHECK: return "hml-check";
        case METHOD_HML: return "hml";
        case METHOD_OCTAVE_BAND: return "octave";
        default: return "";
    }
}

std::optional<CalcMethod> MethodNamed(std::string_view name) {
    for (CalcMethod method : kAllMethods)
        if (name == MethodName(method)) return method;
    return std::nullopt;
}

}  // namespace kalto_calc
