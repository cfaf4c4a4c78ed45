/* Control identifiers of the method steps and the result step. */
#pragma once

#define IDC_LCEQ_FIELD 1005 /* C-weighted level of the noise, dB(C) */
#define IDC_SNR_FIELD 1006  /* the protector's SNR */
#define IDC_LAEQ_FIELD 1007 /* A-weighted level of the noise, dB(A) */
#define IDC_CLASS_HM 1017
#define IDC_CLASS_L 1018
#define IDC_H_FIELD 1019
#define IDC_M_FIELD 1020
#define IDC_L_FIELD 1021
#define IDC_NOISE_BAND0 8591 /* + k: the noise in the band of 125 * 2^k Hz */
#define IDC_ATTEN_BAND0 8598 /* + k: the protector's attenuation in that band */
#define IDC_RESULT_TEXT 1016
