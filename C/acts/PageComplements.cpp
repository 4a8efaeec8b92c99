/* The act editor's complements page (template 355, tab 1001): the
 * observation and its two flags, and the prescriber block of the
 * majorations (217-235), among them the FINESS number 220 and the list of
 * FINESS entries 221 that the user builds up (NumerosFiness.cpp). The
 * majorations code of the tooth chart fills and reads the block; the page
 * keeps 220 and 221 in step, checks the identification number 226 and
 * writes the FINESS list back when it closes. */
#include "C/acts/FicheActe.h"
#include "C/acts/FicheActeInterne.h"

#include <string.h>

#include <string>

#include "C/frame/ComboRef.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/ActsIds.h"

namespace {

const char PROP_INTERNE[] = "ComplementsInterne";      /* nonzero while the page sets 220 and 221 itself */
const char PROP_IDENT_INVALIDE[] = "ComplementsIdentKo"; /* 226 shown in the error colour */
const char PROP_PROC[] = "ComplementsProc";            /* the subclassed list's and edit's own procedure */
const char PROP_COMBO[] = "ComplementsCombo";          /* ... and their combo 221 */
const UINT WM_COMPL_NOM = WM_APP + 221;                /* wParam: the entry whose name 221 shows now */

enum { NUMERO_MAX = 64, NOM_MAX = 300 };

HWND Combo(HWND page) { return GetDlgItem(page, IDC_COMPL_ETABLISSEMENTS); }

COMBOBOXINFO InfoCombo(HWND combo)
{
  COMBOBOXINFO ci = {};
  ci.cbSize = sizeof ci;
  if (!combo || !GetComboBoxInfo(combo, &ci)) memset(&ci, 0, sizeof ci);
  return ci;
}

/* The page's own changes of 220 and 221 are not the user's. */
struct Interne {
  HWND page;
  explicit Interne(HWND p) : page(p) { SetPropA(p, PROP_INTERNE, (HANDLE)((INT_PTR)GetPropA(p, PROP_INTERNE) + 1)); }
  ~Interne()
  {
    const INT_PTR n = (INT_PTR)GetPropA(page, PROP_INTERNE) - 1;
    if (n > 0) SetPropA(page, PROP_INTERNE, (HANDLE)n);
    else RemovePropA(page, PROP_INTERNE);
  }
};
int EstInterne(HWND page) { return GetPropA(page, PROP_INTERNE) != NULL; }

std::string Texte(HWND w)
{
  const int n = w ? GetWindowTextLengthA(w) : 0;
  std::string t((size_t)n + 1, '\0');
  if (n) GetWindowTextA(w, &t[0], n + 1);
  t.resize(strlen(t.c_str()));
  return t;
}

/* 221's edit shows `nom`, marked modified as the user's text is. */
void MontreNom(HWND page, const char *nom)
{
  Interne in(page);
  HWND edit = InfoCombo(Combo(page)).hwndItem;
  if (!edit) return;
  SetWindowTextA(edit, nom);
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
}

/* Entry i selected and its name `nom` shown; -1: none, 221's edit emptied. */
void ChoisitEntree(HWND page, int i, const char *nom)
{
  HWND combo = Combo(page);
  {
    Interne in(page);
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)i, 0);
    if (i < 0) SetWindowTextA(InfoCombo(combo).hwndItem, "");
  }
  if (i >= 0) MontreNom(page, nom);
}

/* Selects entry i (-1: none) and gives 221's edit back the text and the
 * caret it had: selecting an entry would otherwise replace what is typed. */
void SelectionneGardantTexte(HWND page, int i)
{
  Interne in(page);
  HWND combo = Combo(page), edit = InfoCombo(combo).hwndItem;
  const std::string t = Texte(edit);
  DWORD debut = 0, fin = 0;
  if (edit) SendMessageA(edit, EM_GETSEL, (WPARAM)&debut, (LPARAM)&fin);
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)i, 0);
  if (edit) {
    SetWindowTextA(edit, t.c_str());
    SendMessageA(edit, EM_SETSEL, debut, fin);
  }
}

/* Number and name of 220 and 221, trimmed. */
void NumeroEtNom(HWND page, char *numero, char *nom)
{
  GetDlgItemTextA(page, IDC_COMPL_FINESS, numero, NUMERO_MAX);
  const std::string n = Texte(InfoCombo(Combo(page)).hwndItem);
  strncpy(nom, n.c_str(), NOM_MAX - 1);
  nom[NOM_MAX - 1] = 0;
  Qctrl_Trim(numero);
  Qctrl_Trim(nom);
}

/* 220 changed: only a number's characters stay; 221 shows the first entry
 * that begins with the typed text, else nothing. */
void ChangeNumero(HWND page)
{
  char numero[NUMERO_MAX] = "";
  GetDlgItemTextA(page, IDC_COMPL_FINESS, numero, sizeof numero);
  if (NettoieNumeroFiness(numero)) {
    Interne in(page);
    SetDlgItemTextA(page, IDC_COMPL_FINESS, numero);
    const int n = (int)strlen(numero);
    SendDlgItemMessageA(page, IDC_COMPL_FINESS, EM_SETSEL, n, n);
  }
  HWND combo = Combo(page);
  const int nb = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0), lg = (int)strlen(numero);
  for (int i = 0; i < nb; i++) {
    const std::string e = TexteEntreeCombo(combo, i);
    if (!strncmp(e.c_str(), numero, (size_t)lg)) {
      char num[NUMERO_MAX], nom[NOM_MAX];
      SepareEntreeFiness(e.c_str(), num, sizeof num, nom, sizeof nom);
      ChoisitEntree(page, i, nom);
      return;
    }
  }
  ChoisitEntree(page, -1, "");
}

/* The entry whose name is `nom`, -1 when none. */
int EntreeDuNom(HWND combo, const char *nom)
{
  if (!nom[0]) return -1;
  const int nb = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < nb; i++) {
    char num[NUMERO_MAX], n[NOM_MAX];
    const std::string e = TexteEntreeCombo(combo, i);
    if (SepareEntreeFiness(e.c_str(), num, sizeof num, n, sizeof n) && !strcmp(n, nom)) return i;
  }
  return -1;
}

/* Focus or text change in 221: the entry of 220's number and 221's name,
 * else the entry of that name, is selected; 220, unless the user typed it,
 * takes the selected entry's number. */
void AssocieEntree(HWND page)
{
  HWND combo = Combo(page);
  char numero[NUMERO_MAX], nom[NOM_MAX], e[NUMERO_MAX + NOM_MAX + 8];
  NumeroEtNom(page, numero, nom);
  int i = CB_ERR;
  if (FormeEntreeFiness(numero, nom, e, sizeof e)) i = (int)SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)e);
  if (i == CB_ERR) i = EntreeDuNom(combo, nom);
  if (i < 0) return;
  SelectionneGardantTexte(page, i);
  if (!SendDlgItemMessageA(page, IDC_COMPL_FINESS, EM_GETMODIFY, 0, 0)) {
    char num[NUMERO_MAX], n[NOM_MAX];
    SepareEntreeFiness(TexteEntreeCombo(combo, i).c_str(), num, sizeof num, n, sizeof n);
    Interne in(page);
    SetDlgItemTextA(page, IDC_COMPL_FINESS, num);
  }
}

/* 221 left: both texts trimmed; unless the focus went to 220, a number and
 * a name make an entry, added when new, and selected. */
void QuitteEntree(HWND page)
{
  HWND combo = Combo(page);
  char numero[NUMERO_MAX], nom[NOM_MAX];
  NumeroEtNom(page, numero, nom);
  NettoieNomFiness(nom);
  {
    Interne in(page);
    SetDlgItemTextA(page, IDC_COMPL_FINESS, numero);
    SetWindowTextA(InfoCombo(combo).hwndItem, nom);
  }
  if (GetFocus() == GetDlgItem(page, IDC_COMPL_FINESS)) return;
  if ((unsigned char)numero[0] <= ' ' || (unsigned char)nom[0] <= ' ' || !IsNumeroFinessValide(numero)) return;
  char e[NUMERO_MAX + NOM_MAX + 8];
  if (!FormeEntreeFiness(numero, nom, e, sizeof e)) return;
  LRESULT i = SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)e);
  if (i == CB_ERR) {
    i = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)e);
    if (i < 0) return;
    MarqueNumerosFinessModifies(combo);
  }
  SelectionneGardantTexte(page, (int)i);
}

/* The Delete key on the list: the selected entry goes, the same index is
 * selected again. */
void SupprimeEntree(HWND combo)
{
  const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR) return;
  SendMessageA(combo, CB_DELETESTRING, (WPARAM)i, 0);
  const LRESULT nb = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)(i < nb ? i : nb - 1), 0);
  MarqueNumerosFinessModifies(combo);
}

/* The list and the edit of 221: Delete on the list (the edit has the keys
 * while the list is down). */
LRESULT CALLBACK ToucheListeProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  WNDPROC ancien = (WNDPROC)GetPropA(w, PROP_PROC);
  HWND combo = (HWND)GetPropA(w, PROP_COMBO);
  if (msg == WM_KEYDOWN && wp == VK_DELETE && combo) {
    const int liste = w == InfoCombo(combo).hwndList;
    if (liste || SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) {
      SupprimeEntree(combo);
      return 0;
    }
  }
  if (msg == WM_NCDESTROY) {
    RemovePropA(w, PROP_PROC);
    RemovePropA(w, PROP_COMBO);
    SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)ancien);
  }
  return ancien ? CallWindowProcA(ancien, w, msg, wp, lp) : DefWindowProcA(w, msg, wp, lp);
}

void SousClasse(HWND w, HWND combo)
{
  if (!w || GetPropA(w, PROP_PROC)) return;
  SetPropA(w, PROP_COMBO, (HANDLE)combo);
  SetPropA(w, PROP_PROC, (HANDLE)GetWindowLongPtrA(w, GWLP_WNDPROC));
  SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)ToucheListeProc);
}

/* When the list drops down it reaches half of 220's width, a scroll bar
 * and 2 pixels beyond the combo's right edge. */
void ElargitListe(HWND page)
{
  HWND combo = Combo(page), numero = GetDlgItem(page, IDC_COMPL_FINESS);
  RECT rc, rn = {0, 0, 0, 0};
  GetWindowRect(combo, &rc);
  if (numero) GetWindowRect(numero, &rn);
  const int l = (rc.right - rc.left) + (rn.right - rn.left) / 2 + GetSystemMetrics(SM_CXVSCROLL) + 2;
  SendMessageA(combo, CB_SETDROPPEDWIDTH, (WPARAM)l, 0);
}

/* Entries drawn with their tabs as blanks. */
void DessineEntree(const DRAWITEMSTRUCT *di)
{
  const int choisi = (di->itemState & ODS_SELECTED) != 0;
  SetTextColor(di->hDC, GetSysColor(choisi ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkColor(di->hDC, GetSysColor(choisi ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  std::string t = di->itemID == (UINT)-1 ? std::string() : TexteEntreeCombo(di->hwndItem, (int)di->itemID);
  for (char &c : t)
    if (c == '\t') c = ' ';
  RECT r = di->rcItem;
  ExtTextOutA(di->hDC, r.left + 2, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, t.c_str(), (UINT)t.size(), NULL);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &r);
}

/* 226: the billing library's check of the identification text; an
 * invalid one is shown in the error colour. */
void VerifieIdent(HWND page)
{
  char t[32] = "";
  GetDlgItemTextA(page, IDC_COMPL_IDENT, t, sizeof t);
  Qctrl_Trim(t);
  const int ko = t[0] && !TestIdentSSText(t);
  if (ko) SetPropA(page, PROP_IDENT_INVALIDE, (HANDLE)1);
  else RemovePropA(page, PROP_IDENT_INVALIDE);
  InvalidateRect(GetDlgItem(page, IDC_COMPL_IDENT), NULL, TRUE);
}

void Commande(HWND page, int id, int notification)
{
  switch (id) {
  case IDC_COMPL_COPIE_OBS:
  case IDC_COMPL_FLAG2:
    if (notification == BN_CLICKED) {
      SetTexteAideActe(GetParent(page), 0);
      FocusDlgItem(page, IDC_COMPL_OBSERVATION);
    }
    break;
  case IDC_COMPL_FINESS:
    if (notification == EN_CHANGE && !EstInterne(page)) ChangeNumero(page);
    break;
  case IDC_COMPL_ETABLISSEMENTS:
    if (EstInterne(page)) break;
    switch (notification) {
    case CBN_SELCHANGE: {
      const LRESULT i = SendMessageA(Combo(page), CB_GETCURSEL, 0, 0);
      /* The combo puts the entry's whole text in its edit after this
       * notice: the name replaces it once that is done. */
      if (i != CB_ERR) PostMessageA(page, WM_COMPL_NOM, (WPARAM)i, 0);
      break;
    }
    case CBN_SETFOCUS:
    case CBN_EDITCHANGE:
      AssocieEntree(page);
      break;
    case CBN_KILLFOCUS:
      QuitteEntree(page);
      break;
    case CBN_DROPDOWN:
      ElargitListe(page);
      break;
    }
    break;
  case IDC_COMPL_IDENT:
    if (notification == EN_CHANGE || notification == EN_KILLFOCUS) VerifieIdent(page);
    break;
  }
}

/* The name and number of entry i after a choice in the list. */
void MontreEntree(HWND page, int i)
{
  HWND combo = Combo(page);
  if (!combo || i != (int)SendMessageA(combo, CB_GETCURSEL, 0, 0)) return;
  char num[NUMERO_MAX], nom[NOM_MAX];
  SepareEntreeFiness(TexteEntreeCombo(combo, i).c_str(), num, sizeof num, nom, sizeof nom);
  MontreNom(page, nom);
  Interne in(page);
  SetDlgItemTextA(page, IDC_COMPL_FINESS, num);
}

int EstComboReference(UINT id) { return id == IDC_COMPL_JUSTIFICATIFS || id == IDC_COMPL_TYPES; }

}  // namespace

void AfficheObservationPage(HWND page, int genre)
{
  if (!page) return;
  HWND copie = GetDlgItem(page, IDC_COMPL_COPIE_OBS), flag2 = GetDlgItem(page, IDC_COMPL_FLAG2);
  HGLOBAL h = NULL;
  if (genre == FICHE_GENRE_NOUVEAU) {
    if (copie) CheckDlgButton(page, IDC_COMPL_COPIE_OBS, BST_CHECKED);
    if (flag2) EnableWindow(flag2, FALSE);
  } else if (genre == FICHE_GENRE_LIGNE) {
    const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
    uint8_t *ligne = l->ligneHistoCourante ? l->ligneHistoCourante() : NULL;
    if (ligne) h = ReadObsSoin((soinW *)ligne);
  } else {
    const NactePara *a = GetNactePara();
    if (copie) CheckDlgButton(page, IDC_COMPL_COPIE_OBS, (a->flags239 & 1) ? BST_CHECKED : BST_UNCHECKED);
    if (flag2) CheckDlgButton(page, IDC_COMPL_FLAG2, (a->flags239 & 2) ? BST_CHECKED : BST_UNCHECKED);
    if (a->code[0] > ' ') h = ReadObsActeP(a->cabinet ? a->cabinet : CabinetCourant(), a);
  }
  const char *texte = h ? (const char *)GlobalLock(h) : NULL;
  SetDlgItemTextA(page, IDC_COMPL_OBSERVATION, texte ? texte : "");
  if (h) {
    GlobalUnlock(h);
    GlobalFree(h);
  }
  SendDlgItemMessageA(page, IDC_COMPL_OBSERVATION, EM_SETMODIFY, FALSE, 0);
}

int InitPageComplements(HWND page, int genre)
{
  if (!page) return 0;
  if (GetFicheActeEtat()->unitaire)
    for (int id = IDC_COMPL_PREMIER_MAJ; id <= IDC_COMPL_DERNIER_MAJ; id++)
      if (HWND c = GetDlgItem(page, id)) DestroyWindow(c);
  char titre[128] = "";
  LoadResString(genre == FICHE_GENRE_LIGNE ? IDS_COMPL_TITRE_LIGNE : IDS_COMPL_TITRE_ACTE, titre, sizeof titre);
  SetDlgItemTextA(page, IDC_COMPL_TITRE_OBS, titre);
  if (genre == FICHE_GENRE_LIGNE)
    for (int id : {IDC_COMPL_COPIE_OBS, IDC_COMPL_FLAG2})
      if (HWND c = GetDlgItem(page, id)) DestroyWindow(c);
  SendDlgItemMessageA(page, IDC_COMPL_FINESS, EM_LIMITTEXT, 30, 0);
  SendDlgItemMessageA(page, IDC_COMPL_IDENT, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessageA(page, IDC_COMPL_NOM, EM_LIMITTEXT, 27, 0);
  SendDlgItemMessageA(page, IDC_COMPL_PRENOM, EM_LIMITTEXT, 27, 0);
  AfficheObservationPage(page, genre);
  return 1;
}

int SelectNumeroFiness(HWND page, const char *numero)
{
  HWND combo = Combo(page);
  if (!combo) return -1;
  char n[NUMERO_MAX] = "";
  if (numero) strncpy(n, numero, sizeof n - 1);
  Qctrl_Trim(n);
  const int nb = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; n[0] && i < nb; i++) {
    char num[NUMERO_MAX], nom[NOM_MAX];
    if (SepareEntreeFiness(TexteEntreeCombo(combo, i).c_str(), num, sizeof num, nom, sizeof nom) && !strcmp(num, n)) {
      ChoisitEntree(page, i, nom);
      return i;
    }
  }
  ChoisitEntree(page, -1, "");
  return -1;
}

INT_PTR CALLBACK PageComplements_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    HWND combo = Combo(page);
    const COMBOBOXINFO ci = InfoCombo(combo);
    SousClasse(ci.hwndList, combo);
    SousClasse(ci.hwndItem, combo);
    return TRUE;
  }
  case WM_COMMAND:
    Commande(page, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_COMPL_NOM:
    MontreEntree(page, (int)wp);
    return TRUE;
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *mi = (MEASUREITEMSTRUCT *)lp;
    RECT r = {0, 0, 0, 9};
    MapDialogRect(page, &r);
    mi->itemHeight = (UINT)r.bottom;
    SetWindowLongPtrA(page, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lp;
    if (di->CtlID == IDC_COMPL_ETABLISSEMENTS) DessineEntree(di);
    else if (EstComboReference(di->CtlID)) DrawComboRefItem(di, 1, 0);
    else break;
    SetWindowLongPtrA(page, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  case WM_COMPAREITEM: {
    const COMPAREITEMSTRUCT *ci = (const COMPAREITEMSTRUCT *)lp;
    if (!EstComboReference(ci->CtlID)) break;
    return ComboCompareField(ci, 2);
  }
  case WM_DELETEITEM:
    /* The reference combos' items belong to the reference-list library,
     * which hands the same items to every combo for the life of the
     * process: freeing them here would free them under the other combos. */
    break;
  case WM_CTLCOLOREDIT:
    if (GetDlgCtrlID((HWND)lp) == IDC_COMPL_IDENT && GetPropA(page, PROP_IDENT_INVALIDE)) {
      SetTextColor((HDC)wp, ProgramColour(PROGRAM_COLOUR_ALERT));
      SetBkColor((HDC)wp, GetSysColor(COLOR_WINDOW));
      return (INT_PTR)GetSysColorBrush(COLOR_WINDOW);
    }
    break;
  case WM_DESTROY:
    if (HWND combo = Combo(page)) WriteComboNumerosFiness(combo);
    RemovePropA(page, PROP_INTERNE);
    RemovePropA(page, PROP_IDENT_INVALIDE);
    break;
  }
  return CommonDialogProc(page, msg, wp, lp);
}
