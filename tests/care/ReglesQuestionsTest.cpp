/* The rules that ask: the TO45 exoneration, the G qualifier's choice box,
 * the jaw question. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/care/ReglesFacturation.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/CareIds.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

// Runs the billing rules that may put a question to the user, with the user's answer scripted. An
// answer has to be queued with QxMsgScript_Answer before the rule is called, because the rule asks
// and returns within that one call. The tests then compare the returned value, the changes left in
// the line's two records, and the boxes recorded as shown.
class ReglesQuestionsTest : public ScriptedTest {};

TEST_F(ReglesQuestionsTest, To45IsAskedOnlyWhenItCanApply)
{
  struct Cas {
    const char *lettres;
    int32_t coef;
    uint16_t flags;
    int reponse;      /* 0: no box expected */
    uint16_t attendu;
  } cases[] = {
    {"TO", 9000, 0, 0, 0},                           /* TO90: never asked */
    {"TO", 6000, 0, 0, 0},
    {"TO", 4500, SOIN2_FLAG_TO45, 0, SOIN2_FLAG_TO45}, /* already exonerated: not asked again */
    {"SC", 4500, 0, 0, 0},
    {"TO", 4500, 0, IDYES, SOIN2_FLAG_TO45},
    {"TO", 4500, 0, IDNO, 0},
  };
  for (const Cas &c : cases) {
    LigneHisto l = LigneRegle(1240601, c.lettres, "", c.flags);
    l.soin.coef = c.coef;
    // Counted afresh for each case, so the check below sees only the box this call adds, whatever
    // earlier cases showed.
    const size_t avant = QxMsgScript_Shown().size();
    if (c.reponse) QxMsgScript_Answer(c.reponse);
    ExamineExonerationTO(NULL, &l.soin, &l.soin2);
    EXPECT_EQ(c.attendu, l.soin2.flags) << c.lettres << " " << c.coef;
    EXPECT_EQ(avant + (c.reponse ? 1 : 0), QxMsgScript_Shown().size()) << c.lettres << " " << c.coef;
  }
  // Null records are accepted: nothing is compared afterwards, the call only has to return.
  ExamineExonerationTO(NULL, NULL, NULL);
}

TEST_F(ReglesQuestionsTest, QualifierGWithARefundBase)
{
  /* HBLD038 has a refund base in 2024: the box; the three answers. */
  const struct { int reponse; int attendu; const char *marques; } cases[] = {
    {QXMSG_CHOIX_1, 0, "OOO"}, {QXMSG_CHOIX_2, -1, "OOO"}, {QXMSG_CHOIX_3, 0, "NNN"}};
  // LigneRegle fills the print marks with 'O', so "OOO" means untouched. Choice 2 (Annuler) is
  // told by -1, while choice 3 returns 0 like choice 1 and shows only in the marks, which become
  // "NNN".
  for (const auto &c : cases) {
    LigneHisto l = LigneRegle(1240601, "", "HBLD038", SOIN2_FLAG_CCAM);
    l.soin.depassement[0] = 'G';
    QxMsgScript_Answer(c.reponse);
    EXPECT_EQ(c.attendu, ProcessingQualificatifDepG(&l.soin2, &l.soin)) << c.reponse;
    EXPECT_EQ(std::string(c.marques), std::string(l.soin.impression, 3)) << c.reponse;
  }
  const QxMsgShown *box = GuiLastBox();
  ASSERT_TRUE(box);
  EXPECT_NE(std::string::npos, box->text.find("code CCAM HBLD038 avec une base de remboursement > 0."));
  EXPECT_EQ("Continuer\r\nAnnuler\r\nL'acte ne s'imprime sur aucune feuille", box->boutons);
  EXPECT_TRUE(box->flags & MB_ICONQUESTION);
}

TEST_F(ReglesQuestionsTest, QualifierGWithoutBaseOrCauseAsksNothing)
{
  LigneHisto sansBase = LigneRegle(1240601, "", "ZZZZ999", SOIN2_FLAG_CCAM);   /* no fee: base below 1 */
  sansBase.soin.depassement[0] = 'G';
  LigneHisto autreCause = LigneRegle(1240601, "", "HBLD038", SOIN2_FLAG_CCAM);
  autreCause.soin.depassement[0] = 'D';
  // Same code and qualifier as a line that does ask, but without SOIN2_FLAG_CCAM, so the missing
  // flag alone keeps the box away.
  LigneHisto ngap = LigneRegle(1240601, "SC", "HBLD038");
  ngap.soin.depassement[0] = 'G';
  EXPECT_EQ(0, ProcessingQualificatifDepG(&sansBase.soin2, &sansBase.soin));
  EXPECT_EQ(0, ProcessingQualificatifDepG(&autreCause.soin2, &autreCause.soin));
  EXPECT_EQ(0, ProcessingQualificatifDepG(&ngap.soin2, &ngap.soin));
  /* A code whose fee the library does not know at the date: the detail's own
   * base amount decides (0 here). */
  LigneHisto baseDetail = LigneRegle(1250601, "", "HBJD001", SOIN2_FLAG_CCAM);
  baseDetail.soin.depassement[0] = 'G';
  EXPECT_EQ(0, ProcessingQualificatifDepG(&baseDetail.soin2, &baseDetail.soin));
  // Covers the four calls above, so it has to come before the next answer brings up a box.
  EXPECT_TRUE(QxMsgScript_Shown().empty());
  baseDetail.soin2.baseCCAM = 2892;
  // Choice 2 is used because its -1 proves the box came up; choice 1 would return 0, the same as
  // no question. The only change since the silent call is the base amount, from 0 to 2892.
  QxMsgScript_Answer(QXMSG_CHOIX_2);
  EXPECT_EQ(-1, ProcessingQualificatifDepG(&baseDetail.soin2, &baseDetail.soin));
}

TEST_F(ReglesQuestionsTest, JawQuestion)
{
  QxMsgScript_Answer(QXMSG_CHOIX_1);
  EXPECT_EQ(1, AskMaxillaire(NULL, 1240601));
  EXPECT_EQ("Détermination du maxillaire : ", GuiLastBox()->text);
  EXPECT_EQ("Haut\r\nBas", GuiLastBox()->boutons);
  QxMsgScript_Answer(QXMSG_CHOIX_2);
  EXPECT_EQ(0, AskMaxillaire(NULL, 1240601));
  // Cancelling gives the same 0 as "Bas", so a caller can't tell the two apart.
  QxMsgScript_Answer(IDCANCEL);
  EXPECT_EQ(0, AskMaxillaire(NULL, 1240601)) << "a box closed otherwise answers 0";
}

}  // namespace
