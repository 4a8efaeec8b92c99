/* The companion files and the failures shared by the writes of a whole
 * care line (see EcritureLigneSoin.h). */
#include "C/care/EcritureLigneSoin.h"

#include "C/care/BtrSoin3.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

// Supplies the steps from which a care-line write is built. FichiersLigneSoin opens the companion
// files before the transaction and its destructor closes them; inside, one step numbers and
// inserts the line, another writes the companion records under the line's key. Failures are
// recorded in EchecLigneSoin, which the retry loop reads.
const char FICHIER_SOINS[] = "%sSOINS.DAT";
const char FICHIER_SOINS2[] = "%sSOINS2.DAT";
const char FICHIER_OBSSOINS[] = "%sOBSSOINS.DAT";
const char FICHIER_SOINS3[] = "%sSOINS3.DAT";

static EtapeLigneSoinFn g_ligneEcrite = NULL;

void SetEtapeLigneSoinEcrite(EtapeLigneSoinFn fn) { g_ligneEcrite = fn; }

void EtapeLigneSoinEcrite(const soinW *ligne)
{
  if (g_ligneEcrite) g_ligneEcrite(ligne);
}

// Returning st lets a step record its failure and leave in one statement; negated, it gives the 0
// that Ouvre answers.
int EchecLigneSoin::Echoue(int st, const char *f)
{
  statut = st;
  fichier = f;
  passager = BtrIsLocked(st);
  return st;
}

// SOINS2.DAT is closed only when ouvert2_ was set by the opening here.
FichiersLigneSoin::~FichiersLigneSoin()
{
  delete obs_;
  delete soin3_;
  if (ouvert2_) CloseBtrSoin2();
}

int FichiersLigneSoin::Ouvre(unsigned parties, int avecObs, EchecLigneSoin *e)
{
  int st = B_OK;
  if ((parties & LIGNE_DETAIL) && !OuvreSoin2SiBesoin(1, &ouvert2_)) {
    // A second open is tried only to learn a status. If it succeeds or leaves 0, B_TABLE_NOT_OPEN
    // is used, since a 0 would read as a written line.
    BtrSoin2 *t = OpenTable<BtrSoin2>(&st); /* what the open answers */
    delete t;
    return !e->Echoue(t || !st ? B_TABLE_NOT_OPEN : st, FICHIER_SOINS2);
  }
  if (avecObs && !(obs_ = OpenTable<BtrObsSoin>(&st)))
    return !e->Echoue(st ? st : B_TABLE_NOT_OPEN, FICHIER_OBSSOINS);
  if ((parties & LIGNE_SOIN3) && !(soin3_ = OpenTable<BtrSoin3>(&st)))
    return !e->Echoue(st ? st : B_TABLE_NOT_OPEN, FICHIER_SOINS3);
  return 1;
}

int InsereSoinNumerote(EchecLigneSoin *e)
{
  soinW *w = GetSoinW();
  int32_t num;
  int st = NumSoinSuivant(w->date, &num);
  if (st != B_OK) return e->Echoue(st, FICHIER_SOINS);
  w->numSoin = num;
  st = BtrSoinOperation(B_INSERT, 0);
  if (st == B_DUPLICATE_KEY) {
    /* Drawn inside the transaction, which holds SOINS.DAT: only a line
     * written outside any transaction can have come first. */
    int32_t suivant;
    e->Echoue(st, FICHIER_SOINS);
    // Must follow Echoue, which has just set passager from the lock test alone.
    e->passager = NumSoinPrisAilleurs(w->date, num, &suivant);
    return st;
  }
  return st == B_OK ? B_OK : e->Echoue(st, FICHIER_SOINS);
}

int EcritDetailEtSoin3(LigneHisto *ligne, unsigned parties, EchecLigneSoin *e)
{
  // ligne->soin must already hold the final date and number of the line.
  const int32_t date = ligne->soin.date, num = ligne->soin.numSoin;
  if (parties & LIGNE_DETAIL) {
    ligne->soin2.date = date;
    ligne->soin2.numSoin = num;
    const int st = WriteSoin2Status(&ligne->soin2);
    if (st != B_OK) return e->Echoue(st, FICHIER_SOINS2);
  }
  if (parties & LIGNE_SOIN3) {
    ligne->soin3.date = date;
    ligne->soin3.numSoin = num;
    if (!BtrSoin3::SmartAdd(&ligne->soin3)) return e->Echoue(BtrSoin3::DernierStatut(), FICHIER_SOINS3);
  }
  return B_OK;
}
