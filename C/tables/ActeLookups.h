/* Read-side services over the act tables: a practice's parameterised act by
 * its code or CCAM code, family names, insurance letter codes (with their
 * in-memory cache), the amounts of an act, the act date and the child rule.
 * Everything is for the current practice and works on the process-wide
 * records of ActeSoinState.h. */
#ifndef FRAME_TABLES_ACTELOOKUPS_H
#define FRAME_TABLES_ACTELOOKUPS_H

#include <stdint.h>

#include "C/frame/Dates.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecCodes.h"

/* Blank act of the current practice: zeros, blank code, label, key letters
 * and amount codes, 'N' at 43, 44, 45, 64, 66 and 76, 'S' at 65. 1. */
int InitNactePara(NactePara *acte);

/* With PARACT.DAT open: 0 and the act in the working NactePara when found,
 * else the status (4 not found) and NactePara as it was. A blank-padded code
 * is also found stored with zero bytes; a code beginning with a blank finds
 * the practice's first act whose code begins with a blank or a lower byte. */
int FindActeParaByCode(const char *code);
/* The same with its own reference on PARACT.DAT. A table that cannot be
 * opened answers its non-zero status (reported), never "found". */
int LoadActeParaByCode(const char *code);
/* Copies up to `capacite` acts of the practice whose CCAM code (7 characters)
 * is `codeCCAM` into `actes`; *nb counts the copies. 1 when any act has the
 * code (the first copied is then the working NactePara), 0 otherwise or when
 * PARACT.DAT cannot be opened. */
int FindActesParaByCodeCCAM(const char *codeCCAM, NactePara *actes, int capacite, int *nb);
/* Key number of the open PARACT.DAT object, -1 when it is not open. */
int GetNumCleActePara(void);

/* buffer[0]: the family code on entry; on success the 20-character family
 * name and a zero 16-bit word (22 bytes). 1 when found. */
int ReadFamActe(char *buffer);

/* Insurance letter code (5 characters) of the current practice into the
 * working CODESECU record (GetCodeSSRecord()); the cache first. 1 when found. */
int ReadCodeSS(const char *code);
int AddCodeSSToCache(void);
int FindCodeSSInCache(const char *code);
/* Empties the cache (start-up, practice switch, every change of the table). */
void ViderCacheCodeSS(void);
/* Changes at every emptying of the cache: what a caller learnt of the table
 * (a code it lacks) holds while this stays the same. */
uint32_t GenerationCacheCodeSS(void);
int NbCodesSSEnCache(void);

/* The act's first (46, code 54, replacement 92) or second (50, 59, 96)
 * amount as it applies, in cents; *converti: 1 when the answer is in euros.
 * The second argument is not read. */
int32_t GetMontant1ActePara(const NactePara *acte, int inutilise, int *converti);
int32_t GetMontant2ActePara(const NactePara *acte, int inutilise, int *converti);
/* Converts the working act's amounts to euros once and rewrites it; 1 when
 * written. */
int ConvertMontantsActePara(void);
/* coefficient (hundredths) x the value of the key letters (their CODESECU
 * record) at `date` (the act's), rounded, in cents; *converti as above. */
int32_t CalculMontantCoefLettre(const CodeSecuRec *lettre, int32_t coef, PackedDate date, int *converti);

/* Date of the act being entered: the tooth chart's, the care history's or
 * the line-modification window's date when shown and filled, else today. */
PackedDate GetDateActeCourant(void);

/* 1 when the current patient is 1 to 12 years old and the tooth is 11..49. */
int IsEnfantDentPermanente(int dent);
/* The current patient's birth date (0: none), installed by the patient
 * records; without it no patient counts as a child. */
typedef PackedDate (*DateNaissancePatientFn)(void);
void SetDateNaissancePatientFn(DateNaissancePatientFn fn);
/* Whole years from `naissance` to `jour` (0 for a later birth date). */
int AgeEnAnnees(PackedDate naissance, PackedDate jour);

/* The regulatory library's amounts of an act at a date (0: the act date). */
int32_t Datas55AtDateActe(const NactePara *acte, int valeur, PackedDate date, void *reserve);
int32_t GetMontantCMU_PRMAtDateActe(const NactePara *acte, PackedDate date);

#endif
