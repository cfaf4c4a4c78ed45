/* "Salva &rapporto...": the result written to an HTML file that the user
 * names, proposed in the documents folder with the date and time. */
#pragma once

#include "win16/windows.h"

/* Asks for the report's file over the result step hOwner, and writes it. */
void OpenReportDialog(HWND hOwner);
