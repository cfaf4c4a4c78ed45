/* The names of the data file's own sections and keys: the index of the
 * protectors, the settings and the report's details. The archive's code
 * reads and writes the first two; the rest of the program and kalto-calc go
 * through its functions, and a message that names one spells it from here.
 * The report's details are the report's own to read and write. */
#pragma once

#define INDEX_SECTION "NOMEDPI"
#define LAST_KEY "Ultimo"
#define SETTINGS_SECTION "SETTINGS"
#define ACTION_LEVEL_KEY "Lact"
/* The action level of a file without ACTION_LEVEL_KEY, and of no file. */
#define DEFAULT_ACTION_LEVEL 85

/* What the last report said of the assessment: its section and a key per
 * detail asked for. */
#define DETAILS_SECTION "RAPPORTO"
#define DETAIL_COMPANY_KEY "Azienda"
#define DETAIL_WORKPLACE_KEY "Reparto"
#define DETAIL_ASSESSOR_KEY "Valutatore"
#define DETAIL_NOTES_KEY "Note"
