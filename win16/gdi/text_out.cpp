// Text at a point: TextOut by the context's alignment, its extent and the
// metrics of the selected font.
#include <cstring>
#include <string_view>

#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"

using namespace win16;

namespace {

const Font& fontOf(const DeviceContext& dc) {
    const Font* f = gdiTables().font(dc.font);
    return f ? *f : gdi().font();
}

// The top-left corner of a text's cell whose reference point is at.
Point cellCorner(const Font& font, UINT align, Point at, int width) {
    Point p = at;
    // TA_CENTER holds TA_RIGHT's bit, and TA_BASELINE TA_BOTTOM's.
    if ((align & TA_CENTER) == TA_CENTER)
        p.x -= width / 2;
    else if (align & TA_RIGHT)
        p.x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        p.y -= font.ascent();
    else if (align & TA_BOTTOM)
        p.y -= font.height();
    return p;
}

}  // namespace

BOOL TextOut(HDC h, int x, int y, LPCSTR s, int count) {
    GdiTables& tables = gdiTables();
    DeviceContext* dc = tables.dc(h);
    if (!dc || count < 0 || (!s && count > 0)) return FALSE;
    const std::string_view text(s ? s : "", size_t(count));
    const Font& font = fontOf(*dc);
    const bool fromPosition = (dc->textAlign & TA_UPDATECP) != 0;
    const Point at = dc->mapping.toDevice(fromPosition ? dc->position : Point{x, y});
    const int width = font.textWidth(text);
    const Point corner = cellCorner(font, dc->textAlign, at, width);
    if (Surface* surface = tables.surfaceOf(*dc)) {
        const Point p{corner.x + dc->origin.x, corner.y + dc->origin.y};
        if (dc->bkMode == OPAQUE)
            surface->fill({p.x, p.y, p.x + width, p.y + font.height()}, toColor(dc->bkColor), dc->clip);
        font.drawText(*surface, p.x, p.y, text, toColor(dc->textColor), dc->clip);
    }
    if (fromPosition) {
        // The position moves past the text the way it was written: right of
        // a left-aligned text, left of a right-aligned one; a centred text
        // leaves it where it was.
        int next = at.x;
        if ((dc->textAlign & TA_CENTER) != TA_CENTER) next += (dc->textAlign & TA_RIGHT) ? -width : width;
        dc->position.x = dc->mapping.toLogical({next, at.y}).x;
    }
    return TRUE;
}

UINT SetTextAlign(HDC h, UINT align) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc) return 0;
    const UINT previous = dc->textAlign;
    dc->textAlign = align;
    return previous;
}

UINT GetTextAlign(HDC h) {
    DeviceContext* dc = gdiTables().dc(h);
    return dc ? dc->textAlign : 0;
}

DWORD GetTextExtent(HDC h, LPCSTR s, int count) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc || count < 0 || (!s && count > 0)) return 0;
    const Font& font = fontOf(*dc);
    const int cx = dc->mapping.widthToLogical(font.textWidth(std::string_view(s ? s : "", size_t(count))));
    const int cy = dc->mapping.heightToLogical(font.height());
    return DWORD(MAKELONG(WORD(cx), WORD(cy)));
}

BOOL GetTextMetrics(HDC h, TEXTMETRIC FAR* tm) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc || !tm) return FALSE;
    const Font& font = fontOf(*dc);
    *tm = TEXTMETRIC{};
    tm->tmHeight = font.height();
    tm->tmAscent = font.ascent();
    tm->tmDescent = font.height() - font.ascent();
    tm->tmInternalLeading = font.height() - font.emHeight();
    tm->tmExternalLeading = 0;
    // A raster face's average width is the width of its "X" (not the mean
    // over the alphabet that dialog base units take); a fixed face's is its
    // one width.
    tm->tmAveCharWidth = font.textWidth("X");
    tm->tmMaxCharWidth = font.maxWidth();
    tm->tmWeight = font.bold() ? 700 : 400;  // FW_BOLD, FW_NORMAL
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x80;
    tm->tmBreakChar = ' ';
    // The low bit set means a variable pitch, despite its name
    // (TMPF_FIXED_PITCH); the high nibble is the family, FF_MODERN for a
    // fixed face and FF_SWISS for the sans serif ones.
    tm->tmPitchAndFamily = BYTE(font.fixedPitch() ? 0x30 : 0x21);
    tm->tmCharSet = 0;  // ANSI_CHARSET
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}
