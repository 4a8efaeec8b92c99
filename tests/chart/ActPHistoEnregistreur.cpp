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

PrixActPHisto &PrixActPHistoTests(void)
{
  static PrixActPHisto prix;
  return prix;
}

int ActP_to_histo(HWND, const NactePara *acte, soinW *ligne, soinW2 *, char z1, char z2, char z3, char z4,
                  unsigned char type, int, int)
{
  const char dent1[3] = {z1, z2, 0}, dent2[3] = {z3, z4, 0};
  AppelsActPHisto().push_back({dent1, dent2, type});
  /* the rules keep the line's date and care number (they price at that date) */
  const int32_t date = ligne->date, numSoin = ligne->numSoin;
  memset(ligne, 0, sizeof *ligne);
  ligne->date = date;
  ligne->numSoin = numSoin;
  memcpy(ligne->codeActe, acte->code, 6);
  memcpy(ligne->libelle, acte->libelle, 20);
  ligne->numPatient = NumPatientCourant();
  ligne->cabinet = CabinetCourant();
  ligne->zones[0] = (uint8_t)atoi(dent1);
  /* what the chart writes itself must not stay as the rules left it */
  ligne->flags = g_drapeaux;
  ligne->masqueDents = 0xFFFFFFFF;
  ((uint8_t *)ligne)[83] = 0x55;
  ligne->type = (char)type; /* the kind handed, as the rules copy it */
  ligne->marqueObs = 'O';
  const PrixActPHisto &p = PrixActPHistoTests();
  ligne->montantS = p.montantS;
  ligne->montantA = p.montantA;
  ligne->montantC = p.montantC;
  ligne->coef = p.coef;
  if (p.lettres[0]) memcpy(ligne->lettreCle, p.lettres, 5);
  if (p.colonne) ligne->colonne = p.colonne;
  if (p.impression[0]) memcpy(ligne->impression, p.impression, 3);
  return 1;
}
