/* The report of a result: one HTML file, in Windows-1252 as every text of
 * the program, that prints on A4 from any browser. */
#pragma once

#include "calc/compare.h"
#include "report/picture.h"

/* A growing text; ok turns FALSE, for good, when memory ran out. */
typedef struct tagREPORTTEXT {
    char* text;
    size_t length;
    size_t capacity;
    BOOL ok;
} REPORTTEXT;

void InitReportText(REPORTTEXT* out);
void FreeReportText(REPORTTEXT* out);
void AppendReportText(REPORTTEXT* out, LPCSTR text, size_t length);

/* What one result is made of, as the result step holds it. */
typedef struct tagREPORTDATA {
    char when[20];         /* "30/12/2026 07:06" */
    short harshConditions; /* the two answers, 0 "No", 1 "Si" */
    short repeatedShortNoise;
    CalcMethod method;
    NOISERECORD noise;         /* what the method step read */
    ProtectorRecord protector; /* the values the method step read; the name when it came from the archive */
    double earLevel;
    double actionLevel;
    /* The comparison, when it was shown: its rows in order and the
     * protectors they name by index. */
    int compareCount;
    const COMPARISONROW* compareRows;
    const ProtectorRecord* compareProtectors;
} REPORTDATA;

/* The whole page. FALSE when memory ran out. */
BOOL BuildReport(const REPORTDATA* data, REPORTTEXT* out);

/* A picture as an inline <svg> element. */
void WritePictureSvg(const PICTURE* pic, REPORTTEXT* out);
