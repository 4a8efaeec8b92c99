/* The name search. CLIENTS.DAT answers on its 20-character names; the index
 * entry of the patient found is then looked up by its 80-character normalised
 * name, and only an entry that pairs with the record is kept.
 *
 * Names are compared as the index keys hold them (upper case, accents
 * folded): "Dupont" typed finds "DUPONT". CLIENTS.DAT key 1 keeps the names
 * as typed and sorts them byte by byte, so a walk over a name starts once at
 * every byte the name's first letter can be written with (and at the bytes
 * the normalisation drops), the bytes no name begins with skipped. */
#include "C/patients/PatientIndex.h"

#include <string.h>

#include "C/patients/ClientFile.h"
#include "C/patients/PatientKeys.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"

enum { NOM_COURT = 20, NOM_LONG = INDEX_NOM_LEN, PRENOM_CLE = 20 };

static int PrenomCorrespond(const char *cle, const char *prenomStocke, int largeur)
{
  if (ClePrenomVide(cle)) return 1;
  char stocke[NOM_LONG];
  ClePrenom(prenomStocke, largeur, largeur, stocke);
  return memcmp(cle, stocke, PRENOM_CLE) == 0;
}

/* Whether a record whose name begins with byte b can normalise to a name
 * beginning with `initiale`: b is written for that letter, or b is no
 * letter nor digit (the normalisation drops it, and the letter may follow). */
static int DepartPossible(unsigned char b, char initiale)
{
  char t[1] = {(char)b};
  char n[NOM_LONG];
  CleNomIndex(t, 1, n);
  return n[0] == initiale || n[0] == ' ';
}

int ParcourtClientsParNom(const char *cle, int n, int exact, int (*visite)(void *ctx), void *ctx, int *statut)
{
  int st = B_END_OF_FILE;
  if (n > NOM_LONG) n = NOM_LONG;
  char *key = ClientKeyBuf();
  int trouves = 0;
  char brut[NOM_COURT];
  char norme[NOM_LONG];
  int pret = 0;
  for (int b = n > 0 ? 1 : 0; b < 256; b++) {
    if (n > 0 && !DepartPossible((unsigned char)b, cle[0])) continue;
    memset(key, 0, CLIENT_KEY_SIZE);
    key[0] = (char)b;
    st = ClientBtrOperation(B_GET_GE, CLIENT_KEY_NOM);
    if (st != B_OK) break; /* no name from this byte on */
    const unsigned char premier = (unsigned char)ClientCourant()->nom[0];
    if (n > 0 && premier > b) {
      /* No name begins with the bytes before the one found. */
      b = premier - 1;
      continue;
    }
    while (st == B_OK) {
      const CLIENTW *c = ClientCourant();
      if (n > 0 && (unsigned char)c->nom[0] != b) break;
      if (!pret || memcmp(brut, c->nom, NOM_COURT) != 0) {
        memcpy(brut, c->nom, NOM_COURT);
        CleNomIndex(c->nom, NOM_COURT, norme);
        pret = 1;
      }
      if (memcmp(norme, cle, n) == 0 && (!exact || n == NOM_LONG || norme[n] == ' ')) {
        trouves++;
        if (!visite(ctx)) {
          if (statut) *statut = B_OK;
          return trouves;
        }
      }
      st = ClientBtrOperation(B_GET_NEXT, CLIENT_KEY_NOM);
    }
    /* Without a name every record was walked from the first. */
    if (n == 0) break;
  }
  if (statut) *statut = st == B_OK ? B_END_OF_FILE : st;
  return trouves;
}

namespace {

struct Recherche {
  const char *clePrenom;
  int32_t numero;
};

int RetientPremier(void *ctx)
{
  Recherche *r = (Recherche *)ctx;
  const CLIENTW *c = ClientCourant();
  if (!PrenomCorrespond(r->clePrenom, c->prenom, NOM_COURT)) return 1;
  r->numero = c->numero;
  return 0;
}

}  // namespace

/* The first record of that name and first-name key; it stays current. */
static int32_t ChercheDansClients(const char *nom, const char *clePrenom)
{
  char cle[NOM_LONG];
  CleNomIndex(nom, NOM_COURT, cle);
  int n = LongueurChamp(cle, NOM_LONG);
  if (n == 0) return 0;
  Recherche r = {clePrenom, 0};
  ParcourtClientsParNom(cle, n, 1, RetientPremier, &r, NULL);
  return r.numero;
}

/* The index entry of the patient found: same name, same first-name key, same
 * number and the record's pairing value. */
static int ChercheDansIndex(const char *nom, const char *clePrenom, int32_t numero, tag_clie3Indx *found)
{
  char cle[NOM_LONG];
  CleNomIndex(nom, NOM_LONG, cle);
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
  char clePrenom[PRENOM_CLE];
  ClePrenom(prenom ? prenom : "", PRENOM_CLE, PRENOM_CLE, clePrenom);
  if (!nom) nom = "";
  if (!OpenClientFile()) return 0;
  PatientSnapshot before;
  SavePatientSnapshot(&before);
  int32_t numero = ChercheDansClients(nom, clePrenom);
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
