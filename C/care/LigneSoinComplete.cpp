/* A care line with its CCAM detail, observation and tooth data, written,
 * rewritten, read and removed as one. */
#include "C/care/LigneSoinComplete.h"

#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/care/LignesSoin.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

static const char SOINS_FILE[] = "%sSOINS.DAT";
static const char SOINS3_FILE[] = "%sSOINS3.DAT";

static int SoinOuvert(void)
{
  int ouvert;
  if (OuvreSoinSiBesoin(0, &ouvert)) return 1;
  ErrBtrv(B_TABLE_NOT_OPEN, SOINS_FILE);
  return 0;
}

static int AUnDetail(const soinW *s) { return s->type != SOIN_TYPE_INITIAL; }

/* The line of SOINS.DAT read with a lock into the working line. */
static int LitSoinVerrouille(int32_t date, int32_t numSoin)
{
  SetSoinKey1(date, numSoin);
  return BtrSoinOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 1);
}

static int SupprimeSoinSeul(int32_t date, int32_t numSoin)
{
  int st = LitSoinVerrouille(date, numSoin);
  if (st == B_OK) st = BtrSoinOperation(B_DELETE, 1);
  return st;
}

static int EcritSoin3(Soin3 *s3, int32_t date, int32_t numSoin)
{
  s3->date = date;
  s3->numSoin = numSoin;
  if (BtrSoin3::SmartAdd(s3)) return 1;
  ErrBtrv(BtrSoin3::DernierStatut(), SOINS3_FILE);
  return 0;
}

int RecritLigneSoin(LigneHisto *ligne, int avecSoin3)
{
  if (!SoinOuvert()) return 0;
  const int32_t date = ligne->soin.date, num = ligne->soin.numSoin;
  soinW *w = GetSoinW();
  int st = LitSoinVerrouille(date, num);
  if (st != B_OK) {
    ErrBtrv(st, SOINS_FILE);
    return 0;
  }
  const soinW ancien = *w;
  const int detail = AUnDetail(&ligne->soin);
  soinW2 ancien2;
  const int avait2 = detail && ReadSoin2(num, date, 1, &ancien2);

  *w = ligne->soin;
  w->marqueObs = ancien.marqueObs;
  st = BtrSoinOperation(B_UPDATE, 1);
  if (st != B_OK) {
    BtrSoinOperation(B_UNLOCK, 1);
    ErrBtrv(st, SOINS_FILE);
    return 0;
  }
  ligne->soin = *w;
  int ok = 1;
  int ecrit2 = 0;
  if (detail) {
    ligne->soin2.date = date;
    ligne->soin2.numSoin = num;
    ok = ecrit2 = WriteSoin2(&ligne->soin2, 1);
  }
  if (ok && avecSoin3) ok = EcritSoin3(&ligne->soin3, date, num);
  if (ok) return 1;

  LOG(ERROR) << "RecritLigneSoin : companion record not written, line " << date << "/" << num << " put back";
  if (ecrit2) {
    if (avait2) WriteSoin2(&ancien2, 1);
    else DeleteSoin2(num, date);
  }
  st = LitSoinVerrouille(date, num);
  if (st == B_OK) {
    *w = ancien;
    st = BtrSoinOperation(B_UPDATE, 1);
  }
  if (st != B_OK) ErrBtrv(st, SOINS_FILE);
  /* A failed tooth-data write leaves the stored tooth data as it was. */
  return 0;
}

int LitLigneSoin(int32_t date, int32_t numSoin, LigneHisto *ligne, HGLOBAL *obs)
{
  if (obs) *obs = NULL;
  memset(ligne, 0, sizeof *ligne);
  SetSoinKey1(date, numSoin);
  int st = BtrSoinOperation(B_GET_EQUAL, 1);
  if (st != B_OK) return st;
  ligne->soin = *GetSoinW();
  if (!ReadSoin2(numSoin, date, 1, &ligne->soin2)) {
    ligne->soin2.date = date;
    ligne->soin2.numSoin = numSoin;
  }
  if (!BtrSoin3::SmartGetSoin3(date, numSoin, &ligne->soin3)) memset(&ligne->soin3, 0, sizeof ligne->soin3);
  if (obs) *obs = ReadObsSoin(&ligne->soin);
  return B_OK;
}

int SupprimeLigneSoin(int32_t date, int32_t numSoin)
{
  if (!SoinOuvert()) return 0;
  int st = SupprimeSoinSeul(date, numSoin);
  if (st == B_KEY_NOT_FOUND) return 0;
  if (st != B_OK) {
    ErrBtrv(st, SOINS_FILE);
    return 0;
  }
  soinW cle = *GetSoinW();
  DeleteSoin2(numSoin, date);
  DeleteObsSoin(&cle);
  BtrSoin3::SmartDelete(date, numSoin);
  return 1;
}
