/* The deletion of the current patient with everything attached to it.
 * Every question is asked and CLIENTS.DAT locked on the patient before
 * anything is deleted, so that a refusal or another workstation's lock
 * leaves the file whole; the record and its index entry then go together
 * (in one transaction when the data folder holds the marker file). */
#include <stdexcept>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/patientfile/EffaceFiche.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/PatientDeleteIds.h"

namespace {
EffacementSonde g_sonde;

void Etape(const char *nom)
{
  if (g_sonde) g_sonde(nom);
}

HWND Proprietaire(void) { return GetAppHandles()->hMainWnd; }

int AgendaListeVide(void)
{
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  HWND page = form ? FichePage(form, IDC_FICHE_PAGE_CONTACT) : NULL;
  HWND liste = page ? GetDlgItem(page, IDC_CONTACT_RDV) : NULL;
  return !liste || SendMessageA(liste, CB_GETCOUNT, 0, 0) <= 0;
}

/* The attached records, in their order; CLIENTS.DAT is open and the record locked. */
void EffaceDependants(int32_t numero, int choixRdv)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  Etape("DeleteObservPatient");
  DeleteObservPatient();
  Etape("EffaceAttest");
  EffaceAttest(Proprietaire(), GetFicheState()->agregat);
  Etape("DeleteMutuelleRecords");
  DeleteMutuelleRecords(numero);
  if (choixRdv) {
    Etape("EffaceRdvPatient");
    EffaceRdvPatient(numero, choixRdv);
  }
  Etape("EffaceTouslesSoins");
  if (m && m->effaceTouslesSoins) m->effaceTouslesSoins();
  Etape("EffaceDessinPatient");
  if (m && m->effaceDessinPatient) m->effaceDessinPatient();
  Etape("EffaceDevisPatient");
  if (m && m->effaceDevisPatient) m->effaceDevisPatient();
  Etape("DeletePatientRadioFolders");
  if (m && m->deletePatientRadioFolders) m->deletePatientRadioFolders();
  Etape("RattachePatientAuPayeur");
  RattachePatientAuPayeur(numero, numero);
  Etape("DeleteClients2Record");
  DeleteClients2Record(numero);
}
}  // namespace

void SetEffacementSonde(EffacementSonde sonde) { g_sonde = sonde; }

int32_t SommeSoldesPatient(int32_t numero)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  int32_t v[6] = {};
  if (!m || !m->calculSoldePatient || !m->calculSoldePatient(numero, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]))
    return 0;
  int32_t s = 0;
  for (int32_t x : v) s += x;
  return s;
}

int PraticienAccepte(HWND owner)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  return !m || !m->checkPraticienPassword || m->checkPraticienPassword(owner, ClientCourant()->cabinet);
}

int AyantsDroitRattaches(HWND owner)
{
  if (HasMembreFamilleClients2()) {
    MessageIdAvecTitre(owner, IDS_FICHE_AYANTS_AFFILIES, MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  const CLIENTW *c = ClientCourant();
  if (c->payeur != c->numero) return 0;
  for (int i = 0; i < CLIENT_AFFILIES; i++) {
    if (c->affilies[i] || c->famille[i]) {
      MessageIdAvecTitre(owner, IDS_FICHE_AYANTS_FAMILLE, MB_OK | MB_ICONEXCLAMATION);
      return 1;
    }
  }
  return 0;
}

void RemplitFichePatient(void)
{
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (form) AttribNewChamps(form);
}


int efface_fiche(void)
{
  CLIENTW *c = ClientCourant();
  const int32_t numero = c->numero;
  if (numero <= 0) return 0;
  HWND owner = Proprietaire();
  Etape("CalculSoldePatient");
  if (SommeSoldesPatient(numero) >= 1 && !AskQuestionId(owner, IDS_EFFACE_SOLDE, 1)) return 0;
  Etape("CheckPraticienPassword");
  if (!PraticienAccepte(owner)) return 0;
  Etape("Confirmation");
  if (MessageIdTitreId(owner, IDS_EFFACE_CONFIRME, IDS_EFFACE_TITRE, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) !=
      IDYES)
    return 0;
  HCURSOR avant = SetWaitCursor();
  struct Curseur {
    HCURSOR c;
    ~Curseur() { SetCursor(c); }
  } curseur = {avant};
  if (AyantsDroitRattaches(owner)) return 0;
  if (c->payeur != c->numero) {
    Etape("rend_payeur");
    rend_payeur(numero);
    LoadPatientCourant(numero);
  }
  /* Which appointments go is asked now, before anything is deleted. */
  int choixRdv = 0;
  if (!AgendaListeVide()) {
    Etape("DemandeEffaceRdv");
    choixRdv = DemandeEffaceRdv(owner, Vizova_PracticeCount());
  }

  Etape("LockClientRecord");
  if (!OpenClientFile()) return 0;
  if (!LockClientRecord()) {
    CloseClientFile();
    return 0;
  }
  LOG(INFO) << "efface_fiche : Delete fiche " << numero;
  EffaceDependants(numero, choixRdv);

  int st;
  try {
    Etape("DeleteClientAndIndex");
    /* The writers above may have given the lock back (a slot update). */
    st = LockClientRecord() ? DeleteClientAndIndex() : B_FILE_LOCKED;
  } catch (...) {
    ClientBtrOperation(B_UNLOCK, 0);
    CloseClientFile();
    throw std::runtime_error("Unexpected error in FICHIERN.efface_fiche");
  }
  if (st != B_OK) {
    /* The record stays: the patient is read again as it is stored. */
    ReadClientAndIndex(numero);
    RemplitFichePatient();
    CloseClientFile();
    return 0;
  }
  RemplitFichePatient();
  CloseClientFile();
  GetTalvoManager()->OnPatientSupprime(numero);
  return 1;
}
