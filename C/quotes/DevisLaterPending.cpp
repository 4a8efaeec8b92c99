/* Temporary bodies of the quotes' later parts (DevisLater.h). */
#include "C/quotes/DevisLater.h"

#include "C/frame/Pending.h"

// Each body here passes its own function's name to a pending macro and does no quote work itself.
// The two functions answering a table document return null, the header's value for nothing, and
// leave the caller's pointers untouched.
INT_PTR CALLBACK OptionsImpressionDevisDlgProc(HWND, UINT, WPARAM, LPARAM)
{
  return TALVO_PENDING("OptionsImpressionDevisDlgProc");
}
void RafraichitAnalyseDevis(HWND) { TALVO_PENDING("RafraichitAnalyseDevis"); }
void CommandeAnalyseDevis(HWND, int commande) { TALVO_PENDING_ARG("CommandeAnalyseDevis", (long long)commande); }
HGLOBAL DocsDevisFenetres(int16_t, int, int, int32_t *, int32_t *)
{
  TALVO_PENDING("DocsDevisFenetres");
  return NULL;
}
int32_t AttribueNumeroDevis(int16_t) { return TALVO_PENDING("AttribueNumeroDevis"); }
void NoteImpressionDevis(int16_t, int) { TALVO_PENDING("NoteImpressionDevis"); }
HGLOBAL DocsDevis2020Fenetres(int16_t, int, int)
{
  TALVO_PENDING("DocsDevis2020Fenetres");
  return NULL;
}
