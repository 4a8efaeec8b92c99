/* bench_impressionfiche: the patient-file print-out on the tests' printer
 * ("PDF", tests/support/PrintSupport.h) with every section and 1,000 care
 * history lines, timed from button 13 of dialog 149 until EndDoc has
 * returned. Floor, in the same run on a device context of the same printer:
 * the same texts at the same places in the same fonts by TextOut, with the
 * same StartPage and EndPage, between StartDoc and EndDoc. Best of three
 * each. Goal: the print-out's own share (whole minus floor) at most the
 * floor. Exits 2 when the figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/frame/Clock.h"
#include "C/frame/FrameState.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/ImpressionFiche.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/PrintIds.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/ImpressionFicheFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/TestSupport.h"

namespace {


// One text as the print-out drew it: the page counts from 0, the style indexes the font array in
// Plancher, and x and y go unchanged to TextOutA.
struct Texte {
  int page, style, x, y;
  std::string text;
};
// Holds the texts of the latest print-out only, since ImpressionMs empties it first. Plancher
// replays it in order and relies on page numbers that never go down.
std::vector<Texte> g_textes;
// Copies exactly n characters, so the text needs no terminator. The copying happens while the
// print-out is being timed and therefore counts in its figure.
void Temoin(int page, int style, int x, int y, const char *text, int n)
{
  g_textes.push_back(Texte{page, style, x, y, std::string(text, (size_t)n)});
}

// The line depends on i alone, so each run prints the same history. The different moduli mix
// types, key letters, amounts and teeth.
LigneHistoImpression Ligne(int i)
{
  LigneHistoImpression l;
  memset(&l, 0, sizeof l);
  static const char kTypes[4] = {'D', 'D', 'P', 'A'};
  l.soin.type = kTypes[i % 4];
  // The day stays within 1 to 28, valid in any month, and the month within 1 to 12. For i = 13
  // this gives 1230101 + 13 + 100 = 1230214.
  l.soin.date = 1230101 + (i % 28) + 100 * (i % 12);
  l.soin.cabinet = 1;
  // Text fields are padded with blanks and carry no terminator, hence memcpy of the bare length
  // over the blanks. The longest label, for i = 999, takes 15 of the 20 characters.
  memset(l.soin.libelle, ' ', 20);
  char t[24];
  snprintf(t, sizeof t, "Soin numero %d", i);
  memcpy(l.soin.libelle, t, strlen(t));
  memset(l.soin.lettreCle, ' ', 5);
  memcpy(l.soin.lettreCle, i % 3 ? "SC" : "C ", 2);
  l.soin.coef = 100 * (1 + i % 5);
  l.soin.montantS = 1000 + i;
  l.soin.montantA = i % 7 ? 0 : 500;
  l.soin.euro = i % 5 ? 'O' : 'N';
  l.soin.marqueObs = 'N';
  // Odd lines count one tooth and even lines none, although dents[0] is filled in both cases.
  l.nbDents = i % 2;
  l.dents[0] = 36;
  return l;
}

/* The floor: the witness's texts replayed on a context of the same printer. */
double Plancher(void)
{
  HDC dc = CreateDCImprimanteParDefaut();
  if (!dc) return -1;
  HFONT fonts[STYLES_IMPRESSION];
  for (int s = 0; s < STYLES_IMPRESSION; s++) {
    LOGFONTA lf;
    PoliceStyle(NULL, &lf, s, 1);
    fonts[s] = CreateFontIndirectA(&lf);
  }
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "bench plancher";
  // The last text has the highest page, so a last page of 3 means 4 pages.
  const int pages = g_textes.empty() ? 0 : g_textes.back().page + 1;
  double start = BenchNowMs();
  int ok = StartDocA(dc, &doc) > 0;
  size_t i = 0;
  for (int p = 0; p < pages && ok; p++) {
    ok = StartPage(dc) > 0;
    SetBkMode(dc, TRANSPARENT);
    // The index i runs on from page to page. A page without texts is still started and ended.
    for (; i < g_textes.size() && g_textes[i].page == p; i++) {
      SelectObject(dc, fonts[g_textes[i].style]);
      TextOutA(dc, g_textes[i].x, g_textes[i].y, g_textes[i].text.c_str(), (int)g_textes[i].text.size());
    }
    ok = ok && EndPage(dc) > 0;
  }
  ok = ok && EndDoc(dc) > 0;
  double ms = BenchNowMs() - start;
  // The context goes first, because a font still selected into it must not be deleted.
  DeleteDC(dc);
  for (HFONT f : fonts) DeleteObject(f);
  return ok ? ms : -1;
}

// The click has to run the whole print job before it returns, as the clock stops right after it.
double ImpressionMs(HWND dlg)
{
  g_textes.clear();
  double start = BenchNowMs();
  GuiClick(dlg, IDC_IMPF_IMPRIMER);
  return BenchNowMs() - start;
}

}  // namespace

int main(void)
{
  LoadTestResources();
  TestInstallation inst("bench-impf");
  inst.Setting("InstallationName", "Cabinet du banc");
  TestPrinterOutput out("bench-impf");
  if (!out.Ready()) {
    fprintf(stderr, "bench_impressionfiche : %s\n", out.Problem().c_str());
    return 1;
  }
  Vizova_SetDataDir(FreshDataDir("bench-impf-data").c_str());
  ResetPatientsState();
  InstallPatientsInFrame();
  GetFrameState()->cabinetCourant = 1;
  GetFrameState()->cabinets.nbCabinets = 2;
  CLIENTW payeur = MakeClient(10, "MARTIN", "Paul", "A010");
  payeur.payeur = 10;
  // Patients 10 and 11 are linked both ways: 10 lists 11 as affiliated, and 11 names 10 as payer.
  payeur.affilies[0] = 11;
  InsertPatientFixture(payeur);
  CLIENTW c = MakeClient(11, "MARTIN", "Julie", "A011");
  c.payeur = 10;
  PUT(c.adresse1, "12 rue des Lilas");
  InsertPatientFixture(c);
  if (LoadPatientCourant(11) != 11) {
    fprintf(stderr, "bench_impressionfiche : no patient\n");
    return 1;
  }
  // The adjacent literals join into two lines of fixed columns: 8 characters for the day name, 10
  // for the date, 5 for the time, then 3 more.
  Dadodor_SetRdvPourTests("Lundi   17/06/202409:30" "1  \nMardi   18/06/202414:00" "2 M", "REF");
  for (int i = 0; i < 1000; i++) LignesImpression().push_back(Ligne(i));
  SoldesEurosImpression()[10] = 10000;
  SoldesEurosImpression()[11] = 11000;
  ImpressionFicheLink link = {};
  link.nbLignes = NbLignesImpression;
  link.litLigne = LitLigneImpression;
  SetImpressionFicheLink(&link);
  FicheModulesLink comptes = {};
  comptes.calculSoldePatient = SoldeImpression;
  SetFicheModulesLink(&comptes);
  // Must be in place before the first print-out, otherwise g_textes stays empty and the floor has
  // nothing to replay.
  SetTexteImpressionFn(Temoin);

  HWND dlg = GuiOpenDialog(IDD_IMPR_FICHE, ImpressionFiche_DlgProc, 0, NULL);
  if (!dlg) {
    fprintf(stderr, "bench_impressionfiche : dialog 149 did not open\n");
    return 1;
  }
  static const int kTous[] = {IDC_IMPF_IDENTITE, IDC_IMPF_SOINS, IDC_IMPF_OBSERVATIONS, IDC_IMPF_FAMILLE,
                              IDC_IMPF_CORRESPONDANTS, IDC_IMPF_MEDICAL, IDC_IMPF_RDV, IDC_IMPF_NOTES,
                              IDC_IMPF_OBS_SOINS, IDC_IMPF_MONTANTS, IDC_IMPF_LIGNES};
  for (int id : kTous) CheckDlgButton(dlg, id, BST_CHECKED);
  // A start date earlier than those Ligne gives, so that the period leaves out none of the 1,000
  // lines.
  SetDlgItemTextA(dlg, IDC_IMPF_DEBUT, "01/01/2000");
  double whole = 1e30, floor = 1e30;
  size_t textes = 0;
  int pages = 0;
  // Each round prints, then replays the texts just recorded. The two minima are kept separately
  // and may come from different rounds.
  for (int i = 0; i < 3; i++) {
    whole = std::min(whole, ImpressionMs(dlg));
    textes = g_textes.size();
    pages = g_textes.empty() ? 0 : g_textes.back().page + 1;
    double f = Plancher();
    if (f < 0) {
      fprintf(stderr, "bench_impressionfiche : the floor's job failed\n");
      return 1;
    }
    floor = std::min(floor, f);
  }
  GuiClose(dlg);
  SetTexteImpressionFn(NULL);
  printf("print-out: %d pages, %u texts, %.1f ms; the same texts by TextOut %.1f ms\n", pages, (unsigned)textes,
         whole, floor);
  // With 30 ms against a floor of 20 ms the share is 0.5. The limit of 1.0 is reached when the
  // print-out takes twice the floor.
  int ok = BenchLine("impressionfiche", "share_vs_floor", (whole - floor) / floor, "ratio", 1.0);
  return ok ? 0 : 2;
}
