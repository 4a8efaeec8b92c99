/* What the chart's act entry asks of the regulatory library: whether an act
 * applies to the patient at a date, and the test seams of its answers. */
#include "maker/DADODOR/DADODOR.h"

namespace {

struct ReponsesSaisie {
  int acteApplicable = -1;
  int suiviBridge = -1;
  int testEnfant = -1;
};
ReponsesSaisie g_reponses;

int Lit(int valeur, int *reponse)
{
  if (valeur < 0) return 0;
  *reponse = valeur;
  return 1;
}

}  // namespace

int Dadodor_ActeApplicableALaDate(const void *acte, int32_t, int32_t date)
{
  if (g_reponses.acteApplicable >= 0) return g_reponses.acteApplicable;
  return acte != nullptr && date > 0;
}

void Dadodor_SetActeApplicablePourTests(int reponse) { g_reponses.acteApplicable = reponse; }
void Dadodor_SetSuiviBridgePourTests(int reponse) { g_reponses.suiviBridge = reponse; }
void Dadodor_SetTestEnfantPourTests(int reponse) { g_reponses.testEnfant = reponse; }
int Dadodor_ReponseSuiviBridgePourTests(int *reponse) { return Lit(g_reponses.suiviBridge, reponse); }
int Dadodor_ReponseTestEnfantPourTests(int *reponse) { return Lit(g_reponses.testEnfant, reponse); }
