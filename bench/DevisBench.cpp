/* bench_devis [folder [tries]]: loading a quote of four propositions of 40
 * lines each onto the chart (every line with its DEVIS2.DAT record and an
 * observation) among 50,000 quote lines of DEVIS.DAT, in one run:
 *   1. baseline: the engine reading the same records plainly (DEVIS.DAT
 *      from the quote's first key, each line's DEVIS2.DAT and observation
 *      read with get-equal);
 *   2. the load (LoadDevisDansSchema on the chart combo, the state emptied
 *      first).
 * Closing lines: a load under 50 ms, the quote code's share of it (load -
 * baseline) at most the baseline. Exits 2 when one falls short. Each figure
 * is the best of `tries` runs (3). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/QuotesServices.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

const int TOTAL = 50000, PROPOSITIONS = 4, LIGNES = 40;
const int32_t PATIENT = 5000, JOUR = 1240315;
const int DEVIS = 3;

/* 50,000 lines: the quote DEVIS of PATIENT (4 x 40 lines), the rest in
 * quotes of 2,000 other patients; every line with its detail, the
 * patient's lines with an observation. */
void Remplit(void)
{
  static const uint8_t dents[] = {11, 16, 21, 26, 36, 46, 14, 24, 0, 52, 47, 31};
  int st;
  BtrDevis *d = OpenTable<BtrDevis>(&st);
  BtrDevis2 *d2 = OpenTable<BtrDevis2>(&st);
  BtrRawCall(B_BEGIN_TRANS, NULL, NULL, NULL, NULL, 0);
  for (int i = 0; i < TOTAL; i++) {
    int propre = i < PROPOSITIONS * LIGNES;
    DevisRec r;
    memset(&r, 0, sizeof r);
    r.key = CleDevis(1, propre ? PATIENT : 10 + i % 2000, propre ? DEVIS : 1 + i / 2000 % 5,
                     propre ? 1 + i / LIGNES : 1 + i % 4, JOUR, propre ? 1 + i % LIGNES : i / 8000 * 100 + i % 97 + 1);
    memcpy(r.soin.codeActe, "SC12  ", 6);
    r.soin.numPatient = r.key.numPatient;
    r.soin.cabinet = 1;
    r.soin.date = JOUR;
    r.soin.zones[0] = dents[i % 12];
    if (i % 7 == 0) {
      r.soin.zones[2] = 26;
      r.soin.flags = 0x04;
    }
    r.soin.colonne = 'S';
    r.soin.montantS = 1000 + i % 500;
    r.soin.codeGraphique = (uint16_t)(i % 5 == 0 ? 12 : 4);
    r.soin.euro = 'O';
    memset(r.soin.libelle, ' ', 20);
    memcpy(d->pRec, &r, sizeof r);
    d->RecLen = DEVIS_LEN;
    if (d->Index(B_INSERT, 0, 0) != B_OK) continue;
    Devis2Rec r2;
    memset(&r2, 0, sizeof r2);
    r2.key = r.key;
    r2.calcule = 'O';
    memcpy(d2->pRec, &r2, sizeof r2);
    d2->RecLen = DEVIS2_LEN;
    d2->Index(B_INSERT, 0, 0);
  }
  BtrRawCall(B_END_TRANS, NULL, NULL, NULL, NULL, 0);
  delete d;
  delete d2;
  GetPatientsState()->client.numero = PATIENT;
  for (int p = 1; p <= PROPOSITIONS; p++)
    for (int l = 1; l <= LIGNES; l++) {
      DevisKey k = CleDevis(1, PATIENT, DEVIS, p, JOUR, l);
      char texte[64];
      snprintf(texte, sizeof texte, "Observation de la ligne %d de la proposition %d", l, p);
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(texte) + 1);
      memcpy(GlobalLock(h), texte, strlen(texte) + 1);
      GlobalUnlock(h);
      EcritObsDevis(&k, h, 100);
      GlobalFree(h);
    }
}

/* The engine alone: the quote's records, details and observations. */
double LectureSimple(int *n)
{
  double t0 = BenchNowMs();
  int st;
  BtrDevis *d = OpenTable<BtrDevis>(&st);
  BtrDevis2 *d2 = OpenTable<BtrDevis2>(&st);
  BtrObsDevis *o = OpenTable<BtrObsDevis>(&st);
  *n = 0;
  {
    BtrReadHold held;
    DevisKey k = CleDevis(1, PATIENT, DEVIS, 0, 0, 0);
    memcpy(d->KeyBuf, &k, sizeof k);
    st = d->Index(B_GET_GE, 0, 0);
    while (st == B_OK) {
      DevisRec r;
      memcpy(&r, d->pRec, sizeof r);
      if (r.key.numPatient != PATIENT || r.key.numDevis != DEVIS) break;
      memcpy(d2->KeyBuf, &r.key, 16);
      d2->Index(B_GET_EQUAL, 0, 0);
      memcpy(o->KeyBuf, &r.key, 16);
      o->Index(B_GET_EQUAL, 0, 0);
      (*n)++;
      st = d->Index(B_GET_NEXT, 0, 0);
    }
  }
  delete o;
  delete d2;
  delete d;
  return BenchNowMs() - t0;
}

double Chargement(HWND w)
{
  double t0 = BenchNowMs();
  ViderDevisSchema();
  LoadDevisDansSchema(w, 112);
  return BenchNowMs() - t0;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dossier = BenchFolder(argc, argv, "bench_devis");
  int essais = argc > 2 && atoi(argv[2]) > 0 ? atoi(argv[2]) : 3;
  Vizova_SetDataDir(dossier.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  double t0 = BenchNowMs();
  Remplit();
  printf("fill: %d quote lines in %.0f ms\n", TOTAL, BenchNowMs() - t0);

  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, w, (HMENU)112, NULL, NULL);
  AllocDevisSchema();
  FillDevisCombo(w, 112);
  SendMessageA(combo, CB_SETCURSEL, 1, 0);

  int n = 0;
  double base = MeilleurDe(essais, [&] { return LectureSimple(&n); });
  double charge = MeilleurDe(essais, [&] { return Chargement(w); });
  int lignes = 0;
  for (int p = 1; p <= PROPOSITIONS; p++) lignes += CompteLignesVisiblesProposition((short)p);
  double part = charge - base;
  printf("quote of %d records (%d lines on the chart): plain read %.2f ms, load %.2f ms (the quote code's share %.2f ms)\n",
         n, lignes, base, charge, part);
  int ok = BenchLine("devis", "load_4x40", charge, "ms", 50);
  ok &= BenchLine("devis", "load_share_vs_plain_read", base > 0 ? part / base : 0, "ratio", 1.0);
  FreeDevisSchema();
  DestroyWindow(w);
  return ok ? 0 : 2;
}
