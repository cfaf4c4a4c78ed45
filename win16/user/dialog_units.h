// Dialog units, the coordinates of templates: x * baseX / 4 and y * baseY / 8
// pixels, where the base units are the dialog font's average letter width
// and its height (6 x 13 for the dialog font).
#pragma once

namespace win16 {

int baseUnitX();
int baseUnitY();
int unitsToPixelsX(int x);
int unitsToPixelsY(int y);
// The fewest units that cover px pixels.
int pixelsToUnitsX(int px);
int pixelsToUnitsY(int px);

}  // namespace win16
