/*
 * Resolves handles to the objects, contexts and surfaces that the GDI calls work on, and makes
 * stock objects when they are first asked for. A context holds its bitmap, pen and brush as
 * handles, which are looked up again at each use. The selectedInto count ties the two tables
 * together: remove refuses an object while it is above zero, and removeDc lowers it.
 */
#include "win16/gdi/gdi_tables.h"

namespace win16 {

GdiObject* GdiTables::bitmap(HGDIOBJ h) const {
    GdiObject* o = objects_.get(h);
    return o && o->kind == GdiObject::Kind::Bitmap ? o : nullptr;
}

bool GdiTables::remove(HGDIOBJ h) {
    GdiObject* o = objects_.get(h);
    if (!o || o->stock || o->selectedInto > 0) return false;
    objects_.remove(h);
    return true;
}

bool GdiTables::removeDc(HDC h) {
    DeviceContext* dc = dcs_.get(h);
    if (!dc) return false;
    // The holds are released before the context goes, since its handles are needed to find the
    // objects.
    for (HGDIOBJ held : {dc->bitmap, dc->pen, dc->brush})
        if (GdiObject* o = objects_.get(held)) --o->selectedInto;
    dcs_.remove(h);
    return true;
}

void GdiTables::windowGone(HWND h) {
    dcs_.forEach([&](HDC, DeviceContext& dc) {
        // The context itself stays, so its handle remains valid, but surfaceOf now gives null and
        // a BitBlt with it returns FALSE.
        if (!dc.memory && dc.window == h) dc.target = nullptr;
    });
}

Surface* GdiTables::surfaceOf(const DeviceContext& dc) const {
    if (!dc.memory) return dc.target;
    GdiObject* b = bitmap(dc.bitmap);
    return b ? &b->bitmap : nullptr;
}

HBRUSH GdiTables::sysColorBrush(int index, Color color) {
    if (index < 0 || index >= kSysColors) return 0;
    // A reference, so that the new handle lands in the slot. The colour counts only when the brush
    // is made; later calls return the same brush whatever colour they pass.
    HBRUSH& b = sysColorBrushes_[index];
    if (!objects_.get(b)) {
        auto o = std::make_unique<GdiObject>();
        o->kind = GdiObject::Kind::Brush;
        o->brush.color = color;
        o->stock = true;
        b = objects_.add(std::move(o));
    }
    return b;
}

HGDIOBJ GdiTables::stockObject(int index) {
    if (index < 0 || index >= kStockObjects) return 0;
    HGDIOBJ& h = stockObjects_[index];
    if (objects_.get(h)) return h;
    auto o = std::make_unique<GdiObject>();
    o->stock = true;
    // Brush indexes come before the pens, so a brush index is also its place in kGreys:
    // GRAY_BRUSH, 2, gives rgb(128, 128, 128).
    if (index >= WHITE_PEN) {
        o->kind = GdiObject::Kind::Pen;
        o->pen.style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        o->pen.color = index == WHITE_PEN ? rgb(255, 255, 255) : rgb(0, 0, 0);
    } else {
        static constexpr uint8_t kGreys[] = {255, 192, 128, 64, 0, 0};
        o->kind = GdiObject::Kind::Brush;
        o->brush.hollow = index == NULL_BRUSH;
        o->brush.color = rgb(kGreys[index], kGreys[index], kGreys[index]);
    }
    h = objects_.add(std::move(o));
    return h;
}

Pen GdiTables::pen(const DeviceContext& dc) {
    GdiObject* o = objects_.get(dc.pen ? dc.pen : stockObject(BLACK_PEN));
    return o && o->kind == GdiObject::Kind::Pen ? o->pen : Pen{};
}

Brush GdiTables::brush(const DeviceContext& dc) {
    GdiObject* o = objects_.get(dc.brush ? dc.brush : stockObject(WHITE_BRUSH));
    return o && o->kind == GdiObject::Kind::Brush ? o->brush : Brush{false, -1, rgb(255, 255, 255)};
}

HBITMAP GdiTables::stockBitmap() {
    if (!objects_.get(stockBitmap_)) {
        auto stock = std::make_unique<GdiObject>();
        stock->bitmap = Surface(1, 1, 0);
        stock->bitsPixel = 1;
        stock->stock = true;
        stockBitmap_ = objects_.add(std::move(stock));
    }
    return stockBitmap_;
}

HFONT GdiTables::stockFont(const Font& font) {
    // Faces are told apart by address, and the object keeps only a pointer, so the font must
    // outlive these tables. Gdi declares fonts_ before tables_, which destroys the tables first.
    for (HFONT h : stockFonts_)
        if (this->font(h) == &font) return h;
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Font;
    o->font = &font;
    o->stock = true;
    HFONT h = objects_.add(std::move(o));
    stockFonts_.push_back(h);
    return h;
}

const Font* GdiTables::font(HGDIOBJ h) const {
    GdiObject* o = objects_.get(h);
    return o && o->kind == GdiObject::Kind::Font ? o->font : nullptr;
}

}  // namespace win16
