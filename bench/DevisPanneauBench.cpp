/* bench_devis_panneau [folder [tries]]: two operations of a proposition of
 * 40 lines, each against its floor measured in the same run.
 * - Command 101: the line-entry panel opened on the 20th line and painted.
 *   Floor: the same 16 controls created, shown, painted and destroyed on a
 *   window of the same template whose procedure does nothing.
 * - ValideProposition of the 40 lines into plan lines. Floor: the record
 *   engine's plain writes of the same records (40 DEVIS.DAT updates, 40
 *   SOINS.DAT and 40 SOINS2.DAT inserts).
 * Closing lines: our share (the operation less its floor) at most the
 * floor. Exits 2 when one falls short. Each figure is the best of `tries`
 * runs (3). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/ActeSoinState.h"
#include "bench/BenchDevis.h"
#include "bench/BenchReport.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/QuotesIds.h"
#include "tests/support/TestSupport.h"

namespace {

const int LIGNES = 40;
const int32_t PATIENT = 5000, JOUR = 1240315;
const int DEVIS = 3;

DevisRec Ligne(int l)
{
  DevisRec r;
  memset(&r, 0, sizeof r);
  r.key = CleDevis(1, PATIENT, DEVIS, 1, JOUR, l);
  memcpy(r.soin.codeActe, "SC12  ", 6);
  r.soin.numPatient = PATIENT;
  r.soin.cabinet = 1;
  r.soin.date = JOUR;
  r.soin.zones[0] = 11;
  r.soin.colonne = 'S';
  r.soin.montantS = 1000 + l * 10;
  r.soin.numSoin = l;
  r.soin.euro = 'O';
  r.soin.type = ' ';
  memset(r.soin.libelle, ' ', 20);
  memcpy(r.soin.libelle, "Soin conservateur", 17);
  memcpy(r.soin.lettreCle, "SC   ", 5);
  r.soin.coef = 1200;
  return r;
}

/* The proposition's 40 lines (each with its detail), as new. */
void Remplit(void)
{
  int st;
  BtrDevis *d = OpenTable<BtrDevis>(&st);
  BtrDevis2 *d2 = OpenTable<BtrDevis2>(&st);
  for (int l = 1; l <= LIGNES; l++) {
    DevisRec r = Ligne(l);
    memcpy(d->pRec, &r, sizeof r);
    d->RecLen = DEVIS_LEN;
    int s = d->Index(B_INSERT, 0, 0);
    if (s == B_DUPLICATE_KEY && d->Index(B_GET_EQUAL, 0, 0) == B_OK) {
      /* validated by the run before: blank again */
      memcpy(d->pRec, &r, sizeof r);
      d->Index(B_UPDATE, 0, 0);
    }
    Devis2Rec r2;
    memset(&r2, 0, sizeof r2);
    r2.key = r.key;
    r2.calcule = 'O';
    r2.soin3.codeDessin = 255;
    memcpy(d2->pRec, &r2, sizeof r2);
    d2->RecLen = DEVIS2_LEN;
    d2->Index(B_INSERT, 0, 0);
  }
  delete d;
  delete d2;
}

void VideSoins(void)
{
  int st;
  for (int f = 0; f < 2; f++) {
    BtrBase *t = f ? (BtrBase *)OpenTable<BtrSoin2>(&st) : (BtrBase *)OpenTable<BtrSoin>(&st);
    if (!t) continue;
    t->GrowRecord(BTR_MAX_RECORD + 1);
    while (t->Index(B_GET_FIRST, 0, 0) == B_OK) t->Index(B_DELETE, 0, 0);
    delete t;
  }
}

double Panneau(HWND w)
{
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  SendMessageA(liste, LB_SETCARETINDEX, 20, FALSE);
  double t0 = BenchNowMs();
  OuvreFermeSaisieLigne(w, MODE_LIGNE_MODIFIEE);
  RedrawWindow(w, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  double t = BenchNowMs() - t0;
  OuvreFermeSaisieLigne(w, 0);
  BenchPump();
  return t;
}

INT_PTR CALLBACK ProcedureVide(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

/* 16 controls of the panel's classes on a window of the template. */
double ControlesSeuls(HWND vide)
{
  static const char *const classes[] = {"Saisie", "Saisie", "Saisie", "Saisie", "Saisie", "Saisie", "Edit", "Saisie",
                                        "Saisie", "QxCombo", "Saisie", "Saisie", "Saisie", "QxCombo", "bouton", "bouton"};
  double t0 = BenchNowMs();
  HWND c[16];
  for (int i = 0; i < 16; i++)
    c[i] = CreateWindowExA(0, classes[i], "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10 + 40 * i, 120, 38, 18, vide,
                           (HMENU)(INT_PTR)(3000 + i), GetModuleHandleA(NULL), NULL);
  RedrawWindow(vide, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  double t = BenchNowMs() - t0;
  for (HWND h : c)
    if (h) DestroyWindow(h);
  BenchPump();
  return t;
}

double Validation(void)
{
  Remplit();
  VideSoins();
  double t0 = BenchNowMs();
  ValideProposition(DEVIS, 1, 1);
  return BenchNowMs() - t0;
}

/* The engine's writes alone: the same records, no rules. */
double EcrituresSeules(void)
{
  Remplit();
  VideSoins();
  int st;
  BtrDevis *d = OpenTable<BtrDevis>(&st);
  BtrSoin *s = OpenTable<BtrSoin>(&st);
  BtrSoin2 *s2 = OpenTable<BtrSoin2>(&st);
  double t0 = BenchNowMs();
  for (int l = 1; l <= LIGNES; l++) {
    DevisRec r = Ligne(l);
    memcpy(d->pRec, &r, sizeof r);
    d->RecLen = DEVIS_LEN;
    d->Index(B_GET_EQUAL, 0, 0);
    r.soin.type = DEVIS_STATUT_VALIDE;
    memcpy(d->pRec, &r, sizeof r);
    d->Index(B_UPDATE, 0, 0);
    soinW w = r.soin;
    w.numSoin = l;
    w.type = '*';
    memcpy(s->pRec, &w, sizeof w);
    s->RecLen = SOINW_LEN;
    s->Index(B_INSERT, 0, 0);
    soinW2 w2;
    memset(&w2, 0, sizeof w2);
    w2.date = w.date;
    w2.numSoin = l;
    memcpy(s2->pRec, &w2, sizeof w2);
    s2->RecLen = sizeof w2;
    s2->Index(B_INSERT, 0, 0);
  }
  double t = BenchNowMs() - t0;
  delete d;
  delete s;
  delete s2;
  return t;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dossier = BenchFolder(argc, argv, "bench_devis_panneau");
  int essais = argc > 2 && atoi(argv[2]) > 0 ? atoi(argv[2]) : 3;
  PrepareEtatDevisBench(dossier, PATIENT);
  Remplit();
  Qctrl_RegisterClasses();
  HWND dialogue = OuvreDialogueDevisBench();
  if (!dialogue) return 1;
  OuvreFenetresDevis(dialogue);
  HWND w = GetEtatDevis()->FenetresProposition[0];
  if (!w) {
    printf("the proposition window did not open\n");
    return 1;
  }
  BenchPump();
  HWND vide = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(IDD_DEVIS_PROPOSITION), dialogue, ProcedureVide, 0);
  ShowWindow(vide, SW_SHOW);
  BenchPump();
  double panneau = MeilleurDe(essais, [&] { return Panneau(w); });
  double controles = MeilleurDe(essais, [&] { return ControlesSeuls(vide); });
  DestroyWindow(vide);
  for (HWND &f : GetEtatDevis()->FenetresProposition)
    if (f) DestroyWindow(f);
  GetEtatDevis()->NbFenetresProposition = 0;
  DestroyWindow(dialogue);
  BenchPump();
  double validation = MeilleurDe(essais, [&] { return Validation(); });
  double ecritures = MeilleurDe(essais, [&] { return EcrituresSeules(); });
  printf("panel on line 20 of %d: %.2f ms; the 16 controls alone %.2f ms\n", LIGNES, panneau, controles);
  printf("validation of %d lines: %.2f ms; the engine's writes alone %.2f ms\n", LIGNES, validation, ecritures);
  int ok = BenchLine("devis_panneau", "panel_share_vs_floor", panneau - controles, "ms", controles);
  ok &= BenchLine("devis_panneau", "validation_share_vs_floor", validation - ecritures, "ms", ecritures);
  OublieClasseProposition();
  return ok ? 0 : 2;
}
