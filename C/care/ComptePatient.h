/* The patient's account: its balance computed from the care lines of
 * SOINS.DAT (care amounts minus payments, per currency), the per-practice
 * balances, the balancing lines that bring an account to zero, and the
 * accounting change log. User-interface thread only. */
#ifndef CARE_COMPTEPATIENT_H
#define CARE_COMPTEPATIENT_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/tables/RecSoin.h"

/* Flag of a care line (soinW +36): set apart from the account. */
enum { SOIN_FLAG_A_PART = 0x40 };

#pragma pack(push, 1)
/* Balances of one practice: the three columns in the former currency, then
 * the three in euros (practice n at index n - 1). */
struct SoldeCabinet {
  int32_t franc[3];
  int32_t euro[3];
};
#pragma pack(pop)
static_assert(sizeof(SoldeCabinet) == 24, "per-practice balance record is 24 bytes");
static_assert(offsetof(SoldeCabinet, euro) == 12, "euro balances at 12");

/* Sets to 0 each of the n values under the threshold. */
void ZeroSousSeuil(int32_t *v, int n, int32_t seuil);
/* 1 for the account lines ('A', 'P', 'S'), which are subtracted. */
int IsLigneCompte(const soinW *ligne);
/* 1 for the lines that never count ('*', 'F', 'i', and the chart's tooth
 * marker line, whose amount bytes hold the tooth data). */
int IsLigneHorsCompte(const soinW *ligne);

/* The balance of patient p over its SOINS.DAT lines, set-apart lines (flag
 * 0x40) left out: former currency columns 1-3, euro columns 1-3. 1, or 0
 * when SOINS.DAT cannot be opened (outs untouched). The working soinW and
 * the key buffer are kept. */
int CalculSoldePatient(int32_t patient, int32_t *f1, int32_t *f2, int32_t *f3,
                       int32_t *e1, int32_t *e2, int32_t *e3);
/* The same over the lines of the practices counted with the current one. */
int CalculSoldePatientCabinet(int32_t patient, int32_t *f1, int32_t *f2, int32_t *f3,
                              int32_t *e1, int32_t *e2, int32_t *e3);
/* Per-practice sums from the chart's loaded performed-care set (one record
 * per practice in use; set-apart lines count). 0 when the sets are not
 * loaded. */
int SommeSoldesParCabinet(SoldeCabinet *items);
/* The same, from the loaded lines when there are, else from SOINS.DAT (the
 * table open). 1. */
int CalculSoldesParCabinet(int32_t patient, SoldeCabinet *items);

/* SoldeComptePatient (C/care/CareServices.h) is built in ComptePatient.cpp. */

/* Appends one entry to the accounting change log; silent on failure. */
void EcritLogCompta(const char *texte);

/* ---- Pure pieces, for the tests ---- */
/* The label of a balancing line (20 characters, blank-padded, no
 * terminator) from the loaded format of string `id` (8056-8059), the local
 * currency character and the absolute balance. */
void LibelleLigneSolde(char out[20], unsigned id, const char *format, char devise, int32_t montant);
/* One log entry for a fixed time: "\r\n" date " : " text "\r\n" patient part. */
size_t FormatEntreeLogCompta(char *out, size_t size, const SYSTEMTIME *quand, const char *texte);

#endif
