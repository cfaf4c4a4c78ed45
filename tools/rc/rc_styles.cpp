// The style names a script may use without defining them: the values of
// win16/windows.h (a test keeps the two in step).
#include <array>

#include "rc_compiler.h"

namespace rc {
namespace {

// Values are not unique: WS_GROUP and WS_MAXIMIZEBOX are both 0x00010000, WS_TABSTOP and
// WS_MINIMIZEBOX both 0x00020000, so a value cannot be turned back into one name. WS_CAPTION is
// WS_BORDER | WS_DLGFRAME: 0x00800000 + 0x00400000 = 0x00C00000. Not every entry is a flag: the
// button kinds are numbers within BS_TYPEMASK (0x0F), so combining BS_CHECKBOX (2) with
// BS_RADIOBUTTON (4) gives BS_AUTO3STATE (6), while BS_LEFTTEXT (0x20) lies outside the mask and
// can be added to a kind. The array takes its size from the list, so a new entry needs no count
// changed.
constexpr std::array kConstants = {
    NamedConstant{"WS_OVERLAPPED", 0x00000000u},
    NamedConstant{"WS_POPUP", 0x80000000u},
    NamedConstant{"WS_CHILD", 0x40000000u},
    NamedConstant{"WS_MINIMIZE", 0x20000000u},
    NamedConstant{"WS_VISIBLE", 0x10000000u},
    NamedConstant{"WS_DISABLED", 0x08000000u},
    NamedConstant{"WS_CLIPSIBLINGS", 0x04000000u},
    NamedConstant{"WS_CLIPCHILDREN", 0x02000000u},
    NamedConstant{"WS_MAXIMIZE", 0x01000000u},
    NamedConstant{"WS_CAPTION", 0x00C00000u},
    NamedConstant{"WS_BORDER", 0x00800000u},
    NamedConstant{"WS_DLGFRAME", 0x00400000u},
    NamedConstant{"WS_VSCROLL", 0x00200000u},
    NamedConstant{"WS_HSCROLL", 0x00100000u},
    NamedConstant{"WS_SYSMENU", 0x00080000u},
    NamedConstant{"WS_THICKFRAME", 0x00040000u},
    NamedConstant{"WS_GROUP", 0x00010000u},
    NamedConstant{"WS_TABSTOP", 0x00020000u},
    NamedConstant{"WS_MINIMIZEBOX", 0x00020000u},
    NamedConstant{"WS_MAXIMIZEBOX", 0x00010000u},
    NamedConstant{"DS_ABSALIGN", 0x01u},
    NamedConstant{"DS_SYSMODAL", 0x02u},
    NamedConstant{"DS_LOCALEDIT", 0x20u},
    NamedConstant{"DS_SETFONT", 0x40u},
    NamedConstant{"DS_MODALFRAME", 0x80u},
    NamedConstant{"DS_NOIDLEMSG", 0x100u},
    NamedConstant{"BS_PUSHBUTTON", 0x00u},
    NamedConstant{"BS_DEFPUSHBUTTON", 0x01u},
    NamedConstant{"BS_CHECKBOX", 0x02u},
    NamedConstant{"BS_AUTOCHECKBOX", 0x03u},
    NamedConstant{"BS_RADIOBUTTON", 0x04u},
    NamedConstant{"BS_3STATE", 0x05u},
    NamedConstant{"BS_AUTO3STATE", 0x06u},
    NamedConstant{"BS_GROUPBOX", 0x07u},
    NamedConstant{"BS_USERBUTTON", 0x08u},
    NamedConstant{"BS_AUTORADIOBUTTON", 0x09u},
    NamedConstant{"BS_OWNERDRAW", 0x0Bu},
    NamedConstant{"BS_LEFTTEXT", 0x20u},
    NamedConstant{"BS_TYPEMASK", 0x0Fu},
    NamedConstant{"SS_LEFT", 0x00u},
    NamedConstant{"SS_CENTER", 0x01u},
    NamedConstant{"SS_RIGHT", 0x02u},
    NamedConstant{"SS_ICON", 0x03u},
    NamedConstant{"SS_BLACKRECT", 0x04u},
    NamedConstant{"SS_GRAYRECT", 0x05u},
    NamedConstant{"SS_WHITERECT", 0x06u},
    NamedConstant{"SS_BLACKFRAME", 0x07u},
    NamedConstant{"SS_GRAYFRAME", 0x08u},
    NamedConstant{"SS_WHITEFRAME", 0x09u},
    NamedConstant{"SS_SIMPLE", 0x0Bu},
    NamedConstant{"SS_LEFTNOWORDWRAP", 0x0Cu},
    NamedConstant{"SS_NOPREFIX", 0x80u},
    NamedConstant{"ES_LEFT", 0x0000u},
    NamedConstant{"ES_CENTER", 0x0001u},
    NamedConstant{"ES_RIGHT", 0x0002u},
    NamedConstant{"ES_MULTILINE", 0x0004u},
    NamedConstant{"ES_UPPERCASE", 0x0008u},
    NamedConstant{"ES_LOWERCASE", 0x0010u},
    NamedConstant{"ES_PASSWORD", 0x0020u},
    NamedConstant{"ES_AUTOVSCROLL", 0x0040u},
    NamedConstant{"ES_AUTOHSCROLL", 0x0080u},
    NamedConstant{"ES_NOHIDESEL", 0x0100u},
    NamedConstant{"ES_OEMCONVERT", 0x0400u},
    NamedConstant{"ES_READONLY", 0x0800u},
    NamedConstant{"ES_WANTRETURN", 0x1000u},
    NamedConstant{"CBS_SIMPLE", 0x0001u},
    NamedConstant{"CBS_DROPDOWN", 0x0002u},
    NamedConstant{"CBS_DROPDOWNLIST", 0x0003u},
    NamedConstant{"CBS_AUTOHSCROLL", 0x0040u},
    NamedConstant{"CBS_SORT", 0x0100u},
    NamedConstant{"CBS_HASSTRINGS", 0x0200u},
};

}  // namespace

// The span points into kConstants, which lasts as long as the program, so a caller may keep it
// without copying. No entry marks the end; the span's size is the bound. Zero is a real value here
// (WS_OVERLAPPED, BS_PUSHBUTTON, SS_LEFT, ES_LEFT), so a lookup must tell a name found with value
// 0 from a name not found.
std::span<const NamedConstant> builtinConstants() { return kConstants; }

}  // namespace rc
