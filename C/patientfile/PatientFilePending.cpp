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

/* The initial-schema popup of the contact page's button 115. */
HWND CreeSchemaInitialPopup(void) { return (HWND)(INT_PTR)TALVO_PENDING("CreeSchemaInitialPopup"); }
