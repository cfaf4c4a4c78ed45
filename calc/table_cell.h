/* One cell of a table written for a spreadsheet: kalto-calc's CSV, the
 * comparison's copy and its CSV file. A spreadsheet that opens such a table
 * may split its lines at tabs, commas and semicolons at once (LibreOffice
 * ticks all three the first time), so a cell holding any of them travels in
 * double quotes; and it runs a cell that begins like a formula, so a name
 * that does is made text. The bytes tested are ASCII: the text may be
 * Windows-1252 or UTF-8. */
#pragma once

#include <stddef.h>

#include "win16/windows.h"

/* TRUE when a spreadsheet would take the text as a formula: it begins with
 * '=', '+', '-', '@', a tab or a CR. */
BOOL CellLooksLikeFormula(LPCSTR lpText, size_t cchText);

/* Writes the cell into lpszOut, room for cbOut characters with the
 * terminator (cut short when that is too little; lpszOut may be NULL when
 * cbOut is 0), and returns the length of the whole cell, as snprintf does.
 * The text is quoted, its quotes doubled, when it holds a tab, a comma, a
 * semicolon, a quote or a line break, or begins or ends with a blank (an
 * import trims those); fName marks a name someone typed, which gets an
 * apostrophe before it when it looks like a formula. Levels are not names:
 * "-3,0" stays a number. */
size_t FormatTableCell(LPSTR lpszOut, size_t cbOut, LPCSTR lpText, size_t cchText, BOOL fName);

/* The length of a rating word as a table writes it: without the final
 * point that ends the result's sentence. */
size_t RatingCellLength(LPCSTR lpszWord);
