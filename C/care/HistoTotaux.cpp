/* The care-history list's totals, code tally and filters, the recount and
 * the filling of list 100. */
#include "C/care/HistoTotaux.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/care/ComptePatient.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "C/patientfile/FichePages.h"
#include "res/CareIds.h"
#include "res/PatientFileIds.h"

namespace {

// Keeps the running state of the history list in one static record: amounts in rows of three
// columns, a tally of act codes, the filters and the view. FillListeHisto and RecalculeTotauxHisto
// both clear the amounts and the tally, walk the loaded index in order, give each kept line to
// TestSoldeAtteintLigne and then to CompteLigne, and refresh the display. Francs and euros have
// separate care, payment and balance rows, plus a running row each for the settled mark. Columns
// restart at zero when settled, so the order of the lines changes the result.
EtatTotauxHisto g_totaux;
bool g_init = false;

/* Property of the patient form holding the page that shows the balances. */

void Montants(const soinW *l, int32_t m[3])
{
  m[0] = l->montantS;
  m[1] = l->montantA;
  m[2] = l->montantC;
}

/* The set-apart rule: 0 when the line is left out of totals and balance. */
int RetenueParFiltre(const soinW *l)
{
  // The two cases exclude each other: with seulementAPart on, only flagged lines pass; with it
  // off, only unflagged ones.
  const int aPart = (l->flags & SOIN_FLAG_A_PART) != 0;
  return GetEtatTotauxHisto()->seulementAPart ? aPart : !aPart;
}

/* Zeroes care, payments and balance of column c of the group at base. */
void ZeroColonne(int32_t t[][3], int base, int c)
{
  // base must be the care row of a currency group, since payments and balance are taken as the two
  // rows after it.
  t[base][c] = t[base + 1][c] = t[base + 2][c] = 0;
}

// Clears settled columns, first within euros, then within francs, then across both currencies.
void Normalise(int32_t seuil)
{
  int32_t(*t)[3] = GetEtatTotauxHisto()->totaux;
  for (int c = 0; c < 3; c++)
    if (SousSeuil(t[TOTAL_SOLDE_E][c], seuil)) ZeroColonne(t, TOTAL_SOINS_E, c);
  ArrondiSoldesCourants();
  for (int c = 0; c < 3; c++)
    if (SousSeuil(t[TOTAL_SOLDE_F][c], seuil)) ZeroColonne(t, TOTAL_SOINS_F, c);
  // A franc and a euro balance can each exceed the threshold and still cancel out: 65596 in francs
  // against -10000 in euros comes to about nothing once converted. The column is then cleared in
  // both groups.
  for (int c = 0; c < 3; c++)
    if (SousSeuil(t[TOTAL_SOLDE_F][c] + ConvertitEurosEnFrancs(t[TOTAL_SOLDE_E][c]), seuil)) {
      ZeroColonne(t, TOTAL_SOINS_F, c);
      ZeroColonne(t, TOTAL_SOINS_E, c);
    }
  ArrondiSoldesCourants();
}

/* Per-tooth copies, the tooth marker line and the initial set's all-zero
 * first element are never listed nor counted. */
int Sauter(const LigneHisto &l)
{
  return (l.soin.flags & SOIN_FLAG_COPIE) || IsLigneMarqueurDent(&l.soin) ||
         (l.soin.numPatient == 0 && l.soin.date == 0 && l.soin.type == 0);
}

/* The line counts in the totals and the tally: its practice is counted with
 * the current one. */
void CompteLigne(const LigneHisto &l)
{
  // A line of a practice outside the set adds nothing here, but both walks have already given it
  // to TestSoldeAtteintLigne, so it still moves the running balance.
  if (!IsCabinetAfficheDans(&GetEtatTotauxHisto()->cabinets, l.soin.cabinet)) return;
  // Set-apart lines stay out of the code tally even when seulementAPart is on, whereas
  // AjouteTotauxLigne follows that filter.
  if (!(l.soin.flags & SOIN_FLAG_A_PART)) CompteCodeLigne(&l.soin, &l.soin2);
  AjouteTotauxLigne(&l.soin);
}


/* ReadCodeSS for a key the tally has no slot for yet; a refused key is kept
 * (up to the tally's size) so that neither every line nor every fill and
 * recount looks it up again, until the table changes (the letter-code cache
 * is emptied by every write, by a practice switch). */
int CleNgapConnue(EtatTotauxHisto *e, const char cle[8])
{
  // Refused keys hold for one generation of the code cache only; a new generation empties the list
  // before it is searched.
  if (e->generationClesInconnues != GenerationCacheCodeSS()) {
    e->nbClesInconnues = 0;
    e->generationClesInconnues = GenerationCacheCodeSS();
  }
  for (int i = 0; i < e->nbClesInconnues; i++)
    if (memcmp(e->clesInconnues[i], cle, 8) == 0) return 0;
  // An accepted key is not noted here: the caller gives it a tally slot, where the next line with
  // the same key finds it without a lookup.
  if (ReadCodeSS(cle)) return 1;
  if (e->nbClesInconnues < TALLY_SLOTS) memcpy(e->clesInconnues[e->nbClesInconnues++], cle, 8);
  return 0;
}

}  // namespace

void EcritTexteSiChange(HWND w, int id, const char *texte)
{
  HWND c = GetDlgItem(w, id);
  if (!c) return;
  char avant[64] = "";
  if (GetWindowTextA(c, avant, sizeof avant) && strcmp(avant, texte) == 0) return;
  // GetWindowTextA returns 0 for an empty control, so the comparison above can't match two empty
  // texts; this test avoids that needless write.
  if (!avant[0] && !texte[0]) return;
  SetWindowTextA(c, texte);
}

EtatTotauxHisto *GetEtatTotauxHisto(void)
{
  if (!g_init) ResetEtatTotauxHisto();
  return &g_totaux;
}

// Writes to g_totaux directly: GetEtatTotauxHisto would call back here without end while g_init is
// still false.
void ResetEtatTotauxHisto(void)
{
  memset(&g_totaux, 0, sizeof g_totaux);
  FiltresDepuisBits(0, &g_totaux);
  g_totaux.vue = VUE_HISTO_REALISES;
  g_init = true;
}

void FiltresDepuisBits(uint16_t bits, EtatTotauxHisto *e)
{
  // With none of the five low bits set, the four kinds of line are shown and seulementAPart stays
  // off. A value of 0x12 sets afficheActes and seulementAPart.
  if ((bits & 0x1F) == 0) bits = 0x0F;
  e->afficheComptes = (bits & 1) != 0;
  e->afficheActes = (bits & 2) != 0;
  e->afficheR = (bits & 4) != 0;
  e->afficheAutres = (bits & 8) != 0;
  e->seulementAPart = (bits & 16) != 0;
}

void LitFiltresHisto(void) { FiltresDepuisBits(ReadIniBits("Historique", "Vue"), GetEtatTotauxHisto()); }

// The filters, the view and the refused keys survive this; the set of counted practices is loaded
// again, so each recount uses the current one.
void RazTotauxHisto(void)
{
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  memset(e->totaux, 0, sizeof e->totaux);
  memset(e->codes, 0, sizeof e->codes);
  memset(e->comptes, 0, sizeof e->comptes);
  ChargeCabinetsAffiches(&e->cabinets);
}

// The table is passed as one flat run of 24 values, that is eight rows of three columns.
void ArrondiTotauxHisto(void) { ZeroSousSeuil(&GetEtatTotauxHisto()->totaux[0][0], 24, SeuilSoldes()); }

void ArrondiSoldesCourants(void)
{
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  ZeroSousSeuil(e->totaux[TOTAL_COURANT_F], 3, SeuilSoldes());
  ZeroSousSeuil(e->totaux[TOTAL_COURANT_E], 3, SeuilSoldes());
}

// Care adds to the care and balance rows; a payment adds to payments and lowers the balance. Care
// of 5000 then a payment of 5000 in one column brings its balance to 0 and clears all three rows,
// so a later care of 2000 shows as 2000, not 7000.
void AjouteTotauxLigne(const soinW *l)
{
  if (l->type == 'F') return;
  const int32_t seuil = SeuilSoldes();
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  const int aPart = (l->flags & SOIN_FLAG_A_PART) != 0;
  if (!e->seulementAPart && aPart) return;
  if (!e->seulementAPart || aPart) {
    const int g = l->euro == 'O' ? TOTAL_SOINS_E : TOTAL_SOINS_F;
    int32_t m[3];
    Montants(l, m);
    int32_t(*t)[3] = e->totaux;
    if (IsLigneCompte(l)) {
      for (int c = 0; c < 3; c++) {
        t[g + 1][c] += m[c];
        t[g + 2][c] -= m[c];
      }
      /* the totals start again once the account is settled */
      for (int c = 0; c < 3; c++)
        if (SousSeuil(t[g + 2][c], seuil)) ZeroColonne(t, g, c);
      ArrondiSoldesCourants();
    } else {
      for (int c = 0; c < 3; c++) {
        t[g][c] += m[c];
        t[g + 2][c] += m[c];
      }
    }
  }
  // Also run after care lines, so a negative amount or a balance in the other currency can settle
  // a column too.
  Normalise(seuil);
}

// Returns 1 for a payment that brings the running balance under the threshold. Lines must come in
// list order after RazTotauxHisto, as the result rests on those already given.
int TestSoldeAtteintLigne(const soinW *l)
{
  if (l->type == 'F' || !RetenueParFiltre(l)) return 0;
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  const int euro = l->euro == 'O';
  int32_t *courant = e->totaux[euro ? TOTAL_COURANT_E : TOTAL_COURANT_F];
  int32_t m[3];
  Montants(l, m);
  if (!IsLigneCompte(l)) {
    for (int c = 0; c < 3; c++) courant[c] += m[c];
    return 0;
  }
  for (int c = 0; c < 3; c++) courant[c] -= m[c];
  // The three columns are summed before the test, so a payment in one column can settle care in
  // another: 3000 and -3000 make 0. The other currency is converted into that of the line.
  const int32_t *f = e->totaux[TOTAL_COURANT_F], *eu = e->totaux[TOTAL_COURANT_E];
  const int32_t sf = f[0] + f[1] + f[2], se = eu[0] + eu[1] + eu[2];
  const int32_t tout = euro ? ConvertitFrancsEnEuros(sf) + se : sf + ConvertitEurosEnFrancs(se);
  // A payment whose three amounts are zero never gets the mark, even when the balance is already
  // settled.
  return SousSeuil(tout, SeuilSoldes()) && (m[0] || m[1] || m[2]);
}

int CompteCodeLigne(const soinW *l, const soinW2 *l2)
{
  if (l->type != SOIN_TYPE_REALISE) return 0;
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  char cle[8];
  // Keys are compared over all 8 bytes, so the unused end must be zero. A letter key fills at most
  // 5 bytes, which lets AfficheTotauxHisto recognise a CCAM code by its byte 5.
  memset(cle, 0, sizeof cle);
  const int ccam = l2 && (l2->flags & SOIN2_FLAG_CCAM);
  if (ccam)
    memcpy(cle, l2->codeCCAM, 7);
  else
    memcpy(cle, l->lettreCle, 5);
  int libre = -1;
  for (int i = 0; i < TALLY_SLOTS; i++) {
    // A zero count means a free slot, even if coefficients such as 5 and -5 cancelled out there.
    // The search goes on past it, as the key may sit in a later slot.
    if (e->comptes[i] == 0) {
      if (libre < 0) libre = i;
      continue;
    }
    if (memcmp(e->codes[i], cle, 8) == 0) {
      // CCAM codes count acts, the others add up coefficients: two lines of 30 and 20 give 50.
      e->comptes[i] += ccam ? 1 : l->coef;
      return 1;
    }
  }
  // With every slot taken, a new code is left out of the tally and 0 is returned.
  if (libre < 0) return 0;
  if (!ccam && !CleNgapConnue(e, cle)) return 0;
  memcpy(e->codes[libre], cle, 8);
  e->comptes[libre] = ccam ? 1 : l->coef;
  return 1;
}

void AjouteTotauxHisto(void) { AjouteTotauxLigne(GetSoinW()); }
int CompteCodeHisto(void) { return CompteCodeLigne(GetSoinW(), GetSoinW2()); }
int TestSoldeAtteint(void) { return TestSoldeAtteintLigne(GetSoinW()); }

int RecalculeTotauxHisto(HWND w)
{
  RazTotauxHisto();
  // Without a window, the index is used as it stands and not loaded again.
  if (w && !ChargeBufferHistoSchema()) return 0;
  EtatSchemaDentaire *s = GetEtatSchema();
  const IndexSoinsSchema &ix = s->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_ACTES)];
  int ok = 1;
  const EntreeIndexSchema *en = ix.bloc ? (const EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
  if (en) {
    for (int i = 0; i < ix.nb; i++) {
      LigneHisto l;
      if (!ReadEntreeIndex(&en[i], &l) || Sauter(l)) continue;
      // The result is not needed here, but the call keeps the running rows up to date.
      TestSoldeAtteintLigne(&l.soin);
      CompteLigne(l);
    }
    GlobalUnlock(ix.bloc);
  } else {
    // A missing block is a success only when the index is empty; otherwise the recount reports
    // failure.
    ok = ix.nb == 0;
  }
  ArrondiTotauxHisto();
  if (w && IsWindow(w)) AfficheTotauxHisto(w);
  HWND pane = GetFenetreSoldeSchema();
  if (pane && pane != w) AfficheTotauxHisto(pane);
  /* the balances of the patient form's contact page */
  HWND fiche = GetAppHandles()->hPanes[APP_PANE_FICHE];
  HWND page = fiche ? (HWND)GetPropA(fiche, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT)) : NULL;
  if (page) AfficheSoldesFamille(page);
  return ok;
}

void AfficheTotauxHisto(HWND w)
{
  if (!w || !IsWindow(w)) return;
  const EtatTotauxHisto *e = GetEtatTotauxHisto();
  const int32_t seuil = SeuilSoldes();
  const int euros = IsDlgButtonChecked(w, IDC_HISTO_EUROS) == BST_CHECKED;
  const int32_t(*t)[3] = e->totaux;
  /* one value in the display currency */
  auto valeur = [&](int groupeF, int c) {
    // The euro row is found by adding TOTAL_SOINS_E to the franc row, so both groups must keep the
    // same row order.
    const int32_t f = t[groupeF][c], eu = t[groupeF + TOTAL_SOINS_E][c];
    return euros ? ConvertitFrancsEnEuros(f) + eu : f + ConvertitEurosEnFrancs(eu);
  };
  auto ecrit = [&](int id, int32_t v) {
    char texte[32];
    snprintf(texte, sizeof texte, "%s ", FormatMontant(SousSeuil(v, seuil) ? 0 : v, 13, euros));
    EcritTexteSiChange(w, id, texte);
  };
  const int groupes[3] = {TOTAL_SOINS_F, TOTAL_REGLEMENTS_F, TOTAL_SOLDE_F};
  const int sommes[3] = {IDC_HISTO_TOTAL_SOINS, IDC_HISTO_TOTAL_REGLEMENTS, IDC_HISTO_TOTAL_SOLDE};
  for (int g = 0; g < 3; g++) {
    int32_t somme = 0;
    for (int c = 0; c < 3; c++) {
      const int32_t v = valeur(groupes[g], c);
      ecrit(IDC_HISTO_TOTAL_PREMIER + 3 * g + c, v);
      // The sum takes the value before the threshold is applied, so small amounts shown as 0 still
      // count in it.
      somme += v;
    }
    ecrit(sommes[g], somme);
  }
  int id = IDC_HISTO_DECOMPTE_PREMIER;
  for (int i = 0; i < TALLY_SLOTS; i++) {
    if (e->comptes[i] == 0) continue;
    char texte[64];
    if (e->codes[i][5])
      snprintf(texte, sizeof texte, " %.7s: %d", e->codes[i], (int)e->comptes[i]);
    else
      snprintf(texte, sizeof texte, " %.5s\t%-7.7s", e->codes[i], FormatMontantLargeur(e->comptes[i], 7));
    // The control id advances only for used slots, so the entries follow one another without gaps;
    // the loop below blanks the rest.
    EcritTexteSiChange(w, id++, texte);
  }
  for (; id <= IDC_HISTO_DECOMPTE_DERNIER; id++) EcritTexteSiChange(w, id, "");
}

/* Whether the filters list a line of the current view. */
static int LigneListee(const soinW *l, int vue, const EtatTotauxHisto *e)
{
  // The plan view ignores the filters. In the other views seulementAPart comes before the tests by
  // type and overrides them.
  if (vue == VUE_HISTO_PLAN) return l->type == SOIN_TYPE_PLAN;
  if (e->seulementAPart) return (l->flags & SOIN_FLAG_A_PART) != 0;
  if (IsLigneCompte(l)) return e->afficheComptes;
  if (l->type == 'D' || l->type == 'E' || l->type == 'T') return e->afficheActes;
  if (l->type == 'R') return e->afficheR;
  return e->afficheAutres;
}

int FillListeHisto(void)
{
  HWND fenetre = GetAppHandles()->hPanes[APP_PANE_HISTO];
  HWND liste = fenetre ? GetDlgItem(fenetre, IDC_HISTO_LISTE) : NULL;
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  RazTotauxHisto();
  if (liste) {
    SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
    SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  }
  // Every exit after this point goes through fin, or the list would stay with its redrawing
  // switched off.
  auto fin = [&](int r) {
    if (liste) {
      SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(liste, NULL, TRUE);
    }
    return r;
  };
  if (!ChargeBufferHistoSchema()) return fin(0);
  const int vue = e->vue;
  const int mode = vue == VUE_HISTO_PLAN ? SCHEMA_MODE_PLAN : vue == VUE_HISTO_INITIAL ? SCHEMA_MODE_INITIAL : SCHEMA_MODE_ACTES;
  IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(mode)];
  auto totaux = [&]() {
    if (vue == VUE_HISTO_PLAN)
      RecalculeTotauxPlan(fenetre);
    else
      AfficheTotauxHisto(fenetre);
  };
  if (!ix.bloc) {
    totaux();
    return fin(ix.nb == 0);
  }
  EntreeIndexSchema *en = (EntreeIndexSchema *)GlobalLock(ix.bloc);
  if (!en) return fin(0);
  if (liste) SendMessageA(liste, LB_INITSTORAGE, ix.nb, 0);
  for (int i = 0; i < ix.nb; i++) {
    // The stored line itself is locked, not copied, because its settled mark is written back into
    // it.
    LigneHisto *l = (LigneHisto *)(en[i].bloc ? GlobalLock(en[i].bloc) : NULL);
    if (!l) continue;
    if (en[i].index > 0) l += en[i].index;
    // Cleared before the skip test, so that no mark from an earlier fill remains.
    l->solde = 0;
    if (!Sauter(*l)) {
      if (TestSoldeAtteintLigne(&l->soin)) l->solde = 1;
      // Counting comes before the filter test: a line the filters hide still enters the totals.
      CompteLigne(*l);
      /* the set is in the list's order already (date, then care number):
       * appended as it comes, without the sorted list's comparisons */
      if (liste && LigneListee(&l->soin, vue, e)) SendMessageA(liste, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)i);
    }
    GlobalUnlock(en[i].bloc);
  }
  GlobalUnlock(ix.bloc);
  ArrondiTotauxHisto();
  totaux();
  // Selects the last line, the latest by date; the plan view is left without a selection.
  if (liste && vue != VUE_HISTO_PLAN) {
    const LRESULT n = SendMessageA(liste, LB_GETCOUNT, 0, 0);
    if (n > 0) {
      SendMessageA(liste, LB_SETCURSEL, (WPARAM)(n - 1), 0);
      SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)(n - 1), 0);
    }
  }
  return fin(1);
}
