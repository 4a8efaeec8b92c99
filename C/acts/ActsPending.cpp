/* Temporary bodies of the act catalogue's start-up services: not built yet. */
#include "C/acts/ActsServices.h"
#include "C/acts/FicheActe.h"

#include "C/acts/FicheCabinet.h"
#include "C/frame/Pending.h"

void OpenFicheCabinet(void) { TALVO_PENDING("OpenFicheCabinet"); }
int EcritDlgFichCab(HWND) { return TALVO_PENDING("EcritDlgFichCab"); }

