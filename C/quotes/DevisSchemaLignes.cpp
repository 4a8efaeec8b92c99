/* The chart's operations on the lines of the loaded quote: the list of a
 * tooth, deleting, moving and re-styling lines (refused on a validated
 * proposition, message 313), the common bridge mark. */
#include <stdio.h>
#include <string.h>

#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/SaisieDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"
#include "res/QuotesIds.h"

namespace {

// Lists, deletes, moves and restyles the lines of the quote loaded in the chart. Each operation
// finds the lines through the block of a proposition and tooth, and identifies a line by its block
// and index. Changes go to the quote files; a validated proposition is refused before its lines
// are touched. List items point into the blocks, so the lists must be emptied before a reload
// frees those blocks and filled again afterwards. Blocks are unlocked before a dialog or a file
// write and locked again when needed.
int PropositionValide(int p) { return p >= 1 && p <= NB_PROPOSITIONS; }

/* A validated proposition's lines stay as they are: message 313 over `owner`. */
int RefuseSiValidee(int proposition, HWND owner)
{
  if (!GetPropositionValidee(proposition)) return 0;
  ShowMessageId(owner, IDS_DEVIS_PROPOSITION_VALIDEE);
  return 1;
}

/* Rewrites line `index` of a block as stored: the hidden bit of a chart
 * copy is not the stored line's. */
int RecritLigne(int proposition, HGLOBAL bloc, int index)
{
  // The bit is cleared in the shared block itself because EcritLigneDevis is given the block and
  // index, not a copy. The saved flags come back whether or not the write succeeded, so the chart
  // goes on treating the line as a hidden copy.
  LigneDevis *l = (LigneDevis *)GlobalLock(bloc);
  if (!l) return 0;
  uint8_t flags = l[index].soin.flags;
  l[index].soin.flags &= (uint8_t)~DEVIS_FLAG_CACHEE;
  GlobalUnlock(bloc);
  int ok = EcritLigneDevis(GetDevisSchema()->numDevis, (short)proposition, bloc, (short)index, MODE_LIGNE_MODIFIEE, 0);
  l = (LigneDevis *)GlobalLock(bloc);
  if (l) {
    l[index].soin.flags = flags;
    GlobalUnlock(bloc);
  }
  return ok;
}

/* The position (quadrant, tooth; -1, -1 for the lines without a tooth) whose
 * block of the proposition holds `bloc`; 0 when none does. */
int PositionDuBloc(int proposition, HGLOBAL bloc, int *quadrant, int *tooth)
{
  HGLOBAL b;
  int nb;
  if (!bloc) return 0;
  // With q = -1 the inner loop runs once, with t = -1, for the no-tooth block; quadrants 0 to 3
  // then run t from 0 to 7, which makes 33 positions.
  for (int q = -1; q < 4; q++)
    for (int t = q < 0 ? -1 : 0; t < (q < 0 ? 0 : 8); t++)
      if (GetDevisSchemaDent(proposition, q, t, &b, &nb) && b == bloc) {
        *quadrant = q;
        *tooth = t;
        return 1;
      }
  return 0;
}

}  // namespace

// Brings the values derived from the act up to date after a line has changed. The transposition is
// looked up only when the computed maximum is 0 and the line does not carry the CCAM flag;
// ExamineExonerationTO comes last and so works on records that already hold the new values.
void RecalculePlafondsLigneDevis(LigneDevis *l)
{
  LigneHisto h;
  memset(&h, 0, sizeof h);
  h.soin = l->soin;
  h.soin2 = l->soin2;
  h.soin3 = l->soin3;
  l->soin2.plafondCmu = MontantMaxCMU_CCAM2015(&h);
  if (l->soin2.plafondCmu == 0 && !(l->soin2.flags & SOIN2_FLAG_CCAM))
    l->soin2.transpoNgap = Dadodor_CodeTranspoDevis(0, 0, &l->soin2, l->soin.cabinet, l->soin2.date);
  ExamineExonerationTO(NULL, &l->soin, &l->soin2);
}

// The list is emptied before the arguments are checked, so a refused call leaves an empty list and
// not the lines of the previous tooth. A tooth without lines still sets the title and answers 1.
int RemplitListeDevisDent(HWND liste, int quadrant, int tooth, int proposition)
{
  if (!IsWindow(liste)) return 0;
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  DevisSchema *s = GetDevisSchema();
  HGLOBAL bloc;
  int nb;
  if (!s || !PropositionValide(proposition) || !GetDevisSchemaDent(proposition, quadrant, tooth, &bloc, &nb)) return 0;
  char titre[64];
  snprintf(titre, sizeof titre, "DEVIS %d - Prop %d: DENT %d", s->numDevis, proposition, NumDentPosition(quadrant, tooth));
  SetWindowTextA(GetParent(liste), titre);
  const LigneDevis *l = bloc && nb > 0 ? (const LigneDevis *)GlobalLock(bloc) : NULL;
  if (!l) return 1;
  for (int i = 0; i < nb; i++)
    if (!(l[i].soin.flags & DEVIS_FLAG_CACHEE) && !AjouteItemLigneDevis(liste, bloc, i, &l[i])) break;
  GlobalUnlock(bloc);
  return 1;
}

// Deletes lines premiere to derniere, both included, by their index in the tooth's block. The
// records go from the files while the block in memory is left as it is, so the quote has to be
// loaded again before the chart shows the result.
int EffaceLignesDevisDent(int proposition, int premiere, int derniere, int quadrant, int tooth)
{
  DevisSchema *s = GetDevisSchema();
  HGLOBAL bloc;
  int nb;
  if (!s || !PropositionValide(proposition) || !PositionValide(quadrant, tooth) || premiere < 0 || derniere < premiere ||
      !GetDevisSchemaDent(proposition, quadrant, tooth, &bloc, &nb) || derniere >= nb || !bloc)
    return 0;
  if (RefuseSiValidee(proposition, GetChartWindow())) return 0;
  // Files that were already open stay open on every way out; they are closed again only when this
  // call opened them.
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  HCURSOR ancien = SetWaitCursor();
  const LigneDevis *l = (const LigneDevis *)GlobalLock(bloc);
  if (!l) {
    if (!ouvert) CloseDevisFiles();
    SetCursor(ancien);
    return 0;
  }
  int st = B_OK;
  // The first failing status ends the loop; lines deleted before it stay deleted.
  for (int i = premiere; i <= derniere && st == B_OK; i++) {
    DevisKey k = CleLigneDevis(&l[i], s->numDevis, proposition);
    st = EffaceLigneDevisCle(&k, l[i].obs != NULL);
  }
  GlobalUnlock(bloc);
  if (!ouvert) CloseDevisFiles();
  SetCursor(ancien);
  if (st != B_OK) {
    ErrBtrv(st, DEVIS_FILE);
    return 0;
  }
  return 1;
}

int EffaceLignesDevisSelection(HWND liste, int proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  LRESULT nSel = SendMessageA(liste, LB_GETSELCOUNT, 0, 0);
  // LB_GETSELCOUNT answers LB_ERR on a single-selection list, where the current row counts as one
  // selected line.
  if (nSel == LB_ERR) nSel = SendMessageA(liste, LB_GETCURSEL, 0, 0) >= 0 ? 1 : 0;
  if (nSel <= 0) return 0;
  HWND parent = GetParent(liste);
  if (RefuseSiValidee(proposition, parent)) return 0;
  // The question belongs to the chart window, so the list's own window is disabled by hand;
  // otherwise the selection could change while the question is open.
  Zeruda_EnableWindow(parent, 0);
  int oui = AskQuestionId(GetChartWindow(), IDS_DEVIS_SUPPRIMER_LIGNES, 0);
  Zeruda_EnableWindow(parent, 1);
  if (!oui) return 0;
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  HCURSOR ancien = SetWaitCursor();
  HWND chart = GetChartWindow();
  LRESULT n = SendMessageA(liste, LB_GETCOUNT, 0, 0);
  /* The tooth the list shows, while its items still point into the blocks. */
  int dq = -1, dt = -1;
  const LigneDevisRef *premier = n > 0 ? (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, 0, 0) : NULL;
  const int dent = premier && (LRESULT)premier != LB_ERR && PositionDuBloc(proposition, premier->bloc, &dq, &dt);
  // Going from the last row to the first keeps the remaining row numbers valid: with rows 1 and 3
  // selected, removing 3 leaves 1 in its place.
  for (LRESULT i = n - 1; i >= 0; i--) {
    LRESULT sel = SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0);
    if (sel <= 0 && !(sel == LB_ERR && SendMessageA(liste, LB_GETCURSEL, 0, 0) == i)) continue;
    LigneDevisRef *item = (LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
    LigneDevis l;
    // The line is copied out because LB_DELETESTRING frees the item, while its first zone is still
    // needed for the redraw.
    if (!LitItemLigneDevis(item, &l)) continue;
    DevisKey k = CleLigneDevis(&l, s->numDevis, proposition);
    int st = EffaceLigneDevisCle(&k, l.obs != NULL);
    if (st != B_OK) {
      if (!ouvert) CloseDevisFiles();
      SetCursor(ancien);
      ErrBtrv(st, DEVIS_FILE);
      return 0;
    }
    SendMessageA(liste, LB_DELETESTRING, (WPARAM)i, 0);
    int q, t;
    if (chart && PositionZoneDevis(l.soin.zones[0], &q, &t)) RedessineDent(GetDlgItem(chart, IDC_SCHEMA_DOUBLE), q, t);
  }
  if (!ouvert) CloseDevisFiles();
  /* The items of the tooth's list and of the proposition's list point into
   * the chart's blocks, which the reload frees: they go first, and both lists
   * are filled again from the blocks read anew. */
  HWND fenetreListe = GetFenetreListeDevis();
  if (chart) {
    SendMessageA(liste, LB_RESETCONTENT, 0, 0);
    if (fenetreListe) SendDlgItemMessageA(fenetreListe, IDC_DEVIS_LISTE, LB_RESETCONTENT, 0, 0);
    LoadDevisDansSchema(chart, IDC_CHART_COMBO_DEVIS);
    if (dent) RemplitListeDevisDent(liste, dq, dt, proposition);
  }
  InvalidateRect(liste, NULL, TRUE);
  if (fenetreListe) AffichePropositionDevis(fenetreListe, proposition, 0, 1);
  SetCursor(ancien);
  return 1;
}

// Gives a line another tooth number and stores it. Which field changes depends on what the line is
// at the old position: the line itself, a copy placed by a tooth mask, or a copy at the end of a
// range. The line remains in the old tooth's block here; a reload places it anew.
int ChangeNumDentDevis(int proposition, int index, int quadrant, int tooth, int nouveauQuadrant, int nouvelleDent)
{
  HGLOBAL bloc;
  int nb;
  if (!GetDevisSchema() || !PropositionValide(proposition) || !PositionValide(quadrant, tooth) ||
      !PositionValide(nouveauQuadrant, nouvelleDent) || !GetDevisSchemaDent(proposition, quadrant, tooth, &bloc, &nb) ||
      index < 0 || index >= nb || !bloc)
    return 0;
  if (RefuseSiValidee(proposition, GetChartWindow())) return 0;
  LigneDevis *l = (LigneDevis *)GlobalLock(bloc);
  if (!l) return 0;
  LigneDevis *ligne = &l[index];
  int fdi = NumDentPosition(nouveauQuadrant, nouvelleDent);
  uint8_t f = ligne->soin.flags;
  if (!(f & DEVIS_FLAG_CACHEE)) {
    ligne->soin.zones[0] = (uint8_t)fdi;
    ligne->soin.zones[1] = 0;
  } else if ((f & DEVIS_FLAG_MASQUE) && (f & DEVIS_FLAG_PLAGE)) {
    // Bit 8 * quadrant + tooth stands for a tooth: a move from quadrant 0, tooth 2 to quadrant 1,
    // tooth 4 clears bit 2 and sets bit 12.
    ligne->soin.masqueDents &= ~(1u << (8 * quadrant + tooth));
    ligne->soin.masqueDents |= 1u << (8 * nouveauQuadrant + nouvelleDent);
  } else {
    int q, t;
    // Without a mask, the one copy that can move is the range end held in zones[2]. A tooth inside
    // the range has no number of its own in the line, so the call gives up before anything is
    // changed.
    if (!(f & DEVIS_FLAG_PLAGE) || !PositionZoneDevis(ligne->soin.zones[2], &q, &t) || q != quadrant || t != tooth) {
      GlobalUnlock(bloc);
      return 0;
    }
    ligne->soin.zones[2] = (uint8_t)fdi;
    ligne->soin.zones[3] = 0;
  }
  RecalculePlafondsLigneDevis(ligne);
  GlobalUnlock(bloc);
  return RecritLigne(proposition, bloc, index);
}

int EditeStyleLigneDevis(HWND owner, int16_t numDevis, int proposition, HGLOBAL bloc, int index)
{
  if (!bloc || !PropositionValide(proposition)) return 0;
  DevisSchema *s = GetDevisSchema();
  // The flag at hand is that of the chart's loaded quote, so it is consulted just when numDevis is
  // that quote.
  if (s && s->numDevis == numDevis && RefuseSiValidee(proposition, owner)) return 0;
  NactePara *acte = GetNactePara();
  // The style dialog exchanges its values through the shared NactePara, so the contents are kept
  // here and put back at the end, whatever the dialog answers.
  const NactePara garde = *acte;
  int32_t qCourant, tCourant;
  GetPositionCourante(&qCourant, &tCourant);
  LigneDevis *l = (LigneDevis *)GlobalLock(bloc);
  if (!l) return 0;
  LigneDevis *ligne = &l[index];
  acte->codeGraphique = ligne->soin.codeGraphique;
  acte->flagsDessin = ligne->soin.flags;
  acte->styleDessin = ligne->soin.styleDessin;
  acte->couleur = ligne->soin.couleur;
  acte->octet76 = (char)ligne->soin.octet43;
  int z = ligne->soin.zones[0], dizaine = z / 10, unite = z % 10;
  // Tens digits 5 to 8 are the milk teeth and map to quadrants 1 to 4: zone 75 becomes 35. A zone
  // that is no tooth number, such as 0, falls back on the current tooth.
  if (dizaine >= 5 && dizaine <= 8) dizaine -= 4;
  if (dizaine < 1 || dizaine > 4 || unite < 1 || unite > 8) {
    dizaine = qCourant + 1;
    unite = tCourant + 1;
  }
  acte->dentDefaut = (uint8_t)(dizaine * 10 + unite);
  GlobalUnlock(bloc);
  INT_PTR r = ModalAxDialog(NULL, 127, owner, StyleActe_Dialog, (LPARAM)(dizaine * 10 + unite));
  if (r > 0) {
    l = (LigneDevis *)GlobalLock(bloc);
    if (l) {
      // The address is taken again after the new lock, since a global block may move while it is
      // unlocked during the dialog.
      ligne = &l[index];
      ligne->soin.codeGraphique = acte->codeGraphique;
      ligne->soin.flags = acte->flagsDessin;
      ligne->soin.styleDessin = acte->styleDessin;
      ligne->soin.couleur = acte->couleur;
      ligne->soin.octet43 = (uint8_t)acte->octet76;
      RecalculePlafondsLigneDevis(ligne);
      GlobalUnlock(bloc);
      EcritLigneDevis(numDevis, (short)proposition, bloc, (short)index, MODE_LIGNE_MODIFIEE, 0);
    }
  }
  SetPositionCourante(qCourant, tCourant);
  *acte = garde;
  int q, t;
  HWND chart = GetChartWindow();
  if (chart && PositionZoneDevis(z, &q, &t)) RedessineDent(GetDlgItem(chart, IDC_SCHEMA_DOUBLE), q, t);
  return r > 0 ? (int)r : 0;
}

// Edits the row under the caret, which in a multiple-selection list need not be a selected one.
int EditLigneDevisCourante(HWND liste, int proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s) return 0;
  LRESULT caret = SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  if (caret < 0) return 0;
  LigneDevisRef *item = (LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0);
  if (!item || (LRESULT)item == LB_ERR) return 0;
  int r = EditeStyleLigneDevis(GetParent(liste), s->numDevis, proposition, item->bloc, item->index);
  if (r) InvalidateRect(liste, NULL, TRUE);
  return r;
}

int GetIndicateurBridgeDevis(int32_t date, char *mark)
{
  *mark = 0;
  HWND chart = GetChartWindow();
  HWND combo = chart ? GetDlgItem(chart, IDC_CHART_COMBO_DEVIS) : NULL;
  LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) return 0;
  // The first combo row is the new quote, for which proposition 1 is taken; on the other rows the
  // chart's current proposition counts.
  int p = sel == 0 ? 1 : GetEtatSchema()->PropositionSchema;
  if (!PropositionValide(p)) return 1;
  int vu = 0, ecart = 0;
  // Position -1 is the no-tooth block; the others split into quadrant and tooth, 19 giving
  // quadrant 2, tooth 3.
  for (int pos = -1; pos < 32; pos++) {
    HGLOBAL bloc;
    int nb;
    if (!GetDevisSchemaDent(p, pos < 0 ? -1 : pos / 8, pos < 0 ? -1 : pos % 8, &bloc, &nb) || !bloc || nb <= 0) continue;
    const LigneDevis *l = (const LigneDevis *)GlobalLock(bloc);
    if (!l) continue;
    for (int i = 0; i < nb; i++) {
      if ((l[i].soin.flags & DEVIS_FLAG_CACHEE) || !(l[i].soin2.flags & SOIN2_FLAG_CCAM) || l[i].soin.date != date ||
          GetClasseCodeProthese(l[i].soin2.codeCCAM) != 1)
        continue;
      char m = l[i].soin2.bridge;
      // Marks are compared only as 'O' or not 'O': a blank and 'N' agree, an 'O' after an 'N' does
      // not.
      if (vu && ((*mark == 'O') != (m == 'O'))) ecart = 1;
      *mark = m;
      vu = 1;
    }
    GlobalUnlock(bloc);
    // A disagreement among the no-tooth lines settles the answer at once; one found on a tooth
    // lets the scan finish and gives 0 below.
    if (pos < 0 && ecart) return 0;
  }
  return vu && !ecart;
}
