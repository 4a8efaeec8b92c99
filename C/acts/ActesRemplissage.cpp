/* Filling an act list: the practice's acts by family, by search text and by
 * eligibility for the current patient. */
#include "C/acts/ActesListe.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ActsIds.h"

enum {
  RECHERCHE_MAX = 24,
  LIBELLE_CCAM_MAX = 2047
};

static void Majuscules(char *s)
{
  for (; *s; s++) *s = (char)toupper((unsigned char)*s);
}

/* Copies n bytes of a fixed field as an upper-case text. */
static void Champ(char *out, const char *field, size_t n)
{
  memcpy(out, field, n);
  out[n] = 0;
  Majuscules(out);
}

/* 1 when the search text occurs in the current act's CCAM code, label,
 * code or CCAM label at `date`. */
static int CorrespondRecherche(const char *recherche, int32_t date)
{
  const NactePara *a = GetNactePara();
  char texte[LIBELLE_CCAM_MAX + 1];
  Champ(texte, a->codeCCAM, sizeof a->codeCCAM);
  if (strstr(texte, recherche)) return 1;
  const int aCcam = texte[0] != 0;
  char ccam[sizeof a->codeCCAM + 1];
  strcpy(ccam, texte);
  Champ(texte, a->libelle, sizeof a->libelle);
  if (strstr(texte, recherche)) return 1;
  Champ(texte, a->code, sizeof a->code);
  if (strstr(texte, recherche)) return 1;
  if (!aCcam) return 0;
  if (Qxbtt_LibelleCCAM(NULL, ccam, date, texte, sizeof texte) != 0) return 0;
  Majuscules(texte);
  return strstr(texte, recherche) != NULL;
}

/* The acts kept for a sorted list, put in the dialog's order and appended
 * in one go: the order the list would give them item by item, for one
 * comparison pass instead of a message per comparison. Equal acts keep
 * their reading order. */
static void AjouteActesTries(HWND list, std::vector<ActeListeItem *> &items)
{
  int parCode, parPosition;
  OrdreActesListe(GetParent(list), &parCode, &parPosition);
  std::stable_sort(items.begin(), items.end(), [=](const ActeListeItem *a, const ActeListeItem *b) {
    return CompareActesListe(&a->acte, &b->acte, parCode, parPosition) < 0;
  });
  for (ActeListeItem *item : items)
    if (SendMessageA(list, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)item) < 0) LibereBlocActe(item);
}

void CleFamilleActePara(int16_t cabinet, int famille)
{
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  char texteCle[16];
  snprintf(texteCle, sizeof texteCle, "%2.2d%2.2d", cabinet % 100, famille % 100);
  memcpy(k, texteCle, 4);
  k->cabinet = cabinet;
}

int FillActesList(HWND list, HWND familles, int famille, int inclureCaches, int eligibilite)
{
  (void)familles;
  const int32_t date = (int32_t)TodayPacked();
  HWND dlg = GetParent(list);
  char recherche[RECHERCHE_MAX + 1] = "";
  GetDlgItemTextA(dlg, IDC_ACTES_RECHERCHE, recherche, sizeof recherche);
  Qctrl_Trim(recherche);
  Majuscules(recherche);
  const int avecRecherche = recherche[0] != 0;
  const int masquer = IsDlgButtonChecked(dlg, IDC_ACTES_MASQUER) == BST_CHECKED;

  /* A fill inside another holder's scan puts that scan's place back. */
  const int autreDetenteur = GetActeSoinState()->acteRefs > 0;
  PositionActePara place;
  if (autreDetenteur) SauvePositionActePara(&place);
  if (!OpenBtrActePara()) return 0;
  HCURSOR curseur = SetWaitCursor();
  ContexteFacturation contexte;
  Qxbtt_ChargeContexte(NULL, &contexte);

  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  const int16_t cabinet = CabinetCourant();
  CleFamilleActePara(cabinet, famille);

  /* A sorted list gets its acts at the end, in its order. */
  const int triee = (GetWindowLongA(list, GWL_STYLE) & LBS_SORT) != 0;
  std::vector<ActeListeItem *> items;
  int nombre = 0;
  for (int st = BtrActeParaOperation(B_GET_GE, 1); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 1)) {
    const NactePara *a = GetNactePara();
    if (a->cabinet != cabinet) break;
    char fam[3] = {a->famille[0], a->famille[1], 0};
    if (famille && atoi(fam) != famille) break;
    nombre++;
    if ((a->flagsDessin & ACTE_CACHE) && !inclureCaches) continue;
    int eligible = 1;
    if (famille) {
      if (avecRecherche && !CorrespondRecherche(recherche, date)) continue;
      if (eligibilite) eligible = IsActeEligiblePatient(LigneSaisieActe(), &contexte);
    } else {
      if (eligibilite) eligible = IsActeEligiblePatient(LigneSaisieActe(), &contexte);
      if (avecRecherche && !CorrespondRecherche(recherche, date)) continue;
    }
    if (!eligible && masquer) continue;
    if (!triee) {
      AjouteActeDansListe(list, 0, eligible);
    } else if (ActeListeItem *item = NouvelActeListeItem(eligible)) {
      items.push_back(item);
    }
  }
  if (triee) AjouteActesTries(list, items);

  if (autreDetenteur) RestaurePositionActePara(&place);
  BtrActeParaOperation(B_CLOSE, 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, NULL, TRUE);
  SetCursor(curseur);
  return nombre;
}
