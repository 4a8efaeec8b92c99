/* "corresp.dat" and its older form, and the link file of the patients'
 * correspondents (see Correspondants.h). */
#include "C/patients/Correspondants.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"

namespace {

// Keeps one shared correspondent table and one shared link table, each with its record buffer, and
// offers open, read, write and close on them. An open allocates the buffers, opens the table and
// fills it from earlier data when it is empty: the correspondents from the older file, the links
// from the patients' slots. Outside callers read and write correspondents through
// CorrespondantOperation, which copies between the shared buffers and the table object. The opens
// are not counted, so one close ends the session for every holder of a buffer pointer.
const uint16_t KM = BKF_MODIFIABLE;
const uint16_t KD = BKF_MODIFIABLE | BKF_DUPLICATES;

const BtrKeySeg corrK0[] = {{30, 4, BK_INTEGER, 0}};
const BtrKeySeg corrK1[] = {{0, 30, BK_STRING, 0}};
const BtrKeySeg corrK2[] = {{37, 20, BK_STRING, 0}, {57, 20, BK_STRING, 0}, {30, 4, BK_INTEGER, 0}};
const BtrKeyDef corrKeys[] = {{KM, 1, corrK0}, {KD, 1, corrK1}, {KM, 3, corrK2}};
const BtrKeySeg oldK0[] = {{6, 4, BK_INTEGER, 0}};
const BtrKeyDef oldKeys[] = {{KM, 1, oldK0}};
const BtrKeySeg cliK0[] = {{0, 4, BK_INTEGER, 0}, {4, 4, BK_INTEGER, 0}};
const BtrKeyDef cliKeys[] = {{KM, 2, cliK0}};

struct CorrState {
  BtrCorr *fichier;
  HGLOBAL hRec, hCle;
  CORRESPW *rec;
  char *cle;
  BtrCorrCli *liens;
  HGLOBAL hLien;
  CORRCLIW *lien;
};
CorrState g;

/* A movable block, locked for the life of the object. */
void *Bloc(HGLOBAL *h, size_t n)
{
  *h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
  return *h ? GlobalLock(*h) : NULL;
}
void Libere(HGLOBAL *h)
{
  if (!*h) return;
  GlobalUnlock(*h);
  GlobalFree(*h);
  *h = NULL;
}

/* The older file converted into the open "corresp.dat": -1 when it is not
 * there, else the number of records inserted or updated. */
int ConvertitAncien(int vide)
{
  BtrCorrOld old(NULL);
  if (old.Open(0, 0) != B_OK) return -1;
  HCURSOR avant = SetWaitCursor();
  int ecrits = 0;
  CORRESPOLDW o;
  int st = old.Index(B_GET_FIRST, 0, 0);
  while (st == B_OK) {
    memcpy(&o, old.pRec, sizeof o);
    if (vide) {
      CORRESPW n;
      memset(&n, 0, sizeof n);
      memcpy(n.categorie, o.categorie, 6);
      // Both structures are packed and run alike from the number on, so one copy of 4 + 280 bytes
      // fills the new record from offset 30 to its end at 314.
      memcpy(&n.numero, &o.numero, 4 + sizeof o.reste);
      memcpy(g.rec, &n, sizeof n);
      if (CorrespondantOperation(B_INSERT, 0) == B_OK) ecrits++;
    } else {
      memcpy(g.cle, &o.numero, 4);
      if (CorrespondantOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, CORR_KEY_NUMERO) == B_OK) {
        // libre1 is at 208 and the older tail starts where civilite does, at 34, so the old free
        // lines begin at 208 - 34 = 174; the 60 bytes copied are libre1 and libre2 together.
        const char *oldLibre = o.reste + offsetof(CORRESPW, libre1) - 34;
        if ((unsigned char)g.rec->libre1[0] <= ' ' && (unsigned char)oldLibre[0] > ' ') {
          memcpy(g.rec->libre1, oldLibre, 60);
          if (CorrespondantOperation(B_UPDATE, CORR_KEY_NUMERO) == B_OK) ecrits++;
        } else {
          // The record was read with a lock; without an update it has to be released by hand
          // before the next one.
          g.fichier->Index(B_UNLOCK, 0, 0);
        }
      }
    }
    st = old.Index(B_GET_NEXT, 0, 0);
  }
  std::string chemin = old.FilePath();
  old.Index(B_CLOSE, 0, 0);
  // The rename comes only after a pass over a file that already had records; after a first fill
  // the older file keeps its name. CORR6.DAT becomes CORR6OLD.DAT.
  if (!vide && chemin.size() > 4) {
    std::string nouveau = chemin.substr(0, chemin.size() - 4) + "OLD" + chemin.substr(chemin.size() - 4);
    // MoveFileA fails when the target exists, so an earlier renamed file goes first.
    DeleteFileA(nouveau.c_str());
    if (!MoveFileA(chemin.c_str(), nouveau.c_str()))
      LOG(WARNING) << "OpenCorrespondantFile : " << chemin << " not renamed";
  }
  if (avant) SetCursor(avant);
  return ecrits;
}

}  // namespace

const BtrFileSpec BtrCorr::Spec = {"corresp.dat", sizeof(CORRESPW), 0, 1, 3, corrKeys};
const BtrFileSpec BtrCorrOld::Spec = {"CORR6.DAT", sizeof(CORRESPOLDW), 0, 0, 1, oldKeys};
const BtrFileSpec BtrCorrCli::Spec = {"CORRCLI.DAT", sizeof(CORRCLIW), 0, 1, 1, cliKeys};

CORRESPW *CorrespondantCourant(void) { return g.rec; }
char *CleCorrespondant(void) { return g.cle; }
CORRCLIW *LienCorrespondant(void) { return g.lien; }
BtrCorrCli *LiensCorrespondants(void) { return g.liens; }

int OpenCorrespondantFile(void)
{
  CloseCorrespondantFile();
  g.rec = (CORRESPW *)Bloc(&g.hRec, sizeof(CORRESPW));
  g.cle = (char *)Bloc(&g.hCle, CORR_KEY_LEN);
  if (!g.rec || !g.cle) {
    CloseCorrespondantFile();
    return 0;
  }
  g.fichier = new BtrCorr(NULL);
  int st = g.fichier->Open(0, 1);
  if (st != B_OK) {
    LOG(WARNING) << "OpenCorrespondantFile : status " << st;
    CloseCorrespondantFile();
    return 0;
  }
  // Tested before the conversion, since it decides between inserting whole records and only
  // completing the free lines.
  const int vide = CorrespondantOperation(B_GET_FIRST, CORR_KEY_NUMERO) != B_OK;
  const int ecrits = ConvertitAncien(vide);
  if (ecrits > 0) {
    g.fichier->Index(B_CLOSE, 0, 0);
    if (g.fichier->Open(0, 3) != B_OK) {
      CloseCorrespondantFile();
      return 0;
    }
  }
  return 1;
}

int CloseCorrespondantFile(void)
{
  delete g.fichier;
  g.fichier = NULL;
  Libere(&g.hRec);
  Libere(&g.hCle);
  g.rec = NULL;
  g.cle = NULL;
  return 1;
}

int CorrespondantOperation(int operation, int keyNumber)
{
  if (!g.fichier || !g.rec) return B_TABLE_NOT_OPEN;
  if (operation == B_CLOSE) {
    CloseCorrespondantFile();
    return B_OK;
  }
  BtrBase *t = g.fichier;
  if (operation == B_INSERT || operation == B_UPDATE) {
    memcpy(t->pRec, g.rec, sizeof(CORRESPW));
    t->RecLen = sizeof(CORRESPW);
    return t->Index(operation, keyNumber, 0);
  }
  // The whole key buffer goes in and, on success, comes back, so a B_GET_NEXT carries on from the
  // record just read; a failing status leaves the caller's record and key as they were.
  memcpy(t->KeyBuf, g.cle, CORR_KEY_LEN);
  const int st = t->Index(operation, keyNumber, 0);
  if (st == B_OK) {
    memcpy(g.rec, t->pRec, sizeof(CORRESPW));
    memcpy(g.cle, t->KeyBuf, CORR_KEY_LEN);
  }
  return st;
}

// The slot gives only the number; the data comes from the correspondents' file. The result points
// at the shared record buffer, so the next successful read overwrites it and a close frees it.
const CORRESPW *GetCorrespondantPatient(int slot)
{
  if (slot < 0 || slot >= CLIENT_CORRESP_SLOTS || NumPatientCourant() <= 0 || !g.fichier) return NULL;
  const int32_t n = ClientCourant()->corresp[slot].numero;
  if (n == 0) return NULL;
  memset(g.cle, 0, CORR_KEY_LEN);
  memcpy(g.cle, &n, 4);
  return CorrespondantOperation(B_GET_EQUAL, CORR_KEY_NUMERO) == B_OK ? g.rec : NULL;
}

int OpenCorrespondantLinks(void)
{
  CloseCorrespondantLinks();
  g.lien = (CORRCLIW *)Bloc(&g.hLien, sizeof(CORRCLIW));
  if (!g.lien) return 0;
  g.liens = new BtrCorrCli(NULL);
  if (g.liens->Open(0, 1) != B_OK) {
    CloseCorrespondantLinks();
    return 0;
  }
  if (g.liens->Index(B_GET_FIRST, 0, 0) == B_OK) return 1;
  HCURSOR avant = SetWaitCursor();
  int inseres = 0;
  {
    BtrClient clients(NULL);
    if (clients.Open(0, 0) == B_OK) {
      int32_t un = 1;
      memcpy(clients.KeyBuf, &un, 4);
      int st = clients.Index(B_GET_GE, 0, 0);
      while (st == B_OK) {
        CLIENTW c;
        memcpy(&c, clients.pRec, sizeof c);
        for (const CorrespSlot &s : c.corresp) {
          if (s.numero == 0) continue;
          CORRCLIW l;
          memset(&l, 0, sizeof l);
          l.patient = c.numero;
          l.slot = s;
          memcpy(g.liens->pRec, &l, sizeof l);
          g.liens->RecLen = sizeof l;
          // The key is patient plus correspondent and takes no duplicates: a correspondent held in
          // two slots of one patient gets a single link, and the refused second insert is not
          // counted.
          if (g.liens->Index(B_INSERT, 0, 0) == B_OK) inseres++;
        }
        st = clients.Index(B_GET_NEXT, 0, 0);
      }
    }
  }
  if (avant) SetCursor(avant);
  if (inseres) {
    g.liens->Index(B_CLOSE, 0, 0);
    if (g.liens->Open(0, 3) != B_OK) {
      CloseCorrespondantLinks();
      return 0;
    }
  }
  return 1;
}

void CloseCorrespondantLinks(void)
{
  delete g.liens;
  g.liens = NULL;
  Libere(&g.hLien);
  g.lien = NULL;
}

int AppendMenuCorrespondants(HMENU menu)
{
  if (!menu || !OpenCorrespondantFile()) return 0;
  int ajoute = 0;
  for (int slot = 0; slot < CLIENT_CORRESP_SLOTS; slot++) {
    const CORRESPW *c = GetCorrespondantPatient(slot);
    if (!c) continue;
    // The 46 stored bytes may fill the field without a final zero, hence the extra byte.
    char email[sizeof c->email + 1];
    memcpy(email, c->email, sizeof c->email);
    email[sizeof c->email] = 0;
    Qctrl_Trim(email);
    if (!email[0]) continue;
    if (AppendMenuA(menu, MF_STRING, 201 + slot, email)) ajoute = 1;
  }
  CloseCorrespondantFile();
  return ajoute;
}

int ParcourtLiensPatient(int32_t numero, void (*each)(const CORRCLIW *lien, void *data), void *data)
{
  if (numero <= 0) return 0;
  BtrCorrCli liens(NULL);
  if (liens.Open(0, 0) != B_OK) return 0;
  // With 0 as second part the search lands on the patient's first link: for patient 12 with
  // correspondents 3 and 8 it starts at (12, 0), reads (12, 3) and (12, 8), and stops at the first
  // link of another patient.
  const int32_t cle[2] = {numero, 0};
  memcpy(liens.KeyBuf, cle, sizeof cle);
  int n = 0;
  for (int st = liens.Index(B_GET_GE, 0, 0); st == B_OK; st = liens.Index(B_GET_NEXT, 0, 0)) {
    CORRCLIW lien;
    memcpy(&lien, liens.pRec, sizeof lien);
    if (lien.patient != numero) break;
    if (each) each(&lien, data);
    n++;
  }
  liens.Index(B_CLOSE, 0, 0);
  return n;
}
