/* The transfer dialog 151 under Xvfb, the patient search scripted: a
 * proposition of patient 77 (a deposit of 50.00, lines of 100.00 and
 * 200.00) copied into a new quote of patient 88, who becomes current. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/patients/PatientCourant.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DialogueDevis.h"
#include "res/QuotesIds.h"
#include "res/TestIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

const int32_t AUTRE = 88;
// Stands in for the patient search: it ignores its arguments and answers patient 88 at once, so no
// search window waits for a user.
int32_t ChoisitAutre(HWND, const char *) { return AUTRE; }

class TransfertDevisTest : public DevisTest {
protected:
  HWND parent = NULL, d = NULL;
  // The order matters: records, current patient, the parent's properties and the scripted search
  // must all be in place before the dialog opens, because the chosen patient is already shown when
  // the first test starts.
  void SetUp() override
  {
    DevisTest::SetUp();
    SetTestDate(2024, 4, 2, 10, 0, 0);
    InsertPatientFixture(MakeClient(PATIENT, "DURAND", "Anne", "A77"));
    CLIENTW autre = MakeClient(AUTRE, "MARTIN", "Paul", "M88");
    // The age shown in the dialog needs a birth date; the first test looks for its ") ans".
    autre.dateNaissance = MakePackedDate(1980, 5, 1);
    InsertPatientFixture(autre);
    ASSERT_EQ(PATIENT, LoadPatientCourant(PATIENT));
    ASSERT_EQ(1, Ecrit(Ligne(11, 10000), 1, 2));
    ASSERT_EQ(1, Ecrit(Ligne(12, 20000), 1, 2));
    InsereAcompte(1, 2, 5000);
    /* the other patient's highest quote is 2 */
    LigneAutre(2);
    parent = GuiOpenDialog(IDD_TEST_SIZEABLE);
    // The properties are named by atoms, and their values are plain numbers carried as handles:
    // quote 1, proposition 2, the same as the lines written above.
    SetPropA(parent, MAKEINTATOM(PROP_DEVIS_NUMERO), (HANDLE)1);
    SetPropA(parent, MAKEINTATOM(PROP_DEVIS_PROPOSITION), (HANDLE)2);
    SetChoixPatientTransfert(ChoisitAutre);
    d = GuiOpenDialog(IDD_TRANSFERT_DEVIS, TransfertDevisDlgProc, 0, parent);
    ASSERT_TRUE(d != NULL);
    GuiPump(20);
  }
  void TearDown() override
  {
    // OK or Cancel may already have destroyed the dialog, hence IsWindow; it is closed before its
    // parent.
    if (d && IsWindow(d)) GuiClose(d);
    if (parent) GuiClose(parent);
    SetChoixPatientTransfert(NULL);
    ResetClock();
    DevisTest::TearDown();
  }
  /* A line of quote `devis` of the other patient. */
  static void LigneAutre(int devis)
  {
    LigneDevis l = Ligne(21, 1000);
    // Ligne is not told the patient, so the number is set here, and again in the key, which Lignes
    // counts by.
    l.soin.numPatient = AUTRE;
    DevisRec r;
    DevisKey k = CleDevis(1, AUTRE, devis, 1, JOUR, 1);
    DevisDepuisLigne(&l, &k, &r);
    Insere(r);
  }
  static int Lignes(int32_t patient, int devis)
  {
    int n = 0;
    for (const std::string &s : Records<BtrDevis>()) {
      DevisRec r = RecDevisBrut(s);
      n += (int32_t)r.key.numPatient == patient && r.key.numDevis == devis;
    }
    return n;
  }
};

TEST_F(TransfertDevisTest, TheChosenPatientGetsTheNextQuoteAndBecomesCurrent)
{
  EXPECT_EQ(std::to_string(AUTRE), GuiText(d, IDC_TRANSFERT_NUMERO));
  EXPECT_NE(std::string::npos, GuiText(d, IDC_TRANSFERT_NOM).find("MARTIN"));
  EXPECT_NE(std::string::npos, GuiText(d, IDC_TRANSFERT_AGE).find(") ans"));
  EXPECT_EQ(PATIENT, NumPatientCourant()) << "the chosen patient is current only while he is shown";
  GuiSaveScreenshot(d, "quote-transfer");
  SendMessageA(d, WM_COMMAND, IDC_TRANSFERT_OK, 0);
  // Three records: the two lines and the deposit. The highest quote was 2, so the copy is number
  // 3.
  EXPECT_EQ(3, Lignes(AUTRE, 3)) << "quote n + 1 of the other patient";
  int n = 0;
  const DadodorTotalDevis *t = Dadodor_DernierTotalDevis(&n);
  // Stops the test before t is read when no total was handed over.
  ASSERT_GE(n, 1);
  // 10000 + 20000 for the lines, less the deposit of 5000.
  EXPECT_EQ(25000, t->total);
  EXPECT_EQ(AUTRE, t->patient);
  EXPECT_EQ(AUTRE, NumPatientCourant());
}

TEST_F(TransfertDevisTest, AQuoteNumberAboveTheLimitCopiesNothing)
{
  // 32767 is the largest signed 16-bit number, so the next quote would be 32768.
  LigneAutre(32767);
  std::vector<std::string> avant = Records<BtrDevis>();
  SendMessageA(d, WM_COMMAND, IDC_TRANSFERT_OK, 0);
  // Whole records are compared, so a changed line would show as well as an added one.
  EXPECT_EQ(avant, Records<BtrDevis>());
  EXPECT_TRUE(IsWindow(d)) << "the dialog stays open";
  SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(PATIENT, NumPatientCourant()) << "cancel: the patient of before";
}

}  // namespace
