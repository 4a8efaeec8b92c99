/* What the act editor's own files share besides FicheActe.h. */
#ifndef ACTS_FICHEACTEINTERNE_H
#define ACTS_FICHEACTEINTERNE_H

#include <windows.h>

/* Creates the pages of the host's tabs (the teeth and modifiers pages only
 * outside single-act use), places them at one corner and hides them. */
void CreePagesOngletsFicheActe(HWND host, int unitaire);
/* Page 1001's observation and flags from the shared act. */
void AfficheObservationActe(HWND host);
/* The complements page's observation and flags for `genre`: kind 0 checks
 * 214 and disables 215, the care-line editor's kind shows the current care
 * line's observation, any other the shared act's flags and observation. */
void AfficheObservationPage(HWND page, int genre);

#endif
