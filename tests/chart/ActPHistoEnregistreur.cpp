/* The tests' act-to-care-line rules: records each call (tooth texts and
 * mode) and fills the line as the real rules would for the current patient:
 * the act's code, label and graphic fields, the patient and practice, and
 * marks of its own in the fields the chart must overwrite. */
#include <string.h>

#include <string>
#include <vector>

#include "C/care/ActeVersSoin.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "tests/chart/ActPHistoEnregistreur.h"

std::vector<AppelActPHisto> &AppelsActPHisto(void)
{
  static std::vector<AppelActPHisto> appels;
  return appels;
}

static unsigned char g_drapeaux = 0xFF;

void SetDrapeauxActPHisto(unsigned char drapeaux) { g_drapeaux = drapeaux; }

int ActP_to_histo(HWND, const NactePara *acte, soinW *ligne, soinW2 *, char z1, char z2, char z3, char z4,
                  unsigned char type, int, int)
{
  const char dent1[3] = {z1, z2, 0}, dent2[3] = {z3, z4, 0};
  AppelsActPHisto().push_back({dent1, dent2, type});
  memset(ligne, 0, sizeof *ligne);
  memcpy(ligne->codeActe, acte->code, 6);
  memcpy(ligne->libelle, acte->libelle, 20);
  ligne->numPatient = NumPatientCourant();
  ligne->cabinet = CabinetCourant();
  ligne->zones[0] = (uint8_t)atoi(dent1);
  /* what the chart writes itself must not stay as the rules left it */
  ligne->flags = g_drapeaux;
  ligne->masqueDents = 0xFFFFFFFF;
  ((uint8_t *)ligne)[83] = 0x55;
  ligne->type = 'D';
  ligne->marqueObs = 'O';
  return 1;
}
