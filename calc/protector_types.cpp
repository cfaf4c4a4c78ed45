/* Which protector types suit the working conditions. */
#include "calc/protector_types.h"

const LPCSTR ProtectorTypeNames[PROTECTOR_TYPES] = {
    "Cuffie",
    "Cuffie con cuscinetti ricoperti o imbottiti",
    "Inserti con archetto",
    "Inserti monouso",
};

/* Harsh conditions (heat, humidity, dust) call for covered cushions instead
 * of plain cups and banded inserts; repeated short noises rule out
 * disposable inserts, taken out and put back all day. An unanswered question
 * counts as a "Si" would. */
BOOL ProtectorTypeSuits(int type, short harshConditions, short repeatedShortNoise) {
    switch (type) {
        case 0: return harshConditions == 0;
        case 1: return harshConditions != 0;
        case 2: return harshConditions == 0;
        case 3: return repeatedShortNoise == 0;
        default: return FALSE;
    }
}
