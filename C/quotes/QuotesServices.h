/* Services of the quotes that the main window's commands call: the quote
 * dialog and the modeless quote list. */
#ifndef QUOTES_QUOTESSERVICES_H
#define QUOTES_QUOTESSERVICES_H

#include <windows.h>

/* The modal quote dialog 133 for the current patient. */
void RunDevisDialog(void);
/* Creates once and shows the modeless quote list 154 (show 1), or destroys it (0). */
void ShowDevisListWindow(BOOL show, HWND parent);

#endif
