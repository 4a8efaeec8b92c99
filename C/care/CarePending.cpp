/* Temporary bodies of the care history's services: not built yet. */
#include "C/care/CareServices.h"

#include "C/frame/Pending.h"

// Each body reports its own name through a TALVO_PENDING macro; the int services return the
// macro's value, and two pass their argument along widened.
void ClotureTraitementPatient(void) { TALVO_PENDING("ClotureTraitementPatient"); }

int FillHistoDentList(int16_t numDent) { return TALVO_PENDING_ARG("FillHistoDentList", (long long)numDent); }
int GetNumerosLignesSelectionnees(HWND, int32_t numeros[8])
{
  // Cleared first, so a caller reads zeros whatever the array held.
  for (int i = 0; i < 8; i++) numeros[i] = 0;
  return TALVO_PENDING("GetNumerosLignesSelectionnees");
}
int SetIndicateurPlanPatient(char marque) { return TALVO_PENDING_ARG("SetIndicateurPlanPatient", (long long)marque); }
int EffaceTouslesSoins(void) { return TALVO_PENDING("EffaceTouslesSoins"); }
