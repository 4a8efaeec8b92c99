/* The main panes closed before the practice or the patient changes: the
 * observations, the care history, the tooth chart and the two scan viewers. */
#include "C/shell/MainServices.h"

#include "C/care/CareServices.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/patients/PatientsServices.h"
#include "maker/QXSCAN32/QXSCAN32.h"

void CloseMainPanes(void)
{
  AppHandlesT *app = GetAppHandles();
  if (app->hPanes[APP_PANE_OBSERV]) ShowObservWindow(FALSE);
  if (app->hPanes[APP_PANE_HISTO]) OuvreFermeFenetreHisto(0);
  if (app->hPanes[APP_PANE_SCHEMA]) InitBoucheMain(0);
  if (app->hPanes[APP_PANE_SCAN1]) Qxscan_CloseViewer(app->hPanes[APP_PANE_SCAN1]);
  if (app->hPanes[APP_PANE_SCAN2]) Qxscan_CloseViewer2(app->hPanes[APP_PANE_SCAN2]);
  for (int pane : {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA, APP_PANE_SCAN1, APP_PANE_SCAN2})
    app->hPanes[pane] = NULL;
}
