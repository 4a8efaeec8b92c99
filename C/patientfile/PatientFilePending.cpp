/* Temporary bodies of the patient file window's services and of the pages'
 * own functions that later work builds. */
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/ImpressionFiche.h"

#include "C/frame/Pending.h"


LRESULT CALLBACK SchemaPopup_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_CREATE) TALVO_PENDING("SchemaPopup_WndProc");
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void ShowRdvEnLigneButtons(HWND) { TALVO_PENDING("ShowRdvEnLigneButtons"); }

void AfficheRdvFiche(HWND) { TALVO_PENDING("AfficheRdvFiche"); }

/* ---- The form's pages (FichePages.h) ---- */
namespace {
/* A page whose own procedure is not built yet: it answers what every page
 * answers and nothing else; its opening and each of its buttons clicked
 * say so. */
INT_PTR PageEnAttente(const char *name, HWND page, UINT msg, WPARAM wp, LPARAM lp, int style, int fiche = 1)
{
  if (msg == WM_INITDIALOG || msg == WM_COMMAND) TALVO_PENDING_DIALOG(name, msg, wp);
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, style, fiche, &handled);
  return handled ? r : FALSE;
}
}  // namespace

INT_PTR CALLBACK PageCoordonnees_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("PageCoordonnees_DlgProc", page, msg, wp, lp, 3);
}

