/* The result step (11): the level at the ear rated against the action
 * level, with the comparison, the pictures, the report and the copy in its
 * system menu. */
#pragma once

#include "win16/windows.h"

BOOL CALLBACK RESULT_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
