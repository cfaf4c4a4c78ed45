/* Control identifiers of the questionnaire's dialogs. */
#pragma once

/* steps 1 and 2 */
#define IDC_SI 1000
#define IDC_NO 1001

/* step 3: the protector types and the archive box */
#define IDC_CUFFIE 1008
#define IDC_CUFFIE_IMBOTTITE 1009
#define IDC_INSERTI_ARCHETTO 1010
#define IDC_INSERTI_MONOUSO 1011
#define IDC_USA_ARCHIVIO 1024

/* step 4: the noise data at hand */
#define IDC_OTTAVA 1012
#define IDC_LCEQ 1013
#define IDC_LAEQ 1014
#define IDC_TERZI_OTTAVA 1015

/* step 5: the methods and the hidden options button */
#define IDC_BANDA_OTTAVA 1002
#define IDC_METODO_HML 1003
#define IDC_CONTROLLO_HML 1004
#define IDC_SNR 1005
#define IDC_SNR_CORRETTO 1006
#define IDC_OPZIONI 1031

/* the options dialog */
#define IDC_LACT_80 1026
#define IDC_LACT_85 1027
#define IDC_LACT_90 1028
#define IDC_PREDEFINITO 1029

#define HELP_OPZIONI 0xC019
