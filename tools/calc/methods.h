// The method names of the command line and of the output.
#pragma once

#include <optional>
#include <string_view>

#include "app/wizard_state.h"

namespace kalto_calc {

// The order of the rows within a noise, and of "all".
inline constexpr CalcMethod kAllMethods[] = {METHOD_SNR, METHOD_SNR_CORRECTED, METHOD_HML_CHECK, METHOD_HML,
                                             METHOD_OCTAVE_BAND};

// "snr", "snr-corrected", "hml-check", "hml", "octave".
const char* MethodName(CalcMethod method);
std::optional<CalcMethod> MethodNamed(std::string_view name);

}  // namespace kalto_calc
