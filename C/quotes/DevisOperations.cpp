/* Operations over a patient's quotes: deleting lines, propositions and
 * quotes, the highest quote number, and the list of the patient's quotes. */
#include <string.h>

#include <memory>

#include "C/care/LignesSoin.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/TableIo.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/QuotesIds.h"


/* The line, its detail and its text removed, inside the transaction. */
static int EffacePartiesLigne(const DevisKey *key, int hasObs, int *passager)
{
  DevisRec r;
  DevisKey k = *key;
  int st = BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &k);
  if (st == B_OK) st = BtrDevisOperation(B_DELETE, NULL, &r, &k);
  if (st == B_OK) {
    Devis2Rec r2;
    k = *key;
    st = BtrDevis2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &r2, &k);
    if (st == B_OK) st = BtrDevis2Operation(B_DELETE, &r2, &k);
    if (st == B_KEY_NOT_FOUND) st = B_OK;
  }
  if (st == B_OK && hasObs) st = EffaceObsDevisStatut(key);
  *passager = BtrIsLocked(st);
  return st;
}

int EffaceLigneDevisCle(const DevisKey *key, int hasObs)
{
  return EcritDevisEnTransaction(hasObs, [&](int *passager) { return EffacePartiesLigne(key, hasObs, passager); });
}

/* Walks the current patient's records from `debut` while they belong to
 * the practice and patient (and, proposition > 0, to quote and proposition);
 * numDevis 0 with proposition 0: every quote. Each line is deleted with its
 * detail and text in one transaction; one that cannot be locked is passed
 * over, whole. */
static void EffaceDepuis(int numDevis, int proposition)
{
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  HCURSOR ancien = SetWaitCursor();
  /* Held open for the walk: the transactions below open no file. */
  int ost;
  std::unique_ptr<BtrObsDevis> textes(OpenTable<BtrObsDevis>(&ost));
  DevisRec r;
  DevisKey k = CleDevis(cab, pat, proposition > 0 ? numDevis : 0, proposition > 0 ? proposition : 0, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && r.key.cabinet == cab && r.key.numPatient == pat &&
         (proposition <= 0 || MemeProposition(&r.key, cab, pat, numDevis, proposition))) {
    k = r.key;
    if (numDevis == 0 || r.key.numDevis == (uint16_t)numDevis) {
      const DevisKey cle = k;
      int passager, jointe, refus;
      if (EcritEnTransaction([&] { return EffacePartiesLigne(&cle, textes != nullptr, &passager); }, &jointe, &refus) !=
          B_OK)
        LOG(WARNING) << "EffaceDevis : line " << k.numLigne << " of quote " << k.numDevis << " is locked, kept";
    }
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  SetCursor(ancien);
}

int EffacePropositionDevis(int16_t numDevis, int16_t numProposition)
{
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  EffaceDepuis(numDevis, numProposition);
  if (!ouvert) CloseDevisFiles();
  return 1;
}

int EffaceDevis(int16_t numDevis)
{
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  EffaceDepuis(numDevis, 0);
  if (!ouvert) CloseDevisFiles();
  return 1;
}

void EffaceDevisPatient(void) { EffaceDevis(0); }

int16_t ScanDernierNumDevis(int32_t patient)
{
  int16_t cab = CabinetCourant();
  DevisRec r;
  DevisKey k = CleDevis(cab, patient, 0, 0, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  if (st != B_OK || r.key.cabinet != cab || r.key.numPatient != patient) return 0;
  int resultat = r.key.numDevis, dernier = r.key.numDevis;
  for (;;) {
    k = r.key;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
    if (st != B_OK || r.key.cabinet != cab || r.key.numPatient != patient) break;
    if (r.soin.type == DEVIS_STATUT_REPRISE || r.key.numDevis == dernier) continue;
    dernier = r.key.numDevis;
    if (dernier > resultat) resultat = dernier;
  }
  return (int16_t)resultat;
}

/* 1 when quote `numero` of the patient has a line (any proposition). */
static int DevisALignes(int16_t cab, int32_t patient, int numero)
{
  DevisRec r;
  DevisKey k = CleDevis(cab, patient, numero, DEVIS_PROPOSITION_RESERVEE + 1, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  return st == B_OK && MemeProposition(&r.key, cab, patient, numero, 0);
}

/* A new quote's number is held by a record of its own under the key
 * (practice, patient, quote, 0, 0, 0): no line has proposition 0, and the
 * key is unique, so a second workstation taking the same number meanwhile is
 * refused (duplicate key) and takes the next one, and so is a number whose
 * quote already has lines (its record given up before ours went in). Once
 * the quote's first lines are written they hold the number, and the record
 * goes (LibereNumDevis); a quote left without lines gives its number back. */
int16_t ReserveNumDevis(int32_t patient)
{
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  const int16_t cab = CabinetCourant();
  int numero = ScanDernierNumDevis(patient) + 1;
  int st = B_OK;
  DWORD debut = ClockTickCount();
  for (; numero <= DEVIS_NUMERO_MAX; numero++) {
    DevisRec r;
    memset(&r, 0, sizeof r);
    r.key = CleDevis(cab, patient, numero, DEVIS_PROPOSITION_RESERVEE, 0, 0);
    r.soin.cabinet = cab;
    r.soin.numPatient = patient;
    st = BtrDevisOperation(B_INSERT, NULL, &r, NULL);
    while (BtrIsLocked(st) && RessaieEcritureSoin(&debut, 1))
      st = BtrDevisOperation(B_INSERT, NULL, &r, NULL);
    if (st == B_OK && DevisALignes(cab, patient, numero)) {
      /* Another workstation reserved it after our scan, wrote its lines and
       * gave its record up before our insert: the quote is its own. */
      LibereNumDevis(patient, (int16_t)numero);
      st = B_DUPLICATE_KEY;
    }
    if (st != B_DUPLICATE_KEY) break;
    LOG(INFO) << "ReserveNumDevis : quote " << numero << " taken meanwhile, next one";
  }
  if (st != B_OK || numero > DEVIS_NUMERO_MAX) {
    LOG(ERROR) << "ReserveNumDevis : no quote number for patient " << patient << ", status " << st;
    if (st != B_OK && st != B_DUPLICATE_KEY) ErrBtrv(st, DEVIS_FILE);
    numero = 0;
  }
  if (!ouvert) CloseDevisFiles();
  return (int16_t)numero;
}

void LibereNumDevis(int32_t patient, int16_t numDevis)
{
  if (numDevis <= 0) return;
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return;
  DevisRec r;
  DevisKey k = CleDevis(CabinetCourant(), patient, numDevis, DEVIS_PROPOSITION_RESERVEE, 0, 0);
  int st = BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &k);
  if (st == B_OK) st = BtrDevisOperation(B_DELETE, NULL, &r, &k);
  if (st != B_OK && st != B_KEY_NOT_FOUND)
    LOG(WARNING) << "LibereNumDevis : quote " << numDevis << " still held, status " << st;
  if (!ouvert) CloseDevisFiles();
}

int16_t GetDernierNumDevis(int32_t patient)
{
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  int16_t n = ScanDernierNumDevis(patient);
  if (!ouvert) CloseDevisFiles();
  return n;
}

namespace {

struct Ligne {
  HWND ctrl;
  int combo;
  HDC dc;
  int large;
};

void AjouteRang(Ligne *l, const DevisRec *premier, int nbProps, int valide, int32_t dateValidation)
{
  DevisRec r = *premier;
  if (valide) {
    r.soin.type = DEVIS_STATUT_VALIDE;
    r.soin.date = dateValidation;
  }
  char texte[128];
  Dadodor_TexteLigneDevis(NULL, &r, nbProps, texte);
  LPARAM data = (LPARAM)((DWORD)nbProps * 65536u + premier->key.numDevis);
  UINT add = l->combo ? CB_ADDSTRING : LB_ADDSTRING;
  LRESULT i = SendMessageA(l->ctrl, add, 0, (LPARAM)texte);
  if (i >= 0) {
    SendMessageA(l->ctrl, l->combo ? CB_SETITEMDATA : LB_SETITEMDATA, (WPARAM)i, data);
    SendMessageA(l->ctrl, l->combo ? CB_SETCURSEL : LB_SETCURSEL, (WPARAM)i, 0);
  }
  SIZE sz;
  if (l->dc && GetTextExtentPoint32A(l->dc, texte, (int)strlen(texte), &sz) && sz.cx > l->large) l->large = sz.cx;
}

}  // namespace

int RemplitListeDevisPatient(HWND dialog, int16_t controlId, int isCombo)
{
  HWND ctrl = GetDlgItem(dialog, controlId);
  if (!ctrl) return 0;
  LRESULT garde = SendMessageA(ctrl, isCombo ? CB_GETCURSEL : LB_GETCARETINDEX, 0, 0);
  SendMessageA(ctrl, isCombo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  if (isCombo) {
    char nouveau[32];
    LoadResString(IDS_DEVIS_NOUVEAU, nouveau, sizeof nouveau);
    SendMessageA(ctrl, CB_ADDSTRING, 0, (LPARAM)nouveau);
    SendMessageA(ctrl, CB_SETITEMDATA, 0, 0);
    SendMessageA(ctrl, CB_SETCURSEL, 0, 0);
  }
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  Ligne l = {ctrl, isCombo, GetDC(ctrl), 0};
  HGDIOBJ police = l.dc ? SelectObject(l.dc, (HGDIOBJ)SendMessageA(ctrl, WM_GETFONT, 0, 0)) : NULL;
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  DevisRec r, premier;
  DevisKey k = CleDevis(cab, pat, 0, 0, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  int rangs = 0, nbProps = 0, derniereProp = 0, valide = 0;
  int32_t dateValidation = 0;
  int enCours = 0;
  while (st == B_OK && r.key.cabinet == cab && r.key.numPatient == pat) {
    if (EstReservationDevis(&r.key)) {
      /* A quote number held for a new quote: no row of its own. */
      k = r.key;
      st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
      continue;
    }
    if (enCours && r.key.numDevis != premier.key.numDevis) {
      AjouteRang(&l, &premier, nbProps, valide, dateValidation);
      rangs++;
      enCours = 0;
    }
    if (!enCours) {
      premier = r;
      enCours = 1;
      nbProps = 0;
      derniereProp = 0;
      valide = 0;
    }
    if (r.soin.type != DEVIS_STATUT_REPRISE) {
      if (r.key.proposition != derniereProp) {
        nbProps++;
        derniereProp = r.key.proposition;
      }
      if (r.soin.type == DEVIS_STATUT_VALIDE) {
        valide = 1;
        dateValidation = r.soin.date;
      }
    }
    k = r.key;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  if (enCours) {
    AjouteRang(&l, &premier, nbProps, valide, dateValidation);
    rangs++;
  }
  if (l.dc) {
    if (police) SelectObject(l.dc, police);
    ReleaseDC(ctrl, l.dc);
  }
  if (isCombo) {
    HWND combo112 = GetDlgItem(dialog, IDC_CHART_COMBO_DEVIS);
    if (combo112 && l.large > 0) SendMessageA(combo112, CB_SETDROPPEDWIDTH, (WPARAM)l.large, 0);
  }
  if (!ouvert) CloseDevisFiles();
  if (garde > 0) SendMessageA(ctrl, isCombo ? CB_SETCURSEL : LB_SETCURSEL, (WPARAM)garde, 0);
  Zeruda_RefreshItem(dialog, controlId);
  return rangs;
}
