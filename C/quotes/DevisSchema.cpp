/* The chart's quote state: allocation, loading a quote and its
 * propositions, the chart combo, the propositions' flags and the commands
 * that act on the loaded quote. */
#include "C/quotes/DevisSchema.h"

#include <string.h>

#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/tables/EuroConversion.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/QuotesServices.h"
#include "res/ChartIds.h"
#include "res/QuotesIds.h"

// Manages the life of the chart's quote state and fills it from the quote files.
// LoadDevisDansSchema takes the quote chosen in a combo, empties the state and has
// ChargePropositionSchema read each proposition, whose records become lines placed on the teeth by
// EtendLigneDevisSchema. AllocDevisSchema must have succeeded first; without a state the other
// functions do nothing or return 0. The validating, erasing and duplicating commands act on the
// quote number held in the state.
static int PropositionValide(int p) { return p >= 1 && p <= NB_PROPOSITIONS; }

// Returns 1 only for a new allocation; 0 means either that the state already exists or that memory
// ran out. The block stays locked until FreeDevisSchema, which keeps e->schema valid.
int AllocDevisSchema(void)
{
  EtatDevis *e = GetEtatDevis();
  if (e->schema) return 0;
  e->hSchema = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DevisSchema));
  e->schema = e->hSchema ? (DevisSchema *)GlobalLock(e->hSchema) : NULL;
  if (!e->schema) {
    if (e->hSchema) GlobalFree(e->hSchema);
    e->hSchema = NULL;
    return 0;
  }
  ReadParamsDevis();
  HWND liste = GetFenetreListeDevis();
  if (liste) AfficheParamsDevis(liste);
  return 1;
}

void ViderDevisSchema(void)
{
  DevisSchema *s = GetDevisSchema();
  if (!s) return;
  s->numDevis = 0;
  for (short p = 1; p <= NB_PROPOSITIONS; p++) VideDevisSchemaProposition(p);
}

void FreeDevisSchema(void)
{
  EtatDevis *e = GetEtatDevis();
  if (!e->schema) return;
  // The line blocks and texts are separate allocations reached through the state, so they must be
  // freed before it.
  ViderDevisSchema();
  GlobalUnlock(e->hSchema);
  GlobalFree(e->hSchema);
  e->hSchema = NULL;
  e->schema = NULL;
}

int16_t GetNumDevisCourant(void)
{
  DevisSchema *s = GetDevisSchema();
  return s ? s->numDevis : 0;
}

/* Converts an amount from one currency to the other (euros: 1 when in euros). */
static int32_t Convertit(int32_t m, int deEuros, int versEuros)
{
  // The flags are compared for equality, so callers must pass exactly 0 or 1.
  if (deEuros == versEuros) return m;
  return versEuros ? ConvertitFrancsEnEuros(m) : ConvertitEurosEnFrancs(m);
}

// Reads the proposition twice: the first pass finds the deposit, which must be known before the
// second shares it among the lines. Returns 1 even when no record exists. The callers here open
// the quote files beforehand.
int ChargePropositionSchema(int16_t numDevis, int16_t proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  VideDevisSchemaProposition(proposition);
  HCURSOR ancien = SetWaitCursor();
  s->numDevis = numDevis;
  int p = proposition - 1;
  s->valide[p] = 0;
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  const DevisKey debut = CleDevis(cab, pat, numDevis, proposition, 0, 0);

  DevisRec r;
  DevisKey k = debut;
  int32_t reste = 0;
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, proposition)) {
    if (r.soin.type == DEVIS_STATUT_REPRISE) {
      s->acompte[p] = reste = r.soin.montantS;
      s->acompteEuro[p] = r.soin.euro == 'O';
      break;
    }
    k = r.key;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }

  int ok = 1;
  // The first pass moved the key, so the second starts again from the saved one.
  k = debut;
  st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, proposition)) {
    if (r.soin.type == DEVIS_STATUT_REPRISE) {
      s->acompte[p] = r.soin.montantS;
      s->acompteEuro[p] = r.soin.euro == 'O';
    } else {
      // One validated record is enough to mark the whole proposition.
      if (r.soin.type == DEVIS_STATUT_VALIDE) s->valide[p] = 1;
      LigneDevis l;
      LigneDepuisDevis(&r, &l);
      int q, t;
      if (!PositionZoneDevis(r.soin.zones[0], &q, &t)) q = t = -1;
      Devis2Rec r2;
      // The lookup uses a copy of the key because r.key is still needed to read the text and to
      // step to the next record.
      DevisKey k2 = r.key;
      if (BtrDevis2Operation(B_GET_EQUAL, &r2, &k2) == B_OK) {
        LigneDepuisDevis2(&r2, &l);
      } else if (reste > 0) {
        /* An older line without its detail takes its share of the deposit,
         * compared and counted in the line's own currency. */
        int32_t fee = HonoraireLigne(&l.soin);
        int ligneEuro = l.soin.euro == 'O', depotEuro = s->acompteEuro[p] != 0;
        int32_t resteLigne = Convertit(reste, depotEuro, ligneEuro);
        if (fee >= resteLigne) {
          l.acompte = resteLigne;
          reste = 0;
        } else if (fee > 0) {
          l.acompte = fee;
          reste -= Convertit(fee, ligneEuro, depotEuro);
          if (reste < 0) reste = 0;
        }
      }
      // The text handle passes to the stored line, and LibereBloc frees it.
      l.obs = LitObsDevis(&r.key);
      EtendLigneDevisSchema(&l, proposition, (short)q, (short)t);
    }
    k = r.key;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  SetCursor(ancien);
  return ok;
}

// Returns the lowest proposition with content, 1 if none has any, or 0 when nothing could be
// loaded. The state is emptied before the selection is checked, so a failure leaves it empty.
int LoadDevisDansSchema(HWND dialog, int comboId)
{
  DevisSchema *s = GetDevisSchema();
  if (!s) return 0;
  ViderDevisSchema();
  HWND combo = GetDlgItem(dialog, comboId);
  LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) return 0;
  DWORD data = (DWORD)SendMessageA(combo, CB_GETITEMDATA, (WPARAM)sel, 0);
  // The item data packs the quote number in the low word and the proposition count in the high
  // word: 0x00020005 is quote 5 with two propositions.
  int nbProps = HIWORD(data);
  if (nbProps < 1 || nbProps > NB_PROPOSITIONS) return 0;
  // Files that were already open are left open for whoever opened them.
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  {
    // The inner scope ends this object before the files are closed.
    BtrReadHold lectures;
    DebutLecturesObsDevis();
    for (int16_t p = 1; p <= NB_PROPOSITIONS; p++) ChargePropositionSchema((int16_t)LOWORD(data), p);
    FinLecturesObsDevis();
  }
  if (!ouvert) CloseDevisFiles();
  s->numDevis = (int16_t)LOWORD(data);
  int premiere = 1;
  // Counting down makes the lowest filled proposition win.
  for (int p = NB_PROPOSITIONS; p >= 1; p--)
    if (PropositionHasContent(p)) premiere = p;
  HWND chart = GetChartWindow();
  if (chart && dialog == chart)
    for (int id = IDC_CHART_PROPOSITION1; id < IDC_CHART_PROPOSITION1 + NB_PROPOSITIONS; id++)
      InvalidateRect(GetDlgItem(chart, id), NULL, TRUE);
  return premiere;
}

int FillDevisCombo(HWND dialog, int comboId)
{
  RemplitListeDevisPatient(dialog, (int16_t)comboId, 1);
  HWND combo = GetDlgItem(dialog, comboId);
  LRESULT n = combo ? SendMessageA(combo, CB_GETCOUNT, 0, 0) : 0;
  if (n > 0) {
    // Index -1 asks for the height of the selection field, which is then given to the last entry.
    LRESULT h = SendMessageA(combo, CB_GETITEMHEIGHT, (WPARAM)-1, 0);
    if (h > 0) SendMessageA(combo, CB_SETITEMHEIGHT, (WPARAM)(n - 1), h);
  }
  return n > 0 ? (int)n : 0;
}

// Hidden copies count here too, unlike in CompteLignesVisiblesProposition.
int PropositionHasContent(int proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  int p = proposition - 1;
  if (s->nbSansDent[p] > 0) return 1;
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (s->nb[p][q][t] > 0) return 1;
  return 0;
}

int GetPropositionValidee(int proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  return s->valide[proposition - 1];
}

// This wrapper does not itself change the valide flag in the state; ChargePropositionSchema sets
// that from the records.
int ValidePropositionSchema(int proposition, int flag)
{
  DevisSchema *s = GetDevisSchema();
  return s ? ValideProposition(s->numDevis, (int16_t)proposition, flag) : 0;
}

int DevalidePropositionSchema(int proposition)
{
  DevisSchema *s = GetDevisSchema();
  return s ? DevalideProposition(s->numDevis, (int16_t)proposition) : 0;
}

int EffacePropositionSchema(int proposition)
{
  DevisSchema *s = GetDevisSchema();
  return s ? EffacePropositionDevis(s->numDevis, (int16_t)proposition) : 0;
}

// Copies into the first empty proposition other than the source and returns its number, or 0 if
// none is free or the files cannot be opened.
int DupliquePropositionSchema(int proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  int cible = 0;
  for (int p = 1; p <= NB_PROPOSITIONS && !cible; p++)
    if (p != proposition && !PropositionHasContent(p)) cible = p;
  if (!cible) return 0;
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  DupliqueProposition(s->numDevis, (int16_t)proposition, (int16_t)cible);
  ChargePropositionSchema(s->numDevis, (int16_t)cible);
  if (!ouvert) CloseDevisFiles();
  return cible;
}

int SelectionneDevisSchema(int16_t numDevis, int proposition)
{
  HWND chart = GetChartWindow();
  HWND combo = chart ? GetDlgItem(chart, IDC_CHART_COMBO_DEVIS) : NULL;
  if (!combo) return 0;
  // Quote 0 stands for the first entry and skips the search, which starts at entry 1.
  LRESULT rang = numDevis == 0 ? 0 : CB_ERR;
  LRESULT n = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 1; i < n && rang == CB_ERR; i++)
    if (LOWORD(SendMessageA(combo, CB_GETITEMDATA, (WPARAM)i, 0)) == (WORD)numDevis) rang = i;
  if (rang == CB_ERR) return 0;
  // CB_SETCURSEL sends the parent no selection notice, so the quote is loaded explicitly.
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)rang, 0);
  LoadDevisDansSchema(chart, IDC_CHART_COMBO_DEVIS);
  SendMessageA(chart, WM_COMMAND, IDC_CHART_PROPOSITION1, 0);
  InvalidateRect(GetDlgItem(chart, IDC_SCHEMA_DOUBLE), NULL, FALSE);
  // Set before the command is sent, because SendMessageA runs the handler at once. The number is
  // added to the command id unchecked, so callers must pass a valid proposition.
  GetEtatSchema()->PropositionSchema = proposition;
  SendMessageA(chart, WM_COMMAND, IDC_CHART_COMMANDE_PROPOSITION + proposition, 0);
  return 1;
}
