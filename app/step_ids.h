/* The common buttons of every step dialog, which the resource script names
 * too: the header holds nothing but definitions. */
#pragma once

#define IDC_ANNULLA 2
#define IDC_AVANTI 3
#define IDC_INDIETRO 4
#define IDC_HELP 1025
