/* Temporary bodies of the prosthesis settings (PropThrp.h). */
#include "C/acts/PropThrp.h"

#include "C/frame/Pending.h"

HGLOBAL BuildLibelleMateriaux(const uint8_t *)
{
  TALVO_PENDING("BuildLibelleMateriaux");
  return NULL;
}

int FillListesPropThrp(HWND) { return TALVO_PENDING("FillListesPropThrp"); }
int ShowPropThrp(HWND) { return TALVO_PENDING("ShowPropThrp"); }
