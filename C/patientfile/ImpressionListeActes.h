/* The act-list print-out (dialog 8200, opened from the act-parameter
 * dialog): the current practice's act families and parameterised acts with
 * their codes and fees, in the display currency the dialog is given. */
#ifndef PATIENTFILE_IMPRESSIONLISTEACTES_H
#define PATIENTFILE_IMPRESSIONLISTEACTES_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/patientfile/Impression.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecCodes.h"

#pragma pack(push, 1)
/* The dialog's context: a movable, zero-filled block of 794 bytes while it
 * is open; the live fonts are held beside it. */
struct ContexteListeActes {
  char imprimante[IMPRIMANTE_TRIPLET];   /*   0 */
  uint8_t r768[10];
  uint32_t tache;                        /* 778 */
  uint32_t polices[STYLES_IMPRESSION];   /* 782 title, table, condensed */
};
#pragma pack(pop)
static_assert(sizeof(ContexteListeActes) == 794 && offsetof(ContexteListeActes, tache) == 778 &&
              offsetof(ContexteListeActes, polices) == 782,
              "ContexteListeActes");

enum { LIGNE_FAMILLE_LEN = 23, LIGNE_ACTE_LEN = 84 };

/* Dialog 8200; parameter: amounts in euros (nonzero) or francs. */
INT_PTR CALLBACK ImpressionListeActes_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* A family's line (23 characters) into out (24 bytes). */
void LigneFamilleImpression(const FamActeRec &famille, char *out);
/* An act's line (84 characters, control characters blanked) into out (85
 * bytes): ordered by code (ordreCode) or by its two-character field; amounts
 * shown in euros (euros) or francs. */
void LigneActeImpression(const NactePara &acte, int ordreCode, int euros, char *out);
/* The act's first (second = 0) or second amount in the display currency:
 * *marque 2 euros, 1 francs, 0 for 0. */
int32_t MontantActeImpression(const NactePara &acte, int second, int euros, int *marque);

#endif
