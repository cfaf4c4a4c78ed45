/*
 * Scales by the current font's average width and height, in integer arithmetic.
 */
#include "win16/user/dialog_units.h"

#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"

namespace win16 {

int baseUnitX() { return gdi().font().averageWidth(); }
int baseUnitY() { return gdi().font().height(); }
int unitsToPixelsX(int x) { return x * baseUnitX() / 4; }
int unitsToPixelsY(int y) { return y * baseUnitY() / 8; }
// Rounds up: with a base of 6, 7 pixels give (28 + 5) / 6 = 5 units, which convert back to 7.
int pixelsToUnitsX(int px) { return (px * 4 + baseUnitX() - 1) / baseUnitX(); }
int pixelsToUnitsY(int px) { return (px * 8 + baseUnitY() - 1) / baseUnitY(); }

}  // namespace win16

LONG GetDialogBaseUnits(void) { return MAKELONG(win16::baseUnitX(), win16::baseUnitY()); }
