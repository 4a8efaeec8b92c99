/* xqimp32: the maker's printing, document and CCAM-question module (stand-in),
 * "xqimp32.dll", reached by ordinal only: the CCAM questions through the
 * program's entry table (C/frame/ImpModule.h), the overseas coefficient
 * loaded by the fee computation itself. Its answers come from the reference
 * tables (maker/refdata/). Every entry is __stdcall; arguments are taken in
 * the order the program's forwarders pass them. The program does not link
 * this header: it documents the entries. */
#ifndef MAKER_XQIMP32_XQIMP32_H
#define MAKER_XQIMP32_XQIMP32_H

#include <windows.h>
#include <stdint.h>

extern "C" {

/* 117: the practitioner's card read into `block` (2563 bytes) for
 * `practice`, the number of situations into *count. The stand-in has no
 * reader: a test scripts the card as a file of 2563 bytes named by the
 * environment variable TALVO_CARTE_PS, the count taken from its offset 753
 * (16-bit). Answers 0 when read; 1 without a card (no variable, no file, or a
 * file of another size), *count then untouched. */
int32_t WINAPI Xqimp_LitCartePS(HWND window, int32_t practice, void *block, int32_t *count, int32_t z1, int32_t z2,
                                int32_t a, int32_t b);

/* 167: whether NGAP key letters are valid at a date: *valide = 'O' when the
 * tables hold a value for the letters at `date`, else 'N'. Answers 1. */
int32_t WINAPI Xqimp_LettreCleValide(HWND window, int32_t date, const char *lettres, int16_t practice,
                                     char *valide);
/* 171: the published label of the CCAM code into buffer (at most size - 1
 * characters and a zero) when the code exists at `date`: answers 1; else 0,
 * the buffer untouched. */
int WINAPI Xqimp_CcamLibelle(HWND window, const char *code, int32_t date, char *buffer, int32_t size);
/* 172: *found = 1 when the code exists at `date` (left as it was otherwise);
 * answers 1. */
int32_t WINAPI Xqimp_CcamExiste(HWND window, const char *code, int32_t date, int32_t *found);
/* 175: the price (cents) of the code at `date` for the practitioner and the
 * patient's tariff context (both by address, not read by the stand-in): the
 * base tariff. *value: 1 when the value is confirmed by the tables, 0 when it
 * is not. Answers 1 when a price was given, 0 otherwise (outs untouched). */
int WINAPI Xqimp_CcamTarifPS(HWND window, const char *code, char activite, int16_t phase, int32_t date,
                             int32_t *amount, int32_t *value, const void *ps, const void *contexte);
/* 178: the regrouping code (3 letters and a zero) of the CCAM act into
 * `out`; *value: 0, the regroupings of the tables being unconfirmed.
 * Arguments: 0, the date, the activity, the code. Answers 1 when given,
 * 0 otherwise (out untouched). */
int WINAPI Xqimp_CcamRegroupement(int32_t reserve, int32_t date, char activite, const char *code, char *out,
                                  int32_t *value);
/* 173, 174: the first and last day (packed dates, *value; the last 0 while
 * the step is the latest) of the tariff step in force at `date`. Answers 1,
 * 0 for a code not in the tables then. */
int WINAPI Xqimp_CcamDebutTarif(HWND window, const char *code, int32_t date, int32_t *value);
int WINAPI Xqimp_CcamFinTarif(HWND window, const char *code, int32_t date, int32_t *value);
/* 177: the code's basket (*value1: 1 no charge left, 2 moderate, 3 free,
 * 4 opposable care, 0 unknown; *value2 1 when confirmed); the billing
 * library's Qxbtt_TextePanier makes its 20-character text. Answers 1 when
 * the basket is known. */
int WINAPI Xqimp_CcamPanier(HWND window, const void *practice, const char *code, char activite, int16_t phase,
                            int32_t date, int32_t *value1, int32_t *value2);
/* 180, 179: the billing ceiling (HLF) and the low-income-cover ceiling of
 * the code at `date` (cents in *value1, 0 for none; *value2 1 when
 * confirmed). Answers 1 when there is one. */
int WINAPI Xqimp_CcamPlafondHlf(HWND window, const char *code, char activite, int16_t phase, int32_t date,
                                int32_t *value1, int32_t *value2);
int WINAPI Xqimp_CcamPlafondCmu(HWND window, const char *code, char activite, int16_t phase, int32_t date,
                                int32_t *value1, int32_t *value2);
/* 190: the overseas coefficient of the code (thousandths, e.g. 1077) for an
 * overseas practice, activity, phase and date as the fee computation passes
 * them; 0 when none applies (the coefficients are unconfirmed). */
int32_t WINAPI Xqimp_CoefficientDom(const char *code, char activite, int16_t phase, int32_t date);

}

/* The ordinal of the overseas-coefficient entry. */
enum { XQIMP_ORDINAL_COEFFICIENT_DOM = 190 };

#endif
