/* Temporary bodies of the act catalogue's start-up services: not built yet. */
#include "C/acts/ActesListe.h"
#include "C/acts/ActsServices.h"

#include "C/frame/Pending.h"

int MajTarifActeParCode(HWND, const char *, int32_t, int32_t) { return TALVO_PENDING("MajTarifActeParCode"); }
void AjoutCodeSecuAuxCabinets(HWND, const char *, int, int, int, int32_t, int32_t)
{
  TALVO_PENDING("AjoutCodeSecuAuxCabinets");
}

void OpenFicheCabinet(void) { TALVO_PENDING("OpenFicheCabinet"); }
void RunDatasFlagsDialog(HWND) { TALVO_PENDING("RunDatasFlagsDialog"); }
void ShowParmActe(void) { TALVO_PENDING("ShowParmActe"); }

void DrawActeItem(const DRAWITEMSTRUCT *, HWND) { TALVO_PENDING("DrawActeItem"); }
void DrawActeItemColonnes(const DRAWITEMSTRUCT *, HWND, int, int) { TALVO_PENDING("DrawActeItemColonnes"); }
INT_PTR CALLBACK ActesListDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("ActesListDlgProc"); }
