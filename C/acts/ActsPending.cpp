/* Temporary bodies of the act catalogue's start-up services: not built yet. */
#include "C/acts/ActsServices.h"

#include "C/frame/Pending.h"

int MajTarifActeParCode(HWND, const char *, int32_t, int32_t) { return TALVO_PENDING("MajTarifActeParCode"); }

void OpenFicheCabinet(void) { TALVO_PENDING("OpenFicheCabinet"); }
void RunDatasFlagsDialog(HWND) { TALVO_PENDING("RunDatasFlagsDialog"); }
void ShowParmActe(void) { TALVO_PENDING("ShowParmActe"); }

