/* The four protector types of step 3 and the rule that says which suit the
 * answers to the two questions: the step ticks them, the report lists them. */
#pragma once

#include "win16/windows.h"

#define PROTECTOR_TYPES 4

typedef struct tagPROTECTORTYPE {
    int idCheck;     /* step 3's box */
    LPCSTR lpszName; /* the box's text */
} PROTECTORTYPE;

extern const PROTECTORTYPE ProtectorTypes[PROTECTOR_TYPES];

/* TRUE when type (0 to 3) suits the answers (-1 unanswered, 0 "No", 1 "Si"). */
BOOL ProtectorTypeSuits(int type, short harshConditions, short repeatedShortNoise);
