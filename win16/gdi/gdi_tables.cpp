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
    if (GdiObject* b = bitmap(dc->bitmap)) --b->selectedInto;
    dcs_.remove(h);
    return true;
}

void GdiTables::windowGone(HWND h) {
    dcs_.forEach([&](HDC, DeviceContext& dc) {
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
    HBRUSH& b = sysColorBrushes_[index];
    if (!objects_.get(b)) {
        auto o = std::make_unique<GdiObject>();
        o->kind = GdiObject::Kind::Brush;
        o->color = color;
        o->stock = true;
        b = objects_.add(std::move(o));
    }
    return b;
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
