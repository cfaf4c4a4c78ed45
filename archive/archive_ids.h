/* Control identifiers of the protector archive that its operations use. */
#pragma once

/* The list of the archive's names in the archive dialog. */
#define IDC_PROTECTOR_LIST 1023
