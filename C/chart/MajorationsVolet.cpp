/* The majorations controls, shared by the act sheet's page 1005 and dialog
 * 163: preparing them for a line, filling them from its CCAM detail,
 * reading them back, the accompanied-line combo, the page procedure. */
#include "C/chart/Majorations.h"
#include "C/chart/MajorationsInterne.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/LettresCles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/tables/ActeLookups.h"
#include "C/frame/ResStrings.h"
#include "C/quotes/RecDevis.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

const char PROP_LIGNE[] = "LigneMajorations"; /* the line shown: one pointer-wide property */
// This property and the next two are keyed by number through MAKEINTATOM, so their values must
// stay distinct on a window.
const UINT PROP_AVEC_HEURE = 3;                /* opened on a line that had a time */
const UINT PROP_MINUTEUR = 1234;               /* timer 1 runs */
const UINT PROP_CLE_INVALIDE = 1235;           /* 110/122 shown in the error colour */
const UINT_PTR MINUTEUR_HEURE = 1;

/* Set by every change in the majorations page, cleared when it is prepared. */
int g_majorationsModifiees = 0;

/* The flag boxes and their bit in the detail's flags word. */
const struct {
  int id;
  uint16_t bit;
} kBoitesFlags[] = {
    {IDC_MAJ_BIT0, 0x0001},  {IDC_MAJ_BIT1, 0x0002},     {IDC_MAJ_BIT2, 0x0004},
    {IDC_MAJ_BIT4, 0x0010},  {IDC_MAJ_BIT5, 0x0020},     {IDC_MAJ_NUIT, SOIN2_FLAG_NUIT},
    {IDC_MAJ_DIMANCHE, SOIN2_FLAG_DIMANCHE}, {IDC_MAJ_BIT8, 0x0100}, {IDC_MAJ_BIT12, 0x1000},
};

void AfficheHeureCourante(HWND w)
{
  SYSTEMTIME st;
  ClockLocalTime(&st);
  char t[8];
  // Zero-padded, so 9:05 gives "09:05", the "hh:mm" form LitHeureMajoration reads back.
  snprintf(t, sizeof t, "%2.2d:%2.2d", st.wHour, st.wMinute);
  SetDlgItemTextA(w, IDC_MAJ_HEURE, t);
}

void RemplitComboEntente(HWND w)
{
  HWND c = GetDlgItem(w, IDC_MAJ_SORTE_ENTENTE);
  if (!c) return;
  // Emptied first, since a window prepared a second time would otherwise list each kind twice.
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  for (UINT id = IDS_ENTENTE_PREMIERE; id <= IDS_ENTENTE_QUATRIEME; id++) {
    char t[128];
    if (LoadResString(id, t, sizeof t)) SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)t);
  }
}

// The kind is the first character of the item's text, so the resource strings must begin with it.
// 0 means no combo, no selection or a text too long.
char GetCodeComboEntente(HWND w)
{
  HWND c = GetDlgItem(w, IDC_MAJ_SORTE_ENTENTE);
  const LRESULT i = c ? SendMessageA(c, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (i == CB_ERR) return 0;
  char t[128] = {0};
  // CB_GETLBTEXT takes no buffer size, so the length is checked beforehand.
  if (SendMessageA(c, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof t) return 0;
  SendMessageA(c, CB_GETLBTEXT, (WPARAM)i, (LPARAM)t);
  return t[0];
}

void SelectionneComboEntente(HWND w, char sorte)
{
  HWND c = GetDlgItem(w, IDC_MAJ_SORTE_ENTENTE);
  if (!c) return;
  // Deselecting first means that a kind of 0, or one not in the list, leaves the combo without a
  // selection.
  SendMessageA(c, CB_SETCURSEL, (WPARAM)-1, 0);
  const int n = (int)SendMessageA(c, CB_GETCOUNT, 0, 0);
  for (int i = 0; sorte && i < n; i++) {
    char t[128] = {0};
    SendMessageA(c, CB_GETLBTEXT, (WPARAM)i, (LPARAM)t);
    if (t[0] == sorte) {
      SendMessageA(c, CB_SETCURSEL, (WPARAM)i, 0);
      return;
    }
  }
}

/* The lines of the performed-care index list, one item each (its data: the
 * index in the list), filtered by the accompanying kind. */
void RemplitComboAccompagnees(HWND w, int deplacement, int kfa, int pra, int32_t numSoin, int32_t date)
{
  HWND c = GetDlgItem(w, IDC_MAJ_ACCOMPAGNE);
  if (!c) return;
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_ACTES)];
  const EntreeIndexSchema *p = ix.bloc ? (const EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
  for (int i = 0; p && i < ix.nb; i++) {
    LigneHisto l;
    if (!ReadEntreeIndex(&p[i], &l)) continue;
    if (!EstLigneAccompagnable(&l, deplacement, kfa, pra, numSoin, date, CabinetCourant())) continue;
    // The text stays empty because DessineItemLigneAccompagnee reads the line again and draws it.
    // Skipped entries make item and list positions differ: if only entries 1 and 4 are kept, items
    // 0 and 1 carry the data 1 and 4.
    const LRESULT item = SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)"");
    if (item >= 0) SendMessageA(c, CB_SETITEMDATA, (WPARAM)item, (LPARAM)i);
  }
  if (p) GlobalUnlock(ix.bloc);
  // A single candidate is chosen for the user; with several, none is selected here.
  if (SendMessageA(c, CB_GETCOUNT, 0, 0) == 1) SendMessageA(c, CB_SETCURSEL, 0, 0);
}

/* The line of combo 128's item `item`, 1 when read. */
int LigneComboAccompagnee(HWND c, int item, LigneHisto *out)
{
  const LRESULT index = SendMessageA(c, CB_GETITEMDATA, (WPARAM)item, 0);
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_ACTES)];
  // The item holds only a position in the list, so it is checked against the list's present size
  // before use.
  if (index == CB_ERR || index < 0 || index >= ix.nb || !ix.bloc) return 0;
  const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(ix.bloc);
  const int ok = p && ReadEntreeIndex(&p[index], out);
  GlobalUnlock(ix.bloc);
  return ok;
}

// Number and date must both match. When no item does, the selection stays as it was, for example
// the single candidate RemplitComboAccompagnees chose.
void SelectionneLigneAccompagnee(HWND w, int32_t numSoin, int32_t date)
{
  HWND c = GetDlgItem(w, IDC_MAJ_ACCOMPAGNE);
  if (!c) return;
  const int n = (int)SendMessageA(c, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    LigneHisto l;
    if (LigneComboAccompagnee(c, i, &l) && l.soin.numSoin == numSoin && l.soin.date == date) {
      SendMessageA(c, CB_SETCURSEL, (WPARAM)i, 0);
      return;
    }
  }
}

// An accompanying act keeps just the combo, its label, OK and Cancel; for any other act the
// reverse is shown. Since this enables every other control, finer settings must be applied
// afterwards.
void MasqueChampsMajorations(HWND w, int accompagnant)
{
  for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(c);
    if (id == IDCANCEL || id == IDC_MAJ_OK || id == IDC_MAJ_TEXTE_ACCOMPAGNE || id == IDC_MAJ_ACCOMPAGNE) continue;
    EnableWindow(c, !accompagnant);
    ShowWindow(c, accompagnant ? SW_HIDE : SW_SHOW);
  }
  for (int id : {IDC_MAJ_ACCOMPAGNE, IDC_MAJ_TEXTE_ACCOMPAGNE}) ShowWindow(GetDlgItem(w, id), accompagnant ? SW_SHOW : SW_HIDE);
}

void ConfigureVoletMajorations(HWND w, int entente, int accompagnant, int ccam)
{
  EnableWindow(GetDlgItem(w, IDC_MAJ_ACCOMPAGNE), accompagnant);
  // Comes before the settings below: its loop re-enables and shows all the fields, and would undo
  // the hidden agreement controls and the greyed night and Sunday boxes if it ran last.
  MasqueChampsMajorations(w, accompagnant);
  if (!accompagnant) SendDlgItemMessageA(w, IDC_MAJ_ACCOMPAGNE, CB_SETCURSEL, (WPARAM)-1, 0);
  if (!accompagnant) {
    for (int id : {IDC_MAJ_DATE_ENTENTE, IDC_MAJ_SORTE_ENTENTE, IDC_MAJ_TEXTE_DATE_ENTENTE, IDC_MAJ_TEXTE_SORTE_ENTENTE}) {
      EnableWindow(GetDlgItem(w, id), entente);
      ShowWindow(GetDlgItem(w, id), entente ? SW_SHOW : SW_HIDE);
    }
    // On a CCAM line these two boxes are greyed, and LitMajorations leaves the bits of greyed
    // boxes as stored.
    EnableWindow(GetDlgItem(w, IDC_MAJ_NUIT), !ccam);
    EnableWindow(GetDlgItem(w, IDC_MAJ_DIMANCHE), !ccam);
    EnableWindow(GetDlgItem(w, IDC_MAJ_BIT0), FALSE);
  }
}

/* The number and its key as the user typed them: valid when both are empty
 * or the billing library accepts them. */
int CleNumeroValide(HWND w)
{
  char numero[16] = {0}, cle[8] = {0};
  GetDlgItemTextA(w, IDC_MAJ_NUMERO, numero, sizeof numero);
  GetDlgItemTextA(w, IDC_MAJ_CLE, cle, sizeof cle);
  // Only both empty passes without a test; a number without its key, or a key alone, goes to
  // TestKeySS.
  if (!numero[0] && !cle[0]) return 1;
  return TestKeySS(numero, cle);
}

}  // namespace

// Resolved at each call: without the property, the window follows whichever line is current at
// that moment.
LigneHisto *LigneVoletMajorations(HWND w)
{
  LigneHisto *l = w ? (LigneHisto *)GetPropA(w, PROP_LIGNE) : NULL;
  return l ? l : GetLigneHistoCourante();
}

int VerifieCleNumeroMajorations(HWND w)
{
  const int ok = CleNumeroValide(w);
  // Stores the failure, so a valid number gives a null value, which GetPropA returns just as if
  // the property were absent. WM_CTLCOLOREDIT reads it, and the two invalidations make both fields
  // ask for their colours again.
  SetPropA(w, MAKEINTATOM(PROP_CLE_INVALIDE), (HANDLE)(INT_PTR)!ok);
  InvalidateRect(GetDlgItem(w, IDC_MAJ_NUMERO), NULL, TRUE);
  InvalidateRect(GetDlgItem(w, IDC_MAJ_CLE), NULL, TRUE);
  return ok;
}

// One flag for the program, whatever window is passed: the page procedure sets it, and preparing
// either the page or the dialog clears it.
int GetEtatMajorationsVolet(HWND) { return g_majorationsModifiees; }

// The order counts: the combos are filled before RemplitMajorations looks for items in them, and
// the layout is set before the values because it may clear the accompanied selection. Answers
// whether the number and key are valid.
int PrepareVoletMajorations(HWND w, LigneHisto *ligne)
{
  g_majorationsModifiees = 0;
  RemplitComboEntente(w);
  // Without a line, the agreement controls are shown and the majorations controls are not filled
  // from a detail.
  int entente = 1, accompagnant = 0, ccam = 0;
  if (ligne) {
    const char *L = ligne->soin.lettreCle;
    const int dep = IsLettreCleDeplacement(L), kf = IsLettreCleKFAouKFB(L), pra = IsLettreClePRA(L);
    if (dep || kf || pra)
      RemplitComboAccompagnees(w, dep, !memcmp(L, "KFA", 3), pra, ligne->soin.numSoin, ligne->soin.date);
    accompagnant = dep || kf || pra;
    entente = ligne->soin.impression[1] == 'O';
    ccam = (ligne->soin2.flags & SOIN2_FLAG_CCAM) != 0;
  }
  ConfigureVoletMajorations(w, entente, accompagnant, ccam);
  if (HWND p = PagePrescripteur(w)) PreparePrescripteur(p);
  if (ligne) RemplitMajorations(w, entente, accompagnant, &ligne->soin2);
  return VerifieCleNumeroMajorations(w);
}

void RemplitMajorations(HWND w, int entente, int accompagnant, const soinW2 *d)
{
  // The other controls are hidden for an accompanying act, so only its linked line is looked up.
  if (accompagnant) {
    SelectionneLigneAccompagnee(w, LitChampDetail32(d, MAJ_NUM_LIE), LitChampDetail32(d, MAJ_DATE_LIE));
    return;
  }
  const uint16_t heure = LitChampDetail16(d, MAJ_HEURE);
  if (heure) {
    char t[8];
    // 1290 minutes gives 1290 / 60 = 21 and 1290 % 60 = 30, shown as "21:30".
    snprintf(t, sizeof t, "%2.2d:%2.2d", heure / 60, heure % 60);
    SetDlgItemTextA(w, IDC_MAJ_HEURE, t);
    // The clock is switched off so that it does not replace the stored time. The property then
    // keeps WM_DESTROY from saving this forced state as the user's preference.
    SetDlgItemCheck(w, IDC_MAJ_HORLOGE, 0);
    SetPropA(w, MAKEINTATOM(PROP_AVEC_HEURE), (HANDLE)1);
  } else {
    const int horloge = ReadProfileInt("HEURAMO", "HEURAMO") != 0;
    SetDlgItemCheck(w, IDC_MAJ_HORLOGE, horloge);
    if (horloge) AfficheHeureCourante(w);
    // The timer starts even with the clock box off, because WM_TIMER tests the box at each tick
    // and the user may check it later.
    SetTimer(w, MINUTEUR_HEURE, 5000, NULL);
    SetPropA(w, MAKEINTATOM(PROP_MINUTEUR), (HANDLE)1);
  }
  const uint8_t accord = LitChampDetail8(d, MAJ_ACCORD);
  SetDlgItemCheck(w, IDC_MAJ_ACCORD, accord == 1);
  SetDlgItemCheck(w, IDC_MAJ_SANS_ACCORD, accord == 255);
  SetDlgItemDate(w, IDC_MAJ_DATE_ACCORD, LitChampDetail32(d, MAJ_DATE_ACCORD));
  SetDlgItemCheck(w, IDC_MAJ_OPTION33, LitChampDetail8(d, MAJ_OPTION33) != 0);
  // The request date is an entry only: LitMajorations turns it into the agreement date with kind
  // '4', so there is no separate value to show.
  SetDlgItemDate(w, IDC_MAJ_DATE_DEMANDE, 0);
  if (GetDlgItem(w, IDC_MAJ_SMG)) SetDlgItemCheck(w, IDC_MAJ_SMG, (d->octet74 & 0x40) != 0);
  SetDlgItemCheck(w, IDC_MAJ_URGENCE, LitChampDetail8(d, MAJ_OPTION41) == 'O');
  SetDlgItemCheck(w, IDC_MAJ_OPTION55, LitChampDetail8(d, MAJ_OPTION55) == 'O');
  SetDlgItemCheck(w, IDC_MAJ_OPTION31, LitChampDetail16(d, MAJ_OPTION31) == 1);
  if (entente) {
    SetDlgItemDate(w, IDC_MAJ_DATE_ENTENTE, LitChampDetail32(d, MAJ_DATE_ENTENTE));
    SelectionneComboEntente(w, (char)LitChampDetail8(d, MAJ_SORTE_ENTENTE));
  }
  // Applied to a local copy for display; the detail is unchanged. A stored 0x1020, bits 5 and 12
  // together, shows both boxes unchecked.
  uint16_t flags = RegleBits5Et12(d->flags);
  const int ccam = (flags & SOIN2_FLAG_CCAM) != 0;
  if (ccam) flags = RegleNuitDimancheCCAM(flags, d->modificateurs);
  for (const auto &b : kBoitesFlags) {
    if (ccam && (b.id == IDC_MAJ_NUIT || b.id == IDC_MAJ_DIMANCHE)) continue;
    SetDlgItemCheck(w, b.id, (flags & b.bit) != 0);
  }
  SetDlgItemCheck(w, IDC_MAJ_OPTION89, LitChampDetail8(d, MAJ_OPTION89) == 'O');
  if (HWND p = PagePrescripteur(w)) RemplitPrescripteur(p, d);
}

int ControleDateMajoration(HWND w, const LigneHisto *ligne)
{
  if (!IsDlgItemChecked(w, IDC_MAJ_ACCORD)) return 0;
  const int32_t date = GetDlgItemDate(w, IDC_MAJ_DATE_ACCORD);
  // An agreement dated the same day as the act passes; the packed dates compare directly as
  // integers.
  return date <= 0 || date > ligne->soin2.date ? IDC_MAJ_DATE_ACCORD : 0;
}

// Writes into the line as it goes, so a refusal does not mean the line is untouched. `entente` and
// `accompagnant` must be those the window was prepared with, or hidden controls would be read.
int LitMajorations(HWND w, int entente, int accompagnant, LigneHisto *ligne)
{
  soinW2 *d = &ligne->soin2;
  /* 1. the date of the request */
  const int32_t demande = GetDlgItemDate(w, IDC_MAJ_DATE_DEMANDE);
  // A request date takes precedence: the agreement combo and date are not read further down, where
  // they would overwrite these two fields.
  if (demande > 0) {
    EcritChampDetail32(d, MAJ_DATE_ENTENTE, demande);
    EcritChampDetail8(d, MAJ_SORTE_ENTENTE, '4');
  }
  /* 2. the prior agreement */
  if (IsDlgItemChecked(w, IDC_MAJ_ACCORD)) {
    const int32_t accord = GetDlgItemDate(w, IDC_MAJ_DATE_ACCORD);
    // Ends the reading without naming a control; ControleDateMajoration, run beforehand, is what
    // points to date 127.
    if (accord <= 0 || accord > d->date) return 0;
    EcritChampDetail32(d, MAJ_DATE_ACCORD, accord);
    EcritChampDetail8(d, MAJ_ACCORD, 1);
  } else if (IsDlgItemChecked(w, IDC_MAJ_SANS_ACCORD)) {
    EcritChampDetail8(d, MAJ_ACCORD, 255);
  } else {
    EcritChampDetail8(d, MAJ_ACCORD, 0);
    EcritChampDetail32(d, MAJ_DATE_ACCORD, 0);
  }
  /* 3. the accompanied line */
  if (accompagnant) {
    HWND c = GetDlgItem(w, IDC_MAJ_ACCOMPAGNE);
    const LRESULT i = c ? SendMessageA(c, CB_GETCURSEL, 0, 0) : CB_ERR;
    LigneHisto l;
    // With no selection, or an item that can no longer be read, the link already stored is kept.
    if (i != CB_ERR && LigneComboAccompagnee(c, (int)i, &l)) {
      EcritChampDetail32(d, MAJ_NUM_LIE, l.soin.numSoin);
      EcritChampDetail32(d, MAJ_DATE_LIE, l.soin.date);
    }
    return 0;
  }
  /* 4. the rest; a time that is no "hh:mm" is refused rather than read as digits */
  char texte[16] = {0};
  GetDlgItemTextA(w, IDC_MAJ_HEURE, texte, sizeof texte);
  uint16_t minutes = 0;
  // An empty field passes with 0, "08:45" gives 525, and "24:10" sends the user back to the time
  // before the options below are written.
  if (!LitHeureMajoration(texte, &minutes)) return IDC_MAJ_HEURE;
  EcritChampDetail8(d, MAJ_OPTION33, (uint8_t)IsDlgItemChecked(w, IDC_MAJ_OPTION33));
  EcritChampDetail16(d, MAJ_HEURE, minutes);
  EcritChampDetail16(d, MAJ_OPTION31, (uint16_t)IsDlgItemChecked(w, IDC_MAJ_OPTION31));
  // Only bit 0x40 is rewritten; the other bits of the byte are kept. Where the window has no such
  // box, the bit ends up cleared.
  d->octet74 = (uint8_t)(d->octet74 & ~0x40);
  if (GetDlgItem(w, IDC_MAJ_SMG) && IsDlgItemChecked(w, IDC_MAJ_SMG)) d->octet74 |= 0x40;
  EcritChampDetail8(d, MAJ_OPTION55, IsDlgItemChecked(w, IDC_MAJ_OPTION55) ? 'O' : 'N');
  EcritChampDetail8(d, MAJ_OPTION41, IsDlgItemChecked(w, IDC_MAJ_URGENCE) ? 'O' : 'N');
  int reponse = 0;
  if (demande <= 0 && entente) {
    const char sorte = GetCodeComboEntente(w);
    const int32_t date = GetDlgItemDate(w, IDC_MAJ_DATE_ENTENTE);
    EcritChampDetail8(d, MAJ_SORTE_ENTENTE, (uint8_t)sorte);
    EcritChampDetail32(d, MAJ_DATE_ENTENTE, date);
    // The values are stored in any case; the rule is checked only on a line whose two amounts are
    // zero. A refusal is held in `reponse` so that the rest is still read: kind '0' with an act 9
    // days after the agreement gives -2, hence the kind combo.
    if (ligne->valeurListe == 0 && ligne->solde == 0) {
      const int r = ControleDateEntente(ligne->soin.date, date, sorte);
      if (r == -2) reponse = IDC_MAJ_SORTE_ENTENTE;
      else if (r == -1) reponse = IDC_MAJ_DATE_ENTENTE;
    }
  }
  uint16_t flags = d->flags;
  for (const auto &b : kBoitesFlags) {
    const HWND boite = GetDlgItem(w, b.id);
    // A missing or greyed box keeps its stored bit, as with night and Sunday on a CCAM line. Bit
    // 0's box is the exception: it is greyed, yet checking a partner can clear it from code, so
    // its state is read all the same.
    if (!boite || !IsWindowEnabled(boite)) {
      if (b.id == IDC_MAJ_BIT0 && boite) flags = (uint16_t)(IsDlgItemChecked(w, b.id) ? flags | b.bit : flags & ~b.bit);
      continue;
    }
    flags = (uint16_t)(IsDlgItemChecked(w, b.id) ? flags | b.bit : flags & ~b.bit);
  }
  d->flags = RegleBits5Et12(flags);
  EcritChampDetail8(d, MAJ_OPTION89, IsDlgItemChecked(w, IDC_MAJ_OPTION89) ? 'O' : 'N');
  if (HWND p = PagePrescripteur(w)) {
    const int r = LitPrescripteur(p, ligne);
    // The first refusal wins, but the prescriber block is read and stored either way.
    if (!reponse) reponse = r;
  }
  return reponse;
}

/* ---- The commands both windows share (MajorationsInterne.h) ---- */

/* `page`: the act sheet's page (more partners, the parent told of 112/113).
 * Answers whether the command counts as a change. */
int CommandeMajorations(HWND w, int id, int notification, int page)
{
  switch (id) {
  case IDC_MAJ_HORLOGE:
    // Shows the time at once instead of waiting up to five seconds for the next tick.
    if (IsDlgItemChecked(w, IDC_MAJ_HORLOGE)) AfficheHeureCourante(w);
    FocusDlgItem(w, IDC_MAJ_HEURE);
    return 1;
  case IDC_MAJ_URGENCE:
    // Both agreement boxes are cleared on any click here, even one that unchecks the box.
    SetDlgItemCheck(w, IDC_MAJ_ACCORD, 0);
    SetDlgItemCheck(w, IDC_MAJ_SANS_ACCORD, 0);
    if (IsDlgItemChecked(w, IDC_MAJ_URGENCE)) {
      FocusDlgItem(w, IDC_MAJ_SUITE_URGENCE);
      SetDlgItemCheck(w, IDC_MAJ_OPTION55, 0);
      if (page && IsDlgItemVisible(w, IDC_MAJ_SMG)) SetDlgItemCheck(w, IDC_MAJ_SMG, 0);
    }
    return 1;
  case IDC_MAJ_BIT0:
  case IDC_MAJ_BIT1:
  case IDC_MAJ_BIT5:
  case IDC_MAJ_NUIT:
  case IDC_MAJ_DIMANCHE:
  case IDC_MAJ_BIT12:
  case IDC_MAJ_OPTION89:
  case IDC_MAJ_BIT8: {
    // In the dialog these two boxes have no partners to clear.
    if (!page && (id == IDC_MAJ_OPTION89 || id == IDC_MAJ_BIT8)) return 1;
    if (IsDlgItemChecked(w, id)) {
      // Bit 5 is the default partner, so bit 12 clears it, and on the page bits 0, 1, 8 and box
      // 118 do too. In the dialog bits 0 and 1 clear each other instead.
      int partenaire = IDC_MAJ_BIT5;
      if (id == IDC_MAJ_NUIT) partenaire = IDC_MAJ_DIMANCHE;
      else if (id == IDC_MAJ_DIMANCHE) partenaire = IDC_MAJ_NUIT;
      else if (id == IDC_MAJ_BIT5) partenaire = IDC_MAJ_BIT12;
      else if (!page && id == IDC_MAJ_BIT0) partenaire = IDC_MAJ_BIT1;
      else if (!page && id == IDC_MAJ_BIT1) partenaire = IDC_MAJ_BIT0;
      if (partenaire != id) SetDlgItemCheck(w, partenaire, 0);
      if (page) {
        // On the page at most one of these four stays checked: checking bit 0 clears bit 5 as its
        // partner, then bits 1 and 8 and box 118 here.
        const int groupe[] = {IDC_MAJ_BIT0, IDC_MAJ_BIT1, IDC_MAJ_BIT8, IDC_MAJ_OPTION89};
        for (int g : groupe)
          if (g == id) {
            for (int autre : groupe)
              if (autre != id) SetDlgItemCheck(w, autre, 0);
          }
      }
    }
    // Sent for a check and an uncheck alike, after the partner box is settled, so that the parent
    // finds both boxes in their final state.
    if (page && (id == IDC_MAJ_NUIT || id == IDC_MAJ_DIMANCHE))
      SendMessageA(GetParent(w), WM_COMMAND, MAKEWPARAM(11, BN_CLICKED), (LPARAM)w);
    return 1;
  }
  case IDC_MAJ_NUMERO:
  case IDC_MAJ_CLE:
    if (notification == EN_CHANGE) VerifieCleNumeroMajorations(w);
    return 1;
  case IDC_MAJ_DATE_ENTENTE:
  case IDC_MAJ_SORTE_ENTENTE: {
    const int32_t dateActe = GetDateActeCourant();
    // Counts as a change only once date and kind satisfy the agreement rule, so a half-typed date
    // does not.
    return ControleDateEntente(dateActe, GetDlgItemDate(w, IDC_MAJ_DATE_ENTENTE), GetCodeComboEntente(w)) == 0;
  }
  case IDC_MAJ_OPTION55:
    // Unlike box 104, the other boxes are cleared only when this one becomes checked.
    if (IsDlgItemChecked(w, IDC_MAJ_OPTION55)) {
      SetDlgItemCheck(w, IDC_MAJ_URGENCE, 0);
      SetDlgItemCheck(w, IDC_MAJ_ACCORD, 0);
      SetDlgItemCheck(w, IDC_MAJ_SANS_ACCORD, 0);
      if (page && IsDlgItemVisible(w, IDC_MAJ_SMG)) SetDlgItemCheck(w, IDC_MAJ_SMG, 0);
    }
    return 1;
  case IDC_MAJ_ACCOMPAGNE:
    return notification == CBN_SELCHANGE && SendDlgItemMessageA(w, id, CB_GETCURSEL, 0, 0) != CB_ERR;
  case IDC_MAJ_ACCORD:
  case IDC_MAJ_SANS_ACCORD: {
    const int autre = id == IDC_MAJ_ACCORD ? IDC_MAJ_SANS_ACCORD : IDC_MAJ_ACCORD;
    // The two boxes are kept opposite: unchecking 131 checks 130, and the reverse. Having neither
    // comes from boxes 104, 123 or the SMG box, which clear both.
    SetDlgItemCheck(w, autre, !IsDlgItemChecked(w, id));
    SetDlgItemCheck(w, IDC_MAJ_OPTION55, 0);
    SetDlgItemCheck(w, IDC_MAJ_URGENCE, 0);
    if (page && IsDlgItemVisible(w, IDC_MAJ_SMG)) SetDlgItemCheck(w, IDC_MAJ_SMG, 0);
    // Tested after the swap, so unchecking 130 also leads to the date, since it has just checked
    // 131.
    if (IsDlgItemChecked(w, IDC_MAJ_ACCORD)) FocusDlgItem(w, IDC_MAJ_DATE_ACCORD);
    return 1;
  }
  case IDC_MAJ_SMG:
    if (IsDlgItemChecked(w, IDC_MAJ_SMG))
      for (int autre : {IDC_MAJ_URGENCE, IDC_MAJ_ACCORD, IDC_MAJ_SANS_ACCORD, IDC_MAJ_OPTION55}) SetDlgItemCheck(w, autre, 0);
    return 0;
  default:
    return 0;
  }
}

/* The messages both windows handle alike, then the common procedure. */
INT_PTR MessageMajorations(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_TIMER:
    // With the clock box off, a tick leaves the time the user typed alone.
    if (wp == MINUTEUR_HEURE && IsDlgItemChecked(w, IDC_MAJ_HORLOGE)) AfficheHeureCourante(w);
    return 0;
  case WM_CTLCOLOREDIT: {
    const int id = GetDlgCtrlID((HWND)lp);
    // Only an invalid number is coloured here; otherwise the common procedure chooses the colours.
    // The brush returned belongs to the system and must not be deleted.
    if ((id == IDC_MAJ_NUMERO || id == IDC_MAJ_CLE) && GetPropA(w, MAKEINTATOM(PROP_CLE_INVALIDE))) {
      SetTextColor((HDC)wp, ProgramColour(PROGRAM_COLOUR_ALERT));
      SetBkColor((HDC)wp, GetSysColor(COLOR_WINDOW));
      return (INT_PTR)GetSysColorBrush(COLOR_WINDOW);
    }
    break;
  }
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lp;
    if (di->CtlID != IDC_MAJ_ACCOMPAGNE) break;
    DessineItemLigneAccompagnee(di);
    return TRUE;
  }
  case WM_DESTROY:
    // The clock preference is saved only if the window did not open on a stored time, which had
    // switched the box off. The properties are read here and for the timer, so they are removed
    // last.
    if (!GetPropA(w, MAKEINTATOM(PROP_AVEC_HEURE)) && GetDlgItem(w, IDC_MAJ_HORLOGE))
      WriteProfileSetting("HEURAMO", "HEURAMO", IsDlgItemChecked(w, IDC_MAJ_HORLOGE) ? "1" : "0");
    if (GetPropA(w, MAKEINTATOM(PROP_MINUTEUR))) KillTimer(w, MINUTEUR_HEURE);
    RemoveAllProps(w);
    break;
  }
  return CommonDialogProc(w, msg, wp, lp);
}

void PoseLigneVolet(HWND w, LigneHisto *ligne)
{
  // The pointer itself is kept, not a copy: the line must outlive the window or be replaced first.
  if (ligne) SetPropA(w, PROP_LIGNE, (HANDLE)ligne);
  else RemovePropA(w, PROP_LIGNE);
}

void DessineItemLigneAccompagnee(const DRAWITEMSTRUCT *di)
{
  // Item -1 is an empty combo or one without a selection: there is no line to read, only the focus
  // to show.
  if (di->itemID == (UINT)-1) {
    if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
    return;
  }
  LigneHisto l;
  if (!LigneComboAccompagnee(di->hwndItem, (int)di->itemID, &l)) return;
  HDC dc = di->hDC;
  const int choisi = (di->itemState & ODS_SELECTED) != 0;
  SetTextColor(dc, GetSysColor(choisi ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, choisi ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
  // An empty text with ETO_OPAQUE fills the whole item with the background colour, so the colours
  // must be set before it.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &di->rcItem, NULL, 0, NULL);
  SIZE zero;
  GetTextExtentPoint32A(dc, "0", 1, &zero);
  RECT r = di->rcItem;
  r.left += 6;
  /* date (13), zones (6), label (22), letters and coefficient (12), amount (12) */
  char t[64];
  r.right = r.left + 13 * zero.cx;
  DrawTextA(dc, PackedDateText(l.soin.date), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Marks a line whose own detail already holds the date of a linked line.
  if (LitChampDetail32(&l.soin2, MAJ_DATE_LIE)) DrawTextA(dc, "(A)", -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  r.left = r.right;
  r.right = r.left + 6 * zero.cx;
  char paire[2][4];
  for (int i = 0; i < 2; i++) {
    const uint8_t *z = &l.soin.zones[2 * i];
    // A zero second byte means the first is a number: 8 then 0 prints " 8", while the characters
    // '1' and '8' print "18".
    if (z[1]) snprintf(paire[i], sizeof paire[i], "%c%c", z[0], z[1]);
    else snprintf(paire[i], sizeof paire[i], "%2d", z[0]);
  }
  snprintf(t, sizeof t, "%s %s", paire[0], paire[1]);
  DrawTextA(dc, t, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  r.left = r.right;
  r.right = r.left + 22 * zero.cx;
  // The precision bounds the read as well as the width, so the field need not end with a NUL; the
  // same holds for the letters below.
  snprintf(t, sizeof t, "%.20s", l.soin.libelle);
  DrawTextA(dc, t, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  r.left = r.right;
  r.right = r.left + 12 * zero.cx;
  snprintf(t, sizeof t, "%.5s", l.soin.lettreCle);
  DrawTextA(dc, t, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  snprintf(t, sizeof t, "%6s", FormatMontant(l.soin.coef, 6, 1));
  DrawTextA(dc, t, -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  r.left = r.right;
  r.right = r.left + 12 * zero.cx;
  snprintf(t, sizeof t, "%s%s", FormatMontant(HonoraireLigne(&l.soin), 12, 1), l.soin.euro == 'O' ? "" : " F");
  DrawTextA(dc, t, -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  HPEN trait = CreatePen(PS_SOLID, 1, ProgramColour(10));
  HGDIOBJ ancien = SelectObject(dc, trait);
  MoveToEx(dc, di->rcItem.left, di->rcItem.bottom - 1, NULL);
  LineTo(dc, di->rcItem.right, di->rcItem.bottom - 1);
  // The former pen goes back first, because a pen still selected in a device context must not be
  // deleted.
  SelectObject(dc, ancien);
  DeleteObject(trait);
}

void PlaceSousFenetre(HWND dlg, HWND reference, int basAligne)
{
  RECT d;
  GetWindowRect(dlg, &d);
  const int l = d.right - d.left, h = d.bottom - d.top;
  const int ecranL = GetSystemMetrics(SM_CXSCREEN), ecranH = GetSystemMetrics(SM_CYSCREEN);
  RECT r = {0, 0, 0, 0};
  if (reference && IsWindow(reference)) {
    GetClientRect(reference, &r);
    // Both corners are converted to screen coordinates, which SetWindowPos expects for a popup.
    MapWindowPoints(reference, NULL, (POINT *)&r, 2);
  } else {
    // Without a reference the dialog is centred; top and bottom are equal so that the `y =
    // r.bottom` branch gives the centred position. `basAligne` therefore supposes a reference.
    r.left = (ecranL - l) / 2;
    r.top = r.bottom = (ecranH - h) / 2;
  }
  int x = r.left > 0 ? r.left : 0;
  // On a screen 1024 wide, a dialog of 400 under a reference starting at 800 would end at 1200, so
  // it moves back to 624.
  if (x + l > ecranL) x = ecranL - l > 0 ? ecranL - l : 0;
  int y;
  // For a dialog 300 high, a reference ending at 700 and a screen of 768, bottom alignment gives
  // 400. Placed below, it would end at 1000, so it is raised to 468 and covers part of the
  // reference.
  if (basAligne) {
    y = (r.bottom < ecranH ? r.bottom : ecranH) - h;
  } else {
    y = r.bottom;
    if (y + h > ecranH) y = ecranH - h;
  }
  // A dialog taller than the space above its bottom edge starts at the top of the screen, so its
  // upper part stays visible.
  if (y < 0) y = 0;
  SetWindowPos(dlg, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(dlg, SW_SHOW);
}

INT_PTR CALLBACK VoletMajorations_DlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    // `lp` points to a place whose first member is the line pointer, hence the double indirection.
    // Filling the controls is left to PrepareVoletMajorations.
    if (lp) PoseLigneVolet(w, *(LigneHisto **)lp);
    return TRUE;
  case WM_COMMAND: {
    const int id = LOWORD(wp);
    if (id == IDOK) {
      // Enter moves to the next control, as the page has no closing of its own.
      PostMessageA(w, WM_NEXTDLGCTL, 0, 0);
      return TRUE;
    }
    // The flag is only raised here: a command that is no change does not lower it.
    if (CommandeMajorations(w, id, HIWORD(wp), 1)) g_majorationsModifiees = 1;
    return TRUE;
  }
  }
  return MessageMajorations(w, msg, wp, lp);
}

INT_PTR CALLBACK Majorations_DlgProcRelais(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  return VoletMajorations_DlgProc(w, msg, wp, lp);
}
