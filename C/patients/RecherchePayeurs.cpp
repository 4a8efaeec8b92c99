/* The searches of payers and free patients in name order (CLIENTS.DAT key 1).
 * The walk uses the shared CLIENTS.DAT object with a record and key buffer of
 * its own, so the current patient stays as it is until a patient is found;
 * the CLIENTS2 records of the candidates are read in the shared CLIENTS2
 * object's block, never into the process-wide buffer. */
#include "C/patients/LiensPayeur.h"

#include <string.h>

#include "C/patients/ClientFile.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientTables.h"

namespace {

enum { POSITION_AT = 13, CLE_NOM = 40 };

/* What a search accepts, the record at hand. */
typedef bool (*Accepte)(const CLIENTW *c);

struct Parcours {
  CLIENTW rec;
  char key[CLE_NOM];
  TableRecord r;
  Parcours() : r{&rec, CLIENTW_SIZE, key, CLE_NOM, 1, POSITION_AT}
  {
    memset(&rec, 0, sizeof rec);
    memset(key, 0, sizeof key);
  }
  int Op(int operation, int keyNumber) { return OperationTable(GetPatientsState()->clientFile, operation, keyNumber, &r); }
};

bool EstPayeur(const CLIENTW *c) { return c->numero > 0 && c->payeur == c->numero; }

bool PayeurNonPlein(const CLIENTW *c) { return EstPayeur(c) && !TablesFamillePleines(c); }

bool PatientLibre(const CLIENTW *c)
{
  if (!PayeurNonPlein(c)) return false;
  for (int32_t m : c->affilies)
    if (m) return false;
  for (int32_t m : c->famille)
    if (m) return false;
  return true;
}

/* The CLIENTS2 record of the candidate, read in the shared object's block. */
bool PayeurClients2(const CLIENTW *c)
{
  BtrClients2 *t = GetPatientsState()->clients2File;
  if (!t || c->numero <= 0 || !t->EnsureRecordCapacity(CLIENTW2_LARGE)) return false;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &c->numero, sizeof c->numero);
  t->KeyNum = 0;
  if (t->Index(B_GET_EQUAL, 0, 0) != B_OK || t->RecLen < CLIENTW2_FIXED) return false;
  return PayeurClients2Disponible((const CLIENTW2 *)t->pRec);
}

/* The name as a search takes it: at most 20 characters, without trailing
 * blanks or control characters. -> its length */
int NomCherche(const char *nom, char out[RECHERCHE_NOM_MAX + 1])
{
  int n = 0;
  if (nom)
    while (n < RECHERCHE_NOM_MAX && nom[n]) {
      out[n] = nom[n];
      n++;
    }
  while (n > 0 && (unsigned char)out[n - 1] < '!') n--;
  out[n] = 0;
  return n;
}

/* Where a walk starts. `nom` non-null: the first record at or after the
 * name; else from patient `depuis` (0: the first or last record). -> status
 * of the first record to look at. */
int Depart(Parcours *w, int32_t depuis, const char *nom, int next)
{
  if (nom) {
    memset(w->key, 0, sizeof w->key);
    memcpy(w->key, nom, strlen(nom));
    return w->Op(B_GET_GE, CLIENT_KEY_NOM);
  }
  if (depuis <= 0) return w->Op(next ? B_GET_FIRST : B_GET_LAST, CLIENT_KEY_NOM);
  memset(w->key, 0, sizeof w->key);
  memcpy(w->key, &depuis, sizeof depuis);
  int st = w->Op(B_GET_EQUAL, CLIENT_KEY_NUMERO);
  if (st == B_OK) st = w->Op(B_GET_POSITION, 0);
  if (st == B_OK) st = w->Op(B_GET_DIRECT, CLIENT_KEY_NOM);
  if (st == B_OK) st = w->Op(next ? B_GET_NEXT : B_GET_PREVIOUS, CLIENT_KEY_NOM);
  return st;
}

/* The walk itself. prefixe: the name found must begin with `nom`, and the
 * walk stops at the first record whose name does not. */
int32_t Cherche(int32_t depuis, const char *nomDonne, int prefixe, int next, Accepte accepte, int clients2,
                PatientSnapshot *trouve)
{
  char nom[RECHERCHE_NOM_MAX + 1];
  const int lnom = nomDonne ? NomCherche(nomDonne, nom) : 0;
  if (prefixe && lnom == 0) return 0;
  if (!OpenClientFile()) return 0;
  const int c2 = clients2 && OpenClients2File();
  Parcours *w = new Parcours;
  int32_t found = 0;
  for (int st = Depart(w, depuis, nomDonne ? nom : NULL, next); st == B_OK;
       st = w->Op(next ? B_GET_NEXT : B_GET_PREVIOUS, CLIENT_KEY_NOM)) {
    if (prefixe && memcmp(w->rec.nom, nom, (size_t)lnom) != 0) break;
    if (accepte(&w->rec) && (!clients2 || (c2 && PayeurClients2(&w->rec)))) {
      found = w->rec.numero;
      break;
    }
  }
  if (c2) CloseClients2File();
  if (found) {
    PatientSnapshot s;
    memcpy(&s.client, &w->rec, sizeof s.client);
    memset(s.clientKey, 0, sizeof s.clientKey);
    memcpy(s.clientKey, &found, sizeof found);
    BtrClie3Indx ix(NULL);
    if (ix.Open(0, 0) != B_OK || ix.LitParNumero(found, &s.indx) != B_OK) memset(&s.indx, 0, sizeof s.indx);
    if (trouve) memcpy(trouve, &s, sizeof s);
    else RestorePatientSnapshot(&s);
  }
  delete w;
  CloseClientFile();
  return found;
}

}  // namespace

int LitPatientCopie(int32_t numero, PatientSnapshot *out)
{
  if (!out || numero <= 0 || !OpenClientFile()) return 0;
  Parcours *w = new Parcours;
  memcpy(w->key, &numero, sizeof numero);
  int ok = w->Op(B_GET_EQUAL, CLIENT_KEY_NUMERO) == B_OK;
  if (ok) {
    memcpy(&out->client, &w->rec, sizeof out->client);
    memset(out->clientKey, 0, sizeof out->clientKey);
    memcpy(out->clientKey, &numero, sizeof numero);
    BtrClie3Indx ix(NULL);
    if (ix.Open(0, 0) != B_OK || ix.LitParNumero(numero, &out->indx) != B_OK) memset(&out->indx, 0, sizeof out->indx);
  }
  delete w;
  CloseClientFile();
  return ok;
}

int32_t GetPayeurSuivant(int32_t depuis, PatientSnapshot *trouve)
{
  return Cherche(depuis, NULL, 0, 1, PayeurNonPlein, 0, trouve);
}
int32_t GetPayeurPrecedent(int32_t depuis, PatientSnapshot *trouve)
{
  return Cherche(depuis, NULL, 0, 0, PayeurNonPlein, 0, trouve);
}
int32_t FindPayeurByName(const char *nom, PatientSnapshot *trouve)
{
  return Cherche(0, nom ? nom : "", 0, 1, PayeurNonPlein, 0, trouve);
}

static bool ToutPatient(const CLIENTW *c) { return c->numero > 0; }

int32_t GetPayeurClients2Suivant(int32_t depuis, PatientSnapshot *trouve)
{
  return Cherche(depuis, NULL, 0, 1, ToutPatient, 1, trouve);
}
int32_t GetPayeurClients2Precedent(int32_t depuis, PatientSnapshot *trouve)
{
  return Cherche(depuis, NULL, 0, 0, ToutPatient, 1, trouve);
}
int32_t FindPayeurClients2ByName(const char *nom, PatientSnapshot *trouve)
{
  return Cherche(0, nom ? nom : "", 1, 1, ToutPatient, 1, trouve);
}

int32_t GetPatientLibreSuivant(int32_t depuis, PatientSnapshot *trouve)
{
  return Cherche(depuis, NULL, 0, 1, PatientLibre, 0, trouve);
}
int32_t GetPatientLibrePrecedent(int32_t depuis, PatientSnapshot *trouve)
{
  return Cherche(depuis, NULL, 0, 0, PatientLibre, 0, trouve);
}
int32_t FindPatientLibreByName(const char *nom, PatientSnapshot *trouve)
{
  return Cherche(0, nom ? nom : "", 1, 1, PatientLibre, 0, trouve);
}
