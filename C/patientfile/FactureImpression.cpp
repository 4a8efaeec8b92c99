/* The current patient's invoice (command 1311): handed to the word
 * processor or to the letters module as the installation prints letters,
 * and noted in the care history as a line "Imp. facture". */
#include "C/patientfile/ImpressionFiche.h"
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/patients/PatientsState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

namespace {

enum { MESSAGE_LIAISON_WORD = 11037, ENTREE_COURRIER = 2 };

#pragma pack(push, 1)
/* What the letters module's document entry receives. */
struct BlocCourrier {
  int16_t cabinet;
  int32_t patient;
  char chemin[MAX_PATH];
};
#pragma pack(pop)
static_assert(offsetof(BlocCourrier, patient) == 2 && offsetof(BlocCourrier, chemin) == 6, "BlocCourrier");

/* The care-history line of the invoice, written whole. */
int NoteFacture(int16_t cabinet, int32_t patient)
{
  const ImpressionFicheLink *link = GetImpressionFicheLink();
  if (!link || !link->inscritLigneNote) return 0;
  soinW s;
  memset(&s, 0, sizeof s);
  s.numPatient = patient;
  s.cabinet = cabinet;
  s.date = TodayPacked();
  s.type = ' ';
  s.impression[0] = s.impression[1] = 'N';
  memset(s.lettreCle, ' ', sizeof s.lettreCle);
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, "Imp. facture", 12);
  return link->inscritLigneNote(&s) != 0;
}

}  // namespace

int ImprimeFacturePatient(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  const int mode = Vizova_LettersMode(0);
  Vizova_PrepareDocument();
  Vizova_SetParameter(996, "2");
  const int16_t cabinet = CabinetCourant();
  const int32_t patient = NumPatientCourant();
  int remise = 0;
  if (mode > 0) {
    char chemin[MAX_PATH];
    snprintf(chemin, sizeof chemin, "%sWord\\cab%d\\Talvo\\facture.doc", Vizova_DataDir(), cabinet);
    HWND liaison = Vizova_WordLinkWindow(main);
    if (liaison) SendMessageA(liaison, MESSAGE_LIAISON_WORD, 2, 1);
    remise = Vizova_ImprimeFactureWord(main, cabinet, patient, chemin);
  } else if (mode == 0) {
    BlocCourrier bloc;
    memset(&bloc, 0, sizeof bloc);
    bloc.cabinet = cabinet;
    bloc.patient = patient;
    snprintf(bloc.chemin, sizeof bloc.chemin, "%sCOURRIER\\CAB%d\\TALVO\\FACTURE", Vizova_DataDir(), cabinet);
    /* The entry receives the window, the block, 1 and the document's name.
     * Its 0 (also the answer of a missing module or entry) is no print. */
    remise = CallImpModule(main, ENTREE_COURRIER, 1, (INT_PTR)&bloc, (INT_PTR)"Facture", 0) != 0;
  } else {
    return -1;
  }
  if (!remise) {
    /* Nothing was printed: no history line says otherwise. */
    LOG(INFO) << "ImprimeFacturePatient : the invoice was not printed (mode " << mode << ")";
    MessageTexteId(main, IDS_FACTURE_NON_IMPRIMEE, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return NoteFacture(cabinet, patient);
}
