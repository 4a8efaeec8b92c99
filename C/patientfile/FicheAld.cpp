/* The ALD page of the patient form (template 208): its procedure, the check
 * of the row being edited against its neighbours (ValideAldTable) and the
 * page's part of the edit mode (EnableAldPageControls). The tables, the row
 * editing and the save are the patient records' (C/patients/AldTable.cpp). */
#include "C/patientfile/FichePages.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patients/AldTable.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

/* The ALD kinds in the ComboRefItem form: code length 1, the digit, label
 * length, label. */
const char *const kGenres[ALD_ROWS] = {
    "Pas d'ALD",
    "Taux cond  - ALD de la liste",
    "Taux cond  - ALD hors liste",
    "Taux cond  - ALD mult/inval.",
    "Taux indép - ALD de la liste",
    "Taux indép - ALD hors liste",
    "Taux indép - ALD mult/inval.",
};

const void *ItemGenre(int i)
{
  static char items[ALD_ROWS][40];
  char *it = items[i];
  if (!it[0]) {
    const int n = (int)strlen(kGenres[i]);
    it[0] = 1;
    it[1] = (char)('0' + i);
    it[2] = (char)n;
    memcpy(it + 3, kGenres[i], n);
  }
  return it;
}

void RemplitGenres(HWND combo)
{
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < ALD_ROWS; i++) {
    LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)kGenres[i]);
    if (at >= 0) SendMessageA(combo, CB_SETITEMDATA, at, (LPARAM)ItemGenre(i));
  }
}

/* yyyymmdd of a packed date (ShiftDateOneDay's form), -1 for none. */
int32_t Aaaammjj(PackedDate d)
{
  return d > 0 ? PackedDateYear(d) * 10000 + PackedDateMonth(d) * 100 + PackedDateDay(d) : -1;
}
PackedDate DeAaaammjj(int32_t v) { return v > 0 ? MakePackedDate(v / 10000, v / 100 % 100, v % 100) : 0; }
PackedDate Decale(PackedDate d, BOOL next) { return d > 0 ? DeAaaammjj(ShiftDateOneDay(d, next)) : 0; }

/* A row as its controls show it: the dates, the kind selected (NUL none),
 * the rate (4 characters of its text). */
AldRow LitLigne(HWND page, int n)
{
  const AldRowControls *r = AldRowIds(n + 1);
  AldRow row;
  memset(&row, 0, sizeof row);
  row.debut = GetDlgItemDate(page, r->debut);
  row.fin = GetDlgItemDate(page, r->fin);
  char code[8] = "";
  if (ComboGetSelCode(page, r->genre, code)) row.genre = code[0];
  char taux[8] = "";
  GetDlgItemTextA(page, r->taux, taux, sizeof taux);
  memcpy(row.taux, taux, 4);
  return row;
}

int Vide(const AldRow &r) { return !r.debut && !r.fin && !r.genre; }

/* Mode 1, row n (0-based): the kind and the dates. */
int ValideLigneComplete(HWND page, AldTables *t, int n)
{
  AldRow row = LitLigne(page, n);
  if ((!row.genre || row.genre == '0') && !row.debut && !row.fin) return 1;
  if (!row.genre) return 0;
  const int aSuivante = n < ALD_ROWS - 1;
  if (row.debut && row.fin && row.fin < row.debut && !(aSuivante && !Vide(t->edite[n + 1]))) return 0;
  AldRow prec, suiv;
  int litPrec = 0, litSuiv = 0;
  if (n > 0 && t->stocke[n - 1].fin) {
    prec = LitLigne(page, n - 1);
    litPrec = 1;
    if (!row.debut || Aaaammjj(row.debut) != ShiftDateOneDay(prec.fin, TRUE)) return 0;
  }
  if (aSuivante && t->stocke[n + 1].debut) {
    suiv = LitLigne(page, n + 1);
    litSuiv = 1;
    if (!row.fin || Aaaammjj(row.fin) != ShiftDateOneDay(suiv.debut, FALSE)) return 0;
  }
  AldRow &e = t->edite[n];
  e.debut = row.debut;
  e.fin = row.fin;
  e.genre = row.genre;
  memcpy(e.taux, row.taux, 4);
  e.marque = 1;
  /* The previous row is taken from row 2 on, so that a row 1 end moved by
   * the neighbour rule is stored as shown. */
  if (litPrec) {
    t->edite[n - 1].debut = prec.debut;
    t->edite[n - 1].fin = prec.fin;
  }
  if (litSuiv) {
    t->edite[n + 1].debut = suiv.debut;
    t->edite[n + 1].fin = suiv.fin;
  }
  if (aSuivante && row.fin && Vide(t->edite[n + 1])) {
    AldRow &s = t->edite[n + 1];
    memset(&s, 0, sizeof s);
    s.debut = Decale(row.fin, TRUE);
    s.genre = '0';
    memcpy(s.taux, "0100", 4);
    ShowAldRow(page, n + 1, s);
  }
  return 1;
}

/* Mode 4, row n: the dates only. */
int ValideLigneDates(HWND page, AldTables *t, int n)
{
  const AldRowControls *r = AldRowIds(n + 1);
  const PackedDate debut = GetDlgItemDate(page, r->debut), fin = GetDlgItemDate(page, r->fin);
  if (debut && fin && fin < debut) return 0;
  const int aSuivante = n < ALD_ROWS - 1;
  const AldRow *suiv = aSuivante ? &t->stocke[n + 1] : NULL;
  if (suiv && suiv->fin && fin && fin >= suiv->debut && fin >= suiv->fin) return 0;
  t->edite[n].debut = debut;
  t->edite[n].fin = fin;
  if (suiv && suiv->debut && fin && fin >= suiv->debut) {
    t->edite[n].marque = 1;
    t->edite[n + 1].debut = Decale(fin, TRUE);
    ShowAldRow(page, n + 1, t->edite[n + 1]);
  }
  return 1;
}

/* Leaving a date of row n (0-based): with the rate code "0103" the
 * neighbour's date follows. */
void DateVoisine(HWND page, int id)
{
  const AldTables *t = GetAldTables();
  for (int n = 1; n < ALD_ROWS; n++) {
    const AldRowControls *r = AldRowIds(n + 1);
    const int regle = memcmp(t->stocke[n].taux, "0103", 4) == 0;
    if (id == r->debut && regle && t->stocke[n - 1].fin) {
      const PackedDate d = GetDlgItemDate(page, r->debut);
      if (d) SetDlgItemDate(page, AldRowIds(n)->fin, Decale(d, FALSE));
    } else if (id == r->fin && n < ALD_ROWS - 1 && regle) {
      const PackedDate d = GetDlgItemDate(page, r->fin);
      if (d) SetDlgItemDate(page, AldRowIds(n + 2)->debut, Decale(d, TRUE));
    }
  }
}

int EstBoutonLigne(int id) { return id >= IDC_ALD_BOUTON_ALD1 && id <= IDC_ALD_BOUTON_SANS7; }

void Commande(HWND page, WPARAM wp, LPARAM lp)
{
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (id == IDOK) {
    SetFocus(GetNextDlgTabItem(page, GetFocus(), FALSE));
  } else if (code == EN_CHANGE && (id == IDC_ALD_DEBUT_DROITS || id == IDC_ALD_FIN_DROITS || id == IDC_ALD_CODE111 ||
                                   id == IDC_ALD_DATE613 || id == IDC_ALD_DATE614)) {
    SetClie4ModifFlag();
  } else if (code == CBN_SELCHANGE && id == IDC_ALD_AT_CODE) {
    SetClie4ModifFlag();
  } else if (code == EN_KILLFOCUS) {
    DateVoisine(page, id);
  } else if (EstBoutonLigne(id) && code == BN_CLICKED) {
    const int row = id >= IDC_ALD_BOUTON_SANS1 ? id - IDC_ALD_BOUTON_SANS1 + 1 : id - IDC_ALD_BOUTON_ALD1 + 1;
    BeginEditAldRow(page, row);
  } else if ((id == IDC_ALD_OUI || id == IDC_ALD_NON) && code == BN_CLICKED) {
    if (IsDlgButtonChecked(page, id) == BST_CHECKED)
      CheckDlgButton(page, id == IDC_ALD_OUI ? IDC_ALD_NON : IDC_ALD_OUI, BST_UNCHECKED);
  }
  /* A change on the page in a modification marks the form's rights as changed. */
  if (GetModeFiche() != 1) return;
  const int champ = id == IDC_ALD_DEBUT_DROITS || id == IDC_ALD_FIN_DROITS || id == IDC_ALD_CODE111 ||
                    id == IDC_ALD_RANG || id == IDC_ALD_HEURE || id == IDC_ALD_DATE613 || id == IDC_ALD_DATE614;
  if ((champ && code == EN_CHANGE) || (EstBoutonLigne(id) && code == BN_CLICKED) ||
      (id == IDC_ALD_AT_CODE && code == CBN_SELCHANGE && SendMessageA((HWND)lp, CB_GETDROPPEDSTATE, 0, 0)))
    SetDroitsModifFlag();
}

/* The page's combos drop down six items; a kind combo's list is as wide as
 * the combo and its rate field. */
void ListesDeroulantes(HWND page)
{
  int ids[ALD_ROWS + 2] = {IDC_ALD_COMBO143, IDC_ALD_AT_CODE};
  for (int n = 1; n <= ALD_ROWS; n++) ids[n + 1] = AldRowIds(n)->genre;
  for (int i = 0; i < ALD_ROWS + 2; i++) {
    HWND c = GetDlgItem(page, ids[i]);
    if (!c) continue;
    const int item = (int)SendMessageA(c, CB_GETITEMHEIGHT, 0, 0);
    const int champ = (int)SendMessageA(c, CB_GETITEMHEIGHT, (WPARAM)-1, 0);
    RECT r;
    GetWindowRect(c, &r);
    if (item <= 0 || champ <= 0) continue;
    SetWindowPos(c, NULL, 0, 0, r.right - r.left, champ + 6 + 6 * item + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int large = r.right - r.left;
    HWND taux = i >= 2 ? GetDlgItem(page, AldRowIds(i - 1)->taux) : NULL;
    RECT rt;
    if (taux && GetWindowRect(taux, &rt) && rt.right > r.right) large = rt.right - r.left;
    SendMessageA(c, CB_SETDROPPEDWIDTH, large, 0);
  }
}

/* An item is 3/4 of the height of the page's edit fields. */
int HauteurElement(HWND page)
{
  RECT r = {0, 0, 0, 16};
  MapDialogRect(page, &r);
  return r.bottom * 3 / 4;
}

void Initialise(HWND page)
{
  Qctrl_RegisterPage(page);
  const AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
  InitDlgLayout(page);
  FillComboCbt40(GetDlgItem(page, IDC_ALD_AT_CODE));
  for (int n = 1; n <= ALD_ROWS; n++) RemplitGenres(GetDlgItem(page, AldRowIds(n)->genre));
  FillAldTable(page);
  Zeruda_LimitText(page, IDC_ALD_CODE111, 2);
  EnableAldPageControls(GetParent(page), page, GetModeFiche() == 1 || GetModeFiche() == 2);
  SendDlgItemMessageA(page, IDC_ALD_COMBO143, CB_SETITEMHEIGHT, 0, HauteurElement(page));
  FillComboCbt55(GetDlgItem(page, IDC_ALD_COMBO143));
  ListesDeroulantes(page);
}

}  // namespace

int EnableAldPageControls(HWND form, HWND page, int edit)
{
  if (!page) page = FichePage(form, IDC_FICHE_PAGE_ALD);
  if (!page) return 0;
  for (int id : {IDC_ALD_AT_TEXTE1, IDC_ALD_AT_TEXTE2, IDC_ALD_AT_TEXTE3, IDC_ALD_AT_TEXTE4, IDC_ALD_AT_DATE1,
                 IDC_ALD_AT_TEXTE5, IDC_ALD_AT_TEXTE6, IDC_ALD_AT_DATE2})
    EnableDlgItem(page, id, FALSE);
  for (int id : {IDC_ALD_DEBUT_DROITS, IDC_ALD_FIN_DROITS, IDC_ALD_CODE111, IDC_ALD_DATE613, IDC_ALD_DATE614})
    EnableDlgItem(page, id, edit);
  /* The rows are edited one at a time, through their buttons. */
  FillAldTable(page);
  return 1;
}

int ValideAldTable(HWND page)
{
  AldTables *t = GetAldTables();
  const int n = t->ligneEditee;
  if (!page || n < 0 || n >= ALD_ROWS) {
    if (page) FillAldTable(page);
    return 1;
  }
  const int ok = t->mode == 4 ? ValideLigneDates(page, t, n) : ValideLigneComplete(page, t, n);
  t->ligneEditee = -1;
  FillAldTable(page);
  if (ok) return 1;
  MessageTexteId(page, IDS_ALD_INCOHERENT, MB_OK | MB_ICONEXCLAMATION);
  LoadAldTable(page, 1);
  FillAldTable(page);
  return 0;
}

INT_PTR CALLBACK AldPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Initialise(page);
    return TRUE;
  case WM_COMMAND:
    Commande(page, wp, lp);
    return TRUE;
  case WM_DRAWITEM:
    DrawComboRefItem((const DRAWITEMSTRUCT *)lp, 1, 0);
    return TRUE;
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *mis = (MEASUREITEMSTRUCT *)lp;
    const int h = HauteurElement(page);
    if (h > 0) mis->itemHeight = (UINT)h;
    return TRUE;
  }
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) {
      ResizeDlgLayout(page);
      ListesDeroulantes(page);
    }
    return FALSE;
  default: {
    int handled = 0;
    INT_PTR r = FichePageMessage(page, msg, wp, lp, 102, 1, &handled);
    return handled ? r : FALSE;
  }
  }
}
