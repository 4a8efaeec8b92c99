/* The family of a card-created patient (see FamilleCarte.h). */
#include "C/patients/FamilleCarte.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"

namespace {

// Keeps a payer's lists and its dependants' records in step across CLIENTS.DAT and CLIENTS2.DAT.
// AjusteLaFamilleNew opens both files, starts one transaction, then either attaches each listed
// member to the new patient or adds the new patient to its payer's lists. The other functions load
// one patient at a time into the shared current-patient buffers, so whatever is needed from one
// patient must be copied out before the next is read. In the number tables, zero marks a free
// slot.
const char kClients[] = "%sCLIENTS.DAT";
FamilleCarteHook g_hook;

/* Patient n's record read with a wait lock into the buffers. -> status */
int LitVerrouille(int32_t n)
{
  SetClientKeyNumero(n);
  return ClientBtrOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
}

int Contient(const int32_t *t, int n, int32_t v)
{
  for (int i = 0; i < n; i++)
    if (t[i] == v) return 1;
  return 0;
}

int Place(int32_t *t, int n, int32_t v)
{
  // Takes the first free slot: 7 placed in {5, 0, 9} gives {5, 7, 9}. A full table is left alone
  // and gives 0.
  for (int i = 0; i < n; i++)
    if (t[i] == 0) {
      t[i] = v;
      return 1;
    }
  return 0;
}

int Retire(int32_t *t, int n, int32_t v)
{
  for (int i = 0; i < n; i++)
    if (t[i] == v) {
      // The slot is zeroed without shifting the others, leaving a hole that Place can fill again.
      // Only the first match is cleared.
      t[i] = 0;
      return 1;
    }
  return 0;
}

/* CLIENTS2.DAT open around one change; 1 when open. */
struct Clients2Ouvert {
  int ok;
  Clients2Ouvert() : ok(OpenClients2File()) {}
  // Closes on every return path of the caller, but only what this object managed to open.
  ~Clients2Ouvert()
  {
    if (ok) CloseClients2File();
  }
};

void Deverrouille2(int32_t n)
{
  uint16_t len = 0;
  Clients2Operation(B_UNLOCK, &len, &n);
}

}  // namespace

void SetFamilleCarteHook(FamilleCarteHook hook) { g_hook = hook; }

int AjusteFichePayeur(int32_t p, int32_t q)
{
  LOG(INFO) << "AjusteFichePayeur : Ajoute le patient " << p << " à la famille de " << q;
  int st = LitVerrouille(q);
  if (st != B_OK) {
    LOG(ERROR) << "AjusteFichePayeur : Can't find payeur in CLIENTS";
    ErrBtrv(st, kClients);
    return 0;
  }
  CLIENTW *c = ClientCourant();
  Clients2Ouvert f;
  if (!f.ok || !ReadClients2Record(q)) {
    ClientBtrOperation(B_UNLOCK, 0);
    LOG(ERROR) << "AjusteFichePayeur : Can't find payeur in CLIENTS2";
    return 0;
  }
  CLIENTW2 *r = Clients2Courant();
  /* A patient the payer lists already (in any of its ten link slots) is not
   * listed twice; a new one takes one of the first five, as before. */
  int dansTables = Contient(c->affilies, CLIENT_AFFILIES, p) || Contient(c->famille, CLIENT_FAMILLE, p) ||
                   Contient(r->liens, CLIENTS2_LIENS, p);
  // Slot 0 is skipped because it holds the payer's own number, as AjusteFicheNonPayeur sets it;
  // the 19 after it hold members.
  int dansListe = Contient(r->famille + 1, 19, p);
  int tableChangee = 0, liensChanges = 0;
  if (!dansTables) {
    // The short-circuit gives the patient a single slot: famille is tried only when affilies is
    // full, and the links only when both are.
    tableChangee = Place(c->affilies, CLIENT_AFFILIES, p) || Place(c->famille, CLIENT_FAMILLE, p);
    if (!tableChangee) liensChanges = Place(r->liens, 5, p);
    dansTables = tableChangee || liensChanges;
  }
  if (!dansListe) {
    dansListe = Place(r->famille + 1, 19, p);
    // The links and this list share the CLIENTS2 record, so one flag tells whether it must be
    // written.
    liensChanges |= dansListe;
  }
  if (tableChangee) {
    st = UpdateClientRecord();
    if (st != B_OK) {
      Deverrouille2(q);
      LOG(ERROR) << "AjusteFichePayeur : Can't write fiche payeur in CLIENTS";
      return 0;
    }
  } else {
    // Nothing changed in CLIENTS, so the lock taken by LitVerrouille is released here without an
    // update.
    ClientBtrOperation(B_UNLOCK, 0);
  }
  if (liensChanges) {
    Deverrouille2(q);
    if (!WriteClients2Record(q)) {
      LOG(ERROR) << "AjusteFichePayeur : Can't write fiche payeur in CLIENTS2";
      return 0;
    }
  } else {
    Deverrouille2(q);
  }
  // Both answers come after the writes: a patient who found room in only one of the two lists is
  // saved there, and the result is still 0.
  if (!dansTables) {
    LOG(ERROR) << "AjusteFichePayeur : Impossible d'ajouter le patient à la liste du payeur";
    return 0;
  }
  if (!dansListe) {
    LOG(ERROR) << "AjusteFichePayeur : Impossible d'ajouter le patient à la liste de l'assure";
    return 0;
  }
  return 1;
}

int SupprimePatientDeLaFamille(int32_t p, int32_t q)
{
  LOG(INFO) << "SupprimePatientDeLaFamille : Supprime le patient " << p << " de la famille de " << q;
  int st = LitVerrouille(q);
  if (st != B_OK) {
    LOG(ERROR) << "SupprimePatientDeLaFamille : Can't find payeur in CLIENTS";
    ErrBtrv(st, kClients);
    return 0;
  }
  CLIENTW *c = ClientCourant();
  const int dansTables = Retire(c->affilies, CLIENT_AFFILIES, p) || Retire(c->famille, CLIENT_FAMILLE, p);
  if (dansTables) {
    st = UpdateClientRecord();
    if (st != B_OK) {
      LOG(ERROR) << "SupprimePatientDeLaFamille : Can't write fiche payeur in CLIENTS";
      return 0;
    }
  } else {
    ClientBtrOperation(B_UNLOCK, 0);
  }
  Clients2Ouvert f;
  if (!f.ok || !ReadClients2Record(q)) {
    LOG(ERROR) << "SupprimePatientDeLaFamille : Can't find payeur in CLIENTS2";
    return 0;
  }
  CLIENTW2 *r = Clients2Courant();
  // Mirrors the adding order: the five link slots are searched only when neither CLIENTS table
  // held the patient. The family list below is searched in either case.
  const int dansLiens = !dansTables && Retire(r->liens, 5, p);
  const int dansListe = Retire(r->famille + 1, 19, p);
  Deverrouille2(q);
  if ((dansLiens || dansListe) && !WriteClients2Record(q)) {
    LOG(ERROR) << "SupprimePatientDeLaFamille : Can't write fiche payeur in CLIENTS2";
    return 0;
  }
  if (!dansTables && !dansLiens) {
    LOG(ERROR) << "SupprimePatientDeLaFamille : Impossible de supprimer le patient à la liste du payeur";
    return 0;
  }
  if (!dansListe) {
    LOG(ERROR) << "SupprimePatientDeLaFamille : Impossible de supprimer le patient à la liste de l'assure";
    return 0;
  }
  return 1;
}

int AjusteFicheNonPayeur(int32_t p, int32_t q)
{
  LOG(INFO) << "AjusteFicheNonPayeur : Rattache le patient " << p << " à la famille de " << q;
  if (g_hook && g_hook(p)) {
    LOG(ERROR) << "AjusteFicheNonPayeur : Can't find fiche in CLIENTS";
    return 0;
  }
  /* The payer's identity, as the member's record and entry name it. */
  if (!ReadClientAndIndex(q)) {
    LOG(ERROR) << "AjusteFicheNonPayeur : Can't find fiche in CLIENTS";
    ErrBtrv(B_KEY_NOT_FOUND, kClients);
    return 0;
  }
  char payeur[PAYEUR_BLOC_SIZE], payeurIx[INDEX_PAYEUR_SIZE];
  // Copies the block that starts at q's numero, to be laid over the block that starts at p's
  // payeur; the two must have the same layout. It has to happen before p is read into the same
  // buffers.
  memcpy(payeur, &ClientCourant()->numero, sizeof payeur);
  memcpy(payeurIx, &IndexCourant()->numero, sizeof payeurIx);

  int st = LitVerrouille(p);
  if (st != B_OK || ReadIndexCourant(p) != B_OK) {
    ClientBtrOperation(B_UNLOCK, 0);
    LOG(ERROR) << "AjusteFicheNonPayeur : Can't find fiche in CLIENTS";
    // Reports the status of the CLIENTS read if that failed, otherwise a missing key for the index
    // entry.
    ErrBtrv(st != B_OK ? st : B_KEY_NOT_FOUND, kClients);
    return 0;
  }
  CLIENTW *c = ClientCourant();
  // Kept before the copy below overwrites it; the former payer is needed at the end.
  const int32_t ancien = c->payeur;
  memcpy(&c->payeur, payeur, sizeof payeur);
  memcpy(&IndexCourant()->payeur, payeurIx, sizeof payeurIx);
  // A dependant keeps no members of its own, so both tables are emptied.
  memset(c->affilies, 0, sizeof c->affilies);
  memset(c->famille, 0, sizeof c->famille);
  st = UpdateClientAndIndex();
  if (st != B_OK) {
    LOG(ERROR) << "AjusteFicheNonPayeur : Can't write fiche payeur in CLIENTS";
    return 0;
  }
  {
    // The inner block closes CLIENTS2 before SupprimePatientDeLaFamille opens it for another
    // patient.
    Clients2Ouvert f;
    if (!f.ok || !ReadClients2Record(p)) {
      LOG(ERROR) << "AjusteFicheNonPayeur : Can't find fiche in CLIENTS2";
      return 0;
    }
    CLIENTW2 *r = Clients2Courant();
    r->payeur = q;
    r->payeur2 = q;
    // 120 bytes match ten links and twenty family numbers of four bytes each, so famille[0] is set
    // after the clearing.
    memset(r->liens, 0, 120);
    r->famille[0] = q;
    Deverrouille2(p);
    if (!WriteClients2Record(p)) {
      LOG(ERROR) << "AjusteFicheNonPayeur : Can't write fiche payeur in CLIENTS2";
      return 0;
    }
  }
  // Comes last because it loads the former payer into the buffers. With p = 45, q = 30 and ancien
  // = 12, patient 45 leaves the lists of 12. Nothing is removed when there was no payer, the same
  // payer, or p itself, whose tables were just cleared. The outcome does not change the result.
  if (ancien != 0 && ancien != q && ancien != p) SupprimePatientDeLaFamille(p, ancien);
  return 1;
}

int AjusteLaFamilleNew(const sclient &agregat)
{
  const CLIENTW *c = (const CLIENTW *)agregat.client;
  const CLIENTW2 *c2 = (const CLIENTW2 *)agregat.clients2;
  if (!OpenClientFile()) {
    LOG(ERROR) << "AjusteLaFamilleNew : Can't open CLIENTS";
    return 0;
  }
  if (!OpenClients2File()) {
    LOG(ERROR) << "AjusteLaFamilleNew : Can't open CLIENTS2";
    CloseClientFile();
    return 0;
  }
  /* Several patients change: one transaction, so that a failure leaves
   * every one of them as it was. */
  TransactionPatient tr;
  int ok = tr.Begin() == B_OK;
  if (ok && c->payeur == c->numero) {
    LOG(INFO) << "AjusteLaFamilleNew : Patient = payeur -> met à jour le reste de la famille";
    // Gathers the three tables in one array sized to their sum, so a single loop covers them.
    int32_t membres[CLIENT_AFFILIES + CLIENT_FAMILLE + CLIENTS2_LIENS];
    memcpy(membres, c->affilies, sizeof c->affilies);
    memcpy(membres + CLIENT_AFFILIES, c->famille, sizeof c->famille);
    memcpy(membres + CLIENT_AFFILIES + CLIENT_FAMILLE, c2->liens, sizeof c2->liens);
    // Free slots and the payer's own number are skipped; attaching the payer to itself would clear
    // its lists. With numero 12, {0, 45, 12, 51} adjusts 45 and 51. After a failure the remaining
    // members are passed over.
    for (int32_t m : membres)
      if (ok && m && m != c->numero) ok = AjusteFicheNonPayeur(m, c->payeur);
  } else if (ok) {
    LOG(INFO) << "AjusteLaFamilleNew : Patient != payeur -> met à jour le payeur";
    AjusteFichePayeur(c->numero, c->payeur);
  }
  // A failed End also makes the result 0. The files are closed only once the transaction is over.
  if (ok)
    ok = tr.End() == B_OK;
  else
    tr.Abort();
  CloseClients2File();
  CloseClientFile();
  return ok;
}
