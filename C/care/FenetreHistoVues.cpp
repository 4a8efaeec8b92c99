/* The history window's views, the full refresh after a change of care, the
 * line buttons, the destination of entered acts, the balance write-back and
 * the two control helpers of the layout. */
#include "C/care/FenetreHisto.h"

#include <windows.h>
#include <string.h>

#include "C/care/HistoLater.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/tables/RecSoin.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/QuotesServices.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/CareIds.h"

namespace {

// The handle InitFenetreHisto stored in the pane table; callers take null as "window closed".
HWND Fenetre(void) { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }

int ModeVue(int16_t vue)
{
  return vue == VUE_HISTO_PLAN ? SCHEMA_MODE_PLAN : vue == VUE_HISTO_INITIAL ? SCHEMA_MODE_INITIAL : SCHEMA_MODE_ACTES;
}

const int kFiltres[] = {IDC_HISTO_FILTRE_COMPTES, IDC_HISTO_FILTRE_ACTES, IDC_HISTO_FILTRE_R,
                        IDC_HISTO_FILTRE_A_PART, IDC_HISTO_FILTRE_AUTRES, IDC_HISTO_TRACE_BLEUE};

}  // namespace

// The handle stays the chart state's: callers must not free it, and should ask again after a
// refresh, which frees and rebuilds the sets.
HGLOBAL GetJeuLignesVue(void)
{
  return GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(ModeVue(GetEtatTotauxHisto()->vue))].bloc;
}

void MajBoutonsVueHisto(HWND w)
{
  const int16_t vue = GetEtatTotauxHisto()->vue;
  const int lignes = SendMessageA(GetDlgItem(w, IDC_HISTO_LISTE), LB_GETCOUNT, 0, 0) > 0;
  // The three plan buttons need the plan view and at least one line, so the list must be filled
  // before this call, as ChangeVueHisto does.
  const int plan = vue == VUE_HISTO_PLAN && lignes ? SW_SHOW : SW_HIDE;
  for (int id : {IDC_HISTO_VALIDE_SEL, IDC_HISTO_VALIDE_TOUT, IDC_HISTO_DEVIS}) MontreCacheControle(NULL, w, id, plan);
  const int realises = vue == VUE_HISTO_REALISES ? SW_SHOW : SW_HIDE;
  MontreCacheControle(NULL, w, IDC_HISTO_STOCK, realises);
  MontreCacheControle(NULL, w, IDC_HISTO_STERILISATION, realises);
}

void ChangeVueHisto(HWND w, int vue)
{
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  // Stored before anything else: the buttons, the title and MajTotauxTraitementPatient all read
  // the view from here.
  e->vue = (int16_t)vue;
  if (!f->initialisation) {
    SetDestinationSaisieActe(vue);
    const HistoAssistantLink *a = GetHistoAssistantLink();
    if (a->existe()) a->setSchemaDest(f->destination);
  }
  FillListeHisto();
  const int plan = vue == VUE_HISTO_PLAN;
  if (!plan) {
    // A plan validated earlier may have changed the balances. They are written once, on the first
    // move to another view, and the flag is then cleared. With the view still on the plan the
    // write would return at once.
    if (f->planValide) {
      MajTotauxTraitementPatient();
      f->planValide = 0;
    }
  } else {
    f->planValide = 0;
  }
  // Hiding is not enough: the list's letter keys test whether a box is enabled, so a box left
  // enabled could still be toggled unseen.
  for (int id : kFiltres) {
    MontreCacheControle(NULL, w, id, plan ? SW_HIDE : SW_SHOW);
    EnableDlgItem(w, id, !plan);
  }
  MajBoutonsVueHisto(w);
  SetTitreFenetreHisto(w);
  // In line-edit mode the focus goes back to the first tooth field, so that a view change does not
  // interrupt typing; otherwise the list takes it for its keys.
  SetFocus(GetDlgItem(w, f->modeEditionLigne ? IDC_HISTO_DENT1 : IDC_HISTO_LISTE));
}

void RafraichitListeHistoCourante(void)
{
  HWND w = Fenetre();
  if (GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN) RecalculeTotauxPlan(w);
  else RecalculeTotauxHisto(w);
}

// The caller's argument chooses the totals here, not the current view. Outside the plan they are
// only displayed, whereas RafraichitListeHistoCourante recalculates them.
void RafraichitFenetreHisto(HWND w, int plan)
{
  if (!w || !IsWindow(w)) return;
  if (plan) RecalculeTotauxPlan(w);
  else AfficheTotauxHisto(w);
}

int ActiveBoutonsHisto(void)
{
  HWND w = Fenetre();
  if (!w) return 0;
  for (int id : {IDC_HISTO_AJOUTER, IDC_HISTO_MODIFIER, IDC_HISTO_SUPPRIMER, IDC_HISTO_VUE_PLAN, IDC_HISTO_STOCK,
                 IDC_HISTO_STERILISATION})
    EnableDlgItem(w, id, 1);
  if (GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN)
    for (int id : {IDC_HISTO_VALIDE_SEL, IDC_HISTO_VALIDE_TOUT, IDC_HISTO_DEVIS}) EnableDlgItem(w, id, 1);
  return 1;
}

int DesactiveBoutonsHisto(void)
{
  HWND w = Fenetre();
  if (!w) return 0;
  // Line-edit mode is left first, while the window's buttons are still enabled.
  if (GetEtatFenetreHisto()->modeEditionLigne) QuitteModeEditionLigne(w);
  for (int id : {IDC_HISTO_AJOUTER, IDC_HISTO_MODIFIER, IDC_HISTO_SUPPRIMER, IDC_HISTO_STOCK, IDC_HISTO_STERILISATION})
    EnableDlgItem(w, id, 0);
  if (GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN)
    for (int id : {IDC_HISTO_VALIDE_SEL, IDC_HISTO_VALIDE_TOUT, IDC_HISTO_DEVIS}) EnableDlgItem(w, id, 0);
  return 1;
}

int16_t GetDestinationSaisieActe(void) { return GetEtatFenetreHisto()->destination; }

// Accepts the chart's mode codes as well as the window's view commands. Both quote fields are
// cleared first, so that only the quote case leaves them set; an unknown code falls back to
// performed care.
void SetDestinationSaisieActe(int commande)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  f->destinationDevis = 0;
  f->numDevisDestination = 0;
  switch (commande) {
  case SCHEMA_MODE_DEVIS:
    f->destination = SCHEMA_MODE_DEVIS;
    f->destinationDevis = 1;
    f->numDevisDestination = GetNumDevisCourant();
    break;
  case SCHEMA_MODE_INITIAL:
  case VUE_HISTO_INITIAL: f->destination = VUE_HISTO_INITIAL; break;
  case SCHEMA_MODE_PLAN:
  case VUE_HISTO_PLAN: f->destination = VUE_HISTO_PLAN; break;
  default: f->destination = VUE_HISTO_REALISES; break;
  }
}

void ResetDestinationSaisieActe(void)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  f->destinationDevis = 0;
  f->numDevisDestination = 0;
  f->destination = VUE_HISTO_REALISES;
}

void HookVideHisto(void) {}

int MajTotauxTraitementPatient(void)
{
  const EtatTotauxHisto *e = GetEtatTotauxHisto();
  if (e->vue == VUE_HISTO_PLAN) return 1;
  CLIENTW *c = ClientCourant();
  const int32_t *courants = e->totaux[TOTAL_COURANT_F];
  // No patient (number 0) or equal balances means nothing to write, and the client file is not
  // even opened. The size of the record's field bounds both this comparison and the copy below.
  if (c->numero == 0 || memcmp(c->soldes, courants, sizeof c->soldes) == 0) return 1;
  // Stays 0 when the open, the lock or the update fails.
  int fait = 0;
  if (OpenClientFile()) {
    if (LockClientRecord()) {
      // Copied only once the lock is held, so that a refused lock leaves these balances of the
      // current record as they were.
      memcpy(c->soldes, courants, sizeof c->soldes);
      fait = UpdateClientRecord() == B_OK;
    }
    // Closed whenever the open succeeded, even if the lock was refused.
    CloseClientFile();
  }
  return fait;
}

HDWP MontreCacheControle(HDWP dwp, HWND w, int id, int code)
{
  HWND c = GetDlgItem(w, id);
  if (!c) return dwp;
  // The zeros passed as place and size are ignored thanks to NOMOVE and NOSIZE. Any code but
  // SW_SHOW hides.
  const UINT drapeaux = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (code == SW_SHOW ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (dwp) return DeferWindowPos(dwp, c, NULL, 0, 0, 0, 0, drapeaux);
  SetWindowPos(c, NULL, 0, 0, 0, 0, drapeaux);
  return dwp;
}

HDWP DeplaceControleVertical(HDWP dwp, HWND w, int id, int16_t decalage)
{
  HWND c = GetDlgItem(w, id);
  if (!c) return dwp;
  RECT r;
  // Positions of a child are relative to its parent, so the rectangle is taken in the coordinates
  // of w. With a top of 200 and a shift of -30 the control goes to 170.
  GetChildRect(c, w, &r);
  const UINT drapeaux = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (dwp) return DeferWindowPos(dwp, c, NULL, r.left, r.top + decalage, 0, 0, drapeaux);
  SetWindowPos(c, NULL, r.left, r.top + decalage, 0, 0, drapeaux);
  return dwp;
}

// Drops the whole chart state and builds it again for whichever of the two windows is open. Each
// one counts as a holder in VerrouSchema: with both open, and the chart's sets loaded, the count
// ends at 2.
void RafraichitVuesHisto(void)
{
  const HistoSchemaOps *ops = GetHistoSchemaOps();
  EtatSchemaDentaire *s = GetEtatSchema();
  HWND schema = GetChartWindow();
  if (schema) EnableWindow(schema, FALSE);
  // Copied by value before the reset, to be put back for the tooth-history window.
  const PositionSchema32 gardee = s->PositionCourante;
  s->VerrouSchema = 0;
  ops->libere();
  HWND w = Fenetre();
  // With neither window open the sets stay freed and the count at 0, which makes InitFenetreHisto
  // rebuild them at the next opening.
  if (!w && !schema) return;
  ops->reset();
  if (w) {
    ops->remplitListe();
    s->VerrouSchema++;
  }
  if (!schema) return;
  if (ops->chargeSchema()) s->VerrouSchema++;
  if (ops->fenetreHistoDent()) {
    // The refill wants the tooth shown before the refresh, so its position is restored before the
    // list is filled for that quadrant and tooth.
    s->PositionCourante = gardee;
    ops->remplitHistoDent(gardee.quadrant, gardee.dent);
  }
  if (GetSchemaPrincipal()) InvalidateRect(GetSchemaPrincipal(), NULL, FALSE);
  if (s->ModeSchemaDouble && GetSchemaDouble()) InvalidateRect(GetSchemaDouble(), NULL, FALSE);
  EnableWindow(schema, TRUE);
}
