// System metrics and colours of Windows 3.1 on a VGA screen, and the beep.
#include <strings.h>

#include <iterator>

#include "win16/gdi/bmp.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/objects.h"
#include "win16/resources.h"
#include "win16/user/internal.h"

using namespace win16;

// The screen sizes are read from the live screen on each call, so they follow a Screen::resize;
// the rest are constants. An index not listed gives 0, which a caller can't tell from a real zero.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN: return user().screen().width();
        case SM_CYSCREEN: return user().screen().height();
        // The caption without its one-pixel border is taken off: the same as the height less
        // SM_CYCAPTION plus SM_CYBORDER.
        case SM_CYFULLSCREEN: return user().screen().height() - kCaptionHeight - 1;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return 17;
        case SM_CYCAPTION: return kCaptionHeight + 2;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 4;
        // Screen's drag outline takes the thickness of its bands from these two as well.
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 18;
        // A second press within this rectangle around the first is a double click.
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        default: return 0;
    }
}

// GDI gets this function as its source of system colours when USER starts, and Screen::present
// fills the desktop with it.
DWORD GetSysColor(int index) {
    // The COLOR_ index is the position in the table, so the order of the rows must not change.
    static constexpr Color table[] = {
        colors::face,             // COLOR_SCROLLBAR
        colors::desktop,          // COLOR_BACKGROUND
        colors::activeCaption,    // COLOR_ACTIVECAPTION
        colors::inactiveCaption,  // COLOR_INACTIVECAPTION
        colors::white,            // COLOR_MENU
        colors::white,            // COLOR_WINDOW
        colors::black,            // COLOR_WINDOWFRAME
        colors::black,            // COLOR_MENUTEXT
        colors::black,            // COLOR_WINDOWTEXT
        colors::white,            // COLOR_CAPTIONTEXT
        colors::face,             // COLOR_ACTIVEBORDER
        colors::face,             // COLOR_INACTIVEBORDER
        colors::white,            // COLOR_APPWORKSPACE
        colors::activeCaption,    // COLOR_HIGHLIGHT
        colors::white,            // COLOR_HIGHLIGHTTEXT
        colors::face,             // COLOR_BTNFACE
        colors::shadow,           // COLOR_BTNSHADOW
        colors::grayText,         // COLOR_GRAYTEXT
        colors::black,            // COLOR_BTNTEXT
        colors::black,            // COLOR_INACTIVECAPTIONTEXT
        colors::white,            // COLOR_BTNHIGHLIGHT
    };
    // The 21 rows answer 0 to 20; -1 or 21 gives 0, which as a COLORREF is black.
    if (index < 0 || index >= int(std::size(table))) return 0;
    return toColorRef(table[index]);
}

// The kind of alert reaches only the observer, if one is set; the driver's beep is the same for
// all.
BOOL MessageBeep(UINT alert) {
    if (Observer* o = user().observer()) o->beeped(alert);
    user().driver().beep();
    return TRUE;
}

// Icons are the resources' own: the handle is the icon's place among them.
static constexpr HICON kFirstIcon = 0x100;

// Case is ignored and the first match wins: the third icon gets 0x102, and 0 is left to mean none.
HICON LoadIcon(HINSTANCE, LPCSTR name) {
    // An integer id is no string to compare, so it must be turned away before the loop.
    if (!name || IS_INTRESOURCE(name)) return 0;
    const res::ResourceSet& r = res::applicationResources();
    for (size_t i = 0; i < r.iconCount; ++i)
        if (strcasecmp(r.icons[i].name, name) == 0) return HICON(kFirstIcon + i);
    return 0;
}

// Undoes LoadIcon's numbering and decodes the image anew on each call. The 0 of a failed LoadIcon,
// or a handle past the last icon, gives nullopt.
std::optional<win16::DecodedBitmap> win16::iconImage(uint16_t icon) {
    const res::ResourceSet& r = res::applicationResources();
    if (icon < kFirstIcon || size_t(icon - kFirstIcon) >= r.iconCount) return std::nullopt;
    const res::BinaryResource& b = r.icons[icon - kFirstIcon];
    return decodeIco(b.data, b.size);
}

// The handle is the integer id itself; a cursor asked for by a string name gives 0.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) { return IS_INTRESOURCE(name) ? HCURSOR(LOWORD(uintptr_t(name))) : 0; }
