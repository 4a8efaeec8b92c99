/* Temporary bodies of the care history's services: not built yet. */
#include "C/care/CareServices.h"

#include "C/frame/Pending.h"

void ClotureTraitementPatient(void) { TALVO_PENDING("ClotureTraitementPatient"); }
