/* The plan view's totals and the background colours of the line types. */
#include "C/care/HistoTotaux.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/care/ComptePatient.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Montants.h"
#include "C/tables/EuroConversion.h"
#include "res/CareIds.h"

// Adds up the amounts of the plan index and shows them in the plan window. CalculTotauxPlan walks
// the locked index and keeps francs and euros apart in two groups of three sums.
// RecalculeTotauxPlan blanks the fields, takes those six sums and brings both currencies to the
// one the euro box asks for. GetCouleurTypeLigne stands apart and maps a line type to its
// background colour.
int CalculTotauxPlan(int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2, int32_t *e3)
{
  int32_t *outs[6] = {f1, f2, f3, e1, e2, e3};
  int32_t s[6] = {0, 0, 0, 0, 0, 0};
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_PLAN)];
  const EntreeIndexSchema *en = ix.bloc ? (const EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
  int ok = 0;
  if (en) {
    // An index with entries counts as a success even if the tests below skip them all; an empty or
    // unlockable one returns 0 and zeroes the results.
    ok = ix.nb > 0;
    for (int i = 0; i < ix.nb; i++) {
      LigneHisto l;
      if (!ReadEntreeIndex(&en[i], &l)) continue;
      if (l.soin.flags & (SOIN_FLAG_A_PART | SOIN_FLAG_COPIE)) continue;
      if (IsLigneMarqueurDent(&l.soin)) continue;
      int32_t *g = l.soin.euro == 'O' ? s + 3 : s;
      g[0] += l.soin.montantS;
      g[1] += l.soin.montantA;
      g[2] += l.soin.montantC;
    }
    GlobalUnlock(ix.bloc);
  }
  // A caller may pass null for a sum it does not need.
  for (int k = 0; k < 6; k++)
    if (outs[k]) *outs[k] = ok ? s[k] : 0;
  return ok;
}

int RecalculeTotauxPlan(HWND w)
{
  if (!w || !IsWindow(w)) return 0;
  for (int id = IDC_HISTO_DECOMPTE_PREMIER; id <= IDC_HISTO_DECOMPTE_DERNIER; id++) SetDlgItemTextA(w, id, "");
  for (int id = IDC_HISTO_TOTAL_PREMIER; id <= IDC_HISTO_TOTAL_PREMIER + 5; id++) SetDlgItemTextA(w, id, "");
  SetDlgItemTextA(w, IDC_HISTO_TOTAL_SOINS, "");
  SetDlgItemTextA(w, IDC_HISTO_TOTAL_REGLEMENTS, "");
  SetDlgItemTextA(w, IDC_HISTO_TOTAL_SOLDE, "");
  int32_t s[6];
  CalculTotauxPlan(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]);
  for (int k = 0; k < 6; k++) s[k] = abs(s[k]);
  const int euros = IsDlgButtonChecked(w, IDC_HISTO_EUROS) == BST_CHECKED;
  int32_t somme = 0;
  int r = 0;
  auto ecrit = [&](int id, int32_t v) {
    char texte[32];
    snprintf(texte, sizeof texte, "%s ", FormatMontant(v, 13, euros));
    return (int)SetDlgItemTextA(w, id, texte);
  };
  for (int k = 0; k < 3; k++) {
    // Francs are in s[0..2] and euros in s[3..5], so one side is converted before the two are
    // added.
    const int32_t v = euros ? ConvertitFrancsEnEuros(s[k]) + s[3 + k] : ConvertitEurosEnFrancs(s[3 + k]) + s[k];
    ecrit(IDC_HISTO_TOTAL_PREMIER + 6 + k, v);
    // Adding the converted values keeps the balance equal to the three amounts shown.
    somme += v;
  }
  r = ecrit(IDC_HISTO_TOTAL_SOLDE, somme);
  return r;
}

COLORREF GetCouleurTypeLigne(int type)
{
  switch (type) {
  case 1: return RGB(196, 228, 184);
  case 2: return RGB(138, 185, 218);
  case 3: return RGB(255, 236, 178);
  case 4: return RGB(233, 233, 233);
  default: return RGB(255, 255, 255);
  }
}
