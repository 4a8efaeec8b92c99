/* The act-list print-out: the amounts in the display currency, the act and
 * family lines byte for byte, and dialog 8200 printing the practice's
 * families and acts on the tests' printer (nothing for a practice without
 * acts; 200 acts over several pages). */
#include <gtest/gtest.h>

#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/patientfile/ImpressionListeActes.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "res/ActsIds.h"
#include "res/PrintIds.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <memory>
#include <string>

namespace {

// Checks the act-list print-out at three levels: the amount calculation, the two line formatters,
// and the dialog that prints them. The amount and line tests pass records straight from memory,
// while the dialog tests first write theirs through Stocke and Famille, which fill a shared record
// buffer, insert it and close the table again. The fixture gives each test its own data directory
// and makes practice 1 the current one, the same number that the helpers put into their records.
NactePara Acte(const char *code6, const char *libelle, int32_t m1, int32_t m2, char euro)
{
  NactePara a;
  InitNactePara(&a);
  // Copies exactly six bytes without looking for a terminator, so a shorter code has to be padded
  // by the caller, as "SC25  " is.
  memcpy(a.code, code6, 6);
  memcpy(a.famille, "03", 2);
  memset(a.libelle, ' ', 20);
  // The label is blank-padded to 20 bytes with no terminator, so a longer text would run into the
  // fields after it.
  memcpy(a.libelle, libelle, strlen(libelle));
  a.montant1 = m1;
  a.montant2 = m2;
  a.euro = euro;
  a.cabinet = 1;
  return a;
}

class ImpressionListeActesTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    LoadTestResources();
    inst_.reset(new TestInstallation("liste-actes"));
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory is named after the running test, so the families and acts one test inserts do
    // not show up in another's print-out.
    Vizova_SetDataDir(FreshDataDir((std::string("liste-") + t->name()).c_str()).c_str());
    GetFrameState()->cabinetCourant = 1;
  }
  void TearDown() override
  {
    // A failed ASSERT leaves a test before its end, so an open dialog is closed here, ahead of the
    // table engine and the installation it was opened on.
    if (dlg_ && IsWindow(dlg_)) GuiClose(dlg_);
    BtrLibReset();
    Vizova_SetDataDir(NULL);
    inst_.reset();
    ScriptedTest::TearDown();
  }
  void Stocke(const NactePara &a)
  {
    // ASSERT macros return without a value, which is why these helpers are void.
    ASSERT_EQ(1, OpenBtrActePara());
    *GetNactePara() = a;
    ASSERT_EQ(0, BtrActeParaOperation(B_INSERT, 0));
    BtrActeParaOperation(B_CLOSE, 0);
  }
  void Famille(int code, const char *nom)
  {
    ASSERT_EQ(1, OpenBtrFamAct());
    FamActeRec *f = GetFamActeRecord();
    memset(f, 0, sizeof *f);
    f->cabinet = 1;
    f->code = (int8_t)code;
    memset(f->nom, ' ', 20);
    memcpy(f->nom, nom, strlen(nom));
    ASSERT_EQ(0, BtrFamActOperation(B_INSERT, NULL));
    BtrFamActOperation(B_CLOSE, NULL);
  }
  std::unique_ptr<TestInstallation> inst_;
  HWND dlg_ = NULL;
};

}  // namespace

TEST_F(ImpressionListeActesTest, TheAmountsInTheDisplayCurrency)
{
  NactePara ccam = Acte("HBLD01", "Couronne", 50000, 0, 'O');
  ccam.marqueCCAM = ACTE_MARQUE_CCAM;
  NactePara rempl = Acte("PROT01", "Prothese", 30000, 0, 'O');
  rempl.regleMontants = ACTE_REGLE_REMPLACEMENT;
  // In euros the replacement amount wins (12000), whereas the francs case below converts the
  // ordinary stored amount (30000).
  rempl.montantsRempl[0] = 12000;
  NactePara francs = Acte("CONS01", "Consultation", 13100, 0, 'N');
  NactePara zero = Acte("NUL001", "Rien", 0, 0, 'O');
  /* Coefficient x letter value: SC is worth 10,00 EUR; the adult amount is
   * 2.50 SC, the child's 1.00 SC; stored amounts are not used. */
  ASSERT_EQ(1, InsereCodeSecu("SC", 1000));
  BtrCodeSSOperation(B_CLOSE, NULL);
  // Emptied after the insert, so that SC's new value is looked up rather than an earlier cached
  // answer.
  ViderCacheCodeSS();
  // The stored 9999 and 8888 match neither product, so the result shows which source was used.
  NactePara coef = Acte("SC25  ", "Soins", 9999, 8888, 'O');
  memcpy(coef.lettreCle, "SC   ", 5);
  // Coefficients are in hundredths like the amounts: 250 x 1000 / 100 gives 2500, and 100 x 1000 /
  // 100 gives 1000.
  coef.coef1 = 250;
  coef.coef2 = 100;
  NactePara sansCoef = coef;
  sansCoef.coef2 = 0;
  NactePara qualifie = coef;
  memcpy(qualifie.codeMontant1, "AB   ", 5);
  memcpy(qualifie.codeMontant2, "CD   ", 5);
  NactePara orthodontie = coef;
  memcpy(orthodontie.lettreCle, "ORT  ", 5);
  struct Cas {
    const char *nom;
    const NactePara *acte;
    int second;
    int euros;
    int32_t montant;
    // Mark expected with the amount: 2 when shown in euros, 1 in francs, 0 when the amount is
    // zero.
    int marque;
  } cas[] = {
      {"CCAM, euros", &ccam, 0, 1, 50000, 2},
      {"CCAM in francs", &ccam, 0, 0, Zeruda_EurosEnFrancs(50000), 1},
      {"replacement in euros", &rempl, 0, 1, 12000, 2},
      {"replacement: the stored amount in francs", &rempl, 0, 0, Zeruda_EurosEnFrancs(30000), 1},
      {"francs shown in euros", &francs, 0, 1, Zeruda_FrancsEnEuros(13100), 2},
      {"francs as they are", &francs, 0, 0, 13100, 1},
      {"0 without a mark", &zero, 0, 1, 0, 0},
      {"2.50 x SC", &coef, 0, 1, 2500, 2},
      {"1.00 x SC, the child's amount", &coef, 1, 1, 1000, 2},
      {"2.50 x SC in francs", &coef, 0, 0, Zeruda_EurosEnFrancs(2500), 1},
      {"a zero coefficient keeps the stored amount", &sansCoef, 0, 1, 9999, 2},
      {"two expense qualifiers keep the stored amount", &qualifie, 1, 1, 8888, 2},
      {"an O letter keeps the stored amount", &orthodontie, 0, 1, 9999, 2},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    // Starts at a value no case expects, so a call that leaves the mark unset fails even where 0
    // is wanted.
    int marque = -1;
    EXPECT_EQ(c.montant, MontantActeImpression(*c.acte, c.second, c.euros, &marque));
    EXPECT_EQ(c.marque, marque);
  }
}

TEST_F(ImpressionListeActesTest, TheActLineByteForByteInBothOrders)
{
  // This test inserts no value for SC, and the line is expected to show the stored 2892 as 28,92
  // next to the coefficient 1200 as 12,00.
  NactePara a = Acte("SC12  ", "Soins conservateurs", 2892, 0, 'O');
  memcpy(a.lettreCle, "SC   ", 5);
  a.coef1 = 1200;
  a.coef2 = 0;
  a.colonne = 'C';
  a.impression[0] = 'O';
  a.impression[1] = a.impression[2] = 'N';
  char l[LIGNE_ACTE_LEN + 1];
  LigneActeImpression(a, 1, 1, l);
  /* Kind, code, field (its leading 0 blank), label, letters, coefficient,
   * first amount and mark, codes, the second (0: blank, no mark), the marks. */
  const std::string attendu = std::string("NSC12   3") + "        " + "Soins conservateurs " + "SC " + " 12,00" +
                              "    28,92" + "\x80" + "   " + "      " + "          " + "   " + "S 1 N ";
  ASSERT_EQ((size_t)LIGNE_ACTE_LEN, attendu.size());
  EXPECT_EQ(attendu, std::string(l));
  LigneActeImpression(a, 0, 1, l);
  // With the order flag at 0 the same 17 bytes are only rearranged: kind, field, family, code.
  // Everything from byte 17 on must stay identical.
  EXPECT_EQ(std::string("N") + "        " + " 3" + "SC12  ", std::string(l, 17)) << "the field first";
  EXPECT_EQ(attendu.substr(17), std::string(l + 17));

  FamActeRec f = {};
  f.code = 3;
  memcpy(f.nom, "  SOINS             ", 20);
  char fl[LIGNE_FAMILLE_LEN + 1];
  LigneFamilleImpression(f, fl);
  // The name keeps its own two leading blanks after the code and one separating blank. The blank
  // added to the result makes up for the longer expected literal.
  EXPECT_EQ(std::string(" 3   SOINS              "), std::string(fl) + " ");
}

TEST_F(ImpressionListeActesTest, APracticeWithoutActsPrintsNothing)
{
  TestPrinterOutput out("liste-vide");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // A family without any act is stored, so the empty print-out depends on the acts and not on the
  // families.
  Famille(3, "SOINS");
  dlg_ = GuiOpenDialog(IDD_IMPRESSION_ACTES, ImpressionListeActes_DlgProc, 1, NULL);
  ASSERT_TRUE(dlg_ != NULL);
  EXPECT_FALSE(GuiIsVisible(dlg_, IDC_LISTE_ACTES));
  GuiClick(dlg_, IDC_LISTE_IMPRIMER);
  EXPECT_EQ(0, out.JobsSince());
}

TEST_F(ImpressionListeActesTest, TwoHundredActsOverPages)
{
  TestPrinterOutput out("liste-actes");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  Famille(3, "SOINS");
  Famille(4, "PROTHESES");
  for (int i = 0; i < 200; i++) {
    char code[8];
    // The trailing blank brings the code to the six bytes Acte copies: 199 gives "A0199 ".
    snprintf(code, sizeof code, "A%04d ", i);
    char libelle[21];
    snprintf(libelle, sizeof libelle, "Acte numero %d", i);
    Stocke(Acte(code, libelle, 1000 + i, 0, 'O'));
  }
  dlg_ = GuiOpenDialog(IDD_IMPRESSION_ACTES, ImpressionListeActes_DlgProc, 1, NULL);
  ASSERT_TRUE(dlg_ != NULL);
  GuiSaveScreenshot(dlg_, "impression-liste-actes-8200");
  GuiClick(dlg_, IDC_LISTE_IMPRIMER);
  std::string pdf = out.WaitForPdf();
  ASSERT_FALSE(pdf.empty());
  EXPECT_GE(PdfPages(pdf), 3);
  // Every act belongs to family 03, yet PROTHESES (4) is looked for as well: a family is listed
  // even when no act uses it.
  std::string text = PdfText(pdf);
  for (const char *t : {"FAMILLES D'ACTES", "SOINS", "PROTHESES", "LISTE DES ACTES", "Acte numero 0", "Acte numero 199",
                        "A0199"})
    EXPECT_NE(std::string::npos, text.find(t)) << t;
  size_t n = 0, p = 0;
  while ((p = text.find("FAMILLES D'ACTES", p)) != std::string::npos) n++, p++;
  EXPECT_EQ(1u, n) << "the families on the first page only";
}
