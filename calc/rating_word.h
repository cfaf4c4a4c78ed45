/* The rating of the protection, inline: kalto-calc rates every row it
 * writes. */
#pragma once

#include "win16/windows.h"

typedef struct tagRATING {
    double dBelow; /* the range starts above actionLevel - dBelow */
    LPCSTR lpszWord;
} RATING;

/* The ranges from the top down (calc/rating.cpp), one table for the whole
 * program so that each word has one address. */
#define RATINGS 4
extern const RATING Ratings[RATINGS];
extern const char RatingTooHighWord[];

/* Compared with the level itself, not with its one-decimal text: 85.04
 * against 85 is insufficient although it is shown as 85.0. The words are
 * the table's own strings, so a word's address tells it too. */
inline LPCSTR RatingWord(double earLevel, double actionLevel) {
    unsigned i;

    for (i = 0; i < RATINGS; i++)
        if (earLevel > actionLevel - Ratings[i].dBelow) return Ratings[i].lpszWord;
    return RatingTooHighWord;
}
