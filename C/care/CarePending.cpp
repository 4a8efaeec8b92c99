/* Temporary bodies of the care history's services: not built yet. */
#include "C/care/CareServices.h"

#include "C/frame/Pending.h"

int16_t GetDestinationSaisieActe(void)
{
  TALVO_PENDING("GetDestinationSaisieActe");
  return 318; /* performed care, the default destination */
}
void RafraichitVuesHisto(void) { TALVO_PENDING("RafraichitVuesHisto"); }

void OuvreFermeFenetreHisto(int open) { TALVO_PENDING_ARG("OuvreFermeFenetreHisto", open); }
void ClotureTraitementPatient(void) { TALVO_PENDING("ClotureTraitementPatient"); }
