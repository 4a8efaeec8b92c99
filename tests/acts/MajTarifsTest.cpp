/* The fee update (dialog 142) over a fixture catalogue whose insurance
 * bases the test gives: the new amounts as a table, the stops at qualified
 * acts (continue, skip, edit), pause then stop, francs, and an act changed
 * by another workstation while the job waited. */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "C/acts/FicheActe.h"
#include "C/acts/PageDents.h"
#include "C/acts/ParmActe.h"
#include "C/frame/FrameState.h"
#include "C/tables/EuroConversion.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "res/ActsIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

/* The bases the care entry would give, by act code: adult, child, fixed. */
struct Bases {
  int32_t adulte, enfant;
  int fixe;
};
std::map<std::string, Bases> g_bases;

std::string Code(const NactePara *a)
{
  std::string s(a->code, 6);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int32_t FausseBase(const NactePara *a, int, int16_t *fixe, int enfant)
{
  auto it = g_bases.find(Code(a));
  if (it == g_bases.end()) return enfant ? a->montant2 : a->montant1;
  if (fixe) *fixe = (int16_t)it->second.fixe;
  return enfant ? it->second.enfant : it->second.adulte;
}

/* The user's decisions, one per wait of the job: each posts its commands. */
std::deque<std::function<void(HWND)>> g_script;
int g_attentes;

void Attente(HWND dlg)
{
  g_attentes++;
  if (g_script.empty()) {
    /* Nothing more to say: stop (pause first when running). */
    PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  auto f = g_script.front();
  g_script.pop_front();
  f(dlg);
}

void Poste(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, id, 0); }

const char kAutrePoste[] = "TALVO_MAJTARIFS_POSTE";

/* An act of practice 1: amounts, qualifiers, euros or francs. */
void Acte(const char *code, int32_t m1, int32_t m2, const char *q1 = "", const char *q2 = "", char euro = 'O')
{
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, code, strlen(code));
  memcpy(a->famille, "01", 2);
  memcpy(a->libelle, "Acte ", 5);
  memcpy(a->libelle + 5, code, strlen(code));
  a->montant1 = m1;
  a->montant2 = m2;
  memcpy(a->codeMontant1, q1, strlen(q1));
  memcpy(a->codeMontant2, q2, strlen(q2));
  a->euro = euro;
  ASSERT_EQ(0, WriteActePara(a->code, 0)) << code;
}

NactePara Lu(const char *code)
{
  NactePara a;
  memset(&a, 0, sizeof a);
  EXPECT_EQ(1, OpenBtrActePara());
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  k->cabinet = 1;
  memset(k->code, ' ', 6);
  memcpy(k->code, code, strlen(code));
  EXPECT_EQ(0, BtrActeParaOperation(B_GET_EQUAL, 0)) << code;
  a = *GetNactePara();
  BtrActeParaOperation(B_CLOSE, 0);
  return a;
}

class MajTarifsTest : public ActeTablesTest {
protected:
  FicheActeSoinsLink lien_ = {};
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    lien_.calculBaseSecuActeP = FausseBase;
    SetFicheActeSoinsLink(&lien_);
    SetMajTarifsAttenteFn(Attente);
    g_bases.clear();
    g_script.clear();
    g_attentes = 0;
    Qctrl_SetDoubleAffichage(0);
  }
  void TearDown() override
  {
    SetMajTarifsAttenteFn(NULL);
    SetFicheActeSoinsLink(NULL);
    Qctrl_SetDoubleAffichage(1);
    g_script.clear();
    ActeTablesTest::TearDown();
  }
  /* Starts the job: the percentage, box 130 and box 119 set, then 133. */
  static std::function<void(HWND)> Demarre(const char *pourcent, int depassement, int arret)
  {
    return [=](HWND dlg) {
      SetDlgItemTextA(dlg, IDC_MAJT_POURCENT, pourcent);
      CheckDlgButton(dlg, IDC_MAJT_DEPASSEMENT, depassement ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dlg, IDC_MAJT_ARRET_QUALIFIES, arret ? BST_CHECKED : BST_UNCHECKED);
      Poste(dlg, IDC_MAJT_CONTINUER);
    };
  }
};

}  // namespace

/* The new amounts: to the bases, or raised by the percentage where the act
 * carries a qualifier (of the whole amount, or of the part above the base
 * rounded up to the unit). */
TEST_F(MajTarifsTest, NewAmountsToTheBasesOrRaisedByThePercentage)
{
  const struct {
    const char *code, *q1;
    int32_t montant, base;
    int depassement;
    int32_t attendu;
  } cases[] = {
      {"N1", "", 2000, 2300, 0, 2300},  /* no qualifier: the base */
      {"Q1", "DE", 5000, 3000, 0, 5500}, /* 10 % of 50.00 */
      {"Q2", "DE", 5000, 3000, 1, 5200}, /* 10 % of the 20.00 above the base */
      {"Q3", "DE", 5050, 3000, 1, 5300}, /* 52.55 rounded up */
  };
  for (int pass = 0; pass < 2; pass++) {
    SCOPED_TRACE(pass ? "part above the base" : "whole amount");
    BtrLibReset();
    ResetActeSoinState();
    Vizova_SetDataDir(FreshDataDir(pass ? "majtarifs-table-b" : "majtarifs-table-a").c_str());
    for (const auto &c : cases) {
      if (c.q1[0] && c.depassement != pass) continue;
      Acte(c.code, c.montant, c.montant, c.q1);
      g_bases[c.code] = {c.base, c.base - 500, 0};
    }
    g_script.push_back(Demarre("10,00", pass, 0));
    ASSERT_EQ(1, RunMajTarifsActes(NULL, 0));
    for (const auto &c : cases) {
      if (c.q1[0] && c.depassement != pass) continue;
      const NactePara a = Lu(c.code);
      EXPECT_EQ(c.attendu, a.montant1) << c.code;
      /* the child amount has no qualifier of its own: its base */
      EXPECT_EQ(c.base - 500, a.montant2) << c.code;
    }
  }
}

TEST_F(MajTarifsTest, AFixedCcamPriceMarksEurosAndEqualBasesWriteNothing)
{
  Acte("F", 1000, 1000, "", "", 'N');
  g_bases["F"] = {2500, 2500, 1};
  Acte("E", 3000, 2000);
  g_bases["E"] = {3000, 2000, 0};
  g_script.push_back(Demarre("0", 0, 0));
  ASSERT_EQ(1, RunMajTarifsActes(NULL, 0));
  const NactePara f = Lu("F");
  EXPECT_EQ(2500, f.montant1);
  EXPECT_EQ('O', f.euro);
  EXPECT_EQ(3000, Lu("E").montant1);
}

/* With box 119 the job waits at each qualified act: continue updates it,
 * skip leaves it, the editor leaves it as saved. */
TEST_F(MajTarifsTest, StopsAtQualifiedActsForContinueSkipOrEdit)
{
  Acte("A", 5000, 5000, "DE");
  Acte("B", 1000, 1000);
  Acte("C", 5000, 5000, "DE");
  Acte("D", 5000, 5000, "DE");
  Acte("E", 5000, 5000, "DE");
  for (const char *c : {"A", "B", "C", "D", "E"}) g_bases[c] = {3000, 3000, 0};
  g_bases["B"] = {1200, 1200, 0};
  std::string attendu;
  g_script.push_back(Demarre("10,00", 0, 1)); /* A updated at once, B too, waits at C */
  g_script.push_back([&](HWND dlg) {
    attendu = GuiText(dlg, IDC_MAJT_CODE);
    EXPECT_TRUE(GuiIsVisible(dlg, IDC_MAJT_PAUSE));
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_MAJT_PASSER));
    GuiSaveScreenshot(dlg, "maj-tarifs-pause");
    Poste(dlg, IDC_MAJT_PASSER);
  });
  g_script.push_back([](HWND dlg) { Poste(dlg, IDC_MAJT_CONTINUER); }); /* D */
  g_script.push_back([](HWND dlg) {
    DialogScript_Expect(IDD_FICHE_ACTE, [](HWND fiche) { GuiClick(fiche, IDCANCEL); }, 0);
    Poste(dlg, IDC_MAJT_MODIFIER); /* E: edited, left as saved */
  });
  ASSERT_EQ(1, RunMajTarifsActes(NULL, 0));
  EXPECT_EQ("C", attendu.substr(0, 1));
  EXPECT_EQ(5500, Lu("A").montant1);
  EXPECT_EQ(1200, Lu("B").montant1);
  EXPECT_EQ(5000, Lu("C").montant1) << "skipped";
  EXPECT_EQ(5500, Lu("D").montant1);
  EXPECT_EQ(5000, Lu("E").montant1) << "edited, not changed by the job";
}

TEST_F(MajTarifsTest, PauseThenStopLeavesTheWaitingActUnchanged)
{
  Acte("A", 1000, 1000);
  Acte("B", 1000, 1000);
  g_bases["A"] = g_bases["B"] = {2000, 2000, 0};
  g_script.push_back([](HWND dlg) {
    /* started and paused before the first act is taken */
    Poste(dlg, IDC_MAJT_CONTINUER);
    Poste(dlg, IDCANCEL);
  });
  g_script.push_back([](HWND dlg) {
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_MAJT_PASSER)) << "paused";
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_MAJT_CONTINUER));
    Poste(dlg, IDCANCEL);
  });
  ASSERT_EQ(1, RunMajTarifsActes(NULL, 0));
  EXPECT_EQ(1000, Lu("A").montant1);
  EXPECT_EQ(1000, Lu("B").montant1);
  EXPECT_EQ(2, g_attentes);
}

TEST_F(MajTarifsTest, FrancAmountsAreConvertedWhenAsked)
{
  Qctrl_SetDoubleAffichage(1);
  Acte("FR", 6559, 6559, "DE", "", 'N');
  g_bases["FR"] = {6559, 6559, 0};
  g_script.push_back([](HWND dlg) {
    ASSERT_TRUE(GetDlgItem(dlg, IDC_MAJT_FRANCS) != NULL) << "the dual display keeps the box";
    CheckDlgButton(dlg, IDC_MAJT_FRANCS, BST_CHECKED);
    Demarre("10,00", 0, 0)(dlg);
  });
  ASSERT_EQ(1, RunMajTarifsActes(NULL, 0));
  const NactePara fr = Lu("FR");
  EXPECT_EQ('O', fr.euro);
  EXPECT_EQ(ConvertitFrancsEnEuros(6559 + 655), fr.montant1);
  EXPECT_EQ(ConvertitFrancsEnEuros(6559), fr.montant2) << "its base, then converted";
}

/* While the job waits at an act, another workstation changes it: what it
 * wrote survives, and the new amount is that of the act as stored. */
TEST(MajTarifsAutrePoste, Run)
{
  const char *dir = getenv(kAutrePoste);
  if (!dir) GTEST_SKIP() << "the other workstation of a two-process test";
  Vizova_SetDataDir(dir);
  GetFrameState()->cabinetCourant = 1;
  ASSERT_EQ(1, OpenBtrActePara());
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  k->cabinet = 1;
  memcpy(k->code, "X     ", 6);
  ASSERT_EQ(0, BtrActeParaOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0));
  memcpy(GetNactePara()->libelle, "Changé ailleurs     ", 20);
  GetNactePara()->montant1 = 6000;
  ASSERT_EQ(0, BtrActeParaOperation(B_UPDATE, 0));
  BtrActeParaOperation(B_CLOSE, 0);
  BtrLibReset();
}

TEST_F(MajTarifsTest, AChangeMadeElsewhereWhileWaitingSurvives)
{
  Acte("W", 100, 100, "DE"); /* updated at once by 133, then the job waits at X */
  Acte("X", 5000, 5000, "DE");
  g_bases["W"] = g_bases["X"] = {3000, 3000, 0};
  const std::string dir = dir_;
  g_script.push_back(Demarre("10,00", 0, 1));
  g_script.push_back([dir](HWND dlg) {
    EXPECT_EQ("X", GuiText(dlg, IDC_MAJT_CODE).substr(0, 1));
    EXPECT_EQ(0u, RunThisProgramOn("MajTarifsAutrePoste.Run", kAutrePoste, dir));
    Poste(dlg, IDC_MAJT_CONTINUER);
  });
  ASSERT_EQ(1, RunMajTarifsActes(NULL, 0));
  const NactePara x = Lu("X");
  EXPECT_EQ(0, memcmp(x.libelle, "Changé ailleurs", 15)) << "the other workstation's change kept";
  EXPECT_EQ(6600, x.montant1) << "10 % of the amount as stored";
  EXPECT_EQ(110, Lu("W").montant1);
}
