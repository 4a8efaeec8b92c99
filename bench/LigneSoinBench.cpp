/* bench_lignesoin [folder [tries]]: one new care line written alone, in one
 * run:
 *   1. through the service every road uses (InsereLigneSoin: the line, its
 *      detail, its observation and its tooth data in one transaction, the
 *      care number drawn inside it), SOINS.DAT open as the roads hold it;
 *   2. the floor: the record library's bare inserts of the same four
 *      records in one transaction, through table objects already open, the
 *      care number given.
 * Each try writes one line on a SOINS.DAT of 5,000 lines and removes it
 * again untimed. Closing lines: the line through the service under 10 ms,
 * and under twice the floor. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/care/BtrSoin3.h"
#include "C/care/LigneSoinComplete.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "tests/support/TestSupport.h"

namespace {

const int TOTAL = 5000;
const int32_t PATIENT = 500;
const int32_t JOUR = 1240315;
const char OBSERVATION[] = "Sensibilité au froid, à revoir";
int g_essais = 20;

LigneHisto Ligne(void)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  soinW &s = l.soin;
  memcpy(s.codeActe, "SC12  ", 6);
  memcpy(s.lettreCle, "SC   ", 5);
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, "Soin conservateur", 17);
  s.numPatient = PATIENT;
  s.date = JOUR;
  s.cabinet = 1;
  s.zones[0] = 16;
  s.type = 'D';
  s.colonne = 'S';
  s.euro = 'O';
  l.soin2.activite = '1';
  memcpy(l.soin2.codeCCAM, "HBMD053", 7);
  l.soin3.styles[5] = 3;
  return l;
}

HGLOBAL Bloc(const char *texte)
{
  const size_t n = strlen(texte) + 1;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
  memcpy(GlobalLock(h), texte, n);
  GlobalUnlock(h);
  return h;
}

/* 1. The service; -1 when the line was not written. */
double ParLeService(HGLOBAL obs)
{
  LigneHisto l = Ligne();
  const double t0 = BenchNowMs();
  const int ok = InsereLigneSoin(&l, obs, 1);
  const double t = BenchNowMs() - t0;
  if (ok) SupprimeLigneSoin(l.soin.date, l.soin.numSoin);
  return ok ? t : -1;
}

/* The floor's table objects, open for the whole run. */
struct Tables {
  BtrSoin soin{NULL};
  BtrSoin2 soin2{NULL};
  BtrObsSoin obs{NULL};
  BtrSoin3 soin3{NULL};
  int Ouvre() { return !soin.Open(0, 1) && !soin2.Open(0, 1) && !obs.Open(0, 1) && !soin3.Open(0, 1); }
};

int Insere(BtrBase &t, const void *rec, size_t n)
{
  if (!t.EnsureRecordCapacity(n)) return B_DATA_BUFFER_TOO_SHORT;
  memcpy(t.pRec, rec, n);
  t.RecLen = (uint16_t)n;
  return t.Index(B_INSERT, 0, 0);
}

int Supprime(BtrBase &t, int cle, const void *key, size_t n)
{
  memcpy(t.KeyBuf, key, n);
  int st = t.Index(B_GET_EQUAL, cle, 0);
  return st ? st : t.Index(B_DELETE, cle, 0);
}

/* 2. The floor; -1 when an insert failed. */
double Plancher(Tables &t)
{
  LigneHisto l = Ligne();
  l.soin.numSoin = TOTAL + 1;
  l.soin.marqueObs = 'O';
  l.soin2.date = l.soin3.date = JOUR;
  l.soin2.numSoin = l.soin3.numSoin = l.soin.numSoin;
  const size_t n = strlen(OBSERVATION);
  uint8_t obs[OBSSOIN_EXTRA + sizeof OBSERVATION];
  memset(obs, 0, sizeof obs);
  ObsSoinHeader *h = (ObsSoinHeader *)obs;
  h->numPatient = PATIENT;
  h->date = JOUR;
  h->cabinet = 1;
  h->numSoin = l.soin.numSoin;
  h->longueur = (uint16_t)n;
  memcpy(obs + OBSSOIN_HEADER_LEN, OBSERVATION, n);
  uint16_t len = 0;
  const double t0 = BenchNowMs();
  int st = BtrRawCall(B_BEGIN_CONCURRENT_TRANS, NULL, NULL, &len, NULL, 0);
  if (!st) st = Insere(t.soin, &l.soin, sizeof l.soin);
  if (!st) st = Insere(t.soin2, &l.soin2, sizeof l.soin2);
  if (!st) st = Insere(t.obs, obs, n + OBSSOIN_EXTRA);
  if (!st) st = Insere(t.soin3, &l.soin3, sizeof l.soin3);
  if (!st) st = BtrRawCall(B_END_TRANS, NULL, NULL, &len, NULL, 0);
  else BtrRawCall(B_ABORT_TRANS, NULL, NULL, &len, NULL, 0);
  const double temps = BenchNowMs() - t0;
  uint8_t cle[8];
  memcpy(cle, &l.soin.date, 4);
  memcpy(cle + 4, &l.soin.numSoin, 4);
  Supprime(t.soin, 1, cle, 8);
  Supprime(t.soin2, 0, cle, 8);
  Supprime(t.obs, 1, cle, 8);
  Supprime(t.soin3, 0, cle, 8);
  return st ? -1 : temps;
}

}  // namespace

int main(int argc, char **argv)
{
  const std::string dossier = argc > 1 && argv[1][0] ? BenchFolder(argc, argv, "") : FreshDataDir("bench_lignesoin");
  if (argc > 2 && atoi(argv[2]) > 0) g_essais = atoi(argv[2]);
  Vizova_SetDataDir(dossier.c_str());
  LoadTestResources();
  QxMsgScript_Begin();
  GetFrameState()->cabinetCourant = 1;

  RemplitSoinsBench(
      TOTAL,
      [](int i, soinW *s) {
        s->numPatient = 10 + i % 400;
        s->date = JOUR;
        s->cabinet = 1;
        s->type = 'D';
        s->marqueObs = 'N';
      },
      [](int, soinW2 *) { return 1; });
  HGLOBAL obs = Bloc(OBSERVATION);
  if (!OpenBtrSoin()) {
    printf("bench: SOINS.DAT does not open\n");
    return 1;
  }
  ParLeService(obs); /* the companion files made */
  const double service = MeilleurDe(g_essais, [&] { return ParLeService(obs); });
  BtrSoinOperation(B_CLOSE, 0);
  double plancher = -1;
  {
    Tables t;
    if (t.Ouvre()) plancher = MeilleurDe(g_essais, [&] { return Plancher(t); });
  }
  GlobalFree(obs);
  std::string problemes;
  if (!QxMsgScript_End(&problemes) || service < 0 || plancher < 0) {
    printf("bench: a line was not written: %s\n", problemes.c_str());
    return 1;
  }
  printf("one care line with its detail, observation and tooth data: through the service %.2f ms, the bare "
         "inserts in one transaction %.2f ms (best of %d)\n",
         service, plancher, g_essais);
  int ok = BenchLine("lignesoin", "line_written_alone", service, "ms", 10);
  BenchLine("lignesoin", "bare_inserts_one_transaction", plancher, "ms", 1e9);
  ok &= BenchLine("lignesoin", "line_vs_bare_inserts", plancher > 0 ? service / plancher : 0, "ratio", 2);
  return ok ? 0 : 2;
}
