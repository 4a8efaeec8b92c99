/* The chart after a change of the current patient (ActualiseSchemaPatient,
 * called by the program's current-patient refresh): the chart window's own
 * modes end, the chart state is freed and rebuilt for every open view, and
 * the care-history and balance windows follow. */
#include "C/care/FenetreHisto.h"
#include "C/care/HistoLater.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/quotes/DevisSchema.h"
#include "res/ChartIds.h"

namespace {

/* The chart window's modes ended before the state goes: a note being
 * typed, act entry, the X-ray pane, the drawing edit; the overlay and the
 * quote are taken again for the new patient. */
void TermineModesPatient(HWND chart)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  for (HWND s : {GetSchemaPrincipal(), GetSchemaDouble()})
    if (s && GetDlgItem(s, IDC_SCHEMA_NOTE_EDIT)) EnregistreNoteSchema(s);
  if (e->SaisieActeOuverte) {
    HWND pane = GetFenetreSaisieActe();
    if (pane && GetModeEditionActe()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    if (pane && FicheActeOuverte()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    FermeSaisieActe(chart, 0);
  }
  if (RadioSchemaOuvert()) {
    FermeRadioSchema();
    CheckDlgButton(chart, IDC_BOUCHE_STYLE, BST_UNCHECKED);
    MajStyleSchema(chart, 1);
  }
  TermineDessin(chart);
  if (IsDlgButtonChecked(chart, IDC_BOUCHE_DESSIN) == BST_CHECKED) {
    LibereDessinPatient();
    ChargeDessinPatient();
    MajStyleSchema(chart, 16);
  }
  if (GetModeListeSchema(GetSchemaDouble()) == SCHEMA_MODE_DEVIS) {
    HWND focus = GetFocus();
    FreeDevisSchema();
    AllocDevisSchema();
    SendMessageA(chart, WM_COMMAND, IDC_BOUCHE_ONGLET_DEVIS, 0);
    SendMessageA(chart, WM_COMMAND, IDC_BOUCHE_PROP1, 0);
    if (focus) SetFocus(focus);
  }
  RedessineCorbeille();
}

}  // namespace

void ActualiseSchemaPatient(void)
{
  HCURSOR avant = SetWaitCursor();
  HWND chart = GetChartWindow();
  if (chart) TermineModesPatient(chart);
  GetEtatSchema()->VerrouSchema = 0;
  LibereEtatSchema();
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (histo || chart) RafraichitVuesHisto();
  HWND solde = GetFenetreSoldeSchema();
  if (solde) {
    if (histo) RafraichitFenetreHisto(solde, GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN);
    else RecalculeTotauxHisto(NULL);
  }
  if (histo) {
    SetTitreFenetreHisto(histo);
    if (GetEtatFenetreHisto()->modeEditionLigne) QuitteModeEditionLigne(histo);
  }
  if (chart) {
    AfficheTitreSchema(chart);
    AfficheDentCourante(chart, IDC_SCHEMA_STATUT);
    MajNotesDents(SCHEMA_MODE_ACTES, 1);
  }
  SetCursor(avant);
}
