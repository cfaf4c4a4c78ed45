/*
 * Builds the result as plain text and puts it on the clipboard. CopyResult gathers the data and
 * hands a builder to the clipboard code, and the builder strings the pieces together through one
 * running length. That length goes on counting past the end of the buffer, so the same code can
 * both measure and write.
 */
#include "report/result_copy.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "app/clipboard_text.h"
#include "calc/calc.h"
#include "report/compare_table.h"
#include "report/result_data.h"

/* Appends as snprintf writes, counting what does not fit. */
static void Put(LPSTR lpszOut, size_t cbOut, size_t* lpUsed, LPCSTR lpszText) {
    // With room for 10 and 8 used, "abcd" leaves one character and the terminator, and used
    // becomes 12; from then on room is 0 and nothing more is written.
    const size_t room = *lpUsed < cbOut ? cbOut - *lpUsed : 0;

    *lpUsed += (size_t)snprintf(room ? lpszOut + *lpUsed : NULL, room, "%s", lpszText);
}

/* "SNR 25.0 dB", "H 30.0, M 22.0, L 15.0 dB" or the seven bands'
 * attenuations: what the method took of the protector. */
static void ProtectorValues(LPSTR lpszOut, size_t cbOut, const REPORTDATA* data) {
    const ProtectorRecord* p = &data->protector;
    char szA[LEVEL_TEXT_LEN], szB[LEVEL_TEXT_LEN], szC[LEVEL_TEXT_LEN];
    size_t used = 0;
    int k;

    switch (data->method) {
        case METHOD_SNR:
        case METHOD_SNR_CORRECTED:
            FormatLevel(szA, p->SNR);
            snprintf(lpszOut, cbOut, "SNR %s dB", szA);
            break;
        case METHOD_HML:
        case METHOD_HML_CHECK:
            FormatLevel(szA, p->H);
            FormatLevel(szB, p->M);
            FormatLevel(szC, p->L);
            snprintf(lpszOut, cbOut, "H %s, M %s, L %s dB", szA, szB, szC);
            break;
        default:
            Put(lpszOut, cbOut, &used, "attenuazione");
            for (k = 0; k < PROTECTOR_BANDS; k++) {
                FormatLevel(szA, p->bandAttenuation[k]);
                // A blank before the first band and slashes between the rest.
                Put(lpszOut, cbOut, &used, k ? "/" : " ");
                Put(lpszOut, cbOut, &used, szA);
            }
            Put(lpszOut, cbOut, &used, " dB");
            break;
    }
}

size_t BuildResultCopy(LPSTR lpszOut, size_t cbOut, const REPORTDATA* data) {
    char szResult[RESULT_TEXT_LEN], szSummary[COMPARE_SUMMARY_LEN], szValues[8 * LEVEL_TEXT_LEN + 64];
    size_t used = 0;

    if (cbOut > 0) lpszOut[0] = '\0';
    BuildResultText(szResult, data->earLevel, data->actionLevel);
    BuildComparisonSummary(szSummary, data->method, &data->noise, data->actionLevel);
    ProtectorValues(szValues, sizeof(szValues), data);
    Put(lpszOut, cbOut, &used, szResult);
    Put(lpszOut, cbOut, &used, "\r\n");
    Put(lpszOut, cbOut, &used, szSummary);
    Put(lpszOut, cbOut, &used, "\r\nDPI ");
    // An empty name means values typed in by hand, as in the HTML report.
    if (data->protector.name[0]) {
        Put(lpszOut, cbOut, &used, data->protector.name);
        Put(lpszOut, cbOut, &used, " (dall'archivio): ");
    } else {
        Put(lpszOut, cbOut, &used, "(valori inseriti a mano): ");
    }
    Put(lpszOut, cbOut, &used, szValues);
    Put(lpszOut, cbOut, &used, ".\r\n");
    return used;
}

// Gives BuildResultCopy the untyped context that the clipboard's callback takes.
static size_t BuildCopy(LPSTR lpszOut, size_t cbOut, const void* lpContext) {
    return BuildResultCopy(lpszOut, cbOut, (const REPORTDATA*)lpContext);
}

void CopyResult(HWND hDlg) {
    const time_t now = time(NULL);
    struct tm when;
    REPORTDATA data;

    localtime_r(&now, &when);
    // NULL leaves the comparison out.
    GetResultReport(&data, &when, NULL);
    CopyTextToClipboard(hDlg, BuildCopy, &data);
}
