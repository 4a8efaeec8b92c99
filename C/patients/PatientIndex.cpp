/* The name search. CLIENTS.DAT answers on its 20-character names; the index
 * entry of the patient found is then looked up by its 80-character normalised
 * name, and only an entry that pairs with the record is kept. */
#include "C/patients/PatientIndex.h"

#include <string.h>

#include "C/patients/ClientFile.h"
#include "C/patients/PatientKeys.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"

enum { NOM_COURT = 20, NOM_LONG = 80, PRENOM_CLE = 20 };

static int PrenomCorrespond(const char *cle, const char *prenomStocke, int largeur)
{
  if (ClePrenomVide(cle)) return 1;
  char stocke[NOM_LONG];
  ClePrenom(prenomStocke, largeur, largeur, stocke);
  return memcmp(cle, stocke, PRENOM_CLE) == 0;
}

/* Walks CLIENTS.DAT key 1 from the name key; the record found stays current. */
static int32_t ChercheDansClients(const char *cleNom, const char *clePrenom)
{
  char *key = ClientKeyBuf();
  memset(key, 0, CLIENT_KEY_SIZE);
  memcpy(key, cleNom, NOM_COURT);
  int st = ClientBtrOperation(B_GET_GE, CLIENT_KEY_NOM);
  while (st == B_OK) {
    CLIENTW *c = ClientCourant();
    if (memcmp(c->nom, cleNom, NOM_COURT) != 0) return 0;
    if (PrenomCorrespond(clePrenom, c->prenom, NOM_COURT)) return c->numero;
    st = ClientBtrOperation(B_GET_NEXT, CLIENT_KEY_NOM);
  }
  return 0;
}

/* The index entry of the patient found: same name, same first-name key, same
 * number and the record's pairing value. */
static int ChercheDansIndex(const char *nom, const char *clePrenom, int32_t numero, tag_clie3Indx *found)
{
  char cle[NOM_LONG];
  CleJustifieeGauche(nom, NOM_LONG, cle);
  /* The entries hold normalised names: the key is normalised alike. */
  Dedod_NormaliseNom(cle, NOM_LONG);
  BtrClie3Indx ix(NULL);
  if (ix.Open(0, 0) != B_OK) return 0;
  memset(ix.KeyBuf, 0, sizeof ix.KeyBuf);
  memcpy(ix.KeyBuf, cle, sizeof ix.KeyBuf);
  if (!ix.EnsureRecordCapacity(CLIE3INDX_SIZE)) return 0;
  int st = ix.Index(B_GET_GE, INDX_KEY_NOM, 0);
  uint16_t appariement = ClientCourant()->appariement;
  while (st == B_OK) {
    tag_clie3Indx e;
    Dedod_IndexRecordToEntry(ix.pRec, &e);
    if (memcmp(e.nom, cle, NOM_LONG) != 0) return 0;
    if (e.numero == numero && e.appariement == appariement && PrenomCorrespond(clePrenom, e.prenom, NOM_LONG)) {
      memcpy(found, &e, sizeof e);
      return 1;
    }
    st = ix.Index(B_GET_NEXT, INDX_KEY_NOM, 0);
  }
  return 0;
}

int32_t FindClientByName(const char *nom, const char *prenom)
{
  char cleNom[NOM_COURT], clePrenom[PRENOM_CLE];
  CleJustifieeGauche(nom ? nom : "", NOM_COURT, cleNom);
  ClePrenom(prenom ? prenom : "", PRENOM_CLE, PRENOM_CLE, clePrenom);
  if (!OpenClientFile()) return 0;
  PatientSnapshot before;
  SavePatientSnapshot(&before);
  int32_t numero = ChercheDansClients(cleNom, clePrenom);
  if (!numero) {
    RestorePatientSnapshot(&before);
  } else {
    tag_clie3Indx e;
    if (ChercheDansIndex(nom, clePrenom, numero, &e)) memcpy(IndexCourant(), &e, sizeof e);
    else memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
  }
  CloseClientFile();
  return numero;
}
