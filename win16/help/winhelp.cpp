// WinHelp: the request is recorded; the help window itself comes later.
#include "win16/system.h"

using namespace win16;

BOOL WinHelp(HWND, LPCSTR file, UINT command, DWORD data) {
    if (Observer* o = sys().observer()) o->helpRequested(file ? file : "", command, data);
    return TRUE;
}
