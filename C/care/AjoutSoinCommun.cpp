/* The pieces both roads of adding an act use: second act at half price, the
 * stopwatch and the duration label, the radiograph number, the detail's
 * print text and ceilings, the act's observation, the refresh. */
#include "C/care/AjoutSoinInterne.h"

#include <stdio.h>
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/CareServices.h"
#include "C/care/DatesTraitement.h"
#include "C/care/HistoTotaux.h"
#include "C/care/LibellesActe.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/LettresCles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Chronometre.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinTables.h"
#include "res/CareIds.h"
#include "res/FrameIds.h"
#include "maker/DADODOR/DADODOR.h"

int32_t DateOuAujourdhui(int32_t date) { return date > 0 ? date : TodayPacked(); }

char TypeLigneDestination(const NactePara *acte, int16_t destination)
{
  // The first test wins over the second: an act whose graphic code has 1 in its low byte is typed
  // as initial state even when it is added to the plan.
  if ((acte->codeGraphique & 0xFF) == 1 || destination == DEST_INITIAL) return SOIN_TYPE_INITIAL;
  if (destination == DEST_PLAN) return SOIN_TYPE_PLAN;
  return SOIN_TYPE_REALISE;
}

// The pointer aims into the line itself, so a caller such as AppliqueDureeLigne can rewrite the
// amount in place.
int32_t *MontantDeColonne(soinW *ligne)
{
  if (ligne->colonne == 'A') return &ligne->montantA;
  if (ligne->colonne == 'C') return &ligne->montantC;
  return &ligne->montantS;
}

uint8_t OctetColonneAC(const soinW *ligne) { return ligne->colonne == 'A' || ligne->colonne == 'C'; }

int64_t TotalLigne(const soinW *ligne)
{
  // Widening the first operand makes the whole sum 64-bit; three large 32-bit amounts could
  // otherwise overflow before the result is returned.
  return (int64_t)ligne->montantS + ligne->montantA + ligne->montantC;
}

int SansMarqueImpression(const soinW *ligne)
{
  return ligne->impression[0] != 'O' && ligne->impression[1] != 'O' && ligne->impression[2] != 'O';
}

int16_t NumeroZoneLigne(const uint8_t zones[4])
{
  // The characters '1' and '8' give 18. A zone that already holds the number in binary (18, then
  // 0) fails the digit test and gives 18 through the first byte; a letter such as 'H' comes back
  // as its character code, 72.
  if (zones[0] >= '0' && zones[0] <= '9' && zones[1] >= '0' && zones[1] <= '9')
    return (int16_t)((zones[0] - '0') * 10 + (zones[1] - '0'));
  return zones[0];
}

void OublieActePrecedent(soinW2 *detail)
{
  detail->reponseBridge = 0;
  detail->stockGere = 0;
}

int QuestionSecondActe(HWND window, const NactePara *acte, int16_t destination, int32_t date)
{
  // The sixth byte stays zero, so the test gets a terminated string even when all five key letters
  // are filled.
  char lettres[6] = {0};
  memcpy(lettres, acte->lettreCle, 5);
  if (!IsLettreCleK_SF_AM(lettres)) return 0;
  if (!ExisteActeCleNGAPALaDate(date, destination == DEST_PLAN)) return 0;
  return AskQuestionId(window, IDS_SECOND_ACTE_JOUR, 0);
}

// Half of a positive value, an odd one rounded up: 2300 gives 11505 / 10 = 1150 and 2301 gives
// 11510 / 10 = 1151. The product is made in 64 bits because x * 5 can exceed 32.
static int32_t Moitie(int32_t x) { return (int32_t)(((int64_t)x * 5 + 5) / 10); }

// Each amount is rounded by itself, so the new total can be above half of the old one: 101 and 101
// become 51 and 51, 102 in all. A second call would halve the line again.
void DemiTarifLigne(soinW *ligne)
{
  ligne->coef = Moitie(ligne->coef);
  ligne->montantS = Moitie(ligne->montantS);
  ligne->montantA = Moitie(ligne->montantA);
  ligne->montantC = Moitie(ligne->montantC);
}

int ChronometreActe(HWND window, int32_t *duree)
{
  // The dialog works on a local copy; the caller's value is replaced only when it ends with 1, and
  // any other result counts as a cancel.
  int32_t secondes = *duree;
  if (ModalAxDialog(NULL, IDD_CHRONOMETRE, window, Chronometre_DlgProc, (LPARAM)&secondes) != 1) return 0;
  *duree = secondes;
  return 1;
}

// The copy takes the field's whole size and does not stop at a terminator, so the function that
// made the label must have filled the buffer that far.
static void PoseLibelle(soinW *ligne, const char libelle[21]) { memcpy(ligne->libelle, libelle, sizeof ligne->libelle); }

void AppliqueDureeLigne(soinW *ligne, int32_t duree)
{
  // A zero duration is still stored, which clears an earlier one, but then the label and the
  // amount stay as they are.
  ligne->duree = duree;
  if (!duree) return;
  char libelle[21];
  FormatLibelleDuree(ligne, duree, libelle);
  PoseLibelle(ligne, libelle);
  // The fourth character must be blank or zero, so longer key letters that merely begin with CHR
  // are not priced by time.
  if (memcmp(ligne->lettreCle, "CHR", 3) == 0 && (ligne->lettreCle[3] == ' ' || ligne->lettreCle[3] == 0)) {
    int32_t *m = MontantDeColonne(ligne);
    // An amount of 3000 with a duration of 90 becomes 3000 * 90 / 60 = 4500. The product needs 64
    // bits and the result is clamped to the 32-bit range. The amount is multiplied where it
    // stands, so a second call on the same line would apply the duration twice.
    const int64_t v = (int64_t)*m * duree / 60;
    *m = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : (int32_t)v);
  }
}

int EstLigneRadio(const soinW *ligne, const soinW2 *detail)
{
  return ligne->lettreCle[0] == 'Z' || memcmp(detail->regroupement, "ADI", 3) == 0;
}

int NumeroteLigneRadio(soinW *ligne, int n, int realise)
{
  char libelle[21];
  if (realise) {
    int32_t dernier = 0;
    // Returning here, before PoseLibelle, is what keeps the old label when the counter fails. On
    // success the number handed back is shown in brackets, 42 as "[42]".
    if (!PrendNumerosRadio(CabinetCourant(), n, &dernier)) {
      LOG(ERROR) << "NumeroteLigneRadio : no radiograph number taken, label left as it is";
      return 0;
    }
    char suffixe[16];
    snprintf(suffixe, sizeof suffixe, "[%d]", (int)dernier);
    LibelleAvecSuffixe(ligne->libelle, suffixe, libelle);
  } else {
    ReadConstW(CabinetCourant());
    FormatLibelleRadio(ligne, libelle, n);
  }
  PoseLibelle(ligne, libelle);
  return 1;
}

void CompleteTexteEtPlafondDetail(LigneHisto *ligne, const NactePara *acte, int32_t date)
{
  soinW2 *d = &ligne->soin2;
  // Without this rule the detail's print text is not touched and keeps what it held before the
  // call.
  if (acte->regleImpression == ACTE_REGLE_IMPRESSION) {
    const char *texte = IsPatientCourantC2S(date) ? acte->texteImpressionCmu : acte->texteImpression;
    memcpy(d->texteImpression, texte, sizeof d->texteImpression);
    LOG(INFO) << "prepare_soin_histo : Texte à imprimer pour le soin : " << std::string(texte, 12);
  }
  // The ceiling has to be computed first, because the transposition code is looked up only when it
  // is 0 and the detail lacks the CCAM flag; otherwise transpoNgap keeps its value.
  d->plafondCmu = MontantMaxCMU_CCAM2015(ligne);
  if (d->plafondCmu == 0 && !(d->flags & SOIN2_FLAG_CCAM)) {
    LOG(INFO) << "prepare_soin_histo : acte non CCAM : détermination code transpo";
    d->transpoNgap = Dadodor_CodeTranspoNgap(0, 0, d, CabinetCourant(), date);
  }
}

HGLOBAL ObservationDeLActe(const NactePara *acte)
{
  if (!(acte->flags239 & 1)) return NULL;
  return ReadObsActeP(CabinetCourant(), acte);
}

HWND FenetreHistorique(void) { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }

void FinAjoutActe(int16_t destination, int32_t date, int16_t numDent)
{
  FillHistoDentList(numDent);
  // Acts of the initial state take the history branch together with performed care; only the plan
  // has totals of its own.
  if (destination == DEST_PLAN) RecalculeTotauxPlan(FenetreHistorique());
  else RecalculeTotauxHisto(FenetreHistorique());
  MajDatesTraitementPatient(destination == DEST_PLAN, date);
}
