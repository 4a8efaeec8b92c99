/* Act lists: the owner-drawn, sorted list boxes of the act catalogue's
 * dialogs, whose items are copies of the practice's parameterised acts.
 * Each item owns a movable 260-byte block (ActeListeItem), locked for the
 * item's life; the item data is the block's address. */
#ifndef ACTS_ACTESLISTE_H
#define ACTS_ACTESLISTE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"
#include "maker/QXBTT32/QXBTT32.h"

enum {
  ACTE_GROUPE_MARQUE = 7,   /* first code byte of a group act */
  ACTE_CACHE = 0x20,        /* flagsDessin: act hidden from the choice lists */
  ACTE_LISTE_ITEM_LEN = 260
};

#pragma pack(push, 1)
/* The block behind an act item: the act as read, with its display amounts
 * over the two amounts, the euro mark adjusted and the CCAM base amount
 * cached at offset 176 (honoraireCCAM, 0 until the drawing asks for it),
 * then the eligibility for the current patient. */
struct ActeListeItem {
  NactePara acte;      /*   0 */
  int32_t eligible;    /* 256 1: may be billed to the current patient */
};
#pragma pack(pop)
static_assert(sizeof(ActeListeItem) == ACTE_LISTE_ITEM_LEN, "act item block is 260 bytes");
static_assert(offsetof(ActeListeItem, eligible) == 256, "act item block");
static_assert(offsetof(NactePara, honoraireCCAM) == 176 && offsetof(NactePara, positionListe) == 247,
              "act item block");

/* 1 for a group act (first code byte 7). */
inline int IsActeGroupe(const NactePara *a) { return (uint8_t)a->code[0] == ACTE_GROUPE_MARQUE; }

/* The item block of `acte` with its display amounts; the act itself is
 * never changed. */
void ActeListeItemPourAffichage(const NactePara *acte, int eligible, ActeListeItem *out);
/* Adds the current act (GetNactePara()) to the list as a new item with its
 * display amounts. `position` has no effect on the place (the list sorts).
 * -> the item's index, -1 when the block or the item cannot be made (the
 * act is then left out). */
int AjouteActeDansListe(HWND list, int position, int eligible);
/* A new item block (movable, locked) of the current act with its display
 * amounts; null when it cannot be made. LibereBlocActe frees one that no
 * item took. */
ActeListeItem *NouvelActeListeItem(int eligible);
void LibereBlocActe(ActeListeItem *item);
/* The block of item `index`, null when there is none. */
ActeListeItem *GetActeListeItem(HWND list, int index);
/* WM_DELETEITEM of an act list: unlocks and frees the item's block. */
void LibereActeListeItem(const DELETEITEMSTRUCT *dis);

/* Item height of an act list: the dialog text height x 2 + 4 in the
 * two-line view (deuxLignes), x 3 + 4 in the drawing view. */
void SetActeListItemHeight(HWND list, int deuxLignes);

/* The order of an act list: by code (parCode) or by label, upper-cased;
 * with parPosition, acts with a position come first, in position order
 * (equal positions by key), then the acts without one by key. A group
 * act's code is its 5 characters after the mark, compared as a code ending
 * in a blank. A total order. -> negative, 0 or positive. */
int CompareActesListe(const NactePara *a, const NactePara *b, int parCode, int parPosition);
/* The order the dialog's radio button 543 (by code) and check box 190 (by
 * position) choose. */
void OrdreActesListe(HWND dlg, int *parCode, int *parPosition);
/* WM_COMPAREITEM of the act list (control 103) of dialog dlg: the order
 * above with the dialog's radio button 543 (by code) and check box 190
 * (by position). -> -1, 0 or 1. */
int CompareActesListeItems(HWND dlg, const COMPAREITEMSTRUCT *cis);

/* Writes the list order into PARACT.DAT: item i (from 0) gets position
 * i + 1, or 0 with reset, in its block and in its stored act (read with
 * wait lock on key 0, then updated, through the working act). The first
 * read or update that fails is reported and ends the writing. -> 0 or that
 * status. */
int EcritPositionsActes(HWND list, int reset);

/* The sub-acts of a group act's area (from offset 77, 160 bytes, codes of 6
 * characters while the first is above the blank) as " - CODE01 - CODE02":
 * a code is written only while its 9 characters leave room for the zero
 * byte in `size`. -> the text's length. */
int FormatListeSousActes(char *out, int size, const char *sousActes);


/* ---- Filling and eligibility (ActesRemplissage.cpp, ActesEligibilite.cpp) ---- */

/* The care line the act lists test eligibility with: a 618-byte history line
 * whose soinW is at byte 0 and soinW2 at byte 120 (the care history's
 * LigneHisto). */
enum { LIGNE_SAISIE_LEN = 618, LIGNE_SAISIE_SOIN2_AT = 120, ACTE_GROUPE_PROFONDEUR_MAX = 8 };
/* The process-wide act-entry care line: zeroed and filled with the teeth
 * being entered before the act choice opens. 618 bytes. */
uint8_t *LigneSaisieActe(void);

/* 1 when the current act (GetNactePara()) may be billed to the current
 * patient for the care line `ligne` (618 bytes, see above) under the
 * billing context, else 0. A group act is eligible when each of its
 * sub-acts found is; a group met again in its own chain, or nested deeper
 * than ACTE_GROUPE_PROFONDEUR_MAX, counts as eligible. PARACT.DAT must be
 * open; the current act and the table's position are those of entry
 * afterwards (the caller's scan continues at its next act). */
int IsActeEligiblePatient(const uint8_t *ligne, const ContexteFacturation *contexte);

/* Fills the act list with the current practice's acts of `famille` (0: all
 * families): hidden acts only with inclureCaches; the search text of the
 * parent dialog's edit 194; with eligibilite, ineligible acts greyed, or
 * left out when the parent's check box 618 is checked. `familles` (the
 * family list) is not read. -> the number of acts read, counting those left
 * out; 0 with the list untouched when PARACT.DAT cannot be opened. A fill
 * inside another holder's scan of PARACT.DAT puts that scan's place back. A
 * sorted list (LBS_SORT) gets its acts in the dialog's order in one pass. */
int FillActesList(HWND list, HWND familles, int famille, int inclureCaches, int eligibilite);

/* The key of index 1 at the first act of `famille` (0: the practice's
 * first act) of practice `cabinet`: the practice number, then the family
 * as two digits. */
void CleFamilleActePara(int16_t cabinet, int famille);

/* The place of a scan of PARACT.DAT: the key buffer, the key number, the
 * current act and its physical position, kept so that whoever reads other
 * acts in between can let the scan go on at its next act. */
struct PositionActePara {
  ActeParaKey cle;
  int numCle;
  int aPosition;
  uint8_t position[4];
  NactePara acte;
};
/* Keeps the place of the scan on the shared PARACT.DAT object. */
void SauvePositionActePara(PositionActePara *p);
/* Puts it back: the current act re-read by its physical position under the
 * kept key number (the kept act when that read fails), then the key buffer. */
void RestaurePositionActePara(const PositionActePara *p);

/* The teeth on which the CCAM code (7 characters) is allowed at `date`
 * (billing library ordinal 149): at most `capacite` FDI numbers into
 * `dents`, their count in *nb (0 when none). ActesDentsCCAM.cpp. */
void GetDentsActeCCAM(const char *codeCCAM, int32_t date, uint16_t *dents, int capacite, int *nb);

/* ---- Drawing (ActesDessin.cpp) and the common dialog procedure (ActesListeDlg.cpp) ---- */

/* Draws an act item: DrawActeItemColonnes with the dialog's check box 109
 * and, when the dialog has a control 122, its check state. */
void DrawActeItem(const DRAWITEMSTRUCT *dis, HWND dlg);
/* Draws an act item in the columns of the dialog's header controls (see
 * res/ActsIds.h): in the drawing view (dessin) with its tooth drawing and its
 * label word-wrapped, amounts in euros (euros) or in francs. A CCAM act's
 * base amount is asked once and cached in the item block. */
void DrawActeItemColonnes(const DRAWITEMSTRUCT *dis, HWND dlg, int dessin, int euros);
/* The tooth the drawing view draws an act on, from its default tooth (+238,
 * the tooth number 11 + 10 x quadrant + tooth; deciduous teeth on the place
 * of their permanent tooth): quadrant q 0-3 and tooth t 0-7; anything else
 * gives quadrant 3, tooth 6. */
void DentDessinActe(int dentDefaut, int *q, int *t);
/* The common dialog procedure of the act-list dialogs; what it does not
 * handle goes to CommonDialogProc. */
INT_PTR CALLBACK ActesListDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
/* A brush of the current practice's colour, made anew on every request and
 * kept in the dialog's property 3003 until the next one (the previous one
 * deleted); LibereBrosseCabinetActes deletes the last. Null when none. */
HBRUSH BrosseCabinetActes(HWND dlg);
void LibereBrosseCabinetActes(HWND dlg);
/* The family list's brush of the large-icon view (property 3003), null when none. */
HBRUSH GetBrosseFamillesActes(HWND dlg);

#endif
