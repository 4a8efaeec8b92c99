/* Temporary bodies of the act catalogue's start-up services: not built yet. */
#include "C/acts/ActsServices.h"
#include "C/acts/FicheActe.h"
#include "C/acts/ParmActe.h"

#include "C/frame/Pending.h"




/* ---- Dialogs and jobs reached from the act-parameter dialog ---- */

int RecalculeCoutsActes(HWND, int) { return TALVO_PENDING("RecalculeCoutsActes"); }
