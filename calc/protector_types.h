/* The four protector types and the rule that says which suit the answers to
 * the two questions: step 3 ticks them, the report lists them. */
#pragma once

#include "win16/windows.h"

#define PROTECTOR_TYPES 4

/* Each type's name, as step 3's box and the report spell it. */
extern const LPCSTR ProtectorTypeNames[PROTECTOR_TYPES];

/* TRUE when type (0 to 3) suits the answers (-1 unanswered, 0 "No", 1 "Si"). */
BOOL ProtectorTypeSuits(int type, short harshConditions, short repeatedShortNoise);
