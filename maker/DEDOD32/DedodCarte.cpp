/* The rights tests and contract lookups of a card-read patient: the
 * stand-in holds no rights data and answers what a test set. */
#include <string.h>

#include "maker/DEDOD32/DEDOD32.h"

// Answers rights questions and contract lookups from file-level statics that the test setters fill
// beforehand. Both lookups end in DonneContrat, which copies out the stored pair; the ACS one
// first records its arguments, which Dedod_DernierAppelACS reads back. The patient and date
// arguments play no part in an answer.
static DedodDroitsCarte g_droits;
static TypeMut g_mut;
static DEF_CONTRATMUT g_contrat;
static int g_contratDonne;
static int g_dernierCode = -1;
static char g_dernierPraticien[3];

int Dedod_IsPatientCMUALaDate2(const sclient &, int32_t)
{
  // The hook runs before cmu2 is read, so a change it makes to g_droits already counts in this
  // answer.
  if (g_droits.pendant) g_droits.pendant();
  return g_droits.cmu2 ? 1 : 0;
}
int IsPatientAME(const sclient &, int32_t) { return g_droits.ame ? 1 : 0; }
int IsPatientACS_AMO(const sclient &, int32_t) { return g_droits.acsAmo ? 1 : 0; }
int IsPatientACS_AMC(const sclient &, int32_t) { return g_droits.acsAmc ? 1 : 0; }
int Dedod_CodeServiceAMC(const sclient &, int32_t) { return g_droits.codeService; }

static int DonneContrat(TypeMut &mut, DEF_CONTRATMUT &contrat)
{
  // Both outputs are zeroed first, so a caller that gets 0 holds blank structures and not its
  // earlier contents.
  memset(&mut, 0, sizeof mut);
  memset(&contrat, 0, sizeof contrat);
  if (!g_contratDonne) return 0;
  mut = g_mut;
  contrat = g_contrat;
  return 1;
}

int GetMutuelleContrat_ParCodeService(int, int, TypeMut &mut, DEF_CONTRATMUT &contrat)
{
  return DonneContrat(mut, contrat);
}

int GetACSMutuelleContrat(int codeService, const char *praticien, int, TypeMut &mut, DEF_CONTRATMUT &contrat)
{
  g_dernierCode = codeService;
  memset(g_dernierPraticien, 0, sizeof g_dernierPraticien);
  // Two characters are copied into three zeroed bytes, so the third stays the terminator.
  if (praticien) memcpy(g_dernierPraticien, praticien, 2);
  return DonneContrat(mut, contrat);
}

void Dedod_SetDroitsCartePourTests(const DedodDroitsCarte *answers)
{
  if (answers)
    g_droits = *answers;
  else
    memset(&g_droits, 0, sizeof g_droits);
  g_dernierCode = -1;
}

void Dedod_SetContratPourTests(const TypeMut *mut, const DEF_CONTRATMUT *contrat)
{
  // A contract counts as given only when both pointers are set; one alone leaves the lookups
  // answering 0.
  g_contratDonne = mut && contrat;
  memset(&g_mut, 0, sizeof g_mut);
  memset(&g_contrat, 0, sizeof g_contrat);
  if (g_contratDonne) {
    g_mut = *mut;
    g_contrat = *contrat;
  }
}

int Dedod_DernierAppelACS(char *praticien)
{
  if (praticien) memcpy(praticien, g_dernierPraticien, 3);
  return g_dernierCode;
}
