// The pictures' windows draw, pixel for pixel, the drawing list laid out for
// the size they have: every bar, line and shaded range in its colour where
// the list puts it, at the window's first size and after it is made larger.
#include <gtest/gtest.h>

#include <cstring>

#include "report/graph_dialog.h"
#include "report/picture_gdi.h"
#include "report/result_data.h"
#include "tests/app/step_fixture.h"
#include "win16/gdi/objects.h"
#include "win16/user/internal.h"

namespace {

class GraphDialogTest : public StepTest {
protected:
    HWND openGraph(const char* templateName, const GRAPHDATA& data) {
        HWND dlg = win16::createDialogFromTemplate(win16::kernel().instance(), templateNamed(templateName), main,
                                                   GRAFICO_DLGPROC, FarPtr(&data));
        EXPECT_TRUE(dlg);
        ShowWindow(dlg, SW_SHOW);
        UpdateWindow(dlg);
        return dlg;
    }

    // A client pixel of the window.
    static COLORREF at(HWND dlg, int x, int y) {
        const win16::Window* w = win16::win(dlg);
        const win16::Rect client = win16::clientInSurface(*w);
        return win16::toColorRef(w->surface.pixel(client.left + x, client.top + y));
    }

    // The list as the window lays it out now, in the window's own font.
    PICTURE layoutNow(HWND dlg) {
        RECT area;
        GetPictureArea(dlg, &area);
        HDC hdc = GetDC(dlg);
        GetPictureMetrics(hdc, &metrics_);
        PICTURE pic;
        InitPicture(&pic, 0, 0);
        EXPECT_TRUE(LayoutGraph(hdc, area.right - area.left, area.bottom - area.top, GraphData(dlg), &pic));
        ReleaseDC(dlg, hdc);
        return pic;
    }

    // No later item covers the point: what is drawn there is the item's.
    bool onTop(const PICTURE& pic, int index, int x, int y) const {
        for (int j = index + 1; j < pic.count; ++j) {
            const PICTITEM& o = pic.items[j];
            const int left = std::min(o.x1, o.x2) - 1 - o.penWidth, right = std::max(o.x1, o.x2) + 1 + o.penWidth;
            const int top = std::min(o.y1, o.y2) - 1 - o.penWidth, bottom = std::max(o.y1, o.y2) + 1 + o.penWidth;
            if (o.kind == PI_TEXT) {
                RECT box;
                PictTextBox(&o, &metrics_, &box);
                if (x >= box.left - 2 && x < box.right + 2 && y >= box.top - 2 && y < box.bottom + 2) return false;
                continue;
            }
            if (x >= left && x <= right && y >= top && y <= bottom) return false;
        }
        return true;
    }

    // Every solid rectangle in its fill and every solid line in its pen, at
    // a point of it that no later item covers; returns how many were checked.
    int expectDrawn(HWND dlg, const PICTURE& pic) const {
        int checked = 0;
        for (int i = 0; i < pic.count; ++i) {
            const PICTITEM& it = pic.items[i];
            const bool rect =
                it.kind == PI_RECT && it.fillStyle == PIC_FILL_SOLID && it.x2 - it.x1 > 2 && it.y2 - it.y1 > 2;
            const bool line = it.kind == PI_LINE && it.penStyle == PS_SOLID;
            if (!rect && !line) continue;
            // Points across the item (inside a rectangle's outline), the middle first.
            bool found = false;
            for (int fy : {4, 1, 7, 2, 6, 3, 5}) {
                for (int fx : {4, 1, 7, 2, 6, 3, 5}) {
                    const int x = rect ? it.x1 + 1 + (it.x2 - it.x1 - 3) * fx / 8 : it.x1 + (it.x2 - it.x1) * fx / 8;
                    const int y = rect ? it.y1 + 1 + (it.y2 - it.y1 - 3) * fy / 8 : it.y1 + (it.y2 - it.y1) * fx / 8;
                    if (!onTop(pic, i, x, y)) continue;
                    EXPECT_EQ(at(dlg, x, y), rect ? it.fill : it.pen)
                        << (rect ? "rectangle " : "line ") << i << " at " << x << "," << y;
                    found = true;
                    break;
                }
                if (found) break;
            }
            checked += found;
        }
        return checked;
    }

    // Rows of items of one colour: the bars of one kind, the ranges.
    static int countFilled(const PICTURE& pic, COLORREF fill) {
        int n = 0;
        for (int i = 0; i < pic.count; ++i)
            if (pic.items[i].kind == PI_RECT && pic.items[i].fillStyle == PIC_FILL_SOLID && pic.items[i].fill == fill)
                ++n;
        return n;
    }

    PICTMETRICS metrics_{};
};

GRAPHDATA octaveResult() {
    const double noise[] = {90, 95, 98, 100, 97, 94, 90};
    const double atten[] = {15, 18, 22, 28, 32, 35, 30};
    wizard.method = METHOD_OCTAVE_BAND;
    wizard.actionLevel = 85;
    wizard.earLevel = 77;
    for (int k = 0; k < OCTAVE_BANDS; ++k) {
        wizardNoise.bands[k] = noise[k];
        wizardProtectorRead.bandAttenuation[k] = atten[k];
    }
    GRAPHDATA data{};
    data.kind = GRAPH_BANDS;
    GetResultBands(&data.bands);
    return data;
}

TEST_F(GraphDialogTest, TheBandsAreDrawnAsTheirListAtTwoSizes) {
    HWND dlg = openGraph("IDD_GRAFICO_BANDE", octaveResult());
    PICTURE first = layoutNow(dlg);
    EXPECT_EQ(countFilled(first, PIC_BLUE), OCTAVE_BANDS + 1);  // the bars under the protector and their legend
    EXPECT_GE(expectDrawn(dlg, first), 2 * OCTAVE_BANDS + 2);

    RECT r;
    GetWindowRect(dlg, &r);
    MoveWindow(dlg, r.left, r.top, 800, 600, TRUE);
    UpdateWindow(dlg);
    PICTURE second = layoutNow(dlg);
    EXPECT_GT(second.cx, first.cx);
    EXPECT_GT(second.cy, first.cy);
    EXPECT_GE(expectDrawn(dlg, second), 2 * OCTAVE_BANDS + 2);
    // The buttons follow the bottom right corner.
    RECT close, client;
    GetWindowRect(GetDlgItem(dlg, IDCANCEL), &close);
    GetClientRect(dlg, &client);
    POINT corner{client.right, client.bottom};
    ClientToScreen(dlg, &corner);
    EXPECT_LT(corner.x - close.right, 40);
    EXPECT_LT(corner.y - close.bottom, 12);
    FreePicture(&first);
    FreePicture(&second);
    DestroyWindow(dlg);
}

const ProtectorRecord* comparedRecords;
LPCSTR recordName(int index, void*) { return comparedRecords[index].name; }

TEST_F(GraphDialogTest, TheComparisonShadesItsRangesAtTwoSizes) {
    ProtectorRecord records[3] = {};
    strcpy(records[0].name, "Cuffia A");
    strcpy(records[1].name, "Inserto B");
    strcpy(records[2].name, "Tappo C");
    comparedRecords = records;
    const COMPARISONROW rows[3] = {{2, CMP_RATED, 77.0, "BUONA."},
                                   {0, CMP_RATED, 82.0, "ACCETTABILE."},
                                   {1, CMP_MISSING_DATA, 0.0, CMP_MISSING_WORD}};
    GRAPHDATA data{};
    data.kind = GRAPH_COMPARE;
    data.compare = {rows, 3, recordName, nullptr, 85.0, nullptr, 0};
    HWND dlg = openGraph("IDD_GRAFICO_CONFRONTO", data);
    PICTURE first = layoutNow(dlg);
    EXPECT_GE(countFilled(first, PIC_GREEN), 1);  // the good range
    EXPECT_GE(expectDrawn(dlg, first), 5 + 2);    // five ranges, two bars
    RECT r;
    GetWindowRect(dlg, &r);
    MoveWindow(dlg, r.left, r.top, 700, 500, TRUE);
    UpdateWindow(dlg);
    PICTURE second = layoutNow(dlg);
    EXPECT_GT(second.cx, first.cx);
    EXPECT_GE(expectDrawn(dlg, second), 5 + 2);
    FreePicture(&first);
    FreePicture(&second);
    DestroyWindow(dlg);
}

// Smaller than its least size it does not go: the window says so.
TEST_F(GraphDialogTest, AnswersItsLeastSize) {
    HWND dlg = openGraph("IDD_GRAFICO_BANDE", octaveResult());
    MINMAXINFO mmi{};
    SendMessage(dlg, WM_GETMINMAXINFO, 0, FarPtr(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, 320);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 240);
    DestroyWindow(dlg);
}

}  // namespace
