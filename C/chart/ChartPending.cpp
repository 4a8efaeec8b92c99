/* Temporary bodies of the tooth chart's services: not built yet. */
#include "C/chart/ChartServices.h"

#include "C/frame/Dialog.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/Pending.h"

void LibereAssistantsCCAM(void) { TALVO_PENDING("LibereAssistantsCCAM"); }


/* The windows around the chart window, its assistants and its drawing overlay. */
#include "C/chart/ChartWindows.h"

int OuvreAssistantChart(int commande) { return TALVO_PENDING_ARG("OuvreAssistantChart", commande); }
int FermeAssistantsChart(int) { return TALVO_PENDING("FermeAssistantsChart"); }


/* Until the chart window keeps its cursor: the class cursor of its schema
 * children, shown at once. */
void SetCurseurSchema(HCURSOR curseur)
{
  TALVO_PENDING("SetCurseurSchema");
  if (HWND s = GetSchemaPrincipal()) SetClassLongPtrA(s, GCLP_HCURSOR, (LONG_PTR)curseur);
  else if (HWND d = GetSchemaDouble()) SetClassLongPtrA(d, GCLP_HCURSOR, (LONG_PTR)curseur);
  if (curseur) SetCursor(curseur);
}

