/* Temporary body of the chart's patient switch, apart from the chart's
 * other temporary bodies so that only the program's refresh links the
 * history window in with it. Until the chart window exists, a patient change
 * does only the history window's steps: the line sets freed under a load
 * counter of 0, the views rebuilt, the balance pane refreshed, the window
 * retitled and out of line-edit mode. The chart's own steps (notes, act
 * entry, X-ray pane, drawing, quote, captions) wait. */
#include "C/care/FenetreHisto.h"
#include "C/care/HistoLater.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Pending.h"

void ActualiseSchemaPatient(void)
{
  TALVO_PENDING("ActualiseSchemaPatient");
  GetEtatSchema()->VerrouSchema = 0;
  LibereEtatSchema();
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (histo || GetChartWindow()) RafraichitVuesHisto();
  HWND solde = GetFenetreSoldeSchema();
  if (solde) {
    if (histo) RafraichitFenetreHisto(solde, GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN);
    else RecalculeTotauxHisto(NULL);
  }
  if (histo) {
    SetTitreFenetreHisto(histo);
    if (GetEtatFenetreHisto()->modeEditionLigne) QuitteModeEditionLigne(histo);
  }
}
