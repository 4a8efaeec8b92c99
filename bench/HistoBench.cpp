/* bench_histo [folder]: the care-history window on two patients, of 300 and
 * of 2,000 care lines, among 200,000 lines of SOINS.DAT for 1,000 patients
 * (every line kind, both currencies, three linked practices, one line in
 * three with a CCAM detail in SOINS2.DAT, 300 of the large patient's lines
 * with an observation), in one run:
 *   1. baseline: the engine reading the patient's lines plainly (SOINS.DAT
 *      by key 0 with each line's SOINS2.DAT and SOINS3.DAT reads);
 *   2. the list filled with its totals (FillListeHisto then
 *      RecalculeTotauxHisto) on line sets already built;
 *   3. a screen of 40 lines of the list painted;
 *   4. the next patient shown: the patient change as the window sees it
 *      (line sets freed and rebuilt, list filled, title) and what it made
 *      invalid painted, with the time of each step.
 * Closing lines: fill and totals of the 2,000 lines within one frame (16 ms)
 * and under the baseline, a painted screen within 16 ms, the change of
 * patient under 100 ms for 2,000 lines and at most twice the baseline.
 * Exits 2 when one falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/care/BtrSoin3.h"
#include "C/care/ComptePatient.h"
#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "res/CareIds.h"
#include "tests/support/TestSupport.h"

namespace {

const int TOTAL = 200000;
const int32_t PETIT = 5000, GRAND = 6000;   /* the two patients measured */

double Now() { return BenchNowMs(); }

/* The line kinds in their proportions: mostly acts, then payments. */
const char kTypes[] = "DDDDDDDEPPPASRFTDDPi*";

/* 200,000 lines: 300 for PETIT, 2,000 for GRAND, the rest spread over 998
 * other patients. */
void Remplit(void)
{
  RemplitSoinsBench(
      TOTAL,
      [](int i, soinW *s) {
        const int32_t patient = i < 300 ? PETIT : i < 2300 ? GRAND : 10 + i % 998;
        memcpy(s->codeActe, "SC12  ", 6);
        memcpy(s->lettreCle, "SC   ", 5);
        s->coef = 150;
        s->numPatient = patient;
        s->date = 1200101 + (i % 12) * 100 + i % 28;
        s->cabinet = (int16_t)(1 + i % 3);
        s->zones[0] = (uint8_t)(11 + i % 8);
        s->type = kTypes[i % (sizeof kTypes - 1)];
        s->euro = i % 5 == 0 ? 'N' : 'O';
        s->montantS = 1000 + i % 5000;
        s->montantA = i % 4 == 0 ? 500 : 0;
        s->flags = i % 37 == 0 ? SOIN_FLAG_A_PART : 0;
        s->marqueObs = patient == GRAND && (i - 300) % 7 == 0 && (i - 300) < 2100 ? 'O' : 'N';
        memcpy(s->impression, "ONN", 3);
        memset(s->libelle, ' ', sizeof s->libelle);
        memcpy(s->libelle, s->type == 'F' ? "Impr. FSE 12" : "Soin dentaire", s->type == 'F' ? 12 : 13);
      },
      [](int i, soinW2 *d) {
        if (i % 3) return 0;
        d->flags = SOIN2_FLAG_CCAM;
        memcpy(d->codeCCAM, i % 2 ? "HBJD001" : "HBMD038", 7);
        return 1;
      });
}

/* Practices 2 and 3 linked to practice 1, which shares its lines. */
void EcritCabinets(const char *dossier)
{
  ConstWRecord r[4];
  memset(r, 0, sizeof r);
  r[0].header.nbCabinets = 3;
  for (int n = 2; n <= 3; n++) r[n].cabinet.lien = 1;
  r[1].bytes[459] = 'O';
  std::string chemin = std::string(dossier) + "CONST_W.DAT";
  HANDLE f = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD n = 0;
  if (f != INVALID_HANDLE_VALUE) {
    WriteFile(f, r, sizeof r, &n, NULL);
    CloseHandle(f);
  }
  GetFrameState()->cabinets.current = r[1];
  GetFrameState()->cabinets.nbCabinets = 3;
}

/* The current patient's names, one per patient as the record gives them,
 * so that the window's title changes with the patient. */
int NomsPatient(PatientNameFields *f)
{
  static char nom[PATIENT_RECORD_NAME_LEN + 1], prenom[PATIENT_RECORD_NAME_LEN + 1];
  snprintf(nom, sizeof nom, "%-20s", "PATIENT");
  snprintf(prenom, sizeof prenom, "%-20d", (int)GetPatientsState()->client.numero);
  f->recordNom = nom;
  f->recordPrenom = prenom;
  return 1;
}

/* The line sets of `patient` built and kept (the load counter above 0). */
void Construit(int32_t patient)
{
  GetPatientsState()->client.numero = patient;
  EtatSchemaDentaire *s = GetEtatSchema();
  s->VerrouSchema = 0;
  LibereEtatSchema();
  ResetEtatSchema();
  ChargeBufferHistoSchema();
  s->VerrouSchema = 1;
}

double Remplissage(HWND w)
{
  double t0 = Now();
  FillListeHisto();
  RecalculeTotauxHisto(w);
  return Now() - t0;
}

double Peint(HWND liste)
{
  const int fois = 20;
  double t0 = Now();
  for (int i = 0; i < fois; i++) {
    InvalidateRect(liste, NULL, TRUE);
    UpdateWindow(liste);
  }
  GdiFlush();
  return (Now() - t0) / fois;
}

/* What the window's message loop paints after a change: every part of the
 * window and of its controls that the change made invalid (the list; the
 * totals' texts paint themselves as they are set, the caption as it is
 * changed). */
void PeintInvalide(HWND w)
{
  RedrawWindow(w, NULL, NULL, RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
}

/* The patient change as the window sees it, then the window painted. */
double ChangePatient(HWND w, int32_t patient)
{
  double t0 = Now();
  GetPatientsState()->client.numero = patient;
  ActualiseSchemaPatient();
  PeintInvalide(w);
  return Now() - t0;
}

/* Where the patient change's time goes: its steps one by one, as
 * ActualiseSchemaPatient and the paint that follows take them (best of
 * three each), and, apart, a repaint of the whole window and of all its
 * controls, which a change does not ask for. */
void Decompose(HWND w, int32_t patient, int32_t autre)
{
  enum { LIBERE, RECONSTRUIT, REMPLIT, TITRE, PEINT, TOUT, NB };
  double t[NB];
  for (double &x : t) x = 1e30;
  EtatSchemaDentaire *s = GetEtatSchema();
  for (int essai = 0; essai < 3; essai++) {
    ChangePatient(w, autre);
    double m[NB + 1];
    m[0] = Now();
    GetPatientsState()->client.numero = patient;
    s->VerrouSchema = 0;
    LibereEtatSchema();
    ResetEtatSchema();
    m[1] = Now();
    ChargeBufferHistoSchema();
    s->VerrouSchema = 1;
    m[2] = Now();
    FillListeHisto();
    m[3] = Now();
    SetTitreFenetreHisto(w);
    m[4] = Now();
    PeintInvalide(w);
    m[5] = Now();
    RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    m[6] = Now();
    for (int k = 0; k < NB; k++)
      if (m[k + 1] - m[k] < t[k]) t[k] = m[k + 1] - m[k];
  }
  printf("  steps: free and reset %.2f, chart rebuild %.2f, fill with its totals %.2f, title %.2f, paint %.2f ms "
         "(the whole window and all its controls repainted: %.2f ms)\n",
         t[LIBERE], t[RECONSTRUIT], t[REMPLIT], t[TITRE], t[PEINT], t[TOUT]);
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dossier = BenchFolder(argc, argv, "bench_histo");
  Vizova_SetDataDir(dossier.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetFrameState()->cabinets.balanceTolerance = 100;
  GetActeSoinState()->attenteVerrouMs = 0;
  EcritCabinets(dossier.c_str());
  static const PatientNameLink noms = {NomsPatient, nullptr};
  SetPatientNameLink(&noms);
  double t0 = Now();
  Remplit();
  printf("fill: %d lines in %.0f ms\n", TOTAL, Now() - t0);
  if (!LoadTestResources()) {
    printf("no resource library beside the benchmark\n");
    return 1;
  }

  Construit(GRAND);
  OuvreFermeFenetreHisto(1);
  HWND w = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (!w) {
    printf("the history window did not open\n");
    return 1;
  }
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  /* a screen of 40 lines */
  const int hauteur = (int)SendMessageA(liste, LB_GETITEMHEIGHT, 0, 0) * 40;
  RECT r;
  GetWindowRect(liste, &r);
  MapWindowPoints(NULL, w, (POINT *)&r, 2);
  RECT fenetre;
  GetWindowRect(w, &fenetre);
  SetWindowPos(w, NULL, 0, 0, fenetre.right - fenetre.left,
               fenetre.bottom - fenetre.top + hauteur - (r.bottom - r.top), SWP_NOMOVE | SWP_NOZORDER);
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);

  int ok = 1, n = 0;
  const double base = MeilleurDeTrois([&] { return LectureSimpleSoins(GRAND, &n); });
  const double remplit = MeilleurDeTrois([&] { return Remplissage(w); });
  const double peint = MeilleurDeTrois([&] { return Peint(liste); });
  const double seulFill = MeilleurDeTrois([&] {
    double t = Now();
    FillListeHisto();
    return Now() - t;
  });
  const double seulTotaux = MeilleurDeTrois([&] {
    double t = Now();
    RecalculeTotauxHisto(w);
    return Now() - t;
  });
  const double insertions = MeilleurDeTrois([&] {
    double t = Now();
    SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
    SendMessageA(liste, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 1810; i++) SendMessageA(liste, LB_INSERTSTRING, (WPARAM)-1, i);
    SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
    return Now() - t;
  });
  /* what the list box itself costs when its redraw comes back on: its
   * scroll bar drawn at once */
  const double remiseDessin = MeilleurDeTrois([&] {
    SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
    double t = Now();
    SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
    return Now() - t;
  });
  /* and what emptying it costs: the list box sends its owner one
   * WM_DELETEITEM per item */
  const double vidage = MeilleurDeTrois([&] {
    SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 1810; i++) SendMessageA(liste, LB_INSERTSTRING, (WPARAM)-1, i);
    double t = Now();
    SendMessageA(liste, LB_RESETCONTENT, 0, 0);
    t = Now() - t;
    SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
    return t;
  });
  FillListeHisto();
  /* and the totals' 21 texts set, each to another value: a static control
   * paints itself as its text is set */
  const int textes[] = {65121, 65122, 65123, 65124, 65125, 65126, 65127, 65128, 65129, 114, 117,
                        120,   65133, 65134, 65135, 65136, 65137, 65138, 65139, 65140, 65141};
  int tour = 0;
  const double totauxTextes = MeilleurDeTrois([&] {
    const char *v = ++tour % 2 ? "1 234,00 " : "4 321,00 ";
    double t = Now();
    for (int id : textes) SetDlgItemTextA(w, id, v);
    return Now() - t;
  });
  RecalculeTotauxHisto(w);
  printf("of which the fill %.2f ms (the list box's own insertions %.2f ms, its redraw back on %.2f ms, emptying "
         "1810 items %.2f ms, the totals' 21 texts set %.2f ms), the recount %.2f ms\n",
         seulFill, insertions, remiseDessin, vidage, totauxTextes, seulTotaux);
  printf("patient of %d lines: plain read %.2f ms, fill and totals %.2f ms, %d lines listed, screen of 40 lines painted %.2f ms\n",
         n, base, remplit, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0), peint);
  ok &= BenchLine("histo", "fill_totals_2000", remplit, "ms", 16);
  ok &= BenchLine("histo", "fill_totals_vs_plain_read_2000", base > 0 ? remplit / base : 0, "ratio", 1.0);
  ok &= BenchLine("histo", "paint_40_lines", peint, "ms", 16);

  const struct {
    int32_t patient, autre;
    const char *nom;
  } patients[] = {{PETIT, GRAND, "300"}, {GRAND, PETIT, "2000"}};
  for (const auto &p : patients) {
    const double lecture = MeilleurDeTrois([&] { return LectureSimpleSoins(p.patient, &n); });
    const double change = MeilleurDeTrois([&] {
      ChangePatient(w, p.autre);
      return ChangePatient(w, p.patient);
    });
    printf("next patient of %d lines: plain read %.2f ms, patient change with the window open %.2f ms\n", n, lecture,
           change);
    Decompose(w, p.patient, p.autre);
    if (p.patient == GRAND) ok &= BenchLine("histo", "next_patient_2000", change, "ms", 100);
    ok &= BenchLine("histo", (std::string("next_patient_vs_plain_read_") + p.nom).c_str(),
                    lecture > 0 ? change / lecture : 0, "ratio", 2.0);
  }
  OuvreFermeFenetreHisto(0);
  return ok ? 0 : 2;
}
