/* What every write of a whole care line shares (a new line, a rewrite, a
 * move to another key, a removal): the companion files held open around the
 * transaction, why a try failed, one try in one transaction of the record
 * library and the tries for the patience of a care-line write, and the test
 * seam between the line and its companions. Private to the care lines
 * (C/care/InsertionLigneSoin.cpp, C/care/LigneSoinComplete.cpp). */
#ifndef CARE_ECRITURELIGNESOIN_H
#define CARE_ECRITURELIGNESOIN_H

#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"

class BtrObsSoin;
class BtrSoin3;

extern const char FICHIER_SOINS[], FICHIER_SOINS2[], FICHIER_OBSSOINS[], FICHIER_SOINS3[];

/* Why a try failed: the status, its file (a format with %s for the data
 * folder), and whether another workstation caused it (a lock, or a care
 * number drawn and taken meanwhile). */
struct EchecLigneSoin {
  int statut = 0;
  const char *fichier = FICHIER_SOINS;
  int passager = 0;
  /* Records st for `f`; -> st. */
  int Echoue(int st, const char *f);
};

/* The companion files of a line, held open from before the transaction to
 * its end: the transaction takes the write lock of every file open when it
 * begins, so that once begun it never waits for another workstation in the
 * middle, and no file is opened inside it. */
class FichiersLigneSoin {
public:
  ~FichiersLigneSoin();
  /* Opens SOINS2.DAT (LIGNE_DETAIL), OBSSOINS.DAT (avecObs) and SOINS3.DAT
   * (LIGNE_SOIN3). 1 when all are open; 0 with *e set. */
  int Ouvre(unsigned parties, int avecObs, EchecLigneSoin *e);

private:
  int ouvert2_ = 0;
  BtrObsSoin *obs_ = nullptr;
  BtrSoin3 *soin3_ = nullptr;
};

/* One try: the files opened, then ecrit() (answering 0 or a status, *e set
 * on a refusal) in one transaction, ended on 0 and aborted otherwise. ->
 * 0 written, else the status with nothing of the try left (unless it joined
 * a transaction the caller began: *jointe, the abort is the caller's). */
template <class F> int EssaieLigneSoin(unsigned parties, int avecObs, const F &ecrit, EchecLigneSoin *e, int *jointe)
{
  FichiersLigneSoin fichiers;
  if (!fichiers.Ouvre(parties, avecObs, e)) return e->statut;
  int refus;
  const int st = EcritEnTransaction(ecrit, jointe, &refus);
  if (refus) e->Echoue(st, FICHIER_SOINS);
  return st;
}

/* The tries of EssaieLigneSoin for the patience of a care-line write
 * (EcritAvecPatience); ecrit() must start each try from the caller's
 * request. -> 0 written, else the last status (*e says why). */
template <class F> int EcritLigneSoinEntiere(unsigned parties, int avecObs, const F &ecrit, EchecLigneSoin *e)
{
  return EcritAvecPatience([&](int *passager, int *jointe) {
    *e = EchecLigneSoin();
    const int st = EssaieLigneSoin(parties, avecObs, ecrit, e, jointe);
    *passager = e->passager;
    return st;
  });
}

/* Inside the transaction: inserts the working soinW (SOINS.DAT open) under
 * the next free care number of its date, drawn here. -> 0 (the working line
 * holds its number) or the status; a duplicate is another workstation's
 * (e->passager) only when the date's last number reached the one drawn. */
int InsereSoinNumerote(EchecLigneSoin *e);

/* Inside the transaction: the detail (LIGNE_DETAIL) and the tooth data
 * (LIGNE_SOIN3) of *ligne written under the key of its line, which they
 * take. -> 0 or the status (*e set). */
int EcritDetailEtSoin3(LigneHisto *ligne, unsigned parties, EchecLigneSoin *e);

/* Inside the transaction, once the line itself is written (inserted,
 * rewritten, moved or removed) and before its companions: the test seam of
 * SetEtapeLigneSoinEcrite. */
void EtapeLigneSoinEcrite(const soinW *ligne);

#endif
