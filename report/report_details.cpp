/* The assessment's details: where each lies, in the data file and in the
 * report. */
#include "report/report_details.h"

#include <stddef.h>
#include <string.h>

#include "report/report_ids.h"

// Moves an assessment's texts between REPORTDETAILS, the data file and the report, all driven by
// this table. A row ties a dialog field, a key and a label to the text's offset and size, so the
// loops below name no field themselves. LoadReportDetails fills the struct, StoreReportDetails
// writes back what differs, and AppendReportDetails prints in the order of the rows.
const DETAILFIELD DetailFields[DETAIL_FIELDS] = {
    {IDC_DETAIL_COMPANY, DETAIL_COMPANY_KEY, "Azienda", offsetof(REPORTDETAILS, company), REPORT_DETAIL_LEN},
    {IDC_DETAIL_WORKPLACE, DETAIL_WORKPLACE_KEY, "Reparto o mansione", offsetof(REPORTDETAILS, workplace),
     REPORT_DETAIL_LEN},
    {IDC_DETAIL_ASSESSOR, DETAIL_ASSESSOR_KEY, "Valutatore", offsetof(REPORTDETAILS, assessor), REPORT_DETAIL_LEN},
    {IDC_DETAIL_NOTES, DETAIL_NOTES_KEY, "Note", offsetof(REPORTDETAILS, notes), 2 * REPORT_DETAIL_LEN},
};

// The offset counts bytes, so the pointer is cast before it is added.
LPSTR DetailText(REPORTDETAILS* details, const DETAILFIELD* field) { return (LPSTR)details + field->offset; }

LPCSTR DetailTextOf(const REPORTDETAILS* details, const DETAILFIELD* field) { return (LPCSTR)details + field->offset; }

void LoadReportDetails(LPCSTR lpszPath, REPORTDETAILS* details) {
    int i;

    // A text longer than its field is cut to cbText - 1 characters, terminator added.
    for (i = 0; i < DETAIL_FIELDS; i++)
        GetPrivateProfileString(DETAILS_SECTION, DetailFields[i].lpszKey, "", DetailText(details, &DetailFields[i]),
                                DetailFields[i].cbText, lpszPath);
}

BOOL StoreReportDetails(LPCSTR lpszPath, const REPORTDETAILS* details) {
    REPORTDETAILS stored;
    LPCSTR lpszText;
    BOOL held = FALSE;
    int i;

    // What the file holds now is read first, so that unchanged texts cause no write.
    LoadReportDetails(lpszPath, &stored);
    for (i = 0; i < DETAIL_FIELDS; i++) {
        lpszText = DetailTextOf(details, &DetailFields[i]);
        if (strcmp(lpszText, DetailTextOf(&stored, &DetailFields[i])) == 0) continue;
        /* All that changed reaches the file in one replacement. */
        if (!held) HoldProfileWrites(lpszPath);
        held = TRUE;
        /* An emptied field leaves no key behind. */
        WritePrivateProfileString(DETAILS_SECTION, DetailFields[i].lpszKey, lpszText[0] ? lpszText : NULL, lpszPath);
    }
    // With nothing changed the file is not written and the answer is TRUE. Otherwise the call with
    // NULL names writes out what was held, and its result is the answer.
    return !held || WritePrivateProfileString(NULL, NULL, NULL, lpszPath);
}

static void Append(REPORTTEXT* out, LPCSTR text) { AppendReportText(out, text, strlen(text)); }

void AppendReportDetails(REPORTTEXT* out, const REPORTDETAILS* details) {
    BOOL any = FALSE;
    int i;

    for (i = 0; i < DETAIL_FIELDS; i++) {
        LPCSTR lpszText = DetailTextOf(details, &DetailFields[i]);
        if (!lpszText[0]) continue;
        // The table opens at the first text that isn't empty, so details left blank put no empty
        // table in the page.
        if (!any) Append(out, "<table class=\"details\">\n");
        any = TRUE;
        Append(out, "<tr><th>");
        AppendHtmlText(out, DetailFields[i].lpszLabel);
        Append(out, "</th><td class=\"name\">");
        // Typed text may hold < or &, so it goes through the escaping call, not Append.
        AppendHtmlText(out, lpszText);
        Append(out, "</td></tr>\n");
    }
    if (any) Append(out, "</table>\n");
}
