/* DADODOR: the maker's regulatory-data library (stand-in): dated national
 * reference data. Only the entries the program calls so far are here; each
 * names the ordinal or export the program knows it by. The library is handed
 * the program's records as raw bytes (it includes nothing of the program). */
#ifndef MAKER_DADODOR_H
#define MAKER_DADODOR_H

#include <stdint.h>

/* ordinal 52: value of NGAP key letters at `date` (PackedDate), from the
 * 64-byte CODESECU.DAT record found for them: amount 1 (offset 7) before
 * date 1 (19), amount 2 (11) from date 1, amount 3 (15) from date 2 (23);
 * a zero date never applies. *euro (may be null) receives 1 when that amount's
 * currency byte (28 + i) is 'O'. A null record answers 0. */
int32_t Dadodor_ValeurLettreCle(int32_t date, const void *codeSecu, int *euro);

/* ordinal 55: amount of a 256-byte parameterised act for `valeur` (0 its
 * third amount, offset 79; 1 its fourth, offset 83) at `date`. The stand-in
 * answers the act's own amount; `reserve` is not read. */
int32_t Dadodor_Datas55(const void *acte, int valeur, int32_t date, void *reserve);

/* GetMontantCMU_PRM: ceiling of the low-income cover (total fee, cents) for
 * the act's CCAM code (offset 140, 7 characters) at `date`; 0 when the act has
 * none. The stand-in knows the ceilings of a few prosthesis codes (before
 * 1 April 2019 the CMU-C maxima, from 25 February to 31 December 2024 the
 * CSS maxima). */
int32_t Dadodor_GetMontantCMU_PRM(const void *acte, int32_t date);

/* ordinal 91: the library's end entry, called once when the program stops:
 * it releases what it keeps between calls (the stand-in keeps nothing). */
void Dadodor_Termine(void);

#endif
