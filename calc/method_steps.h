/* The method steps, 6 to 10: each reads its noise and protector values and
 * computes the level at the ear. */
#pragma once

#include "win16/windows.h"

BOOL CALLBACK SNR_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SNRCORRETTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK BDO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK C_HML_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK M_HML_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
