/* The sentence of the result step. */
#include <string.h>

#include "app/kalto.h"
#include "calc/calc.h"

// The caller's buffer must hold the whole sentence, as no size is passed in.
void BuildResultText(LPSTR buffer, double earLevel, double actionLevel) {
    strcpy(buffer, "Con l'otoprotettore scelto, il livello di pressione sonora ");
    strcat(buffer, "equivalente risultante all'orecchio del lavoratore è pari a "_cp);
    FormatLevel(buffer + strlen(buffer), earLevel);
    strcat(buffer, " dBA.\r\nLa protezione offerta dal DPI è da ritenersi "_cp);
    // The table's word brings its own full stop, which ends the sentence.
    strcat(buffer, RatingWord(earLevel, actionLevel));
}
