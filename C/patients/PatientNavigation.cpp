/* Patient navigation and the family list. */
#include "C/patients/PatientNavigation.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientNetLink.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"

enum { MEMBRE_MAX = 99999 };

void SetOrdreNavigation(int ordre) { GetPatientsState()->ordreNavigation = ordre; }
int GetOrdreNavigation(void) { return GetPatientsState()->ordreNavigation; }


static int AFamille(const CLIENTW *c)
{
  for (int i = 0; i < CLIENT_AFFILIES; i++)
    if (c->affilies[i]) return 1;
  for (int i = 0; i < CLIENT_FAMILLE; i++)
    if (c->famille[i]) return 1;
  return 0;
}

int HasAyantsDroit(void) { return AFamille(ClientCourant()); }

int32_t GetPayeurIfFamille(void)
{
  PatientsState *s = GetPatientsState();
  if (!AFamille(&s->client)) return 0;
  s->payeurFamille = s->client.payeur;
  s->finFamille = 0;
  return s->client.payeur;
}

/* The payer of the family walk after landing on a record. */
static void CalculePayeurFamille(void)
{
  PatientsState *s = GetPatientsState();
  s->payeurFamille = s->client.numero && AFamille(&s->client) ? s->client.payeur : 0;
}

int ListeFamillePatient(int32_t liste[FAMILLE_MAX])
{
  CLIENTW *c = ClientCourant();
  /* A patient named twice is listed once (in memory only). */
  for (int i = 0; i < CLIENT_AFFILIES; i++)
    for (int j = 0; j < i; j++)
      if (c->affilies[i] && c->affilies[i] == c->affilies[j]) c->affilies[i] = 0;
  for (int i = 0; i < CLIENT_FAMILLE; i++) {
    for (int j = 0; j < CLIENT_AFFILIES && c->famille[i]; j++)
      if (c->famille[i] == c->affilies[j]) c->famille[i] = 0;
    for (int j = 0; j < i && c->famille[i]; j++)
      if (c->famille[i] == c->famille[j]) c->famille[i] = 0;
  }
  int n = 0;
  liste[n++] = c->payeur;
  for (int i = 0; i < CLIENT_AFFILIES; i++)
    if (c->affilies[i] >= 1 && c->affilies[i] <= MEMBRE_MAX) liste[n++] = c->affilies[i];
  for (int i = 0; i < CLIENT_FAMILLE; i++)
    if (c->famille[i] >= 1 && c->famille[i] <= MEMBRE_MAX) liste[n++] = c->famille[i];
  return n;
}

/* One step in name order leaving dependants aside (operation 6 or 7, key 1). */
static void PasPatientSuivantChef(int operation)
{
  CLIENTW *c = ClientCourant();
  for (;;) {
    int st = ClientBtrOperation(operation, CLIENT_KEY_NOM);
    if (st == B_END_OF_FILE) return;
    if (st != B_OK) {
      c->numero = 0;
      return;
    }
    if (c->payeur == c->numero || c->payeur == 0 || EstPatientArchive(c)) return;
  }
}

static int32_t PayeurOuSoi(const CLIENTW *c) { return c->payeur ? c->payeur : c->numero; }

int NaviguePatientFamille(int next)
{
  PatientsState *s = GetPatientsState();
  int32_t courant = s->client.numero;
  if (!courant || !OpenClientFile()) return 0;
  int operation = next ? B_GET_NEXT : B_GET_PREVIOUS;
  if (!s->payeurFamille || s->finFamille) {
    int fin = s->finFamille;
    ReadClientAndIndex(PayeurOuSoi(&s->client));
    if (fin) PasPatientSuivantChef(operation);
    CalculePayeurFamille();
    if ((!s->payeurFamille || !s->client.payeur) && !fin && s->client.numero) {
      PasPatientSuivantChef(operation);
      CalculePayeurFamille();
    }
    s->finFamille = 0;
  } else {
    ReadClientAndIndex(s->payeurFamille);
    int32_t liste[FAMILLE_MAX];
    int n = ListeFamillePatient(liste);
    int at = -1;
    for (int i = 0; i < n && at < 0; i++)
      if (liste[i] == courant) at = i;
    int32_t cible = liste[0];
    if (at >= 0 && next) {
      if (at + 1 < n) cible = liste[at + 1];
      else cible = courant;
      if (at + 1 >= n - 1) {
        s->payeurFamille = 0;
        s->finFamille = 1;
      }
    } else if (at >= 0) {
      cible = at == 0 ? liste[n - 1] : liste[at - 1];
      if (cible == liste[0]) {
        s->payeurFamille = 0;
        s->finFamille = 1;
      }
    }
    if (cible) ReadClientAndIndex(cible);
  }
  /* The buffers end on one patient, its record and its entry read together. */
  if (s->client.numero) ReadClientAndIndex(s->client.numero);
  CloseClientFile();
  return 1;
}

/* Repeats the operation on the key while the record reached is archived. */
static int PasseArchives(int operation, int key, int st)
{
  while (st == B_OK && EstPatientArchive(ClientCourant())) st = ClientBtrOperation(operation, key);
  return st;
}

int NaviguePatient(int next)
{
  PatientsState *s = GetPatientsState();
  if (s->ordreNavigation == ORDRE_FAMILLE && NaviguePatientFamille(next)) return 0;
  if (!OpenClientFile()) return 0;
  int key = s->ordreNavigation == ORDRE_DOSSIER ? CLIENT_KEY_DOSSIER : CLIENT_KEY_NOM;
  int operation = next ? B_GET_NEXT : B_GET_PREVIOUS;
  int32_t depart = s->client.numero;
  int st;
  if (depart) {
    SetClientKeyNumero(depart);
    st = ClientBtrOperation(B_GET_EQUAL, CLIENT_KEY_NUMERO);
    if (st == B_OK) st = ClientSetPath(key);
    if (st == B_OK) st = PasseArchives(operation, key, ClientBtrOperation(operation, key));
    if (st == B_END_OF_FILE) {
      SetClientKeyNumero(depart);
      if (ClientBtrOperation(B_GET_EQUAL, CLIENT_KEY_NUMERO) != B_OK) s->client.numero = 0;
    }
  } else {
    memset(ClientKeyBuf(), next ? 0 : 0xFF, CLIENT_KEY_SIZE);
    st = ClientBtrOperation(next ? B_GET_GE : B_GET_LE, key);
    /* An empty file has no patient to start from. */
    if (st == B_KEY_NOT_FOUND) st = B_END_OF_FILE;
    st = PasseArchives(operation, key, st);
    if (st == B_END_OF_FILE) s->client.numero = 0;
  }
  if (s->client.numero) ReadIndexCourant(s->client.numero);
  else memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
  CloseClientFile();
  if (st != B_OK && st != B_END_OF_FILE) {
    ErrBtrv(st, "%sCLIENTS.DAT");
    s->client.numero = 0;
  }
  CalculePayeurFamille();
  s->finFamille = 0;
  PatientsRefreshNetComponent();
  return st == B_OK;
}

int PatientSuivant(void) { return NaviguePatient(1); }
int PatientPrecedent(void) { return NaviguePatient(0); }

int GetFamilleClients(FamilleMembre *membres, tag_clie3Indx *entrees)
{
  PatientsState *s = GetPatientsState();
  if (!OpenClientFile()) return 0;
  int32_t courant = s->client.numero;
  int32_t payeur = PayeurOuSoi(&s->client);
  int count = 0;
  if (payeur && ReadClientAndIndex(payeur)) {
    memcpy(&membres[count], &s->client.numero, sizeof(FamilleMembre));
    memcpy(&entrees[count], &s->indx, sizeof(tag_clie3Indx));
    count++;
    int32_t liste[FAMILLE_MAX];
    int n = ListeFamillePatient(liste);
    for (int i = 1; i < n; i++) {
      if (!ReadClientAndIndex(liste[i]) || EstPatientArchive(&s->client)) continue;
      memcpy(&membres[count], &s->client.numero, sizeof(FamilleMembre));
      memcpy(&entrees[count], &s->indx, sizeof(tag_clie3Indx));
      count++;
    }
  }
  if (courant) ReadClientAndIndex(courant);
  CloseClientFile();
  return count;
}
