/* Temporary bodies of the act catalogue's later parts the quotes call (ActsLaterDevis.h). */
#include "C/acts/ActsLaterDevis.h"

#include "C/frame/Pending.h"

int ShowTauxCharge(HWND) { return TALVO_PENDING("ShowTauxCharge"); }
int32_t ReadTauxChargeStructure(HWND, const char *, int) { return TALVO_PENDING("ReadTauxChargeStructure"); }
int32_t ReadTauxChargeStructureSEL(HWND, const char *, int) { return TALVO_PENDING("ReadTauxChargeStructureSEL"); }
int32_t ReadTauxChargeFabrication(HWND, const char *, int) { return TALVO_PENDING("ReadTauxChargeFabrication"); }
int ReadTauxChargeSELActif(HWND) { return TALVO_PENDING("ReadTauxChargeSELActif"); }
