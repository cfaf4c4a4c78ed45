/* What the two layouts share: the scale of levels and the texts of levels. */
#pragma once

#include "report/picture.h"

/* A scale of whole tens of dB(A) over the levels lo to hi: the bottom a ten
 * below lo, the top the ten at or above hi. */
typedef struct tagPICTSCALE {
    int bottom, top; /* dB(A) */
    int step;        /* dB between two labelled grid lines */
} PICTSCALE;

/* The scale over min..max whose labelled lines stand at least minGap pixels
 * apart when the scale is length pixels long. */
void ChooseScale(double min, double max, int length, int minGap, PICTSCALE* scale);

/* The pixel of level v on a scale drawn from pixel from (its bottom) to
 * pixel to (its top), rounded to the nearest. */
int ScalePixel(const PICTSCALE* scale, double v, int from, int to);

/* A level as the result step shows it, without the blanks on its left,
 * into a buffer of LEVEL_TEXT_LEN. */
void LevelText(LPSTR buffer, double level);
