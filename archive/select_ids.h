/* Control identifiers of the archive dialog's form and buttons (the list is
 * IDC_PROTECTOR_LIST of the archive). */
#pragma once

#define IDC_AGGIUNGI 4110
#define IDC_MODIFICA 4111
#define IDC_ELIMINA 4112
#define IDC_FORM_BAND0 8598 /* + k: the attenuation in the band of 125 * 2^k Hz */
#define IDC_FORM_H 1019
#define IDC_FORM_M 1020
#define IDC_FORM_L 1021
#define IDC_FORM_SNR 1006
#define IDC_FORM_NAME 1022
