/* The cost recomputation (command 124) over a fixture catalogue: the rates
 * of either method, no rate, acts without a complement, another practice's
 * acts, the question, and a complement locked by another workstation. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "C/acts/ParmActe.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/TableIo.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "tests/support/DeuxPostes.h"
#include "tests/support/TestSupport.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// The name of the environment variable by which the test and the second process it starts
// recognise each other; both sides must use this same constant.
const char ENV_VERROU[] = "TALVO_COUTS_VERROU";

/* An act of practice `cabinet` with amount 100.00 and a complement (charges
 * 15.00, following the fabrication rate with `suitTaux`), or none. */
void Acte(int cabinet, const char *code, int complement, char suitTaux = 0)
{
  // The current practice is switched for the write and set to 1 at the end, the practice whose
  // acts the recomputation is expected to handle.
  GetFrameState()->cabinetCourant = (int16_t)cabinet;
  NactePara *a = GetNactePara();
  InitNactePara(a);
  // The code is padded with blanks to six bytes; Complement() builds its key the same way and
  // would not find the record otherwise.
  memset(a->code, ' ', 6);
  memcpy(a->code, code, strlen(code));
  memcpy(a->famille, "01", 2);
  a->cabinet = (int16_t)cabinet;
  // Amounts are in hundredths: 10000 is 100.00, and the charges of 1500 are 15.00.
  a->montant1 = 10000;
  a->euro = 'O';
  ActeParact2Rec *c = GetActeParact2();
  memset(c, 0, sizeof *c);
  c->charges = 1500;
  c->suitTaux = suitTaux;
  // A mark that none of the computed cases gives: 77 read back later means that the complement was
  // not recomputed.
  c->ventilation[0] = 77;
  memcpy(c->texte1, "Note gardée", 11);
  ASSERT_EQ(0, WriteActePara(a->code, 0)) << code;
  if (!complement) {
    // WriteActePara stores the shared complement with the act, so an act without one is made by
    // deleting it afterwards.
    ASSERT_EQ(1, DeleteActeParact2((int16_t)cabinet, a)) << code;
  }
  GetFrameState()->cabinetCourant = 1;
}

/* The complement as stored; cabinet 0 when there is none. */
ActeParact2Rec Complement(int cabinet, const char *code)
{
  ActeParact2Rec c;
  memset(&c, 0, sizeof c);
  int st = B_OK;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  EXPECT_TRUE(t != NULL);
  if (!t) return c;
  ActeParaKey cle;
  memset(&cle, 0, sizeof cle);
  cle.cabinet = (int16_t)cabinet;
  memset(cle.code, ' ', 6);
  memcpy(cle.code, code, strlen(code));
  // The key length of 8 is the two-byte practice plus the six-byte code, both of which must be
  // filled in exactly.
  const TableRecord r = {&c, ACTEPARACT2_LEN, &cle, 8, 0, 0};
  // Cleared again on failure, so that "not found" is seen as practice 0, whatever the read left in
  // the buffer.
  if (OperationTable(t, B_GET_EQUAL, 0, &r) != B_OK) memset(&c, 0, sizeof c);
  delete t;
  return c;
}

// Rates are written for practice 1 only, as text with a decimal comma: "30,00" is read as 3000
// hundredths.
void Taux(const char *section, const char *cle, const char *valeur)
{
  Zeruda_WritePracticeProfile(section, cle, valeur, 1);
}

class CoutsActesTest : public ActeTablesTest {
protected:
  void Catalogue()
  {
    // A has its own charges, B takes them from the fabrication rate, C has no complement, and the
    // last A belongs to practice 2.
    Acte(1, "A", 1);
    Acte(1, "B", 1, 'O');
    Acte(1, "C", 0);
    Acte(2, "A", 1);
    Taux("TauxChargeFabrication", "TauxChargeFabrication_Resultat", "30,00");
  }
};

}  // namespace

/* The structure rate is that of the practice's method; without one nothing
 * is written. */
TEST_F(CoutsActesTest, EachMethodsRateOrNothingWithoutIt)
{
  // For act A at a rate of 20,00 the figures fit 15.00 / (1 - 0.20) = 18.75 for the first share,
  // and 100.00 - 20.00 - 15.00 = 65.00 for the second. At 25,00 they become 20.00 and 60.00. In
  // the third case a 2035 rate is present but the company method is active: the other method's
  // rate is not used in its place.
  const struct {
    const char *nom, *r2035, *sel, *actif;
    int resultat;
    int32_t structure, ventilation0, ventilation1;  /* of act A, charges 15.00 */
  } cas[] = {
      {"2035 method", "20,00", "", "0", 1, 2000, 1875, 6500},
      {"company method without a 2035 rate", "", "25,00", "1", 1, 2500, 2000, 6000},
      {"company method without its rate", "20,00", "", "1", 0, 0, 77, 0},
      {"no rate", "", "", "0", 0, 0, 77, 0},
  };
  int i = 0;
  for (const auto &c : cas) {
    SCOPED_TRACE(c.nom);
    // The engine and the act state are reset before the data directory changes, and each case has
    // a directory of its own, couts-cas-0, couts-cas-1 and so on. Otherwise a case would meet the
    // acts and rates of the one before.
    BtrLibReset();
    ResetActeSoinState();
    Vizova_SetDataDir(FreshDataDir(("couts-cas-" + std::to_string(i++)).c_str()).c_str());
    GetFrameState()->cabinetCourant = 1;
    Catalogue();
    Taux("TauxChargeStructure", "TauxChargeResultat", c.r2035);
    Taux("TauxChargeStructureSEL", "TauxChargeSEL_Resultat", c.sel);
    Taux("TauxChargeStructureSEL", "TauxChargeSEL_ACTIF", c.actif);
    EXPECT_EQ(c.resultat, RecalculeTauxChargeActes());
    const ActeParact2Rec a = Complement(1, "A");
    EXPECT_EQ(c.structure, a.tauxStructure);
    EXPECT_EQ(c.ventilation0, a.ventilation[0]);
    EXPECT_EQ(c.ventilation1, a.ventilation[1]);
    // With a rate, this entry holds the full amount of the act, 100.00.
    EXPECT_EQ(c.resultat ? 10000 : 0, a.ventilation[5]);
    EXPECT_EQ(0, memcmp(a.texte1, "Note gardée", 11)) << "the rest as stored";
    const ActeParact2Rec b = Complement(1, "B");
    // 30,00 percent of 100.00 is 30.00, which replaces the stored 15.00 because B follows the
    // rate.
    EXPECT_EQ(c.resultat ? 3000 : 1500, b.charges) << "charges from the fabrication rate";
    EXPECT_EQ(c.resultat ? 3000 : 0, b.tauxFabrication);
    EXPECT_EQ(0, Complement(1, "C").cabinet) << "an act without a complement gets none";
    EXPECT_EQ(77, Complement(2, "A").ventilation[0]) << "another practice's act untouched";
    EXPECT_EQ(0, GetActeSoinState()->acteRefs) << "PARACT.DAT released";
  }
}

TEST_F(CoutsActesTest, TheQuestionDeclinedRunsNothing)
{
  Catalogue();
  Taux("TauxChargeStructure", "TauxChargeResultat", "20,00");
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  // The same catalogue serves both answers: the refusal must come first, since after a run the
  // mark 77 is gone.
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, RecalculeCoutsActes(parent, 1));
  EXPECT_EQ(77, Complement(1, "A").ventilation[0]);
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, RecalculeCoutsActes(parent, 1));
  EXPECT_EQ(1875, Complement(1, "A").ventilation[0]);
  EXPECT_TRUE(IsWindowEnabled(parent)) << "the parent enabled again";
  DestroyWindow(parent);
}

/* Another workstation: holds the lock of act B's complement until let go.
 * Nothing to do in an ordinary run. */
TEST(CoutsActesAutrePoste, Verrouille)
{
  const VerrouDuPoste poste(ENV_VERROU);
  if (!poste.Lance()) GTEST_SKIP() << "started by CoutsActesTest";
  ASSERT_TRUE(poste.Ok());
  // The same directory as the waiting test, so that both processes work on the same file.
  Vizova_SetDataDir(poste.Dossier().c_str());
  int st = B_OK;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  ASSERT_TRUE(t != NULL) << st;
  ActeParact2Rec c;
  ActeParaKey cle;
  memset(&cle, 0, sizeof cle);
  cle.cabinet = 1;
  memcpy(cle.code, "B     ", 6);
  const TableRecord r = {&c, ACTEPARACT2_LEN, &cle, 8, 0, 0};
  // The lock is added to the operation code. The "no wait" kind answers at once if the record is
  // already held, and the assertion then stops the test.
  ASSERT_EQ(0, OperationTable(t, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK, 0, &r));
  // The table object is deleted only after this call, so the lock is held until the other process
  // lets go.
  poste.Verrouille();
  delete t;
}

/* A complement held by another workstation: reported once, the walk ends
 * there, the acts before it stay done. */
TEST_F(CoutsActesTest, AComplementLockedElsewhereIsReportedAndEndsTheWalk)
{
  Catalogue();
  // The walk follows the codes, so D comes after the locked B and shows whether anything is done
  // past it.
  Acte(1, "D", 1);
  Taux("TauxChargeStructure", "TauxChargeResultat", "20,00");
  PosteQuiVerrouille autre("CoutsActesAutrePoste.Verrouille", ENV_VERROU, dir_);
  ASSERT_TRUE(autre.Pret()) << "the other workstation took no lock";
  BtrLibSetTimeouts(5000, 200);
  AttendErreur();
  // The answer is 1 although the walk was cut short: it does not tell that all the acts were
  // recomputed.
  EXPECT_EQ(1, RecalculeTauxChargeActes());
  EXPECT_EQ(1u, QxMsgScript_Shown().size()) << "reported";
  // The lock is let go before the complements are read back below.
  autre.Libere();
  EXPECT_EQ(1875, Complement(1, "A").ventilation[0]) << "done before the lock";
  EXPECT_EQ(1500, Complement(1, "B").charges) << "the locked one unchanged";
  EXPECT_EQ(77, Complement(1, "D").ventilation[0]) << "nothing after it";
  EXPECT_EQ(0, GetActeSoinState()->acteRefs);
}
