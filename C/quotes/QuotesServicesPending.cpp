/* Temporary bodies of the quote services the care history uses: not built yet. */
#include "C/quotes/QuotesServices.h"

#include "C/frame/Pending.h"


HWND FindDevisWindow(void)
{
  TALVO_PENDING("FindDevisWindow");
  return NULL;
}
void ApplyAnalyseDevisStatus(HWND, int status, const char *) { TALVO_PENDING_ARG("ApplyAnalyseDevisStatus", status); }
