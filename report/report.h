/* The report of a result: one HTML file, in Windows-1252 as every text of
 * the program, that prints on A4 from any browser. The page is made of
 * sections that kalto-calc's survey report uses too. */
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

/* A Windows-1252 text as HTML (and XML) character data: <, >, &, " and '
 * as references, a line break (CR LF, CR or LF) as a blank, other control
 * characters as blanks. */
void AppendHtmlText(REPORTTEXT* out, LPCSTR text);

/* The pictures' size in a report, pixels, and the fonts they are laid out
 * for (those of the page's SVG). */
#define REPORT_PICTURE_CX 640
#define REPORT_BAND_CY 360
#define REPORT_COMPARE_ROWS_MAX 100
extern const PICTMETRICS ReportMetrics;

/* What one result is made of, as the result step holds it. */
typedef struct tagREPORTDATA {
    char when[20];         /* "30/12/2026 07:06" */
    short harshConditions; /* the two answers, -1 unanswered, 0 "No", 1 "Si" */
    short repeatedShortNoise;
    CalcMethod method;
    NOISERECORD noise;         /* what the method step read */
    ProtectorRecord protector; /* the values the method step read; its name when it came from the archive, else "" */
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

/* ---- the sections, for pages of other kinds ----------------------------- */

/* The page's start: its head and style, the title as the first heading;
 * and its end. */
void AppendReportHead(REPORTTEXT* out, LPCSTR title);
void AppendReportEnd(REPORTTEXT* out);

/* The noise as a table of the values method uses (METHOD_NONE: every value
 * the noise holds, those of 0 left out). */
void AppendNoiseTable(REPORTTEXT* out, CalcMethod method, const NOISERECORD* noise);

/* A comparison: its rows in order, each naming its protector by index. */
typedef struct tagREPORTCOMPARISON {
    CalcMethod method;
    double actionLevel;
    const COMPARISONROW* rows;
    int count;
    LPCSTR (*name)(int index, void* context); /* Windows-1252, for the picture */
    /* The name as HTML into out, for names that hold more than
     * Windows-1252 can; NULL: name() escaped. */
    void (*appendName)(REPORTTEXT* out, int index, void* context);
    void* context;
} REPORTCOMPARISON;

/* The table of a comparison (name, level, rating as the comparison dialog
 * shows them) and its picture, at most REPORT_COMPARE_ROWS_MAX bars;
 * idPrefix keeps the picture's ids apart from the page's others. */
void AppendComparison(REPORTTEXT* out, const REPORTCOMPARISON* comparison, LPCSTR idPrefix);

/* A picture as an inline <svg> element; its ids begin with idPrefix. */
void WritePictureSvg(const PICTURE* pic, LPCSTR idPrefix, REPORTTEXT* out);
