/* The rating of the protection, inline: kalto-calc rates every row it
 * writes. */
#pragma once

#include "win16/windows.h"

/* One range of the rating: the levels above actionLevel - dBelow, up to the
 * range before it. The last one has no lower bound. */
typedef struct tagRATING {
    double dBelow;
    LPCSTR lpszWord;
    int rank; /* its place in the comparison's order, 0 the best suited */
} RATING;

/* The ranges from the top down (calc/rating.cpp), one table for the whole
 * program: the result's word, the comparison's order and the pictures'
 * bands all come from it, so that each word has one address. */
#define RATINGS 5
extern const RATING Ratings[RATINGS];

/* The range a level falls in, 0 the insufficient one. Compared with the
 * level itself, not with its one-decimal text: 85.04 against 85 is
 * insufficient although it is shown as 85.0. */
inline int RatingOf(double earLevel, double actionLevel) {
    int i;

    for (i = 0; i < RATINGS - 1; i++)
        if (earLevel > actionLevel - Ratings[i].dBelow) return i;
    return RATINGS - 1;
}

/* The words are the table's own strings, so a word's address tells it too. */
inline LPCSTR RatingWord(double earLevel, double actionLevel) {
    return Ratings[RatingOf(earLevel, actionLevel)].lpszWord;
}
