/* "Salva &rapporto...": the result written to an HTML file that the user
 * names, proposed in the documents folder with the date and time. */
#pragma once

#include "report/compare_dialog.h"
#include "win16/windows.h"

/* Asks for the report's file over the result step hOwner, and writes it,
 * with the comparison shown from that step (NULL: none). */
void OpenReportDialog(HWND hOwner, const SHOWNCOMPARISON* shown);
