/* DEVIS.DAT and DEVIS2.DAT: opening and closing the pair, the raw
 * operations, keys and line numbers, the deposit record. */
#include "C/quotes/DevisFichiers.h"

#include <string.h>

#include <memory>

#include "C/care/LignesSoin.h"
#include "C/frame/Clock.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/TableIo.h"
#include "C/tables/EuroConversion.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/QuotesServices.h"

// Gives the quotes their access to the two tables, from opening to numbered inserts and the
// deposit of a proposition. The table objects and buffers live in the shared EtatDevis, so
// OpenDevisFiles must succeed before an operation can reach a file; until then operations return
// B_TABLE_NOT_OPEN. Reads and writes pass through OperationDevis and then Operation. Keys come
// from CleDevis, and scans stop when MemeProposition no longer matches.
const char DEVIS_FILE[] = "%sDEVIS.DAT";

namespace {

/* A zero-filled locked block of `size` bytes; null when memory fails. */
void *AlloueBuffer(HGLOBAL *h, size_t size)
{
  *h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  void *p = *h ? GlobalLock(*h) : NULL;
  if (!p && *h) {
    GlobalFree(*h);
    *h = NULL;
  }
  return p;
}

void LibereBuffer(HGLOBAL *h, void *p)
{
  if (!*h) return;
  if (p) GlobalUnlock(*h);
  GlobalFree(*h);
  *h = NULL;
}

template <class T> T *OuvreObjet(const char *who)
{
  T *t = new T(NULL);
  if (OpenTableWithTries(t, who) != B_OK) {
    delete t;
    return NULL;
  }
  return t;
}

int Operation(BtrBase *t, int operation, void *record, uint16_t len, void *key)
{
  TableRecord r = {record, len, NULL, 0, 0, 0};
  int base = BtrUnbiased(operation);
  // Insert and update are sent without a key, so one passed by the caller is ignored. The bias is
  // removed for this test only: a get with B_SINGLE_WAIT_LOCK still receives its key, and the
  // table gets the full operation code.
  if (base != B_INSERT && base != B_UPDATE) {
    r.key = key;
    r.keyLen = key ? DEVISKEY_LEN : 0;
  }
  return OperationTable(t, operation, 0, &r);
}

}  // namespace

int OpenDevisFiles(void)
{
  EtatDevis *e = GetEtatDevis();
  if (e->devis) return 1;
  if (!e->bufDevis) e->bufDevis = (DevisRec *)AlloueBuffer(&e->hDevis, DEVIS_LEN);
  if (!e->bufDevis) return 0;
  e->devis = OuvreObjet<BtrDevis>("OpenDevisFiles");
  // DEVIS.DAT is required: when it does not open, its buffer is released so that a later call
  // starts afresh. DEVIS2.DAT is optional, and its failure still returns 1.
  if (!e->devis) {
    LibereBuffer(&e->hDevis, e->bufDevis);
    e->bufDevis = NULL;
    return 0;
  }
  if (!e->bufDevis2) {
    e->bufDevis2 = (Devis2Rec *)AlloueBuffer(&e->hDevis2, DEVIS2_LEN);
    if (e->bufDevis2) e->devis2 = OuvreObjet<BtrDevis2>("OpenDevisFiles");
    if (!e->devis2) LOG(WARNING) << "OpenDevisFiles : DEVIS2.DAT is not open, lines keep their DEVIS.DAT data only";
  }
  return 1;
}

int CloseDevisFiles(void)
{
  EtatDevis *e = GetEtatDevis();
  delete e->devis;
  delete e->devis2;
  e->devis = NULL;
  e->devis2 = NULL;
  LibereBuffer(&e->hDevis, e->bufDevis);
  LibereBuffer(&e->hDevis2, e->bufDevis2);
  e->bufDevis = NULL;
  e->bufDevis2 = NULL;
  return 1;
}

/* One operation on a quote table's object: 666 while it is not open (or
 * without a record); close (1) deletes the object. */
template <class T> static int OperationDevis(T **objet, int operation, void *record, uint16_t len, void *key)
{
  // The record is tested before the operation, so even a close needs a non-null one.
  if (!*objet || !record) return B_TABLE_NOT_OPEN;
  if (operation == B_CLOSE) {
    delete *objet;
    *objet = NULL;
    return B_OK;
  }
  return Operation(*objet, operation, record, len, key);
}

int BtrDevisOperation(int operation, void *, void *record, void *key)
{
  return OperationDevis(&GetEtatDevis()->devis, operation, record, DEVIS_LEN, key);
}

int BtrDevis2Operation(int operation, void *record, void *key)
{
  return OperationDevis(&GetEtatDevis()->devis2, operation, record, DEVIS2_LEN, key);
}

DevisKey CleDevis(int16_t cabinet, int32_t patient, int numDevis, int proposition, int32_t date, int numLigne)
{
  DevisKey k;
  k.cabinet = cabinet;
  k.numPatient = patient;
  k.numDevis = (uint16_t)numDevis;
  k.proposition = (int16_t)proposition;
  k.date = date;
  k.numLigne = (int16_t)numLigne;
  return k;
}

int MemeProposition(const DevisKey *rec, int16_t cabinet, int32_t patient, int numDevis, int proposition)
{
  // A proposition of 0 or less matches every proposition of the quote.
  return rec->cabinet == cabinet && rec->numPatient == patient && rec->numDevis == (uint16_t)numDevis &&
         (proposition <= 0 || rec->proposition == proposition);
}

int16_t ProchainNumLigneDevis(const DevisKey *prop, int32_t date, int sameDate)
{
  DevisRec r;
  memset(&r, 0, sizeof r);
  DevisKey k = *prop;
  k.date = date;
  k.numLigne = -1;
  int st = BtrDevisOperation(B_GET_LE, NULL, &r, &k);
  // With sameDate the numbering starts again at 1 for a date that has no line yet, even if an
  // earlier date has some.
  if (st == B_OK && MemeProposition(&r.key, prop->cabinet, prop->numPatient, prop->numDevis, prop->proposition) &&
      (!sameDate || r.key.date == date))
    return (int16_t)(r.key.numLigne + 1);
  return 1;
}

int InsereLigneDevisNumerotee(DevisRec *rec, int32_t dateRecherche, int sameDate, int ordinalSuitNumero)
{
  if (ordinalSuitNumero) rec->soin.numSoin = rec->key.numLigne;
  // Both kinds of retry share this start time, taken once before the first attempt.
  DWORD debut = ClockTickCount();
  int st;
  for (;;) {
    st = BtrDevisOperation(B_INSERT, NULL, rec, NULL);
    if (st == B_DUPLICATE_KEY) {
      /* Taken by another workstation when the proposition now holds that
       * number or a later one; else the file is damaged and says so. */
      int16_t n = ProchainNumLigneDevis(&rec->key, dateRecherche, sameDate);
      if (n <= rec->key.numLigne) {
        LOG(ERROR) << "InsereLigneDevisNumerotee : line number " << rec->key.numLigne
                   << " refused, not another workstation's";
        break;
      }
      if (!RessaieEcritureSoin(&debut, 0)) break;
      rec->key.numLigne = n;
      // The ordinal must follow each renumbering, or the record would carry a numSoin different
      // from its key.
      if (ordinalSuitNumero) rec->soin.numSoin = rec->key.numLigne;
      LOG(INFO) << "InsereLigneDevisNumerotee : line number taken, new number " << rec->key.numLigne;
    } else if (BtrIsLocked(st)) {
      if (!RessaieEcritureSoin(&debut, 1)) break;
    } else {
      break;
    }
  }
  return st;
}

int EcritDevisEnTransaction(int avecTextes, int (*ecrit)(void *, int *), void *contexte)
{
  return EcritAvecPatience([&](int *passager, int *jointe) {
    int st = B_OK;
    // The text table is opened anew inside each attempt and closed when the attempt ends, before
    // any further try.
    std::unique_ptr<BtrObsDevis> textes(avecTextes ? OpenTable<BtrObsDevis>(&st) : NULL);
    if (avecTextes && !textes) {
      *passager = BtrIsLocked(st);
      // A missing table must not pass for success: a zero status becomes B_TABLE_NOT_OPEN.
      return st ? st : (int)B_TABLE_NOT_OPEN;
    }
    int refus;
    st = EcritEnTransaction([&] { return ecrit(contexte, passager); }, jointe, &refus);
    // When refus is set, the returned status decides whether the failure is a passing lock,
    // replacing what ecrit may have put in passager.
    if (refus) *passager = BtrIsLocked(st);
    return st;
  });
}

int InitLigneRepriseRec(DevisRec *rec)
{
  if (rec->soin.type != DEVIS_STATUT_REPRISE) return 1;
  char *b = (char *)rec;
  memset(b + 16, ' ', 6);
  memset(b + 32, 0, 4);
  // Exactly 16 characters are copied, without a terminating zero.
  memcpy(b + 60, "REPRISE         ", 16);
  memset(b + 76, ' ', 9);
  memset(b + 85, 0, 4);
  memset(b + 99, 0, 4);
  rec->rembSecu = 0;
  rec->rembMut = 0;
  return 1;
}

int InitLigneReprise(void)
{
  DevisRec *r = GetEtatDevis()->bufDevis;
  return r ? InitLigneRepriseRec(r) : 1;
}

/* The amount of a deposit record in the currency asked. */
static int32_t MontantReprise(const DevisRec *r, int euros)
{
  int32_t m = r->soin.montantS;
  int enEuros = r->soin.euro == 'O';
  if (euros && !enEuros) return ConvertitFrancsEnEuros(m);
  if (!euros && enEuros) return ConvertitEurosEnFrancs(m);
  return m;
}

int32_t AcompteProposition(int numDevis, int proposition, int32_t montant, int write, int euros)
{
  // Remembers whether the files were already open, so that only a call that opened them closes
  // them at the end.
  int ouvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  DevisKey debut = CleDevis(cab, pat, numDevis, proposition, 0, 0);
  DevisRec r;
  memset(&r, 0, sizeof r);
  DevisKey k = debut;
  int trouve = 0;
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, proposition)) {
    if (r.soin.type == DEVIS_STATUT_REPRISE) {
      trouve = 1;
      break;
    }
    k = r.key;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  int32_t resultat = 0;
  if (!write) {
    resultat = trouve ? MontantReprise(&r, euros) : 0;
  } else if (trouve) {
    // Kept because the locked read and the changes below overwrite r; the failure branch needs the
    // stored amount and its currency.
    const DevisRec stocke = r;
    k = r.key;
    // The record is read again under a lock before it is changed, so the new values must be set
    // after this read.
    st = BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &k);
    if (st == B_OK) {
      r.soin.montantS = montant;
      r.soin.euro = euros ? 'O' : 'N';
      InitLigneRepriseRec(&r);
      // An amount of 0 removes the deposit record instead of storing a zero. With no deposit on
      // file, 0 writes nothing and the result is 0.
      st = BtrDevisOperation(montant ? B_UPDATE : B_DELETE, NULL, &r, &k);
    }
    if (st == B_OK) {
      resultat = montant;
    } else {
      /* Nothing was written: the caller is told what the file still holds. */
      LOG(ERROR) << "AcompteProposition : deposit not written, status " << st;
      ErrBtrv(st, DEVIS_FILE);
      resultat = MontantReprise(&stocke, euros);
    }
  } else if (montant) {
    memset(&r, 0, sizeof r);
    r.key = debut;
    // The key keeps date 0, but the number is searched back from date -1, past all dates of the
    // proposition. The insert below receives the same -1 and 0, so a retry numbers the line by the
    // same rule.
    r.key.numLigne = ProchainNumLigneDevis(&debut, -1, 0);
    r.soin.numPatient = pat;
    r.soin.cabinet = cab;
    r.soin.type = DEVIS_STATUT_REPRISE;
    r.soin.montantS = montant;
    r.soin.euro = euros ? 'O' : 'N';
    InitLigneRepriseRec(&r);
    st = InsereLigneDevisNumerotee(&r, -1, 0);
    if (st == B_OK) {
      resultat = montant;
    } else {
      // The result stays 0 here, since no deposit was found before the insert.
      LOG(ERROR) << "AcompteProposition : deposit not inserted, status " << st;
      ErrBtrv(st, DEVIS_FILE);
    }
  }
  if (!ouvert) CloseDevisFiles();
  return resultat;
}

// Copies the line's care record out while the block is locked, so dest stays usable after the
// unlock. The index must lie within the block, whose line count is not passed.
int GetLigneDevisSoin(soinW *dest, HGLOBAL bloc, int index)
{
  const LigneDevis *l = bloc ? (const LigneDevis *)GlobalLock(bloc) : NULL;
  if (!l) return 0;
  *dest = l[index].soin;
  GlobalUnlock(bloc);
  return 1;
}
