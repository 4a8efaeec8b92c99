/* Temporary bodies of the imaging module: not built yet. */
#include "C/imaging/viewer/RadioModule.h"

#include "C/frame/Pending.h"

int RadioModuleInit(void) { return TALVO_PENDING("RadioModuleInit"); }
int RadioModuleTerm(void) { return TALVO_PENDING("RadioModuleTerm"); }
int RadioClosePatient(void) { return TALVO_PENDING("RadioClosePatient"); }
int RadioOpenPatient(int32_t, int) { return TALVO_PENDING("RadioOpenPatient"); }

int RadioOpenPanel(HWND) { return TALVO_PENDING("RadioOpenPanel"); }
int IsRadioSchemaOpen(void) { return TALVO_PENDING("IsRadioSchemaOpen"); }

#include "C/imaging/viewer/RadioPalette.h"

const uint8_t *GetRadioInverseColourMap(void)
{
  TALVO_PENDING("GetRadioInverseColourMap");
  return nullptr;
}
