/* Inserting the working care line, writing its CCAM detail, and the small
 * clean-ups of care lines. */
#include "C/care/LignesSoin.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "res/PatientsIds.h"

// Stores care lines and their CCAM details through shared record buffers, and clears or filters
// lines in memory. A line's number is found by reading the last one of its date; when the insert
// meets a duplicate or a lock, it is tried again until the patience runs out and the user declines
// to go on. Details are written by reading the stored record with a lock, then refilling the
// shared block, which that read overwrites. Writes that must succeed together run through the
// transaction helper, which leaves a transaction begun by the caller for the caller to finish.
static const char SOINS2_FILE[] = "%sSOINS2.DAT";

/* The last care number of `date` (-1 when the date has no line), read
 * through key 1 with (date, -1); the working line is overwritten. A line of
 * an earlier date, which the read may also meet, does not count. */
static int32_t DernierNumSoinDeLaDate(int32_t date, int *status)
{
  soinW *s = GetSoinW();
  // As an unsigned key part, -1 is the highest number, so the less-or-equal read lands on the last
  // line of the date, or on an earlier date when this one has none.
  SetSoinKey1(date, -1);
  s->date = date;
  s->numSoin = -1;
  int st = BtrSoinOperation(B_GET_LE, 1);
  if (status) *status = st;
  if (st != B_OK || s->date != date) return -1;
  return s->numSoin;
}

// With last number 7, *num becomes 8. On a failed read *num is still set, to 1, so the status must
// be checked before the number is used.
int NumSoinSuivant(int32_t date, int32_t *num)
{
  int st;
  int32_t dernier;
  {
    // The guard lives only in this inner block, so the working line is back in place before the
    // function goes on.
    ScopedSoinW garde;
    dernier = DernierNumSoinDeLaDate(date, &st);
  }
  *num = dernier < 0 ? 1 : dernier + 1;
  if (st == B_KEY_NOT_FOUND || st == B_END_OF_FILE) st = B_OK;
  if (st != B_OK) LOG(ERROR) << "ProchainNumSoin : SOINS.DAT read status " << st;
  return st;
}

int32_t ProchainNumSoin(int32_t date)
{
  int32_t num;
  // 0 can stand for failure because numbering starts at 1.
  return NumSoinSuivant(date, &num) == B_OK ? num : 0;
}

int RessaieEcritureSoin(DWORD *debut, int pause)
{
  // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // it gives 512 ms.
  if (ClockTickCount() - *debut < (DWORD)ECRITURE_SOIN_PATIENCE_MS) {
    if (pause) ClockSleep(ECRITURE_SOIN_PAUSE_MS);
    return 1;
  }
  LOG(INFO) << "RessaieEcritureSoin : care files still held elsewhere after " << ECRITURE_SOIN_PATIENCE_MS << " ms";
  if (!AskQuestionId(GetAppHandles()->hMainWnd, IDS_FICHE_VERROUILLEE, 0)) return 0;
  *debut = ClockTickCount();
  return 1;
}

// If number 5 was refused and the last one is now 6, the answer is 1 with *suivant at 7; if the
// last is 4, nobody took 5 and the answer is 0. A failed read also ends in 0, since it gives -1 as
// last number.
int NumSoinPrisAilleurs(int32_t date, int32_t num, int32_t *suivant)
{
  int st;
  int32_t dernier;
  {
    ScopedSoinW garde;
    dernier = DernierNumSoinDeLaDate(date, &st);
  }
  *suivant = dernier < 0 ? 1 : dernier + 1;
  if (dernier >= 0 && (uint32_t)dernier >= (uint32_t)num) return 1;
  LOG(ERROR) << "InsertSoinCourant : care number " << num << " of " << date << " refused, last number " << dernier
             << " (read status " << st << "): not another workstation's";
  return 0;
}

static int Transaction(int operation)
{
  uint16_t len = 0;
  return BtrRawCall(operation, NULL, NULL, &len, NULL, 0);
}

int EcritEnTransaction(int (*ecrit)(void *), void *contexte, int *jointe, int *refus)
{
  *refus = 0;
  // B_TRANS_ACTIVE is not an error here: the caller's transaction is already running and the write
  // becomes part of it.
  int st = Transaction(B_BEGIN_CONCURRENT_TRANS);
  *jointe = st == B_TRANS_ACTIVE;
  if (st != B_OK && !*jointe) {
    *refus = 1;
    return st;
  }
  st = ecrit(contexte);
  if (*jointe) return st;
  if (st != B_OK) {
    // The status of the abort is dropped so that the caller receives the one that caused it.
    Transaction(B_ABORT_TRANS);
    return st;
  }
  st = Transaction(B_END_TRANS);
  *refus = st != B_OK;
  return st;
}

int EcritAvecPatience(int (*essai)(void *, int *, int *), void *contexte)
{
  DWORD debut = ClockTickCount();
  for (;;) {
    int passager = 0, jointe = 0;
    const int st = essai(contexte, &passager, &jointe);
    if (st == B_OK || jointe || !passager) return st;
    // Only a lock is worth the pause; a number already taken can be tried again at once with a new
    // one.
    if (!RessaieEcritureSoin(&debut, BtrIsLocked(st))) return st;
  }
}

int InsertSoinCourant(void)
{
  soinW *s = GetSoinW();
  memset(s->octets101, 0, sizeof s->octets101);
  s->octet99 = 0;
  // An unnumbered line starts at 1. If 1 is taken and the last number of the date is 7, the first
  // duplicate sends it straight to 8.
  if (s->numSoin == 0) s->numSoin = 1;
  DWORD debut = ClockTickCount();
  int st;
  for (;;) {
    st = BtrSoinOperation(B_INSERT, 0);
    if (st == B_DUPLICATE_KEY) {
      int32_t suivant;
      // The order matters: a duplicate that is no race leaves the loop before the user could be
      // asked to keep waiting.
      if (!NumSoinPrisAilleurs(s->date, s->numSoin, &suivant) || !RessaieEcritureSoin(&debut, 0)) break;
      s->numSoin = suivant;
      LOG(INFO) << "InsertSoinCourant : care number taken, new number " << s->numSoin;
    } else if (BtrIsLocked(st)) {
      if (!RessaieEcritureSoin(&debut, 1)) break;
    } else {
      break;
    }
  }
  if (st != B_OK) LOG(ERROR) << "InsertSoinCourant : status " << st;
  return (int)(int16_t)st;
}

/* On the open shared object: reads the detail stored under the key of
 * *cle with a lock, then writes *contenu over it (or inserts it when there
 * is none). -> the status. */
static int EcritSoin2Statut(const soinW2 *cle, const soinW2 *contenu)
{
  /* Copies first: either record may be the shared block itself. */
  const soinW2 k = *cle, c = *contenu;
  int st = BtrSoin2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, k.date, k.numSoin);
  // The read status is kept apart because st is replaced by that of the write, and only a
  // successful read holds a lock to release.
  int lu = st;
  *GetSoinW2() = c;
  if (st == B_OK || st == B_END_OF_FILE) st = BtrSoin2Operation(B_UPDATE, k.date, k.numSoin);
  else if (st == B_KEY_NOT_FOUND) st = BtrSoin2Operation(B_INSERT, k.date, k.numSoin);
  if (st != B_OK && lu == B_OK) BtrSoin2Operation(B_UNLOCK, k.date, k.numSoin);
  if (st != B_OK) LOG(ERROR) << "WriteSoin2 : status " << st << ", date " << k.date << ", numSoin " << k.numSoin;
  return st;
}

/* The same, opening SOINS2.DAT when asked, with the report. 1/0. */
static int EcritSoin2SousCle(const soinW2 *cle, const soinW2 *contenu, int open)
{
  int ouvert;
  if (!OuvreSoin2SiBesoin(open, &ouvert)) {
    ErrBtrv(B_TABLE_NOT_OPEN, SOINS2_FILE);
    return 0;
  }
  const int st = EcritSoin2Statut(cle, contenu);
  if (ouvert) CloseBtrSoin2();
  if (st != B_OK) {
    ErrBtrv(st, SOINS2_FILE);
    return 0;
  }
  return 1;
}

int WriteSoin2Status(const soinW2 *rec)
{
  // EcritSoin2Statut writes through this pointer without testing it, so a null block must be
  // stopped here.
  if (!GetSoinW2()) return B_TABLE_NOT_OPEN;
  return EcritSoin2Statut(rec, rec);
}

int WriteSoin2(const soinW2 *rec, int open) { return EcritSoin2SousCle(rec, rec, open); }

// The target gives the key to look up, but the source's own date and number are written with the
// rest, so the stored detail ends up under the source's key.
int RemplaceSoin2(soinW2 *cible, const soinW2 *source)
{
  if (!EcritSoin2SousCle(cible, source, 1)) return 0;
  if (cible != source) *cible = *source;
  return 1;
}

/* The link of a detail cleared and rewritten, inside the transaction. */
static int DelieDetail(soinW2 *d)
{
  d->numSoinLie = 0;
  d->dateLie = 0;
  return WriteSoin2Status(d);
}

int DelieSoin2(const soinW *ligne)
{
  int ouvert;
  if (!OuvreSoin2SiBesoin(1, &ouvert)) return 0;
  /* Both details in one transaction: never one of the two lines still
   * linked to a line that is not linked back. */
  int delie = 0, jointe, refus;
  const int st = EcritEnTransaction([&] {
    soinW2 d, l;
    if (!ReadSoin2(ligne->numSoin, ligne->date, 0, &d) || d.dateLie == 0) return (int)B_OK;
    // The link is copied first because DelieDetail clears both fields in d.
    const int32_t numLie = d.numSoinLie, dateLie = d.dateLie;
    int s = DelieDetail(&d);
    // Without a stored detail on the other side, the line's own link is still cleared and
    // committed, but the function answers 0.
    if (s == B_OK && ReadSoin2(numLie, dateLie, 0, &l)) {
      s = DelieDetail(&l);
      delie = s == B_OK;
    }
    return s;
  }, &jointe, &refus);
  if (ouvert) CloseBtrSoin2();
  if (st != B_OK) {
    ErrBtrv(st, SOINS2_FILE);
    return 0;
  }
  return delie;
}

// Works on the record in memory only; the caller has to write it. With `tout` the link date goes
// to 0, which DelieSoin2 reads as not linked, while the linked line's own detail is left alone.
soinW2 *RazChampsCCAMSoin2(soinW2 *rec, int tout)
{
  rec->flags &= (uint16_t)~SOIN2_FLAG_CCAM;
  memset(rec->codeCCAM, 0, sizeof rec->codeCCAM);
  rec->valeur173 = 0;
  rec->prixUnitaire = 0;
  memset(rec->raz184, 0, sizeof rec->raz184);
  memset(rec->regroupement, 0, sizeof rec->regroupement);
  memset(rec->regroupement2, 0, sizeof rec->regroupement2);
  memset(rec->raz235, 0, sizeof rec->raz235);
  rec->baseCCAM = 0;
  memset(rec->montantsCCAM, 0, sizeof rec->montantsCCAM);
  rec->raz271 = 0;
  rec->raz273 = 0;
  rec->raz65 = 0;
  rec->raz69 = 0;
  if (tout) {
    rec->dateLie = 0;
    rec->activite = 0;
    rec->phase = 0;
    rec->raz183 = 0;
    memset(rec->modificateurs, 0, sizeof rec->modificateurs);
    rec->bridge = 0;
    rec->flags &= (uint16_t)~(SOIN2_FLAG_TO45 | SOIN2_FLAG_0020 | SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE |
                              SOIN2_FLAG_1000 | SOIN2_FLAG_8000);
  }
  return rec;
}

LigneHisto *RazCodageDentsLigne(LigneHisto *ligne)
{
  ligne->soin.masqueDents = 0;
  ligne->soin.flags = 0;
  memset(ligne->soin.zones, 0, sizeof ligne->soin.zones);
  return ligne;
}

// Compacts in place: for practices 1, 2, 1 with 1 current, the third line is copied over the
// second and the new end is premier + 2. Entries from there on are leftovers, and an empty range
// gives back premier.
LigneHisto *GardeLignesCabinetCourant(LigneHisto *premier, LigneHisto *fin)
{
  const int16_t cab = CabinetCourant();
  LigneHisto *garde = premier;
  for (LigneHisto *l = premier; l < fin; l++) {
    if (l->soin.cabinet != cab) continue;
    if (garde != l) memcpy(garde, l, sizeof *l);
    garde++;
  }
  return garde;
}
