/* A care line with its CCAM detail, observation and tooth data, rewritten,
 * moved to another key, read and removed as one: each write in one
 * transaction of the record library, so that a workstation that dies in the
 * middle leaves the line as it was or as it was asked, never a mixture. */
#include "C/care/LigneSoinComplete.h"

#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/care/EcritureLigneSoin.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"

static int SoinOuvert(void)
{
  int ouvert;
  if (OuvreSoinSiBesoin(0, &ouvert)) return 1;
  ErrBtrv(B_TABLE_NOT_OPEN, FICHIER_SOINS);
  return 0;
}

static int AUnDetail(const soinW *s) { return s->type != SOIN_TYPE_INITIAL; }

/* The line of SOINS.DAT read with a lock into the working line. */
static int LitSoinVerrouille(int32_t date, int32_t numSoin)
{
  SetSoinKey1(date, numSoin);
  return BtrSoinOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 1);
}

/* The companions a line of this kind has: its detail (none for an
 * initial-state line), with `avecSoin3` its tooth data. */
static unsigned Parties(const soinW *s, int avecSoin3)
{
  return (AUnDetail(s) ? LIGNE_DETAIL : 0) | (avecSoin3 ? LIGNE_SOIN3 : 0);
}

/* The stored line of (date, numSoin) read with a lock into the working
 * line, and deleted; *ancien receives it. -> 0 or the status (*e set). */
static int SupprimeSoinStocke(int32_t date, int32_t numSoin, soinW *ancien, EchecLigneSoin *e)
{
  int st = LitSoinVerrouille(date, numSoin);
  if (st != B_OK) return e->Echoue(st, FICHIER_SOINS);
  *ancien = *GetSoinW();
  st = BtrSoinOperation(B_DELETE, 1);
  if (st == B_OK) return B_OK;
  BtrSoinOperation(B_UNLOCK, 1);
  return e->Echoue(st, FICHIER_SOINS);
}

/* A companion that was not there counts as removed. -> 0 or the status. */
static int SupprimeCompagnons(const soinW *ancien, EchecLigneSoin *e)
{
  const int32_t date = ancien->date, num = ancien->numSoin;
  int st = DeleteSoin2Status(num, date);
  if (st != B_OK && st != B_KEY_NOT_FOUND) return e->Echoue(st, FICHIER_SOINS2);
  st = DeleteObsSoinStatus(ancien);
  if (st != B_OK) return e->Echoue(st, FICHIER_OBSSOINS);
  if (!BtrSoin3::SmartDelete(date, num) && BtrSoin3::DernierStatut() != B_KEY_NOT_FOUND)
    return e->Echoue(BtrSoin3::DernierStatut(), FICHIER_SOINS3);
  return B_OK;
}

/* The line rewritten in place with its companions, inside the transaction. */
static int RecritParties(LigneHisto *ligne, unsigned parties, EchecLigneSoin *e)
{
  const int32_t date = ligne->soin.date, num = ligne->soin.numSoin;
  soinW *w = GetSoinW();
  int st = LitSoinVerrouille(date, num);
  if (st != B_OK) return e->Echoue(st, FICHIER_SOINS);
  const char marqueObs = w->marqueObs;
  *w = ligne->soin;
  w->marqueObs = marqueObs;
  st = BtrSoinOperation(B_UPDATE, 1);
  if (st != B_OK) {
    BtrSoinOperation(B_UNLOCK, 1);
    return e->Echoue(st, FICHIER_SOINS);
  }
  ligne->soin = *w;
  EtapeLigneSoinEcrite(&ligne->soin);
  return EcritDetailEtSoin3(ligne, parties, e);
}

/* The line moved from (date, numSoin) to its own date and a number drawn
 * there, inside the transaction: the stored line removed, the new one
 * inserted, the detail (and with LIGNE_SOIN3 the tooth data) written under
 * the new key and the old ones removed, the observation and (without
 * LIGNE_SOIN3) the stored tooth data following the line. */
static int DeplaceParties(LigneHisto *ligne, int32_t date, int32_t numSoin, unsigned parties, EchecLigneSoin *e)
{
  soinW ancien;
  int st = SupprimeSoinStocke(date, numSoin, &ancien, e);
  if (st != B_OK) return st;
  soinW *w = GetSoinW();
  *w = ligne->soin;
  w->marqueObs = ancien.marqueObs;
  st = InsereSoinNumerote(e);
  if (st != B_OK) return st;
  ligne->soin = *w;
  const int32_t nouvelleDate = w->date, nouveauNum = w->numSoin;
  EtapeLigneSoinEcrite(&ligne->soin);
  st = DeleteSoin2Status(numSoin, date);
  if (st != B_OK && st != B_KEY_NOT_FOUND) return e->Echoue(st, FICHIER_SOINS2);
  if (!(parties & LIGNE_SOIN3) && !BtrSoin3::SmartChangeKeys(date, numSoin, nouvelleDate, nouveauNum) &&
      BtrSoin3::DernierStatut() != B_KEY_NOT_FOUND)
    return e->Echoue(BtrSoin3::DernierStatut(), FICHIER_SOINS3);
  if ((parties & LIGNE_SOIN3) && !BtrSoin3::SmartDelete(date, numSoin) &&
      BtrSoin3::DernierStatut() != B_KEY_NOT_FOUND)
    return e->Echoue(BtrSoin3::DernierStatut(), FICHIER_SOINS3);
  st = EcritDetailEtSoin3(ligne, parties, e);
  if (st != B_OK) return st;
  st = ChangeKeysObsSoinStatus(numSoin, date, nouveauNum, nouvelleDate);
  return st == B_OK ? B_OK : e->Echoue(st, FICHIER_OBSSOINS);
}

int RecritLigneSoin(LigneHisto *ligne, int avecSoin3)
{
  if (!SoinOuvert()) return 0;
  const unsigned parties = Parties(&ligne->soin, avecSoin3);
  const LigneHisto demande = *ligne;
  EchecLigneSoin e;
  const int st = EcritLigneSoinEntiere(parties, 0, [&] {
    *ligne = demande;
    return RecritParties(ligne, parties, &e);
  }, &e);
  if (st == B_OK) return 1;
  *ligne = demande;
  LOG(ERROR) << "RecritLigneSoin : line " << demande.soin.date << "/" << demande.soin.numSoin << " left as stored, status "
             << st;
  ErrBtrv(e.statut, e.fichier);
  return 0;
}

int DeplaceLigneSoin(LigneHisto *ligne, int32_t date, int32_t numSoin, int avecSoin3)
{
  if (!SoinOuvert()) return 0;
  const unsigned parties = Parties(&ligne->soin, avecSoin3);
  /* Every companion file: the stored line's companions move or go. */
  const unsigned fichiers = LIGNE_DETAIL | LIGNE_SOIN3;
  const LigneHisto demande = *ligne;
  EchecLigneSoin e;
  const int st = EcritLigneSoinEntiere(fichiers, 1, [&] {
    *ligne = demande;
    return DeplaceParties(ligne, date, numSoin, parties, &e);
  }, &e);
  if (st == B_OK) return 1;
  *ligne = demande;
  LOG(ERROR) << "DeplaceLigneSoin : line " << date << "/" << numSoin << " left where it was, status " << st;
  ErrBtrv(e.statut, e.fichier);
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
  EchecLigneSoin e;
  const int st = EcritLigneSoinEntiere(LIGNE_DETAIL | LIGNE_SOIN3, 1, [&] {
    soinW ancien;
    int s = SupprimeSoinStocke(date, numSoin, &ancien, &e);
    if (s != B_OK) return s;
    EtapeLigneSoinEcrite(&ancien);
    return SupprimeCompagnons(&ancien, &e);
  }, &e);
  if (st == B_OK) return 1;
  if (st != B_KEY_NOT_FOUND) ErrBtrv(e.statut, e.fichier);
  return 0;
}
