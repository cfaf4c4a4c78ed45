// What GDI keeps: its objects (bitmaps, brushes, pens), the device contexts,
// the stock objects, the system colours' brushes and the default bitmap of a
// memory context.
#pragma once

#include <memory>
#include <vector>

#include "win16/gdi/objects.h"
#include "win16/handles.h"

namespace win16 {

class GdiTables {
public:
    GdiObject* object(HGDIOBJ h) const { return objects_.get(h); }
    GdiObject* bitmap(HGDIOBJ h) const;  // the object when it is a bitmap
    HGDIOBJ add(std::unique_ptr<GdiObject> object) { return objects_.add(std::move(object)); }
    // False for a stock object or a bitmap still selected into a context.
    bool remove(HGDIOBJ h);

    DeviceContext* dc(HDC h) const { return dcs_.get(h); }
    HDC add(std::unique_ptr<DeviceContext> dc) { return dcs_.add(std::move(dc)); }
    // Releases the context and its hold on the objects selected into it.
    bool removeDc(HDC h);
    // The window is going: its contexts draw nowhere any more.
    void windowGone(HWND h);
    // The pixels a context draws into, or null.
    Surface* surfaceOf(const DeviceContext& dc) const;

    // The brush of a system colour (made once, never deleted).
    HBRUSH sysColorBrush(int index, Color color);
    // The stock pens and brushes (WHITE_BRUSH to NULL_PEN), made once and
    // never deleted; 0 for another index.
    HGDIOBJ stockObject(int index);
    // What a context draws with: the selected pen and brush, or those a new
    // context starts with (BLACK_PEN, WHITE_BRUSH).
    Pen pen(const DeviceContext& dc);
    Brush brush(const DeviceContext& dc);
    // What a new memory context holds until a bitmap is selected into it.
    HBITMAP stockBitmap();
    // The stock object that stands for one of the layer's faces (made once,
    // never deleted).
    HFONT stockFont(const Font& font);
    // The face a font handle stands for, or null.
    const Font* font(HGDIOBJ h) const;

    template <typename F>
    void forEachObject(F&& f) const {
        objects_.forEach(std::forward<F>(f));
    }
    template <typename F>
    void forEachDc(F&& f) const {
        dcs_.forEach(std::forward<F>(f));
    }

private:
    static constexpr int kSysColors = 21;
    HandleTable<GdiObject> objects_;
    HandleTable<DeviceContext> dcs_;
    HBRUSH sysColorBrushes_[kSysColors] = {};
    HBITMAP stockBitmap_ = 0;
    static constexpr int kStockObjects = NULL_PEN + 1;
    HGDIOBJ stockObjects_[kStockObjects] = {};
    std::vector<HFONT> stockFonts_;
};

}  // namespace win16
