/* The homonym check of a new patient: the patients already in the file with
 * the name and first name typed on the form, in dialog 114, where the user
 * opens one of them, goes on with the new patient, or cancels. */
#include "C/patientfile/RecherchePatient.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientIndex.h"
#include "C/patients/PatientKeys.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientSearchIds.h"
#include "res/PatientFileIds.h"

namespace {

enum { NOM_LONG = INDEX_NOM_LEN, NOM_COURT = 20, SAISIE = 81 };

/* Form page controls of the name and first name. */

void Pad(char *dst, int width, const char *src, int srcWidth)
{
  int n = 0;
  while (n < srcWidth && src[n]) n++;
  if (n > width) n = width;
  memset(dst, ' ', width);
  memcpy(dst, src, n);
}

int Longueur(const char *field, int width)
{
  int n = 0;
  while (n < width && field[n]) n++;
  while (n > 0 && field[n - 1] == ' ') n--;
  return n;
}

/* The first-name test: a blank current first name accepts every one; the
 * two are compared upper-cased and without accents, over the length of the
 * current one. */
int PrenomAccepte(const char *stocke, int largeur, const char *courant, int largeurCourant)
{
  char a[NOM_LONG], b[NOM_LONG];
  ClePrenom(stocke, largeur, NOM_LONG, a);
  ClePrenom(courant, largeurCourant, NOM_LONG, b);
  int n = Longueur(b, NOM_LONG);
  return n == 0 || memcmp(a, b, n) == 0;
}

/* Archived patients are not listed. */
int Ajoute(HWND list, const PatientListItem *item)
{
  return EstMarqueArchive(item->archive) || AddPatientListItem(list, item);
}

int ParIndex(HWND list, const char *nom, const char *prenom)
{
  BtrClie3Indx ix(NULL);
  if (ix.Open(0, BOM_READ_ONLY) != B_OK || !ix.EnsureRecordCapacity(CLIE3INDX_SIZE)) return 0;
  char depart[NOM_LONG];
  CleNomIndex(nom, NOM_LONG, depart);
  const int n = Longueur(depart, NOM_LONG);
  memset(ix.KeyBuf, 0, sizeof ix.KeyBuf);
  memcpy(ix.KeyBuf, depart, n < (int)sizeof ix.KeyBuf ? n : sizeof ix.KeyBuf);
  int count = 0;
  int st = ix.Index(B_GET_GE, INDX_KEY_NOM, 0);
  while (st == B_OK) {
    tag_clie3Indx e;
    Dedod_IndexRecordToEntry(ix.pRec, &e);
    int len = Longueur(e.nom, NOM_LONG);
    if (len == 0 || len != n || memcmp(e.nom, depart, len) != 0) break;
    if (PrenomAccepte(e.prenom, NOM_LONG, prenom, NOM_LONG) && ReadClientAndIndex(e.numero)) {
      PatientListItem item;
      FillResultItemFromIndex(NULL, &item, "", 0, 0, 0);
      if (!Ajoute(list, &item)) break;
      if (!EstMarqueArchive(item.archive)) count++;
    }
    st = ix.Index(B_GET_NEXT, INDX_KEY_NOM, 0);
  }
  return count;
}

struct Dossiers {
  HWND list;
  char prenom[NOM_COURT];
  int count;
};

int AjouteDossier(void *ctx)
{
  Dossiers *d = (Dossiers *)ctx;
  if (!PrenomAccepte(ClientCourant()->prenom, NOM_COURT, d->prenom, NOM_COURT)) return 1;
  PatientListItem item;
  FillResultItemFromRecord(&item);
  if (!Ajoute(d->list, &item)) return 0;
  if (!EstMarqueArchive(item.archive)) d->count++;
  return 1;
}

/* The records whose name is the same, written in any case and with or
 * without accents. */
int ParDossiers(HWND list, const char *nom, const char *prenom)
{
  char cle[NOM_LONG];
  CleNomIndex(nom, NOM_COURT, cle);
  const int n = Longueur(cle, NOM_LONG);
  Dossiers d = {list, {}, 0};
  Pad(d.prenom, NOM_COURT, prenom, NOM_COURT);
  if (n > 0) ParcourtClientsParNom(cle, n, 1, AjouteDossier, &d, NULL);
  return d.count;
}

}  // namespace

int RemplitListeHomonymes(HWND list)
{
  PatientSnapshot avant;
  SavePatientSnapshot(&avant);
  /* The criteria are copied: the walks replace the buffers. */
  const NomsPatient noms = ChoisitNomsPatient(list, ClientCourant(), IndexCourant());
  char nom[NOM_LONG], prenom[NOM_LONG];
  memcpy(nom, noms.nom, noms.largeur);
  memcpy(prenom, noms.prenom, noms.largeur);
  const int count = noms.depuisIndex ? ParIndex(list, nom, prenom) : ParDossiers(list, nom, prenom);
  RestorePatientSnapshot(&avant);
  return count;
}

namespace {

/* lp: null, or where to say that a list was shown. */
BOOL OnInit(HWND dlg, LPARAM lp)
{
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  if (app->hFonts[4]) SetDlgItemFont(dlg, IDC_RECH_NOMBRE, 4);
  HWND list = GetDlgItem(dlg, IDC_RECH_LISTE);
  int count = 0;
  if (OpenClientFile()) {
    count = RemplitListeHomonymes(list);
    CloseClientFile();
  }
  if (count > 0) {
    char t[32];
    snprintf(t, sizeof t, "(%d)", count);
    SetDlgItemTextA(dlg, IDC_RECH_NOMBRE, t);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    SetFocus(list);
    if (lp) *(int *)lp = 1;
  } else {
    PostMessageA(dlg, WM_COMMAND, IDC_HOMO_CONTINUER, 0);
  }
  return FALSE;
}

void OnOuvre(HWND dlg)
{
  HWND list = GetDlgItem(dlg, IDC_RECH_LISTE);
  PatientListItem it;
  int sel = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (sel < 0 || !GetPatientListItem(list, sel, &it)) return;
  if (!LoadPatientCourant(it.numero) || EstPatientArchive(ClientCourant())) return;
  GetPayeurIfFamille();
  EndDialog(dlg, 1);
}

}  // namespace

INT_PTR CALLBACK HomonymesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return OnInit(dlg, lp);
  case WM_MEASUREITEM:
  case WM_DRAWITEM:
  case WM_DELETEITEM:
    return PatientListDialogMessage(dlg, msg, lp, IDC_RECH_LISTE);
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK:
      OnOuvre(dlg);
      return TRUE;
    case IDC_RECH_LISTE:
      if (HIWORD(wp) == LBN_DBLCLK) OnOuvre(dlg);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    case IDC_HOMO_CONTINUER:
      EndDialog(dlg, 2);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int ChercheHomonymes(HWND page, int skip, int *listeMontree)
{
  if (listeMontree) *listeMontree = 0;
  char nom[SAISIE] = "", prenom[SAISIE] = "";
  GetDlgItemTextA(page, IDC_FICHE_NOM, nom, sizeof nom);
  GetDlgItemTextA(page, IDC_FICHE_PRENOM, prenom, sizeof prenom);
  char prenomNormalise[SAISIE];
  ClePrenomIndex(prenom, SAISIE, prenomNormalise);
  prenomNormalise[NOM_LONG] = 0;
  Qctrl_Trim(prenomNormalise);
  if (skip || !FindClientByName(nom, prenomNormalise)) return 2;

  /* The name and first name typed become the criteria of the list: the
   * record's 20 characters as typed, the entry's 80 as the index keys hold them. */
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *ix = IndexCourant();
  Qctrl_Trim(nom);
  Pad(c->nom, NOM_COURT, nom, SAISIE);
  Pad(c->prenom, NOM_COURT, prenom, SAISIE);
  CleNomIndex(nom, SAISIE, ix->nom);
  Pad(ix->prenom, NOM_LONG, prenomNormalise, SAISIE);
  INT_PTR r = ModalAxDialog(GetAppHandles()->hInst, IDD_HOMONYMES, page, HomonymesDlgProc, (LPARAM)listeMontree);
  return r == 1 || r == 2 ? (int)r : 0;
}
