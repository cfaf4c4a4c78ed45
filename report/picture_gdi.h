/* The pictures on screen. */
#pragma once

#include "report/picture.h"

/* Draws pic with its top left corner at x, y of hdc. */
void DrawPicture(HDC hdc, const PICTURE* pic, int x, int y);

/* The metrics a layout needs, of the font selected into hdc. */
void GetPictureMetrics(HDC hdc, PICTMETRICS* metrics);
