/*
 * Writes a comparison of protectors as delimited text: a summary sentence, a heading, then the
 * rows. BuildComparisonTable sends its pieces through PutCell and PutText, which share a TABLETEXT
 * that goes on counting when the buffer is full or absent. SaveComparisonCsv relies on that count:
 * it builds the table once to measure, allocates, builds it again and turns the text into UTF-8
 * for WriteReportFile. The summary reads the wizard's global state, so that state must stay the
 * same between the two builds.
 */
#include "report/compare_table.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "calc/table_cell.h"
#include "report/report_file.h"

void BuildComparisonSummary(LPSTR lpszOut, CalcMethod method, const NOISERECORD* noise, double actionLevel) {
    char szA[LEVEL_TEXT_LEN], szC[LEVEL_TEXT_LEN], szLact[LEVEL_TEXT_LEN];
    char szNoise[8 * LEVEL_TEXT_LEN + 64];
    LPCSTR lpszMethod;

    FormatLevel(szA, noise->laeq);
    FormatLevel(szC, noise->lceq);
    snprintf(szLact, sizeof(szLact), "%.0f", actionLevel);
    switch (method) {
        case METHOD_SNR: snprintf(szNoise, sizeof(szNoise), "LCeq %s dBC", szC); break;
        case METHOD_SNR_CORRECTED: snprintf(szNoise, sizeof(szNoise), "LAeq %s dBA", szA); break;
        case METHOD_HML_CHECK:
            snprintf(szNoise, sizeof(szNoise), "LAeq %s dBA, classe %s", szA, noise->hmlClassL ? "L" : "HM");
            break;
        case METHOD_HML: snprintf(szNoise, sizeof(szNoise), "LAeq %s dBA, LCeq %s dBC", szA, szC); break;
        default: {
            /* The seven bands, 125 Hz to 8 kHz. */
            char szBand[LEVEL_TEXT_LEN];
            size_t used = (size_t)snprintf(szNoise, sizeof(szNoise), "bande");
            int k;
            // snprintf returns the length it wanted, so used can pass the size of szNoise; the
            // test then ends the loop before sizeof(szNoise) - used wraps round to a huge size_t.
            for (k = 0; k < PROTECTOR_BANDS && used < sizeof(szNoise); k++) {
                FormatLevel(szBand, noise->bands[k]);
                used += (size_t)snprintf(szNoise + used, sizeof(szNoise) - used, "%s%s", k ? "/" : " ", szBand);
            }
            // The room is reckoned with strlen, not with used, which also counts characters that
            // did not fit; the 1 is for the terminator strncat adds.
            strncat(szNoise, " dB", sizeof(szNoise) - strlen(szNoise) - 1);
            break;
        }
    }
    /* "Metodo HML" names itself a method already. */
    lpszMethod = MethodName(method);
    snprintf(lpszOut, COMPARE_SUMMARY_LEN, "%s%s, %s; livello d'azione %s dBA.",
             strncmp(lpszMethod, "Metodo ", 7) == 0 ? "" : "Metodo ", lpszMethod, szNoise, szLact);
}

/* A text being written as snprintf writes: what does not fit is counted. */
typedef struct tagTABLETEXT {
    LPSTR lpszOut;
    size_t cbOut;
    // May grow past cbOut: it is the length of the whole text, not of the part that fitted.
    size_t used;
} TABLETEXT;

// Gives the place and room for the next piece. Once the text is full it gives NULL and 0, with
// which snprintf only measures: with cbOut 10 and used 12 the room is 0, not a wrapped -2.
static LPSTR FreeRoom(TABLETEXT* t, size_t* lpcbRoom) {
    *lpcbRoom = t->used < t->cbOut ? t->cbOut - t->used : 0;
    return *lpcbRoom ? t->lpszOut + t->used : NULL;
}

static void PutCell(TABLETEXT* t, LPCSTR lpText, size_t cchText, BOOL fName) {
    size_t cbRoom;
    LPSTR lpszAt = FreeRoom(t, &cbRoom);

    t->used += FormatTableCell(lpszAt, cbRoom, lpText, cchText, fName);
}

static void PutText(TABLETEXT* t, LPCSTR lpszText) {
    size_t cbRoom;
    LPSTR lpszAt = FreeRoom(t, &cbRoom);

    t->used += (size_t)snprintf(lpszAt, cbRoom, "%s", lpszText);
}

/* The level of a row without its leading blanks, its point as lpszDecimal;
 * empty when the row has none. */
static void RowLevelCell(LPSTR lpszOut, const COMPARISONROW* row, LPCSTR lpszDecimal) {
    char szLevel[LEVEL_TEXT_LEN];
    LPCSTR p;
    size_t used = 0;

    lpszOut[0] = '\0';
    if (row->status != CMP_RATED) return;
    FormatLevel(szLevel, row->earLevel);
    for (p = szLevel; *p == ' '; p++)
        ;
    // Stopping 8 short of the end leaves room for an lpszDecimal of up to 8 characters and for the
    // terminator written after the loop.
    for (; *p && used + 8 < LEVEL_TEXT_LEN; p++) {
        if (*p == '.')
            used += (size_t)snprintf(lpszOut + used, LEVEL_TEXT_LEN - used, "%s", lpszDecimal);
        else
            lpszOut[used++] = *p;
    }
    lpszOut[used] = '\0';
}

size_t BuildComparisonTable(const SHOWNCOMPARISON* comparison, LPSTR lpszOut, size_t cbOut, char chSeparator,
                            LPCSTR lpszDecimal, LPCSTR lpszLineEnd) {
    static const char* const heading[] = {"DPI", "Livello all'orecchio (dBA)", "Giudizio"};
    const char separator[2] = {chSeparator, '\0'};
    char szSummary[COMPARE_SUMMARY_LEN], szLevel[LEVEL_TEXT_LEN];
    TABLETEXT t = {lpszOut, cbOut, 0};
    const COMPARISONROW* rows = comparison->rows;
    const ProtectorRecord* records = comparison->records;
    // Without rows the table is still valid: the summary and the heading alone.
    const int count = rows ? comparison->count : 0;
    int i;

    // Makes lpszOut a string from the start; when only measuring, cbOut is 0 and lpszOut may be
    // NULL, so it is left alone.
    if (cbOut > 0) lpszOut[0] = '\0';
    BuildComparisonSummary(szSummary, wizard.method, &wizardNoise, wizard.actionLevel);
    PutCell(&t, szSummary, strlen(szSummary), FALSE);
    PutText(&t, lpszLineEnd);
    for (i = 0; i < 3; i++) {
        if (i) PutText(&t, separator);
        PutCell(&t, heading[i], strlen(heading[i]), FALSE);
    }
    PutText(&t, lpszLineEnd);
    for (i = 0; i < count; i++) {
        const COMPARISONROW* row = &rows[i];
        // row->index is the protector's place in records, which need not be the row's place in the
        // table.
        LPCSTR lpszName = records[row->index].name;
        PutCell(&t, lpszName, strlen(lpszName), TRUE);
        PutText(&t, separator);
        RowLevelCell(szLevel, row, lpszDecimal);
        PutCell(&t, szLevel, strlen(szLevel), FALSE);
        PutText(&t, separator);
        PutCell(&t, row->rating, RatingCellLength(row->rating), FALSE);
        PutText(&t, lpszLineEnd);
    }
    return t.used;
}

/* Documents for other programs are UTF-8; the names are Windows-1252, whose
 * characters all lie in the first 64K of Unicode: three bytes at most. */
static std::string Utf8Text(LPCSTR lpText, size_t cchText) {
    std::string out;
    size_t i;

    // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed. Windows-1252 0xE8 is U+00E8 and becomes C3 A8; 0x80 is U+20AC and becomes E2 82 AC.
    for (i = 0; i < cchText; i++) {
        const char32_t u = win16::cp1252ToUnicode((unsigned char)lpText[i]);
        if (u < 0x80) {
            out += (char)u;
        } else if (u < 0x800) {
            out += (char)(0xC0 | (u >> 6));
            out += (char)(0x80 | (u & 0x3F));
        } else {
            out += (char)(0xE0 | (u >> 12));
            out += (char)(0x80 | ((u >> 6) & 0x3F));
            out += (char)(0x80 | (u & 0x3F));
        }
    }
    return out;
}

int SaveComparisonCsv(LPCSTR lpszPath, const SHOWNCOMPARISON* comparison) {
    size_t length;
    LPSTR lpText;

    if (!comparison || !comparison->rows) return ENOENT;
    // Measures only. The second call must get the same separators and line end, or length no
    // longer matches the text.
    length = BuildComparisonTable(comparison, NULL, 0, ';', ",", "\n");
    lpText = (LPSTR)malloc(length + 1);
    if (!lpText) return ENOMEM;
    BuildComparisonTable(comparison, lpText, length + 1, ';', ",", "\n");
    /* A spreadsheet takes a file without the mark for its locale's code page. */
    const std::string utf8 = "\xEF\xBB\xBF" + Utf8Text(lpText, length);
    free(lpText);
    return WriteReportFile(lpszPath, utf8.data(), utf8.size());
}
