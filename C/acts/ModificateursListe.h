/* What the modifiers page's two files share (page 357, and the chart's
 * dialog 164 that hosts the same controls): the records of list 104.
 *
 *   Modificateurs.cpp        FillListeModificateurs, FillPageModificateurs,
 *                            ReadPageModificateurs, PageModificateurs_DlgProc
 *   ModificateursDessin.cpp  the drawing of 104 and 110, the order of 104,
 *                            the release of its blocks
 *
 * List 104 keeps one movable block of 276-byte records (the billing
 * library's layout: the code at 0, zero bytes, the label): every item's data
 * is the block's handle and item i's record is at i × 276, so the records
 * are put into the block in the list's order before the items are added.
 * Its window properties "MODIFICATEURS" (a second block of records: the
 * letters the library reports for the code) and "NBMODIFICATEURS" (their
 * count) belong to the list too. */
#ifndef ACTS_MODIFICATEURSLISTE_H
#define ACTS_MODIFICATEURSLISTE_H

#include <windows.h>
#include <stdint.h>

#include "maker/QXBTT32/QXBTT32.h"

enum { MODIF_REC_LEN = QXBTT_MODIF_REC_LEN, MODIF_NB_LETTRES = 16 };

extern const char PROP_MODIFICATEURS[];   /* "MODIFICATEURS" */
extern const char PROP_NB_MODIFICATEURS[]; /* "NBMODIFICATEURS" */

/* A record of a block of 276-byte records, read safely. */
struct RecordModif {
  char code[MODIF_REC_LEN];    /* its zero-ended code (empty when outside the block) */
  char libelle[MODIF_REC_LEN]; /* its label: the text after the code's zero bytes */
};
/* Record `index` of `bloc` into *out; 1, or 0 (both texts empty) when the
 * block is null or holds no such record. */
int LitRecordModif(HGLOBAL bloc, int index, RecordModif *out);
/* 1 when `lettre` is the code of one of the records of list 104's
 * "MODIFICATEURS" block. */
int ModificateurSignale(HWND liste, const char *lettre);
/* The label of the association code chosen in combo 110 into static 111
 * (empty when none is chosen). */
void AfficheLibelleAssociation(HWND window);

#endif
