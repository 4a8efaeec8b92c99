/* Temporary bodies of the tooth chart's services: not built yet. */
#include "C/chart/ChartServices.h"

#include "C/frame/Dialog.h"
#include "C/frame/Pending.h"

void LibereAssistantsCCAM(void) { TALVO_PENDING("LibereAssistantsCCAM"); }


/* The windows around the chart window, its assistants and its drawing overlay. */
#include "C/chart/ChartWindows.h"

int OuvreFermeHistoDent(int flag, HWND) { return TALVO_PENDING_ARG("OuvreFermeHistoDent", flag); }
int OuvreFermeSolde(int flag, HWND) { return TALVO_PENDING_ARG("OuvreFermeSolde", flag); }
void AfficheZoomSchema(int commande) { TALVO_PENDING_ARG("AfficheZoomSchema", commande); }
int OuvreAssistantChart(int commande) { return TALVO_PENDING_ARG("OuvreAssistantChart", commande); }
int FermeAssistantsChart(int) { return TALVO_PENDING("FermeAssistantsChart"); }
int ChargeDessinPatient(void) { return TALVO_PENDING("ChargeDessinPatient"); }
int LibereDessinPatient(void) { return TALVO_PENDING("LibereDessinPatient"); }
int AfficheOutilsDessin(HWND, int flag) { return TALVO_PENDING_ARG("AfficheOutilsDessin", flag); }

/* The act-entry pane, as far as the chart window calls it. */
#include "C/chart/BoucheSaisie.h"

INT_PTR CALLBACK BoucheSaisie_DlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) TALVO_PENDING("BoucheSaisie_DlgProc");
  return CommonDialogProc(w, msg, wp, lp);
}
HCURSOR RafraichitListeActes(HWND, int16_t *)
{
  TALVO_PENDING("RafraichitListeActes");
  return NULL;
}
int16_t GetModeEditionActe(void) { return (int16_t)TALVO_PENDING("GetModeEditionActe"); }
