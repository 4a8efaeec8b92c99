/* The line-entry panel of a proposition window: the row of controls
 * created over list 127 under the column headings (their table is RCDATA
 * IDR_PANNEAU_SAISIE_DEVIS), opened on a new line (mode 100) or on the caret
 * line (mode 101), the window locked while the assistant enters a line
 * (mode 1), and closed (mode 0). The panel's line is written by
 * ValideSaisieDevis.cpp. */
#include <stdio.h>
#include <string.h>

#include "C/care/CodageDents.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/QuotesIds.h"

namespace {

/* One entry of the panel's table (RCDATA, 16 bytes). */
#pragma pack(push, 1)
struct EntreePanneau {
  // Copied byte for byte from the resource, so field order and packing must match it. CreeChamp
  // takes y in dialog units below the panel's top; the horizontal place and width of a field come
  // from its column heading.
  uint16_t id, limite, classe, style, x, y, largeur, hauteur;
};
#pragma pack(pop)
static_assert(sizeof(EntreePanneau) == 16, "panel entry");

// Values of the table's classe column. CreeChamp handles 0 and 1 by name and makes a combo of
// whatever else it finds.
enum { CLASSE_SAISIE = 0, CLASSE_EDIT = 1, CLASSE_COMBO = 2 };
const int NB_ENTREES = 15;

/* The proposition window's controls locked while the panel is open. */
const int CONTROLES_VERROUILLES[] = {IDC_PROP_DUPLIQUER, IDC_PROP_WEB, IDC_PROP_NOUVELLE, IDC_PROP_SUPPRIMER,
                                     IDC_PROP_EFFACER, IDC_PROP_VALIDER, IDC_PROP_IMPRIMER, 110, 503, 253,
                                     118, 112, IDC_PROP_TRANSFERT, IDC_DEVIS_EURO, 993, IDC_PROP_CALCULER,
                                     IDC_PROP_MONTER, IDC_PROP_DESCENDRE, IDC_PROP_EDITE_ACTE, IDC_PROP_TITRES};
static_assert(sizeof CONTROLES_VERROUILLES / sizeof *CONTROLES_VERROUILLES == 20, "the 20 locked controls");

/* The heading whose column a field takes. */
int EnteteDuChamp(int id)
{
  // The code and its coefficient share one column, which CreeChamp splits between them. A result
  // of 0 means the field has no heading of its own: CreeChamp then creates nothing, except for the
  // observation, which it places by two other headings.
  switch (id) {
  case IDC_SAISIE_DEVIS_DENTS: return IDC_COL_DENTS;
  case IDC_SAISIE_DEVIS_ACTE: return IDC_COL_ACTE;
  case IDC_SAISIE_DEVIS_LIBELLE: return IDC_COL_LIBELLE;
  case IDC_SAISIE_DEVIS_CODE:
  case IDC_SAISIE_DEVIS_COEF: return IDC_COL_CODE;
  case IDC_SAISIE_DEVIS_MONTANT: return IDC_COL_HONORAIRES;
  case IDC_SAISIE_DEVIS_SECU: return IDC_COL_SECU;
  case IDC_SAISIE_DEVIS_MUT: return IDC_COL_MUT;
  case IDC_SAISIE_DEVIS_SORTE: return IDC_COL_SORTE;
  case IDC_SAISIE_DEVIS_BASE: return IDC_COL_BASE;
  case IDC_SAISIE_DEVIS_ACOMPTE: return IDC_COL_ACOMPTE;
  case IDC_SAISIE_DEVIS_PANNEAU: return IDC_COL_PANNEAU;
  case IDC_SAISIE_DEVIS_CLASSE: return IDC_COL_CLASSE;
  default: return 0;
  }
}

/* The amount fields told whether the line's amounts are in euros. */
const int CHAMPS_DEVISE[] = {IDC_SAISIE_DEVIS_BASE, IDC_SAISIE_DEVIS_SECU, IDC_SAISIE_DEVIS_MUT,
                             IDC_SAISIE_DEVIS_ACOMPTE, IDC_SAISIE_DEVIS_FABRICATION};

// Character height of the window's font, 13 when none is reported. The panel's row height and the
// room kept for it at the foot of the list are both worked out from this value.
int HauteurCaractere(HWND fenetre)
{
  DWORD t = Zeruda_CharSize((HFONT)SendMessageA(fenetre, WM_GETFONT, 0, 0));
  int h = (int)HIWORD(t);
  return h > 0 ? h : 13;
}

// All or nothing: a resource missing or shorter than 15 entries of 16 bytes (240 bytes) gives 0
// and leaves out untouched. A longer one is accepted and its first 15 entries are used.
int LitEntrees(EntreePanneau out[NB_ENTREES])
{
  HINSTANCE res = ResInstance();
  HRSRC r = FindResourceA(res, MAKEINTRESOURCEA(IDR_PANNEAU_SAISIE_DEVIS), (LPCSTR)RT_RCDATA);
  HGLOBAL h = r ? LoadResource(res, r) : NULL;
  const void *p = h ? LockResource(h) : NULL;
  if (!p || SizeofResource(res, r) < sizeof(EntreePanneau) * NB_ENTREES) return 0;
  memcpy(out, p, sizeof(EntreePanneau) * NB_ENTREES);
  return 1;
}

// A control that does not exist is passed over, here and in Montre, so callers may name panel
// fields whether or not the panel has been built.
void Active(HWND fenetre, int id, BOOL on)
{
  if (HWND c = GetDlgItem(fenetre, id)) EnableWindow(c, on);
}
void Montre(HWND fenetre, int id, BOOL on)
{
  if (HWND c = GetDlgItem(fenetre, id)) ShowWindow(c, on ? SW_SHOW : SW_HIDE);
}

/* The top of the panel row in the window's client coordinates. */
int HautRang(HWND fenetre, int mode)
{
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  RECT rl;
  Zeruda_ItemClientRect(fenetre, IDC_DEVIS_LISTE, &rl);
  int haut = rl.top;
  RECT client;
  GetClientRect(liste, &client);
  RECT item;
  // A modified line is edited in place: the row goes over the caret item. If that item is scrolled
  // out of view, or there is none, the row goes to the top of the list.
  if (mode == MODE_LIGNE_MODIFIEE) {
    int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
    if (caret >= 0 && SendMessageA(liste, LB_GETITEMRECT, (WPARAM)caret, (LPARAM)&item) != LB_ERR &&
        item.top >= 0 && item.top < client.bottom)
      haut += item.top;
    return haut;
  }
  int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n > 0) {
    // A new line goes under the last item, so the list is first scrolled to bring that item into
    // view; its rectangle is only useful after that.
    SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)(n - 1), 0);
    if (SendMessageA(liste, LB_GETITEMRECT, (WPARAM)(n - 1), (LPARAM)&item) != LB_ERR) {
      const int rang = HauteurCaractere(fenetre) * 3 / 2;
      int bas = item.bottom;
      // Keeps the row inside the list when the last item touches the bottom. With 13-pixel
      // characters rang is 13 * 3 / 2 = 19, so in a list 200 high an item ending at 195 puts the
      // row at 181; the row itself is 13 + 4 = 17 high.
      if (bas > client.bottom - rang) bas = client.bottom - rang;
      haut += bas;
    }
  }
  return haut;
}

// Creates one field of the panel under its heading, then sets its font, colours and text limit.
// haut is the top given by HautRang and hauteurRang the height of a single-line field. A field
// whose heading cannot be found is left out without an error.
void CreeChamp(HWND fenetre, const EntreePanneau &e, int haut, int hauteurRang, HFONT police)
{
  RECT col;
  const int entete = EnteteDuChamp(e.id);
  // The observation has no column: it stretches from the left of the act heading to the right of
  // the panel heading.
  if (e.id == IDC_SAISIE_DEVIS_OBS) {
    RECT fin;
    Zeruda_ItemClientRect(fenetre, IDC_COL_ACTE, &col);
    Zeruda_ItemClientRect(fenetre, IDC_COL_PANNEAU, &fin);
    col.right = fin.right;
  } else if (!entete || !Zeruda_ItemClientRect(fenetre, entete, &col)) {
    return;
  }
  // MapDialogRect turns the table's dialog units into pixels for the window's font, so the offset
  // follows the font size.
  RECT y = {0, (LONG)e.y, 0, 0};
  MapDialogRect(fenetre, &y);
  int x = col.left, largeur = col.right - col.left, hauteur = hauteurRang;
  int classe = e.id == IDC_SAISIE_DEVIS_OBS ? (int)CLASSE_EDIT : (int)e.classe;
  // Code and coefficient must split the column the same way to stay side by side. For a column 51
  // wide, the code takes 25, and the coefficient starts at 25 and takes the remaining 26.
  if (e.id == IDC_SAISIE_DEVIS_CODE) largeur = largeur / 2;
  if (e.id == IDC_SAISIE_DEVIS_COEF) {
    x += largeur / 2;
    largeur -= largeur / 2;
  }
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  const char *nomClasse = "Saisie";
  if (classe == CLASSE_SAISIE) {
    /* framed, so that an empty field shows over the list */
    style |= e.style | ES_AUTOHSCROLL | WS_BORDER;
    if (e.id == IDC_SAISIE_DEVIS_DENTS) style |= ES_UPPERCASE;
  } else if (classe == CLASSE_EDIT) {
    nomClasse = "Edit";
    style |= WS_BORDER | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_WANTRETURN;
    if (e.id == IDC_SAISIE_DEVIS_OBS) hauteur = 4 * hauteurRang;
  } else {
    nomClasse = "QxCombo";
    style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    // A combo's creation height includes its opened list, hence several rows: with rows of 17, the
    // class combo gets 10 * 17 + 1 = 171 and the other 3 * 17 + 1 = 52.
    const int rangs = e.id == IDC_SAISIE_DEVIS_CLASSE ? 10 : 3;
    hauteur = rangs * hauteurRang + 1;
  }
  HWND c = CreateWindowExA(0, nomClasse, "", style, x, haut + y.top, largeur, hauteur, fenetre,
                           (HMENU)(INT_PTR)e.id, GetModuleHandleA(NULL), NULL);
  if (!c) return;
  SendMessageA(c, WM_SETFONT, (WPARAM)police, FALSE);
  if (classe == CLASSE_SAISIE) {
    Qctrl_SetEntryColour(c, RGB(255, 255, 255));
    Qctrl_SetEntryFocusColour(c, 0xC0FFFF);
    SendMessageA(c, EM_LIMITTEXT, e.limite, 0);
  } else if (classe == CLASSE_EDIT) {
    SendMessageA(c, EM_LIMITTEXT, e.id == IDC_SAISIE_DEVIS_OBS ? 32767 : e.limite, 0);
  } else {
    // Index 0 sets the height of the list's items; the closed part of the combo is not concerned.
    SendMessageA(c, CB_SETITEMHEIGHT, 0, hauteurRang + 2);
    // Takes off the 4 pixels that OuvreFermeSaisieLigne added to the character height. For a row
    // of 17, car is 13 and the height passed is 13 + 6 = 19.
    const int car = hauteurRang - 4;
    Qctrl_SetComboDropHeight(c, largeur, car + car / 2);
  }
  /* Over the list (which clips its siblings), the observation over all. */
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Puts the two code-kind check boxes where the code heading stands; the caller hides that heading
// while they exist. They are not created by CreeChamp, so closing the panel destroys them by their
// own ids.
void CreeBoutonsCode(HWND fenetre, HFONT police)
{
  RECT r;
  if (!Zeruda_ItemClientRect(fenetre, IDC_COL_CODE, &r)) return;
  InflateRect(&r, -1, 1);
  RECT b1 = r, b2 = r;
  // A tall heading is cut into two stacked halves. Otherwise the area is widened by 40 pixels to
  // the left and cut side by side: an area from 101 to 149 becomes 61 to 149, split at 105.
  if (r.bottom - r.top > 20) {
    b1.bottom = b2.top = r.top + (r.bottom - r.top) / 2;
  } else {
    r.left -= 40;
    b1 = b2 = r;
    b1.right = b2.left = r.left + (r.right - r.left) / 2;
  }
  const struct {
    int id;
    const char *texte;
    RECT r;
  } boutons[] = {{IDC_SAISIE_DEVIS_CCAM, "CCAM", b1}, {IDC_SAISIE_DEVIS_NPC, "NPC", b2}};
  for (const auto &b : boutons) {
    HWND c = CreateWindowExA(0, "bouton", b.texte, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, b.r.left,
                             b.r.top, b.r.right - b.r.left, b.r.bottom - b.r.top, fenetre, (HMENU)(INT_PTR)b.id,
                             GetModuleHandleA(NULL), NULL);
    if (!c) continue;
    SendMessageA(c, WM_SETFONT, (WPARAM)police, FALSE);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

// Empties and refills both combos, which also resets their selection. It must therefore run before
// RemplitDepuisLigne selects the line's values. The class starts on "4".
void RemplitCombos(HWND fenetre)
{
  HWND classe = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_CLASSE);
  if (classe) {
    SendMessageA(classe, CB_RESETCONTENT, 0, 0);
    const char *chiffres[] = {"1", "2", "3", "4", "5"};
    for (const char *c : chiffres) SendMessageA(classe, CB_ADDSTRING, 0, (LPARAM)c);
    LRESULT i = SendMessageA(classe, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"4");
    SendMessageA(classe, CB_SETCURSEL, i == CB_ERR ? 0 : (WPARAM)i, 0);
  }
  HWND sorte = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_SORTE);
  if (sorte) {
    SendMessageA(sorte, CB_RESETCONTENT, 0, 0);
    // The order counts: RemplitDepuisLigne selects by index, 0 for this entry, 1 for column 'A'
    // and 2 for column 'C'.
    SendMessageA(sorte, CB_ADDSTRING, 0, (LPARAM)"Soin");
    char t[16];
    LibelleSortePratique('A', 15, t);
    SendMessageA(sorte, CB_ADDSTRING, 0, (LPARAM)t);
    LibelleSortePratique('C', 15, t);
    SendMessageA(sorte, CB_ADDSTRING, 0, (LPARAM)t);
    SendMessageA(sorte, CB_SETCURSEL, 0, 0);
  }
}

/* The caret line of list 127 (a copy); 0 when there is none. */
int LigneCaret(HWND fenetre, LigneDevis *out)
{
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  // The caret index can be 0 in an empty list, so it is also checked against the item count.
  if (caret < 0 || SendMessageA(liste, LB_GETCOUNT, 0, 0) <= caret) return 0;
  return LitItemLigneDevis((const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0), out);
}

// The amount is in the line's currency (ligneEuro) and is shown in the one chosen in the window
// (enEuros); EnDevise receives both.
void EcritMontant(HWND fenetre, int id, int32_t montant, int ligneEuro, int enEuros)
{
  SetDlgItemTextA(fenetre, id, FormatMontant(EnDevise(montant, ligneEuro, enEuros), 12, 1));
}

/* Fields 305 (and 306) from the line, for the code kind chosen. */
void CodeDepuisLigne(HWND fenetre, const LigneDevis &l, int ccam)
{
  char t[16];
  if (ccam) {
    // The line's code is a fixed-width field with no terminator to rely on. Clearing the larger
    // buffer first ends the text after the 7 bytes at most; the 5-byte key letter below is handled
    // the same way.
    memset(t, 0, sizeof t);
    memcpy(t, l.soin2.codeCCAM, 7);
    SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_CODE, t);
    return;
  }
  memset(t, 0, sizeof t);
  memcpy(t, l.soin.lettreCle, 5);
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_CODE, t);
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_COEF, FormatMontantLargeur(l.soin.coef, 8));
}

// Copies a stored line into the panel's fields. The fields must exist and the combos must already
// be filled. The caller sets remplitPanneau around the call, so that these texts are not taken for
// typed ones.
void RemplitDepuisLigne(HWND fenetre, const LigneDevis &l)
{
  const int enEuros = IsDlgButtonChecked(fenetre, IDC_DEVIS_EURO) == BST_CHECKED;
  const int euro = l.soin.euro == 'O';
  const int ccam = (l.soin2.flags & SOIN2_FLAG_CCAM) != 0;
  const int npc = (l.soin2.octet74 & 0x20) != 0;
  char t[200], texte[160];
  // TexteDentsDepuisLigne takes a LigneHisto, so the two halves of the quote line are lent to it
  // in an otherwise zeroed one.
  LigneHisto h;
  memset(&h, 0, sizeof h);
  h.soin = l.soin;
  h.soin2 = l.soin2;
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_DENTS, TexteDentsDepuisLigne(texte, h));
  memset(t, 0, sizeof t);
  memcpy(t, l.soin.codeActe, 6);
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_ACTE, t);
  memset(t, 0, sizeof t);
  memcpy(t, l.soin.libelle, 20);
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_LIBELLE, t);
  CodeDepuisLigne(fenetre, l, ccam);
  for (int id : CHAMPS_DEVISE) Qctrl_SetEntryEuro(GetDlgItem(fenetre, id), euro);
  int32_t honoraires = 0;
  // The fee sits in one of three amounts, named by colonne. Any value other than 'A' or 'C' falls
  // back to montantS, which agrees with index 0 chosen in the combo further down.
  switch (l.soin.colonne) {
  case 'A': honoraires = l.soin.montantA; break;
  case 'C': honoraires = l.soin.montantC; break;
  default: honoraires = l.soin.montantS; break;
  }
  EcritMontant(fenetre, IDC_SAISIE_DEVIS_MONTANT, honoraires, euro, enEuros);
  // The base comes from the unit price for a CCAM line and from duree for the others. When the NPC
  // bit is set, the base is shown as 0 and the two reimbursements are the line's fixed amounts
  // instead of the calculated ones.
  const int32_t base = (l.soin2.flags & SOIN2_FLAG_CCAM) ? l.soin2.prixUnitaire : l.soin.duree;
  EcritMontant(fenetre, IDC_SAISIE_DEVIS_BASE, npc ? 0 : base, euro, enEuros);
  EcritMontant(fenetre, IDC_SAISIE_DEVIS_SECU, npc ? l.fixeSecu : l.rembSecu, euro, enEuros);
  EcritMontant(fenetre, IDC_SAISIE_DEVIS_MUT, npc ? l.fixeMut : l.rembMut, euro, enEuros);
  EcritMontant(fenetre, IDC_SAISIE_DEVIS_ACOMPTE, l.acompte, euro, enEuros);
  snprintf(t, sizeof t, "%d", l.numPanneau);
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_PANNEAU, t);
  const int sorte = l.soin.colonne == 'A' ? 1 : l.soin.colonne == 'C' ? 2 : 0;
  SendDlgItemMessageA(fenetre, IDC_SAISIE_DEVIS_SORTE, CB_SETCURSEL, (WPARAM)sorte, 0);
  // A line without a text, or whose block cannot be locked, empties the field. The unlock is done
  // only after a successful lock, and after the text has been handed to the control.
  const char *obs = l.obs ? (const char *)GlobalLock(l.obs) : NULL;
  SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_OBS, obs ? obs : "");
  if (obs) GlobalUnlock(l.obs);
  if (ccam) {
    const char c = l.soin2.association;
    // '1' to '5' become indexes 0 to 4, so '2' selects index 1. Another character selects index 3,
    // the "4" that RemplitCombos also starts with.
    SendDlgItemMessageA(fenetre, IDC_SAISIE_DEVIS_CLASSE, CB_SETCURSEL, (WPARAM)(c >= '1' && c <= '5' ? (int)(c - '1') : 3), 0);
  } else {
    Montre(fenetre, IDC_SAISIE_DEVIS_CLASSE, FALSE);
    Active(fenetre, IDC_SAISIE_DEVIS_CLASSE, FALSE);
  }
  EcritMontant(fenetre, IDC_SAISIE_DEVIS_FABRICATION, l.coutFab, euro, enEuros);
}

}  // namespace

// Tells whether the entry row is to be built. A modified line always gets it; a new line gets it
// only in the old mode or when there is no assistant to enter it. Modes 0 and 1 give 0.
int PanneauSaisieConstruit(int mode, int ancienMode, int assistantPresent)
{
  if (mode == MODE_LIGNE_MODIFIEE) return 1;
  return mode == MODE_LIGNE_NOUVELLE && (ancienMode || !assistantPresent);
}

// Opens, locks or closes line entry according to mode. The order is: measure, lock the window,
// create or destroy the fields, fill them from the caret line or as a new line, then repaint and
// place the focus. Modes 100 and 101 must be followed by mode 0, which enables the parent and the
// other windows again.
int OuvreFermeSaisieLigne(HWND fenetre, int mode)
{
  EtatDevis *e = GetEtatDevis();
  Montre(fenetre, IDC_PROP_IMPRESSION_DERNIERE, FALSE);
  char reglage[8] = "N";
  ReadProfileString("SaisieActe", "ActiverAncienMode", reglage, sizeof reglage);
  const int ancien = reglage[0] == 'O';
  const int construit = PanneauSaisieConstruit(mode, ancien, AssistantBiblioCCAM().IsAssistantCreated());
  // Stored before the panel is built because BasculeCodeCCAM, called below, does nothing unless
  // this mode is one of the two line modes.
  e->modeSaisie = (int16_t)mode;
  const int haut = mode ? HautRang(fenetre, mode) : 0;
  // The mouse position is read now, in client coordinates, to choose later which field gets the
  // focus.
  POINT souris;
  GetCursorPos(&souris);
  ScreenToClient(fenetre, &souris);

  /* Built unseen, then painted once. */
  SendMessageA(fenetre, WM_SETREDRAW, FALSE, 0);
  // The parent and the listed controls are locked for any mode other than 0, even when no row is
  // built; the other proposition windows are disabled only when it is.
  if (HWND parent = GetParent(fenetre)) EnableWindow(parent, mode == 0);
  for (int id : CONTROLES_VERROUILLES) Active(fenetre, id, mode == 0);

  if (construit) {
    for (HWND autre : e->FenetresProposition)
      if (autre && autre != fenetre) EnableWindow(autre, FALSE);
    Active(fenetre, IDC_DEVIS_EURO, FALSE);
    Active(fenetre, IDC_PROP_CHOIX_ACTE, TRUE);
  } else if (mode == 0) {
    for (HWND autre : e->FenetresProposition)
      if (autre && autre != fenetre) EnableWindow(autre, TRUE);
    if (ancien) {
      // Has to come after the loop over CONTROLES_VERROUILLES, which has just enabled the euro box
      // again for mode 0.
      Active(fenetre, IDC_DEVIS_EURO, FALSE);
      Active(fenetre, IDC_PROP_CHOIX_ACTE, FALSE);
      Montre(fenetre, IDC_SAISIE_DEVIS_BRIDGE, FALSE);
      Montre(fenetre, IDC_SAISIE_DEVIS_BRIDGE_TEXTE, FALSE);
    }
  }

  HFONT police = (HFONT)SendMessageA(fenetre, WM_GETFONT, 0, 0);
  EntreePanneau entrees[NB_ENTREES];
  const int table = LitEntrees(entrees);
  int cible = 0;
  if (construit && table) {
    const int hauteurRang = HauteurCaractere(fenetre) + 4;
    RECT rl;
    Zeruda_ItemClientRect(fenetre, IDC_DEVIS_LISTE, &rl);
    for (const EntreePanneau &en : entrees) {
      // A field that already exists is kept, so opening twice does not create it twice. The id
      // just after the teeth field is never created here.
      if (en.id == IDC_SAISIE_DEVIS_DENTS + 1 || GetDlgItem(fenetre, en.id)) continue;
      CreeChamp(fenetre, en, haut, hauteurRang, police);
      RECT col;
      const int entete = EnteteDuChamp(en.id);
      // Remembers the first field of the table whose column lies under the mouse, provided the
      // mouse is below the top of the list. The right edge is excluded, so with columns 100 to 150
      // and 150 to 200, x = 150 belongs to the second alone.
      if (en.id != IDC_SAISIE_DEVIS_OBS && entete && souris.y > rl.top && Zeruda_ItemClientRect(fenetre, entete, &col) &&
          souris.x >= col.left && souris.x < col.right && !cible)
        cible = en.id;
    }
  } else if (mode == 0 && table) {
    for (const EntreePanneau &en : entrees)
      if (HWND c = GetDlgItem(fenetre, en.id)) DestroyWindow(c);
  }

  Montre(fenetre, IDC_PROP_CALCULER, mode == 0);
  Montre(fenetre, IDC_PROP_LIB_HONORAIRES, mode == 0);
  Active(fenetre, IDC_PROP_AJOUTER, mode == 0);
  Active(fenetre, IDC_PROP_MODIFIER, mode == 0);
  // In mode 100 the line can be validated here only if the row was built; in mode 1 this button
  // stays disabled.
  Active(fenetre, IDC_PROP_VALIDE_LIGNE, mode == MODE_LIGNE_MODIFIEE || (mode == MODE_LIGNE_NOUVELLE && construit));

  const int entree = construit;
  if (mode == 0) {
    if (HWND b = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_CCAM)) DestroyWindow(b);
    if (HWND b = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_NPC)) DestroyWindow(b);
    Montre(fenetre, IDC_COL_CODE, TRUE);
    SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_FABRICATION, "");
  } else if (entree) {
    Active(fenetre, IDC_PROP_TAUX_CHARGE, TRUE);
    Active(fenetre, IDC_SAISIE_DEVIS_FABRICATION, TRUE);
    // Cleared before the line is read: for a modified line RemplitDepuisLigne writes its
    // manufacturing cost here afterwards.
    SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_FABRICATION, "");
    Active(fenetre, IDC_PROP_BOUTON_401, FALSE);
    RemplitCombos(fenetre);
    Montre(fenetre, IDC_COL_CODE, FALSE);
    if (!GetDlgItem(fenetre, IDC_SAISIE_DEVIS_CCAM)) CreeBoutonsCode(fenetre, police);
  }

  // A new line starts as a CCAM code, without NPC; a modified line replaces both values with its
  // own flags.
  int ccam = 1, npc = 0;
  if (entree) {
    LigneDevis l;
    if (mode == MODE_LIGNE_MODIFIEE && LigneCaret(fenetre, &l)) {
      ccam = (l.soin2.flags & SOIN2_FLAG_CCAM) != 0;
      npc = (l.soin2.octet74 & 0x20) != 0;
      /* the line's own texts: no act is looked up for them */
      e->remplitPanneau = 1;
      RemplitDepuisLigne(fenetre, l);
      e->remplitPanneau = 0;
    } else {
      // Also reached in mode 101 when the caret line cannot be read; the typed marks and fixed
      // amounts below are then left as they were, since only a new line resets them.
      SetDlgItemTextA(fenetre, IDC_SAISIE_DEVIS_CODE, "       ");
      if (mode == MODE_LIGNE_NOUVELLE) {
        e->secuTapee = e->mutTapee = 0;
        e->fixeSecuPanneau = e->fixeMutPanneau = 0;
      }
    }
    memset(GetNactePara(), 0, sizeof(NactePara));
  }

  // With the list disabled, the user cannot move the caret during entry, so BasculeCodeCCAM reads
  // the same line again later.
  Active(fenetre, IDC_DEVIS_LISTE, !mode);
  if (entree) {
    Active(fenetre, IDC_SAISIE_DEVIS_BASE, FALSE);
    // The boxes must be set before BasculeCodeCCAM, which reads the CCAM box to lay out the code
    // and coefficient fields.
    CheckDlgButton(fenetre, IDC_SAISIE_DEVIS_CCAM, ccam ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(fenetre, IDC_SAISIE_DEVIS_NPC, npc ? BST_CHECKED : BST_UNCHECKED);
    BasculeCodeCCAM(fenetre);
  }

  SendMessageA(fenetre, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on paints nothing by itself; the window, its frame and all its children
  // are invalidated explicitly.
  RedrawWindow(fenetre, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  if (entree) {
    // The base field was disabled above and cannot take the focus, so the next amount stands in
    // for it. A new line always starts on the teeth, wherever the mouse is.
    if (cible == IDC_SAISIE_DEVIS_BASE) cible = IDC_SAISIE_DEVIS_SECU;
    if (!cible || mode == MODE_LIGNE_NOUVELLE) cible = IDC_SAISIE_DEVIS_DENTS;
    // The focus goes through the observation first, so it stays there if the target field was not
    // created.
    if (HWND c = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_OBS)) SetFocus(c);
    if (HWND c = GetDlgItem(fenetre, cible)) SetFocus(c);
  } else if (mode == 0) {
    SetFocus(GetDlgItem(fenetre, IDC_DEVIS_LISTE));
  }
  return 1;
}

// Lays out the code field for the kind of code ticked. With CCAM the coefficient is hidden and the
// code takes its room; otherwise both are shown. Does nothing outside modes 100 and 101, or when
// either field is absent.
void BasculeCodeCCAM(HWND fenetre)
{
  EtatDevis *e = GetEtatDevis();
  if (e->modeSaisie != MODE_LIGNE_NOUVELLE && e->modeSaisie != MODE_LIGNE_MODIFIEE) return;
  const int ccam = IsDlgButtonChecked(fenetre, IDC_SAISIE_DEVIS_CCAM) == BST_CHECKED;
  RECT code, coef;
  if (!Zeruda_ItemClientRect(fenetre, IDC_SAISIE_DEVIS_CODE, &code) ||
      !Zeruda_ItemClientRect(fenetre, IDC_SAISIE_DEVIS_COEF, &coef))
    return;
  HWND c = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_CODE);
  if (ccam) {
    Montre(fenetre, IDC_SAISIE_DEVIS_COEF, FALSE);
    Active(fenetre, IDC_SAISIE_DEVIS_COEF, FALSE);
    // The coefficient is hidden but never moved, so its rectangle serves as the mark in both
    // directions. With the code at 100 and the coefficient from 125 to 151, the code is 51 wide
    // here and 24 wide in the other case, which leaves a one-pixel gap.
    MoveWindow(c, code.left, code.top, coef.right - code.left, code.bottom - code.top, TRUE);
    // The limits, 7 here and 5 below, are the lengths that CodeDepuisLigne copies from the line
    // for each kind.
    SendMessageA(c, EM_LIMITTEXT, 7, 0);
  } else {
    Montre(fenetre, IDC_SAISIE_DEVIS_COEF, TRUE);
    Active(fenetre, IDC_SAISIE_DEVIS_COEF, TRUE);
    MoveWindow(c, code.left, code.top, coef.left - 1 - code.left, code.bottom - code.top, TRUE);
    SendMessageA(c, EM_LIMITTEXT, 5, 0);
  }
  LigneDevis l;
  // On a modified line, switching kinds reloads the stored code of that kind and replaces what was
  // typed. On a new line the text stays as it is.
  if (e->modeSaisie == MODE_LIGNE_MODIFIEE && LigneCaret(fenetre, &l)) CodeDepuisLigne(fenetre, l, ccam);
}

// Moves a control just below rect, given in the window's client coordinates, and keeps its left
// edge and size: a rect ending at 40 puts its top at 41. A null rect or an absent control changes
// nothing.
void AlignControleSous(HWND fenetre, int controle, const RECT *rect)
{
  RECT r;
  if (!rect || !Zeruda_ItemClientRect(fenetre, controle, &r)) return;
  Zeruda_MoveItem(fenetre, controle, r.left, rect->bottom + 1, r.right - r.left, r.bottom - r.top);
  Zeruda_RefreshItem(fenetre, controle);
}
