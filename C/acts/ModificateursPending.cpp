/* Temporary bodies of the modifiers list's drawing and order (FicheActe.h)
 * until the modifiers page is built. */
#include "C/acts/FicheActe.h"

#include "C/frame/Pending.h"

void DrawModificateurItem(const DRAWITEMSTRUCT *) { TALVO_PENDING("DrawModificateurItem"); }
void DrawModificateurComboItem(const DRAWITEMSTRUCT *) { TALVO_PENDING("DrawModificateurComboItem"); }
int CompareModificateurs(const COMPAREITEMSTRUCT *) { return TALVO_PENDING("CompareModificateurs"); }
void LibereModificateursListe(HWND) { TALVO_PENDING("LibereModificateursListe"); }
