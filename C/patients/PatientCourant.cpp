/* Loading, clearing and locking the current patient. */
#include "C/patients/PatientCourant.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/MsgBox.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientFiles.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientsIds.h"

/* The index entry of patient n into the current entry; a missing entry clears it. */
static int LitIndexCourant(BtrClie3Indx *ix, int ixStatus, int32_t numero)
{
  tag_clie3Indx entry;
  int st = ixStatus;
  if (st == B_OK) st = ix->LitParNumero(numero, &entry);
  if (st == B_OK) memcpy(IndexCourant(), &entry, sizeof entry);
  else memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
  return st;
}

int ReadIndexCourant(int32_t numero)
{
  BtrClie3Indx ix(NULL);
  return LitIndexCourant(&ix, ix.Open(0, 0), numero);
}

int ReadClientAndIndex(int32_t numero)
{
  if (!GetPatientsState()->clientFile) return 0;
  SetClientKeyNumero(numero);
  int st = ClientBtrOperation(B_GET_EQUAL, 0);
  if (st != B_OK) return 0;
  ClientSetPath(CLIENT_KEY_NOM);
  BtrClie3Indx ix(NULL);
  int sti = LitIndexCourant(&ix, ix.Open(0, 0), numero);
  if (sti != B_OK) return 0;
  return EntreeAccordeeAuDossier(PatientsOwner(), ClientCourant(), IndexCourant());
}

/* A lookup never creates the patient files: without CLIENTS.DAT there is no
 * patient to find. */
static int FichierPatientsExiste(void) { return PatientsDataFileExists("CLIENTS.DAT"); }

int32_t LoadPatientCourant(int32_t numero)
{
  if (!FichierPatientsExiste()) return 0;
  PatientSnapshot before;
  SavePatientSnapshot(&before);
  if (!OpenClientFile()) return 0;
  int ok = ReadClientAndIndex(numero);
  CloseClientFile();
  if (!ok) {
    RestorePatientSnapshot(&before);
    return 0;
  }
  return numero;
}

void ResetPatientCourant(void)
{
  PatientsState *s = GetPatientsState();
  memset(&s->client, 0, sizeof s->client);
  memset(s->clientKey, 0, sizeof s->clientKey);
  memset(&s->indx, 0, sizeof s->indx);
  if (s->clients2.p) memset(s->clients2.p, 0, s->clients2.size);
  if (s->clie4.p) memset(s->clie4.p, 0, s->clie4.size);
  s->payeurFamille = 0;
  s->finFamille = 0;
}

void ClearIdentitePatientCourant(void)
{
  memset(ClientCourant(), 0, offsetof(CLIENTW, cabinet));
  memset(IndexCourant(), 0, offsetof(tag_clie3Indx, payeur));
}

int LockClientRecord(void)
{
  PatientsState *s = GetPatientsState();
  if (!s->clientFile) return 0;
  int32_t numero = s->client.numero;
  BtrClie3Indx ix(NULL);
  int ixOpen = ix.Open(0, 0);
  for (;;) {
    SetClientKeyNumero(numero);
    int st = ClientBtrOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
    tag_clie3Indx entry;
    int sti = ixOpen;
    if (sti == B_OK) sti = ix.LitParNumero(numero, &entry, B_GET_EQUAL + B_SINGLE_WAIT_LOCK);
    if (sti == B_OK) memcpy(&s->indx, &entry, sizeof entry);
    if (st == B_OK && sti == B_OK) return 1;
    /* Nothing stays locked on a failure, and nothing is held while the user answers. */
    if (st == B_OK) ClientBtrOperation(B_UNLOCK, 0);
    if (sti == B_OK) ix.Index(B_UNLOCK, 0, 0);
    if (BtrIsLocked(st) || BtrIsLocked(sti)) {
      if (AskQuestionId(PatientsOwner(), IDS_FICHE_VERROUILLEE, 0) == 1) continue;
      return 0;
    }
    if (st != B_OK && s->clientFile) s->clientFile->AfficheErreur(B_GET_EQUAL + B_SINGLE_WAIT_LOCK);
    if (sti != B_OK) ix.AfficheErreur(B_GET_EQUAL + B_SINGLE_WAIT_LOCK);
    return 0;
  }
}

static int ChercheDossier(const char *key6)
{
  char *key = ClientKeyBuf();
  memset(key, 0, CLIENT_KEY_SIZE);
  memcpy(key, key6, 6);
  return ClientBtrOperation(B_GET_EQUAL, CLIENT_KEY_DOSSIER);
}

int32_t SeekClientByDossier(const char *dossier)
{
  if (!GetPatientsState()->clientFile) return 0;
  char given[7], trimmed[64], key[8];
  snprintf(given, sizeof given, "%-6.6s", dossier ? dossier : "");
  int st = ChercheDossier(given);
  if (st == B_KEY_NOT_FOUND) {
    snprintf(trimmed, sizeof trimmed, "%s", dossier ? dossier : "");
    Qctrl_Trim(trimmed);
    snprintf(key, sizeof key, "%*.*s", 6, 6, trimmed);
    st = ChercheDossier(key);
    if (st == B_KEY_NOT_FOUND) {
      snprintf(key, sizeof key, "%-*.*s", 6, 6, trimmed);
      st = ChercheDossier(key);
    }
  }
  if (st != B_OK) {
    ClientCourant()->numero = 0;
    return 0;
  }
  int32_t numero = NumPatientCourant();
  ClientSetPath(CLIENT_KEY_NOM);
  BtrClie3Indx ix(NULL);
  LitIndexCourant(&ix, ix.Open(0, 0), numero);
  return numero;
}

int32_t FindClientByDossier(const char *dossier)
{
  if (!FichierPatientsExiste() || !OpenClientFile()) return 0;
  int32_t numero = SeekClientByDossier(dossier);
  CloseClientFile();
  return numero;
}

int IsPatientCourantSMG(void)
{
  sclient droits;
  memset(&droits, 0, sizeof droits);
  Dedod_RemplitAgregat(NumPatientCourant(), &droits);
  return IsPatientSMG(droits);
}
