/* The report of a result: one HTML file in UTF-8 that prints on A4 from any
 * browser and opens with its pictures in a word processor. The page is made
 * of sections that kalto-calc's survey report uses too. */
#pragma once

#include "calc/compare.h"
#include "report/picture.h"

/* A growing page: what is appended is Windows-1252, as every text of the
 * program, and the page holds it as UTF-8. ok turns FALSE, for good, when
 * memory ran out. */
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

/* What a risk assessment needs and the program can't know, as the user
 * typed it before saving: each may be "". */
#define REPORT_DETAIL_LEN 128
typedef struct tagREPORTDETAILS {
    char company[REPORT_DETAIL_LEN];
    char workplace[REPORT_DETAIL_LEN]; /* work place or job */
    char assessor[REPORT_DETAIL_LEN];
    char notes[2 * REPORT_DETAIL_LEN];
} REPORTDETAILS;

/* What one result is made of, as the result step holds it. */
typedef struct tagREPORTDATA {
    char when[20];         /* "30/12/2026 07:06" */
    short harshConditions; /* the two answers, -1 unanswered, 0 "No", 1 "Sì" */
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
    REPORTDETAILS details; /* what the user said of the assessment */
} REPORTDATA;

/* The whole page. FALSE when memory ran out. */
BOOL BuildReport(const REPORTDATA* data, REPORTTEXT* out);

/* ---- the sections, for pages of other kinds ----------------------------- */

/* The page's start: its head and style, the title as the first heading;
 * and its end. Every printed page carries the title and date (NULL or "":
 * none) at its top and "Pagina N di M" at its foot. */
void AppendReportHead(REPORTTEXT* out, LPCSTR title, LPCSTR date);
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
    LPCSTR caption; /* Windows-1252: the noise and the method, under each picture */
} REPORTCOMPARISON;

/* The table of a comparison (name, level, rating as the comparison dialog
 * shows them) and its picture, at most REPORT_COMPARE_ROWS_MAX bars in
 * pictures of at most REPORT_FIGURE_ROWS each, so that each fits a page,
 * all on one scale; idPrefix keeps the pictures' ids apart from the page's
 * others. */
#define REPORT_FIGURE_ROWS 40
void AppendComparison(REPORTTEXT* out, const REPORTCOMPARISON* comparison, LPCSTR idPrefix);

/* A picture as an inline <svg> element; its ids begin with idPrefix. */
void WritePictureSvg(const PICTURE* pic, LPCSTR idPrefix, REPORTTEXT* out);
/* A picture as a figure of the page: the SVG, the same as an image for word
 * processors (hidden in a browser), and its caption. */
void AppendFigure(REPORTTEXT* out, const PICTURE* pic, LPCSTR idPrefix, LPCSTR caption);
