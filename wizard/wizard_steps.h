/* The wizard's own steps: the two questions (1, 2), the protector types
 * (3), the noise data at hand (4), the methods they allow (5) and its
 * options. */
#pragma once

#include "win16/windows.h"

BOOL CALLBACK SCELTA_1_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_2_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_3_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_4_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_5_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK OPTIONSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
