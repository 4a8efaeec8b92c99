/* ActP_to_histo: a catalogue act made into a priced care line of the
 * current patient. Alone in its file, so that a test can stand in for it. */
#include "C/care/ActeVersSoin.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/acts/CodesTypeTranspo.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartServices.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/xqimp32/xqimp32.h"
#include "res/CareIds.h"

namespace {

/* The overseas departments whose practices take the coefficient. */
int IsDepartementDom(const char *dep)
{
  return !strcmp(dep, "971") || !strcmp(dep, "972") || !strcmp(dep, "973") || !strcmp(dep, "974");
}

}  // namespace

namespace {

/* Two characters as a two-digit number, -1 when they are not digits. */
int DeuxChiffres(char a, char b)
{
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

int CommencePar(const char *lettres, const char *prefixe) { return !strncmp(lettres, prefixe, strlen(prefixe)); }

/* Identity and the act's fields copied into the line (steps 2 and 3). */
void CopieActe(const NactePara *acte, soinW *ligne, char z1, char z2, char z3, char z4, unsigned char type)
{
  memcpy(ligne->codeActe, acte->code, sizeof ligne->codeActe);
  ligne->numPatient = NumPatientCourant();
  ligne->cabinet = CabinetCourant();
  int famille = DeuxChiffres(acte->famille[0], acte->famille[1]);
  ligne->famille = (int16_t)(famille < 0 ? 0 : famille);
  ZonesDepuisDents(z1, z2, z3, z4, ligne->zones);
  ligne->codeGraphique = acte->codeGraphique;
  ligne->styleDessin = acte->styleDessin;
  ligne->couleur = acte->couleur;
  ligne->octet43 = (uint8_t)acte->octet76;
  char libelle[21];
  snprintf(libelle, sizeof libelle, "%-20.20s", std::string(acte->libelle, strnlen(acte->libelle, 20)).c_str());
  memcpy(ligne->libelle, libelle, sizeof ligne->libelle);
  for (size_t i = 0; i < sizeof ligne->lettreCle; i++)
    ligne->lettreCle[i] = (unsigned char)acte->lettreCle[i] < 32 ? ' ' : acte->lettreCle[i];
  memcpy(ligne->impression, acte->impression, sizeof ligne->impression);
  ligne->horsCcam = acte->flag64;
  ligne->colonne = acte->colonne;
  ligne->duree = 0;
  ligne->type = (char)type;
  ligne->zero88 = 0;
  ligne->montantS = ligne->montantA = ligne->montantC = 0;
  if (acte->marqueMZ[0] == 'M' && acte->marqueMZ[1] == 'Z') ligne->colonneAC = acte->transpoKind;
  else ligne->colonneAC = acte->colonne == 'A' || acte->colonne == 'C' ? acte->colonne : 'X';
  ligne->marqueObs = 'N';
  ligne->euro = acte->euro;
  if (ligne->flags == 0) ligne->flags = (uint8_t)(acte->flagsDessin & 0x7F);
  ligne->flags = (uint8_t)((ligne->flags & ~0x40) | (acte->flagsDessin & 0x40));
}

/* The fields of one side of the act: the child's or the adult's. */
struct CoteActe {
  int32_t montant, coef, remplacement;
  const char *depassement, *depassementCmu;
};

CoteActe Cote(const NactePara *acte, int enfant)
{
  if (enfant) return {acte->montant2, acte->coef2, acte->montantsRempl[1], acte->codeMontant2, acte->depassementCmu2};
  return {acte->montant1, acte->coef1, acte->montantsRempl[0], acte->codeMontant1, acte->depassementCmu1};
}

}  // namespace

int ActP_to_histo(HWND owner, const NactePara *acte, soinW *ligne, soinW2 *detail, char z1, char z2, char z3,
                  char z4, unsigned char type, int bridge, int cmuParAppelant)
{
  if (!acte || !ligne) return 0;
  const int32_t date = ligne->date;

  /* 1. The patient's rights. */
  sclient patient;
  AgregatPatientCourant(&patient);
  const int c2s = !cmuParAppelant && IsPatientC2S(patient, date);
  const int acs = !cmuParAppelant && IsPatientACS(&patient, 0);
  const int32_t naissance = ClientCourant()->dateNaissance;
  if (c2s) LOG(INFO) << "ActP_to_histo : patient C2S";
  if (acs) LOG(INFO) << "ActP_to_histo : patient ACS";

  /* 2, 3. The line's identity and the act's fields. */
  CopieActe(acte, ligne, z1, z2, z3, z4, type);

  /* 4. NGAP check at the date. */
  char lettres[6];
  CopieChampTrim(acte->lettreCle, sizeof acte->lettreCle, lettres);
  char ngapValide = 'N';
  if (lettres[0]) ImpModule167(owner, date, lettres, CabinetCourant(), &ngapValide);

  /* 5. CCAM check at the date. */
  char codeCCAM[8] = "";
  if (acte->marqueCCAM == ACTE_MARQUE_CCAM) memcpy(codeCCAM, acte->codeCCAM, 7);
  const int ccam = Dadodor_IsActeCCAMALaDate(owner, acte, date);
  const int bis = !ccam && TestSiActIsCcam_Bis(owner, *acte);
  if (ccam) LOG(INFO) << "ActP_to_histo : Acte CCAM : " << codeCCAM;
  if (bis) LOG(INFO) << "ActP_to_histo : Acte CCAM bis : " << codeCCAM;

  /* 6. The CCAM detail, from the process-wide act. Its date is needed for the
   * CCAM price: a CCAM detail without one takes the line's first. */
  if (detail && (ccam || bis) && detail->date == 0) detail->date = date;
  if (detail) CCAM_ActP_to_CCAM_Soins2(detail, GetNactePara());

  /* 7. CCAM modifiers and fee. */
  int32_t montantCCAM = 0;
  if ((ccam || bis) && detail) {
    detail->bridge = bridge ? 'O' : 'N';
    if (detail->date == 0) detail->date = date;
    detail->colonneAC = acte->colonne == 'A' || acte->colonne == 'C' ? 1 : 0;
    if (detail->codeCCAM[0]) {
      if (detail->activite < '1') detail->activite = '1';
      AjouteModificateursAge(ligne, detail, naissance, date);
      ContexteBS contexte = getContexteBS(patient, detail->date, cmuParAppelant);
      LOG(INFO) << "ActP_to_histo : contexte tarifaire : " << contexte.date << " " << contexte.flag;
      montantCCAM = GetMontantActeCCAM(CabinetCourant(), detail, 0, 0, contexte);
      LOG(INFO) << "ActP_to_histo : montant CCAM = " << montantCCAM;
      /* No fee at the date: the user chooses; then, as for the library's
       * "no value" answers 0 and 1, the detail's own base amount. A negative
       * fee never reaches the arithmetic below. */
      if (montantCCAM < 0) {
        if (QuestionCodeSansMontant(owner, detail->codeCCAM) != IDYES) {
          LOG(INFO) << "ActP_to_histo : code sans montant refusé";
          return 0;
        }
        montantCCAM = detail->baseCCAM;
      } else if (montantCCAM == 0 || montantCCAM == QXBTT_MONTANT_BASE_DETAIL) {
        montantCCAM = detail->baseCCAM;
      }
    }
  }

  /* 8. Neither CCAM nor CCAM bis. */
  if (!ccam && !bis) {
    if (ngapValide != 'O' && lettres[0]) {
      LOG(INFO) << "ActP_to_histo : Code CCAM or NGAP invalid";
      MessageCodeActeInvalide(owner, lettres, date, 0);
    }
    ligne->horsCcam = 'O';
  }

  /* 9. */
  if (detail) {
    detail->choixZ = GetNactePara()->sousTypeZ;
    detail->masqueLactees = GetMasqueDentsLactees();
  }

  /* 10. Child or adult. */
  const int enfant = Soin_TestSiEnfantAlaDate2(naissance, ligne, detail, date);
  LOG(INFO) << (enfant ? "ActP_to_histo : Enfant < 13 ans" : "ActP_to_histo : Adulte");
  const CoteActe cote = Cote(acte, enfant);
  int32_t montant = cote.montant;
  ligne->coef = cote.coef;
  memcpy(ligne->depassement, cote.depassement, sizeof ligne->depassement);

  int32_t baseNgap = 0;
  int16_t fixe = 0;
  int32_t trouve = 0;
  if (ccam || bis) {
    ligne->euro = 'O';
  } else if (enfant || lettres[0]) {
    baseNgap = CalculBaseSecuActe(lettres, cote.coef, date, &fixe, &trouve);
    ligne->euro = fixe || Zeruda_IsPeriodeEuro(date) ? 'O' : 'N';
  }
  LOG(INFO) << "ActP_to_histo : base NGAP = " << baseNgap;

  if (Zeruda_IsPeriodeEuro(date)) {
    if (acte->regleMontants == ACTE_REGLE_REMPLACEMENT) {
      montant = cote.remplacement;
      ligne->euro = 'O';
      LOG(INFO) << "ActP_to_histo : montant de remplacement = " << montant;
    } else if (acte->euro != 'O') {
      montant = ConvertitFrancsEnEuros(montant);
      ligne->euro = 'O';
      LOG(INFO) << "ActP_to_histo : montant converti = " << montant;
    }
  } else if (!ccam && !bis && acte->euro == 'O' && !fixe) {
    /* A line before the euro keeps its fee in francs: the catalogue's act
     * holds euros once it was converted (when it was loaded), so its fee
     * goes back to francs for the line's date. */
    montant = ConvertitEurosEnFrancs(montant);
    ligne->euro = 'N';
    LOG(INFO) << "ActP_to_histo : montant en francs = " << montant;
  }

  if (c2s || acs) {
    /* The regulatory library is handed a copy of the act carrying this
     * patient's fee: the shared act stays as the catalogue holds it. */
    NactePara copie = *acte;
    if (enfant) copie.montant2 = montant;
    else copie.montant1 = montant;
    unsigned char l534[DEDOD_LIGNE_SOIN_SIZE];
    memset(l534, 0, sizeof l534);
    memcpy(l534, ligne, sizeof *ligne);
    if (detail) memcpy(l534 + sizeof *ligne, detail, DEDOD_LIGNE_SOIN_SIZE - sizeof *ligne);
    int16_t dents[DEDOD_DENTS_MAX];
    Dedod_ListeDentsLigne(l534, dents);
    montant = Dadodor_MontantCMU(&copie, enfant, date ? date : (int32_t)GetDateActeCourant(),
                                 reinterpret_cast<const char *>(dents));
    LOG(INFO) << "ActP_to_histo : C2S or ACS : montant CMU = " << montant;
    if (enfant || c2s) {
      if (acte->marqueEtendue == ACTE_CMU_DEPASSEMENT_1 || acte->marqueEtendue == ACTE_CMU_DEPASSEMENT_2)
        memcpy(ligne->depassement, cote.depassementCmu, sizeof ligne->depassement);
      else
        memset(ligne->depassement, ' ', sizeof ligne->depassement);
    }
    if (Is_BridgeHorsPanier(codeCCAM) && !BridgeHorsPanier_ConditionsValid(codeCCAM, dents)) {
      LOG(INFO) << "ActP_to_histo : bridge hors panier sans ses conditions";
      memcpy(ligne->depassement, cote.depassement, sizeof ligne->depassement);
    }
    int32_t base = CalculBaseSecuActe(lettres, cote.coef, date, &fixe, &trouve);
    if (acte->numTranspo == 0 && detail) {
      int prothese = CommencePar(lettres, "SPR") || CommencePar(lettres, "PRO") || CommencePar(lettres, "TO") ||
                     CommencePar(lettres, "ORT");
      detail->cmuDepasse = base < montant && c2s && prothese ? 'O' : 'N';
    } else if (acte->numTranspo != 0 && detail && montant == base) {
      char texte[512];
      LoadResString(IDS_TRANSPO_MONTANT_SECU, texte, sizeof texte);
      LOG(INFO) << "ActP_to_histo : code de transposition sur un acte au tarif sécurité sociale";
      MessageTexteAvecTitre(owner, texte, MB_OK | MB_ICONSTOP);
      return 0;
    }
    const int32_t plancher = ccam || bis ? montantCCAM : base;
    if (montant < plancher) {
      montant = plancher;
      LOG(INFO) << "ActP_to_histo : montant revalorise = " << montant;
    }
  } else if ((ccam || bis) && detail) {
    int32_t reference = detail->prixUnitaire;
    char departement[4] = "";
    Dedod_DepartementPraticien(CabinetCourant(), departement);
    if (IsDepartementDom(departement)) {
      char code[8] = "";
      memcpy(code, detail->codeCCAM, 7);
      int32_t c = CoefficientDomActe(code, '1', 0, detail->date);
      LOG(INFO) << "ActP_to_histo : coefficient DOM = " << c;
      if (c >= 1) {
        reference = (int32_t)((int64_t)reference * c / 1000);
        if (detail->baseCCAM == reference + 1) reference++;
      }
    }
    if (reference != montantCCAM) montant = montantCCAM + montant - reference;
    if (montant < montantCCAM) montant = montantCCAM;
  } else if (!ccam && !bis) {
    if (montant < baseNgap) {
      montant = baseNgap;
      LOG(INFO) << "ActP_to_histo : montant revalorise = " << montant;
    }
  }

  /* 11. The fee into its column. */
  ligne->montantS = ligne->montantA = ligne->montantC = 0;
  switch (acte->colonne) {
  case 'A': ligne->montantA = montant; break;
  case 'C': ligne->montantC = montant; break;
  case 'S': ligne->montantS = montant; break;
  default: break;
  }
  LOG(INFO) << "ActP_to_histo : Montant final = " << montant;
  return 1;
}
