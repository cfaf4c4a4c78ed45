// The one header the application includes: the Win16 API of our own layer.
//
// Names, types and constant values are the platform's documented ones, so
// the application reads as ordinary Windows 3.1 code. It is made of the
// levels' own parts, each over those below it: user.h over gdi.h over
// kernel.h over types.h, with COMMDLG's file dialogs above them all. A file
// of the layer includes only its own level's part (and so sees nothing of a
// level above it); this header is the application's and the start-up's.
#pragma once

#include "win16/commdlg.h"
#include "win16/user.h"

// ---- the application's entry point -----------------------------------------
int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
