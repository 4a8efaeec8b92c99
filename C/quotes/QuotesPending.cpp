/* Temporary bodies of the quotes' services (see QuotesServices.h). */
#include "C/quotes/QuotesServices.h"

#include "C/frame/Pending.h"

void RunDevisDialog(void) { TALVO_PENDING("RunDevisDialog"); }
void ShowDevisListWindow(BOOL, HWND) { TALVO_PENDING("ShowDevisListWindow"); }
