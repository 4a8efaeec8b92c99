/* refdata: the reference tables the billing stand-ins answer from (CCAM
 * dental acts, NGAP key letters, CCAM modifiers, low-income-cover ceilings),
 * made at build time from the files of maker/refdata/data/ (SOURCES.md).
 * Shared by the billing library (QXBTT32), the regulatory-data library
 * (DADODOR), the printing module (xqimp32) and the starter act catalogue of
 * a new data folder (tools/starter); the program never includes it.
 *
 * Every answer keeps whether it is confirmed: a value the data marks with
 * "?" (a candidate, a derived cell) is REF_NON_CONFIRME, never REF_CONFIRME.
 * Dates are packed ((year - 1900) * 100 + month) * 100 + day, amounts cents. */
#ifndef MAKER_REFDATA_REFDATA_H
#define MAKER_REFDATA_REFDATA_H

#include <stdint.h>

enum RefEtat {
  REF_INCONNU = 0,      /* "?": not found in any source, or no row at that date */
  REF_CONFIRME = 1,     /* as published */
  REF_NON_CONFIRME = 2, /* "12.34?": candidate or derived */
  REF_SANS_OBJET = 3,   /* "n/a": does not apply (no such code then, no ceiling) */
  REF_AUCUN = 4         /* "none": published without a value on that date */
};

struct RefValeur {
  int32_t montant;  /* cents (or thousandths for a coefficient); 0 unless the state is 1 or 2 */
  int etat;         /* RefEtat */
};

/* The day CCAM coding began for dental surgeons: 1 June 2014. */
enum { REF_DEBUT_CCAM = 1140601 };

/* The row of a CCAM code in the dental table (7 characters, any case), -1 when absent. */
int Refdata_CcamIndex(const char *code);
/* 1 when the code is a CCAM dental code at `date`: from REF_DEBUT_CCAM, and
 * not marked "n/a" for the tariff step of that date. */
int Refdata_CcamExiste(const char *code, int32_t date);
/* The base tariff (tarif de responsabilité) of the code at `date`: the step
 * of that date (before 2019-04-01, then 2019-04, 2020-01, 2021-01, 2022-01,
 * 2023-01, 2025-01). The latest value seen counts as confirmed from the day it
 * was seen, within its step. Before REF_DEBUT_CCAM or for an unknown code:
 * REF_SANS_OBJET. */
RefValeur Refdata_CcamBase(const char *code, int32_t date);
/* The tariff step of `date` for the code: *debut its first day, *fin its
 * last (0 for the step still in force). 1 when the code exists at `date`,
 * else 0 with both 0. */
int Refdata_CcamEtapeBase(const char *code, int32_t date, int32_t *debut, int32_t *fin);
/* The basket of the code (the "panier" column): REF_PANIER_* and its state
 * (REF_NON_CONFIRME for a cell marked "?"; REF_INCONNU for "?" alone). */
enum { REF_PANIER_AUCUN = 0, REF_PANIER_RAC0 = 1, REF_PANIER_MODERE = 2, REF_PANIER_LIBRE = 3, REF_PANIER_OPPOSABLE = 4 };
int Refdata_CcamPanier(const char *code, int *etat);
/* The billing ceiling (HLF) of the code at `date`: steps 2019-04-01 to
 * 2023-01-01, the last one until 2024-12-31; REF_SANS_OBJET before 2019-04-01,
 * REF_INCONNU after 2024 (none recorded). */
RefValeur Refdata_CcamHlf(const char *code, int32_t date);
/* The published label of the code (UTF-8 source, CP1252 here), null when absent. */
const char *Refdata_CcamLibelle(const char *code);
/* The regrouping code (3 letters) into out[4] and its state: every
 * regrouping of the data is unconfirmed; REF_INCONNU with "" when absent. */
int Refdata_CcamRegroupement(const char *code, char out[4]);

/* The metropolitan value of NGAP key letters at `date` (a row whose dates
 * cover it; an unknown start date does not bound it). REF_INCONNU when the
 * letters have no row at that date. */
RefValeur Refdata_LettreCle(const char *lettres, int32_t date);

/* The low-income-cover ceiling (total fee) of a CCAM code at `date`;
 * REF_SANS_OBJET when none applies. */
RefValeur Refdata_PlafondCmu(const char *code, int32_t date);

/* The overseas coefficient (thousandths: 1077, 1079) of a CCAM code, from
 * the modifiers table's per-code list; unconfirmed throughout;
 * REF_SANS_OBJET for a code the list does not name. */
RefValeur Refdata_CoefficientDom(const char *code);

/* The child modifier of the modifiers table ("N?"): its letter into *lettre
 * and its state (unconfirmed: it was not found in any source). */
int Refdata_ModificateurEnfant(char *lettre);

/* The modifier letters of the modifiers table in its order: entry `i`'s
 * letter into *lettre and its "meaning" cell into *libelle (may be null);
 * answers its state (REF_NON_CONFIRME for a letter marked "?"), -1 past
 * the last letter. Rows without a letter of their own (a coefficient, a
 * scheme whose letter is "?") are not entries. */
int Refdata_Modificateur(int i, char *lettre, const char **libelle);

/* Reading cells, for the tables and the tests: a money cell ("12.34",
 * "12.34?", "?", "n/a ...", "none") and a date cell ("2014-06-01",
 * "2014-06-01?"; *confirme may be null). A date cell that is empty or "?"
 * answers 0. */
RefValeur Refdata_LitMontant(const char *cell);
int32_t Refdata_LitDate(const char *cell, int *confirme);

/* The whole tables, for the checks of the tests: rows and cells as copied. */
int Refdata_CcamLignes(void);
const char *Refdata_CcamCellule(int row, int column);

#endif
