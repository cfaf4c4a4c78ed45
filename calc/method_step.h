/* The five method steps (6 to 10) are one piece of code, described per step
 * by a table: the fields in their order of checking and reading, the order of
 * the zero test, the protector values filled from the archive, the step's own
 * set-up and its arithmetic. */
#pragma once

#include "app/kalto.h"

#define METHOD_MAX_FIELDS 14

/* Which value of the selected protector a field shows: its index for
 * GetProtectorValue. */
typedef enum tagPROTECTORVALUE {
    PV_BAND0 = 0, /* PV_BAND0 + k: the band of 125 * 2^k Hz */
    PV_H = PROTECTOR_BANDS,
    PV_M,
    PV_L,
    PV_SNR
} PROTECTORVALUE;

typedef struct tagARCHIVEFIELD {
    int id;
    PROTECTORVALUE value;
} ARCHIVEFIELD;

/* Which value of the noise a field holds. */
typedef enum tagNOISEVALUE {
    NV_LAEQ,
    NV_LCEQ,
    NV_BAND0, /* NV_BAND0 + k: the band of 125 * 2^k Hz */
    NV_BAND_LAST = NV_BAND0 + PROTECTOR_BANDS - 1
} NOISEVALUE;

typedef struct tagNOISEFIELD {
    int id;
    NOISEVALUE value;
} NOISEFIELD;

/* The step's arithmetic on the values read, in field order. FALSE when the
 * step has told the user why it can't give a level (and stays open). */
typedef BOOL (*METHODCALC)(HWND hDlg, const double* values, double* earLevel);

typedef struct tagMETHODSTEP {
    WORD step;
    int fieldCount;
    int fields[METHOD_MAX_FIELDS];    /* order of checking and reading */
    int zeroOrder[METHOD_MAX_FIELDS]; /* indices into fields, in the order of the zero test */
    int archiveCount;
    ARCHIVEFIELD archive[PROTECTOR_BANDS];
    int noiseCount;
    NOISEFIELD noise[PROTECTOR_BANDS]; /* the noise fields, kept in wizardNoise */
    void (*setUp)(HWND hDlg);          /* the step's own set-up, or NULL */
    METHODCALC calculate;
} METHODSTEP;

/* The dialog procedure that every method step runs, on its own table. */
BOOL MethodStepProc(const METHODSTEP* lpStep, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
