/* The item blocks of act lists: display amounts, creation and release, and
 * the sort order. */
#include "C/acts/ActesListe.h"

#include <string.h>

#include "C/acts/Familles.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "res/ActsIds.h"

// Builds, frees and orders the blocks behind the items of an act list. A block starts as a copy of
// the current act with its amounts prepared for display, is handed to the list box as item data,
// and is freed when the list reports the item's deletion or when the insertion fails. The
// comparison functions work on these blocks and take the sort choice from the dialog's buttons.
void ActeListeItemPourAffichage(const NactePara *a, int eligible, ActeListeItem *out)
{
  memset(out, 0, sizeof *out);
  out->acte = *a;
  out->eligible = eligible;
  NactePara *b = &out->acte;
  b->honoraireCCAM = 0;
  if (IsActeGroupe(a)) return;
  const int remplace = a->regleMontants == ACTE_REGLE_REMPLACEMENT;
  const int euros = ConversionEuroActive();
  // Amount 2 is worked out first because the branch for amount 1 may need to know whether it was
  // converted.
  int converti2 = 0;
  if (remplace && a->montantsRempl[1]) {
    if (euros) {
      b->montant2 = a->montantsRempl[1];
      b->euro = 'O';
    }
  } else {
    b->montant2 = GetMontant2ActePara(a, 0, &converti2);
    if (!converti2) b->euro = 'N';
  }
  if (remplace && a->montantsRempl[0]) {
    // With conversion off, the replacement amount is not used and the copied amount stays.
    if (euros) {
      b->montant1 = a->montantsRempl[0];
      b->euro = 'O';
    }
    if (converti2) b->euro = 'O';
  } else {
    int converti1 = 0;
    b->montant1 = GetMontant1ActePara(a, 0, &converti1);
    b->euro = converti1 ? 'O' : 'N';
  }
}

ActeListeItem *NouvelActeListeItem(int eligible)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ActeListeItem));
  ActeListeItem *item = h ? (ActeListeItem *)GlobalLock(h) : NULL;
  if (!item) {
    if (h) GlobalFree(h);
    return NULL;
  }
  // The lock is kept on success, so the address stays valid as item data.
  ActeListeItemPourAffichage(GetNactePara(), eligible, item);
  return item;
}

void LibereBlocActe(ActeListeItem *item)
{
  // The list holds only the address, so the handle is found again from it.
  HGLOBAL h = item ? GlobalHandle(item) : NULL;
  if (!h) return;
  GlobalUnlock(h);
  GlobalFree(h);
}

int AjouteActeDansListe(HWND list, int position, int eligible)
{
  (void)position;
  ActeListeItem *item = NouvelActeListeItem(eligible);
  if (!item) return -1;
  // A sorted owner-drawn list without strings compares items during this call, so the block must
  // already be filled.
  LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)item);
  // Covers both LB_ERR and LB_ERRSPACE; no item took the block, so it is freed here.
  if (index < 0) {
    LibereBlocActe(item);
    return -1;
  }
  return (int)index;
}

ActeListeItem *GetActeListeItem(HWND list, int index)
{
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, (WPARAM)index, 0);
  if (data == LB_ERR || data == 0) return NULL;
  return (ActeListeItem *)data;
}

void LibereActeListeItem(const DELETEITEMSTRUCT *dis)
{
  if (!dis || !dis->itemData || dis->itemData == (ULONG_PTR)-1) return;
  LibereBlocActe((ActeListeItem *)dis->itemData);
}

void SetActeListItemHeight(HWND list, int deuxLignes)
{
  // With a text height of 13, this gives 30 in the two-line view and 43 in the drawing view.
  const int h = HauteurTexteDialogue() * (deuxLignes ? 2 : 3) + 4;
  SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(h, 0));
}

/* The sort key of an act: the visible code (6 bytes, a group act's 5
 * characters and a blank) or the 20-byte label, upper-cased. */
static size_t CleTri(const NactePara *a, int parCode, char *cle)
{
  size_t n;
  if (!parCode) {
    n = sizeof a->libelle;
    memcpy(cle, a->libelle, n);
  } else if (IsActeGroupe(a)) {
    n = 6;
    // Skips the mark byte, so a group sorts among the other acts by its visible characters.
    memcpy(cle, a->code + 1, 5);
    cle[5] = ' ';
  } else {
    n = 6;
    memcpy(cle, a->code, 6);
  }
  // The key has no zero byte at its end, hence the call that takes a length.
  CharUpperBuffA(cle, (DWORD)n);
  return n;
}

int CompareActesListe(const NactePara *a, const NactePara *b, int parCode, int parPosition)
{
  if (parPosition) {
    const int pa = a->positionListe, pb = b->positionListe;
    // Position 0 means none: 3 comes before 0, and 2 before 3.
    if (pa && !pb) return -1;
    if (!pa && pb) return 1;
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  char ka[20], kb[20];
  // The length depends on parCode alone, so it holds for both keys.
  const size_t n = CleTri(a, parCode, ka);
  CleTri(b, parCode, kb);
  const int c = memcmp(ka, kb, n);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void OrdreActesListe(HWND dlg, int *parCode, int *parPosition)
{
  *parCode = IsDlgButtonChecked(dlg, IDC_ACTES_TRI_CODE) == BST_CHECKED;
  *parPosition = IsDlgButtonChecked(dlg, IDC_ACTES_TRI_POSITION) == BST_CHECKED;
}

int CompareActesListeItems(HWND dlg, const COMPAREITEMSTRUCT *cis)
{
  const ActeListeItem *a = (const ActeListeItem *)cis->itemData1;
  const ActeListeItem *b = (const ActeListeItem *)cis->itemData2;
  // An item without a block sorts before one that has one.
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  int parCode, parPosition;
  // The buttons are read at each comparison, so they must not change while a list is being filled.
  OrdreActesListe(dlg, &parCode, &parPosition);
  return CompareActesListe(&a->acte, &b->acte, parCode, parPosition);
}
