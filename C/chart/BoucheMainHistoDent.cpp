/* What the tooth-history window asks of the chart window: the stock or
 * sterilisation action on its caret line, the validation of its selected
 * plan lines; and the end of the chart's modes before it closes or changes
 * patient. */
#include "C/care/AjoutSoin.h"
#include "C/care/HistoLater.h"
#include "C/care/LignesSoin.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/SterilApi.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeSoinTables.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"

namespace {

const int LISTE_HISTO_DENT = 101;
const int COMMANDE_STERILISATION = 1090;

/* The element of an item of list 101: its {block, index} pair. */
int LitElementListe(HWND liste, int item, HGLOBAL *bloc, int32_t *index)
{
  HGLOBAL paire = (HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)item, 0);
  if (!paire || (LONG_PTR)paire == LB_ERR) return 0;
  const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(paire);
  if (!p) return 0;
  *bloc = p->bloc;
  *index = p->index < 0 ? 0 : p->index;
  GlobalUnlock(paire);
  return *bloc != NULL;
}

}  // namespace

void ActionLigneHistoDent(HWND histoDent, int commande)
{
  HWND liste = histoDent ? GetDlgItem(histoDent, LISTE_HISTO_DENT) : NULL;
  if (!liste || SendMessageA(liste, LB_GETCOUNT, 0, 0) <= 0) return;
  const int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  HGLOBAL bloc;
  int32_t index;
  if (caret < 0 || !LitElementListe(liste, caret, &bloc, &index)) return;
  LigneHisto *lignes = (LigneHisto *)GlobalLock(bloc);
  if (!lignes) return;
  LigneHisto &l = lignes[index];
  HWND main = GetAppHandles()->hMainWnd;
  if (main) EnableWindow(main, FALSE);
  if (commande == COMMANDE_STERILISATION)
    SterilApi8(histoDent, &l.soin);
  else
    StockApi8(histoDent, &l.soin);
  if (main) EnableWindow(main, TRUE);
  l.solde = StockApi10(histoDent, &l.soin) ? 1 : 0;
  const int gere = l.solde != 0;
  if (gere != (l.soin2.stockGere == 'O')) {
    l.soin.marqueObs = ObsSoinExists(&l.soin) ? 'O' : 'N';
    l.soin2.stockGere = gere ? 'O' : 'N';
    l.soin2.masqueLactees = GetMasqueDentsLactees();
    if (WriteSoin2(&l.soin2, 1)) RapporteActe(&l);
  }
  GlobalUnlock(bloc);
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  HWND liste100 = histo ? GetDlgItem(histo, IDC_HISTO_LISTE) : NULL;
  if (liste100) InvalidateRect(liste100, NULL, FALSE);
}

int ValidePlanSelectionHistoDent(HWND histoDent)
{
  HWND liste = histoDent ? GetDlgItem(histoDent, LISTE_HISTO_DENT) : NULL;
  if (!liste || SendMessageA(liste, LB_GETCOUNT, 0, 0) <= 0 || SendMessageA(liste, LB_GETSELCOUNT, 0, 0) <= 0) return 0;
  return ValidePlanTrait(liste, 0);
}

int TermineModesSchema(void)
{
  HWND chart = GetChartWindow();
  if (chart && !TermineDessin(chart)) return 0;
  if (!GetEtatSchema()->SaisieActeOuverte) return 1;
  HWND pane = GetFenetreSaisieActe();
  if (pane && GetModeEditionActe()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
  if (pane && FicheActeOuverte()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
  /* act entry closes; the chart itself stays (its command 2 would close it
   * when the pane is not shown) */
  if (chart) FermeSaisieActe(chart, 0);
  return 1;
}
