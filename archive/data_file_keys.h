/* The names of the data file's own sections and keys: the index of the
 * protectors and the settings. Only the archive's code reads and writes
 * them; the rest of the program and kalto-calc go through its functions,
 * and a message that names one spells it from here. */
#pragma once

#define INDEX_SECTION "NOMEDPI"
#define LAST_KEY "Ultimo"
#define SETTINGS_SECTION "SETTINGS"
#define ACTION_LEVEL_KEY "Lact"
/* The action level of a file without ACTION_LEVEL_KEY, and of no file. */
#define DEFAULT_ACTION_LEVEL 85
