/* The names of the five methods, as the comparison and the report write them. */
#include "calc/calc.h"

LPCSTR MethodName(CalcMethod method) {
    switch (method) {
        case METHOD_SNR: return "SNR";
        case METHOD_SNR_CORRECTED: return "SNR <corretto>";
        case METHOD_HML_CHECK: return "Controllo HML";
        case METHOD_HML: return "Metodo HML";
        default: return "Banda d'ottava";
    }
}
