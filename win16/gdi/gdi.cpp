// The GDI calls: bitmaps, memory contexts, blits, colours and DrawText.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <utility>

#include "win16/gdi/bmp.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/resources.h"

namespace win16 {

// The first name that matches without regard to case wins. A null name, or an ordinal packed into
// the pointer, is turned away first, because strcasecmp would read through it as an address.
const res::BinaryResource* findBinary(const res::BinaryResource* list, size_t count, LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    for (size_t i = 0; i < count; ++i)
        if (strcasecmp(list[i].name, name) == 0) return &list[i];
    return nullptr;
}

}  // namespace win16

using namespace win16;

namespace {

// The Set calls of a context's attributes: the new value in, the old one out
// (0 for a context that doesn't exist).
template <typename T>
T exchangeAttribute(HDC h, T DeviceContext::*attribute, T value) {
    DeviceContext* dc = gdiTables().dc(h);
    return dc ? std::exchange(dc->*attribute, value) : T{};
}

// The source pixel range [lo, hi) that destination index i of n takes from m.
void span(int i, int n, int m, int& lo, int& hi) {
    // The 64-bit product keeps i * m from overflowing an int. Shrinking 8 source pixels to 3,
    // index 1 takes [8/3, 16/3) = [2, 5). Enlarging 2 to 4, index 0 would get the empty range [0,
    // 0), so hi is raised to lo + 1 and source pixel 0 serves indexes 0 and 1.
    lo = int(int64_t(i) * m / n);
    hi = std::max(lo + 1, int(int64_t(i + 1) * m / n));
}

}  // namespace

// The instance is ignored: the name is looked up in the application's resource set, and an unknown
// name or data that decodeBmp rejects gives 0. Each call decodes again and adds a new object, so
// two loads of one name don't share pixels.
HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
    const res::ResourceSet& r = res::applicationResources();
    const res::BinaryResource* b = findBinary(r.bitmaps, r.bitmapCount, name);
    if (!b) return 0;
    auto decoded = decodeBmp(b->data, b->size);
    if (!decoded) return 0;
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Bitmap;
    o->bitmap = std::move(decoded->pixels);
    o->bitsPixel = decoded->bitsPixel;
    return gdiTables().add(std::move(o));
}

// The context passed in is ignored. The new one has no bitmap and an empty clip, so blits into it
// change no pixel until both are set.
HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    dc->bitmap = 0;
    dc->clip = {0, 0, 0, 0};
    return gdiTables().add(std::move(dc));
}

BOOL DeleteDC(HDC h) { return gdiTables().removeDc(h) ? TRUE : FALSE; }

int GetObject(HGDIOBJ h, int size, void FAR* out) {
    GdiObject* o = gdiTables().bitmap(h);
    if (!o || !out || size < int(sizeof(BITMAP))) return 0;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = o->bitmap.width();
    bm.bmHeight = o->bitmap.height();
    // Rows are padded to whole 16-bit words: 10 pixels of 4 bits are 40 bits, (40 + 15) / 16 = 3
    // words, so 6 bytes.
    bm.bmWidthBytes = ((bm.bmWidth * o->bitsPixel + 15) / 16) * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = BYTE(o->bitsPixel);
    bm.bmBits = nullptr;
    std::memcpy(out, &bm, sizeof bm);
    return int(sizeof bm);
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD) {
    DeviceContext* d = gdiTables().dc(dst);
    DeviceContext* s = gdiTables().dc(src);
    if (!d || !s || w <= 0 || h <= 0) return FALSE;
    Surface* ds = gdiTables().surfaceOf(*d);
    Surface* ss = gdiTables().surfaceOf(*s);
    if (!ds || !ss) return FALSE;
    Rect from =
        Rect{sx, sy, sx + w, sy + h}.offset(s->origin.x, s->origin.y).intersect(s->memory ? ss->bounds() : s->clip);
    // What falls outside the source is not drawn.
    int dx = x + d->origin.x + (from.left - (sx + s->origin.x));
    // With both origins at 0, sy = -3 and a memory source, from.top is cut to 0, so drawing starts
    // at y + 3 and the remaining rows keep their place.
    int dy = y + d->origin.y + (from.top - (sy + s->origin.y));
    if (ss == ds) {
        // Within one surface the two areas can overlap, so the pixels are read from a copy that
        // the writing can't change.
        Surface copy = *ss;
        ds->blit(copy, from, {dx, dy}, d->clip);
    } else {
        ds->blit(*ss, from, {dx, dy}, d->clip);
    }
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD) {
    DeviceContext* d = gdiTables().dc(dst);
    DeviceContext* s = gdiTables().dc(src);
    if (!d || !s || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
    Surface* ds = gdiTables().surfaceOf(*d);
    Surface* ss = gdiTables().surfaceOf(*s);
    if (!ds || !ss) return FALSE;
    Surface source = *ss;
    int mode = d->stretchMode;
    for (int j = 0; j < h; ++j) {
        int y0, y1;
        span(j, h, sh, y0, y1);
        int py = y + j + d->origin.y;
        for (int i = 0; i < w; ++i) {
            int px = x + i + d->origin.x;
            if (!d->clip.contains({px, py})) continue;
            int x0, x1;
            span(i, w, sw, x0, x1);
            // Shrinking merges source pixels: WHITEONBLACK keeps the light
            // ones (OR), BLACKONWHITE the dark ones (AND), COLORONCOLOR drops.
            Color acc = mode == WHITEONBLACK ? 0 : 0xFFFFFF;
            // Stays false when the whole source range lies outside the surface; the destination
            // pixel is then left as it was instead of taking the start value of acc.
            bool any = false;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u) {
                    Point q{sx + u + s->origin.x, sy + v + s->origin.y};
                    if (!source.bounds().contains(q)) continue;
                    Color c = source.pixel(q.x, q.y);
                    if (mode == COLORONCOLOR) {
                        // The first pixel inside the source wins, the top left one of the range.
                        if (!any) acc = c;
                    } else if (mode == WHITEONBLACK) {
                        acc |= c;
                    } else {
                        acc &= c;
                    }
                    any = true;
                }
            if (any) ds->setPixel(px, py, acc);
        }
    }
    return TRUE;
}

int SetStretchBltMode(HDC h, int mode) { return exchangeAttribute(h, &DeviceContext::stretchMode, mode); }

int GetStretchBltMode(HDC h) {
    DeviceContext* dc = gdiTables().dc(h);
    return dc ? dc->stretchMode : 0;
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index > COLOR_BTNHIGHLIGHT) return 0;
    return gdiTables().sysColorBrush(index, toColor(gdi().systemColor(index)));
}

COLORREF SetTextColor(HDC h, COLORREF c) { return exchangeAttribute(h, &DeviceContext::textColor, c); }

COLORREF SetBkColor(HDC h, COLORREF c) { return exchangeAttribute(h, &DeviceContext::bkColor, c); }

int SetBkMode(HDC h, int mode) { return exchangeAttribute(h, &DeviceContext::bkMode, mode); }

int DrawText(HDC h, LPCSTR text, int count, RECT FAR* r, UINT format) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc || !text || !r) return 0;
    // A negative count means that the text ends at its zero byte.
    std::string_view s(text, count < 0 ? std::strlen(text) : size_t(count));
    Rect box{r->left, r->top, r->right, r->bottom};
    Canvas canvas(h);
    if (format & DT_CALCRECT) {
        int height = layoutText(nullptr, canvas.font(), s, box, format, 0, {});
        r->bottom = r->top + height;
        // With DT_WORDBREAK the given width was the limit for the lines and stays; otherwise the
        // right edge moves to the width of the text without its & markers.
        if (!(format & DT_WORDBREAK)) r->right = r->left + canvas.textWidth(stripMnemonic(s));
        return height;
    }
    return canvas.text(s, box, format, toColor(dc->textColor));
}
