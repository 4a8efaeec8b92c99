/* Web addresses opened in the browser: only an http:// or https:// address,
 * never a program or a file that an outside answer names. */
#ifndef FRAME_WEBADDRESS_H
#define FRAME_WEBADDRESS_H

#include <windows.h>

/* 1 when `address` is an http:// or https:// address with a host (case
 * ignored) and no control character or blank. */
int IsWebAddress(const char *address);
/* Opens a web address in the browser, only when IsWebAddress accepts it;
 * anything else (a program, a file) is refused and logged. 1 when opened. */
int OpenWebAddress(const char *address);
/* Test seam: what opens an accepted address (null: OpenDocumentOrUrl). */
typedef INT_PTR (*WebAddressOpener)(const char *address, int show);
void SetWebAddressOpenerForTest(WebAddressOpener opener);

#endif
