/* The archive dialog's list of the protectors. */
#pragma once

#include "win16/windows.h"

/* Fills the list (IDC_PROTECTOR_LIST) of hDlg with the names of the index;
 * the first time in a run that the index goes past 65535, says so in a box. */
void FillProtectorList(HWND hDlg, LPCSTR lpszPath);
