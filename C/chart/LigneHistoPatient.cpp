/* The work line of care entry pre-filled from the current patient: the
 * prescriber block of the patient's extension record (CLIENTW2 pair 12, the
 * ALD page's texts and code) copied into the line's detail. */
#include "C/chart/EtatSchema.h"

#include <string.h>

#include "C/patients/Clients2Records.h"
#include "C/patients/PatientsState.h"

namespace {
/* Where the block lands in soinW2: its texts at 33 and 60 and its code at
 * 87 then fall on the prescriber's name (342), first name (369) and kind (396). */
const size_t DETAIL_BLOC_PATIENT = 309;
static_assert(DETAIL_BLOC_PATIENT + 33 == offsetof(soinW2, nomPrescripteur), "block text 33 on the name");
static_assert(DETAIL_BLOC_PATIENT + 60 == offsetof(soinW2, prenomPrescripteur), "block text 60 on the first name");
static_assert(DETAIL_BLOC_PATIENT + 87 == offsetof(soinW2, typePrescripteur), "block code 87 on the kind");
static_assert(DETAIL_BLOC_PATIENT + BLOC121_SIZE == sizeof(soinW2), "the block ends with the detail");
}  // namespace

void InitLigneHistoPatient(LigneHisto *ligne)
{
  if (!ligne) return;
  const int32_t n = NumPatientCourant();
  const CLIENTW2 *c2 = Clients2Courant();
  const size_t taille = Clients2Taille();
  if (n <= 0 || !c2 || taille < CLIENTW2_HEADER_END || c2->numero != n) return;
  const Clients2Variable *h = Clients2Head(c2);
  if (h->version < CLIENTW2_VERSION) return;
  const Clients2Pair &p = h->pairs[C2_BLOC_121];
  if (p.length < 1 || p.length > BLOC121_SIZE || p.offset < CLIENTW2_HEADER_END) return;
  if ((size_t)p.offset + (size_t)p.length > taille) return;
  memcpy((uint8_t *)&ligne->soin2 + DETAIL_BLOC_PATIENT, (const uint8_t *)c2 + p.offset, (size_t)p.length);
}
