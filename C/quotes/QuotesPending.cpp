/* Temporary bodies of the quotes' later parts (QuotesServices.h,
 * DevisFichiers.h, DevisMontants.h). */
#include "C/frame/Pending.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/QuotesServices.h"

void ShowDevisListWindow(BOOL show, HWND) { TALVO_PENDING_ARG("ShowDevisListWindow", (long long)show); }

/* The quote-list window does not exist yet: no window, nothing shown. */
HWND GetFenetreListeDevis(void) { return NULL; }
void AfficheParamsDevis(HWND) { TALVO_PENDING("AfficheParamsDevis"); }
