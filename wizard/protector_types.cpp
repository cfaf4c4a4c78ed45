/* Which protector types suit the working conditions. */
#include "wizard/protector_types.h"

#include "wizard/wizard_ids.h"

const PROTECTORTYPE ProtectorTypes[PROTECTOR_TYPES] = {
    {IDC_CUFFIE, "Cuffie"},
    {IDC_CUFFIE_IMBOTTITE, "Cuffie con cuscinetti ricoperti o imbottiti"},
    {IDC_INSERTI_ARCHETTO, "Inserti con archetto"},
    {IDC_INSERTI_MONOUSO, "Inserti monouso"},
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
