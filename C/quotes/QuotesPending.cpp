/* Temporary bodies of the quotes' services (see QuotesServices.h). */
#include "C/quotes/QuotesServices.h"

#include "C/frame/Pending.h"

void RunDevisDialog(void) { TALVO_PENDING("RunDevisDialog"); }
void ShowDevisListWindow(BOOL show, HWND) { TALVO_PENDING_ARG("ShowDevisListWindow", (long long)show); }
