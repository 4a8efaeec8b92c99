/* The automatic validation of the accounting entries at a practice switch,
 * on fixture files: past pending entries validated, those of the followed
 * accounts kept by the three-condition rule, a voucher with a kept line made
 * pending whole, the shared accounting, and a record locked by another
 * workstation ending the pass. */
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/shell/MainServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCompta.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Fills accounting fixture files, runs AutoValidateAccounting on them and compares the mark and
// validation day of the lines afterwards. SetUp fixes the clock and the data folder, Ecrit creates
// one practice's file, Demande asks for the validation, and Lit reads the outcome back keyed by
// group and account. Within a test the order matters: settings, entries and request first, then
// the pass, then Lit. The locking test also needs a second process, which is this program started
// again on ValidationComptaChild.Run; kChildVar tells that process its task and kEvents names the
// events the two share.
const char kChildVar[] = "TALVO_VALIDATION_COMPTA_CHILD";
const char kEvents[] = "TalvoValidationCompta";
// Dates are (year - 1900) * 10000 + month * 100 + day, so 10 March 2026 is 126 * 10000 + 310 =
// 1260310. Both must agree with the date SetUp gives the clock.
const int32_t kAujourdhui = 1260310, kHier = 1260309;

// One entry to store. A marque of '*' is pending and ' ' is validated; jour is the validation day,
// 0 while pending.
struct Ligne {
  const char *groupe;
  int32_t date;
  const char *compte;
  char statut;
  int32_t valeur;
  char marque;
  int32_t jour;
};

// An ASSERT failing here leaves this helper but not the calling test, which then goes on with a
// missing or partial file.
void Ecrit(int cabinet, const std::vector<Ligne> &lignes)
{
  BtrCompta t(cabinet, 0, 0, NULL);
  ASSERT_EQ(B_OK, t.Cree());
  ASSERT_EQ(B_OK, t.Open(0, 0));
  ASSERT_TRUE(t.EnsureRecordCapacity(COMPTA_LEN));
  for (const Ligne &l : lignes) {
    ComptaRec r;
    memset(&r, 0, sizeof r);
    r.date = l.date;
    memset(r.groupe, ' ', COMPTA_GROUPE_LEN);
    // A short group keeps the blanks set just before: "C01" is stored as "C01  ". The account
    // below gets no such padding, so its text must hold at least COMPTA_COMPTE_LEN characters.
    memcpy(r.groupe, l.groupe, strnlen(l.groupe, COMPTA_GROUPE_LEN));
    memcpy(r.compte, l.compte, COMPTA_COMPTE_LEN);
    r.statut = l.statut;
    r.valeur = l.valeur;
    r.marque = l.marque;
    r.jourValidation = l.jour;
    memcpy(t.pRec, &r, sizeof r);
    t.RecLen = COMPTA_LEN;
    ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0)) << l.groupe;
  }
}

/* Group key (as stored) and its line's account -> mark and validation day. */
std::map<std::string, std::pair<char, int32_t>> Lit(int cabinet)
{
  // A file that cannot be opened gives an empty map. A key looked up in vain then yields mark
  // '\0', which equals neither '*' nor ' ', so the expectations on marks still fail.
  std::map<std::string, std::pair<char, int32_t>> out;
  BtrCompta t(cabinet, 0, 0, NULL);
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(COMPTA_LEN)) return out;
  // The walk stops at the first status other than B_OK, so a read error looks like the end of the
  // file. Two lines with the same group and account would share one map slot, the later one
  // winning.
  for (int st = t.Index(B_GET_FIRST, 0, 0); st == B_OK; st = t.Index(B_GET_NEXT, 0, 0)) {
    const ComptaRec *r = (const ComptaRec *)t.pRec;
    out[std::string(r->groupe, COMPTA_GROUPE_LEN) + " " + std::string(r->compte, COMPTA_COMPTE_LEN)] = {
        r->marque, r->jourValidation};
  }
  return out;
}

// Writes the four bytes in the machine's own order; at + 4 must not pass the end of the string.
void PutLong(std::string &bytes, size_t at, int32_t v) { memcpy(&bytes[at], &v, 4); }

class ValidationComptaTest : public ::testing::Test {
protected:
  std::string dir_;
  void SetUp() override
  {
    dir_ = FreshDataDir("validationcompta");
    SetTestDate(2026, 3, 10, 9);
    Cabinets(1, 'N', ' ');
  }
  void TearDown() override
  {
    BtrLibReset();
    Vizova_SetDataDir(NULL);
    ResetClock();
  }
  /* `count` practices; practice 1 follows accounts 411000 and 401000, the
   * shared accounting (settings block) 467000 and 0; 284 and 439 of
   * practice 1 as given. */
  void Cabinets(int count, char commune, char propre)
  {
    // A count of 1 drops the second practice, which is how the tests get a single-practice setup.
    std::vector<FixturePractice> p = {{"Cabinet Nord", "", 'N', 0}, {"Cabinet Sud", "", 'N', 0}};
    p.resize(count);
    std::string bytes = ConstWFixtureBytes(p);
    PutLong(bytes, 276, 467000);
    PutLong(bytes, 473, 0);
    // The settings block fills the first 512 bytes, so offsets within practice 1 are counted from
    // 512.
    PutLong(bytes, 512 + 260, 411000);
    PutLong(bytes, 512 + 493, 401000);
    bytes[512 + 284] = commune;
    bytes[512 + 439] = propre;
    ASSERT_TRUE(WriteFileBytes(dir_ + "CONST_W.DAT", bytes));
    Vizova_SetDataDir(dir_.c_str());
  }
  static void Demande(const char *valeur) { Zeruda_WritePracticeProfile("COMPTABILITE", "AutoValider", valeur, 1); }
};

TEST_F(ValidationComptaTest, PastPendingEntriesValidatedByTheThreeConditionRule)
{
  // The expected validation day is the entry's own date as a day number, not the date of the pass:
  // the clock stands at 10 March while these entries expect 9 March.
  const int32_t jourHier = Dadodor_NumeroJour(kHier);
  struct Cas {
    Ligne ligne;
    char marque;
    int32_t jour;
  };
  // C03 to C07 share a status and amount that allow keeping and vary the account alone; C08 to C10
  // use the followed account itself and each break one other condition. A failure thus points at
  // one condition. C11 checks that an existing validation day, 123, is not overwritten.
  const std::vector<Cas> cas = {
      {{"C01", kAujourdhui, "512000", ' ', 0, '*', 0}, '*', 0},        /* today: never */
      {{"C02", kHier, "512000", ' ', 0, '*', 0}, ' ', jourHier},       /* another account */
      {{"C03", kHier, "411300", 'R', 100, '*', 0}, '*', 0},            /* followed, digits 3-4 "13": kept */
      {{"C04", kHier, "411400", 'R', 100, '*', 0}, ' ', jourHier},     /* digits 3-4 "14" */
      {{"C05", kHier, "410900", 'R', 100, '*', 0}, '*', 0},            /* digit 3 '0', any digit 4 */
      {{"C06", kHier, "401200", 'R', 100, '*', 0}, '*', 0},            /* the second account */
      {{"C07", kHier, "411001", 'R', 100, '*', 0}, ' ', jourHier},     /* digit 6 differs */
      {{"C08", kHier, "411000", '*', 100, '*', 0}, ' ', jourHier},     /* status '*' */
      {{"C09", kHier, "411000", '+', 100, '*', 0}, ' ', jourHier},     /* status '+' */
      {{"C10", kHier, "411000", 'R', 0, '*', 0}, ' ', jourHier},       /* no amount */
      {{"C11", 1260201, "512000", ' ', 0, ' ', 123}, ' ', 123},        /* already validated */
  };
  std::vector<Ligne> lignes;
  for (const Cas &c : cas) lignes.push_back(c.ligne);
  Ecrit(1, lignes);
  Demande("1");
  AutoValidateAccounting(NULL);
  auto lu = Lit(1);
  // Catches lines lost or merged in the map before the lookups below, which would add missing keys
  // silently.
  ASSERT_EQ(cas.size(), lu.size());
  for (const Cas &c : cas) {
    // Three blanks: two pad the three-character group to its stored width of five, and the third
    // is the separator Lit puts in.
    auto v = lu[std::string(c.ligne.groupe) + "   " + c.ligne.compte];
    EXPECT_EQ(c.marque, v.first) << c.ligne.groupe;
    EXPECT_EQ(c.jour, v.second) << c.ligne.groupe;
  }
}

TEST_F(ValidationComptaTest, NothingWhenThePracticeDoesNotAskForIt)
{
  Ecrit(1, {{"C02", kHier, "512000", ' ', 0, '*', 0}});
  // The absent value must come first, since Demande can write a value but not remove it. The cast
  // gives the list a single element type, without which it would not compile.
  for (const char *valeur : {(const char *)NULL, "0", "0 non"}) {
    if (valeur) Demande(valeur);
    AutoValidateAccounting(NULL);
    EXPECT_EQ('*', Lit(1)["C02   512000"].first) << (valeur ? valeur : "absent");
  }
}

TEST_F(ValidationComptaTest, AVoucherWithAKeptLineIsPendingWholeAgain)
{
  // The lower-case line was validated before the pass, with day 55, yet must come back as '*' and
  // day 0. Reopening a voucher therefore reaches lines of other dates and accounts that this pass
  // did not validate itself.
  Ecrit(1, {{"V0100", 1260308, "411300", 'R', 100, '*', 0},   /* kept */
            {"V0100", 1260308, "706000", ' ', 0, '*', 0},     /* validated, then pending again */
            {"v0100", 1260307, "512000", ' ', 0, ' ', 55},    /* the same voucher, its case aside */
            {"V0200", 1260308, "706000", ' ', 0, '*', 0}});   /* another voucher: validated */
  Demande("1");
  AutoValidateAccounting(NULL);
  auto lu = Lit(1);
  EXPECT_EQ(std::make_pair('*', 0), lu["V0100 411300"]);
  EXPECT_EQ(std::make_pair('*', 0), lu["V0100 706000"]);
  EXPECT_EQ(std::make_pair('*', 0), lu["v0100 512000"]);
  EXPECT_EQ(std::make_pair(' ', (int32_t)Dadodor_NumeroJour(1260308)), lu["V0200 706000"]);
}

TEST_F(ValidationComptaTest, TheSharedAccountingAndThePracticesOwn)
{
  // commune and propre are the bytes 284 and 439 of practice 1. The rounds show that the shared
  // accounting needs both 'O' and a second practice, and that 'N' in propre excludes the
  // practice's own accounting only when the shared one is in use.
  struct Cas {
    int count;
    char commune, propre;
    bool communeTraitee, propreTraitee;
  };
  for (const Cas &c : std::vector<Cas>{{2, 'O', 'N', true, false},
                                       {2, 'O', ' ', true, true},
                                       {1, 'O', ' ', false, true},
                                       {2, 'N', 'N', false, true}}) {
    // Each round rebuilds the folder and settings that SetUp made, so that no entry validated in
    // one round is seen by the next.
    BtrLibReset();
    dir_ = FreshDataDir("validationcompta");
    Cabinets(c.count, c.commune, c.propre);
    Ecrit(1, {{"P01", kHier, "512000", ' ', 0, '*', 0}});
    /* The shared accounting follows the settings block's accounts, not the practice's. */
    Ecrit(99, {{"S01", kHier, "460300", 'R', 100, '*', 0}, {"S02", kHier, "411300", 'R', 100, '*', 0}});
    Demande("1");
    AutoValidateAccounting(NULL);
    const std::string quoi = std::to_string(c.count) + c.commune + c.propre;
    EXPECT_EQ(c.propreTraitee ? ' ' : '*', Lit(1)["P01   512000"].first) << quoi;
    auto commune = Lit(99);
    // S01 stays pending in all four rounds, either kept by the rule under 467000 or not treated at
    // all. S02 tells the two apart: it would be kept under the practice's 411000 but is validated
    // under the shared accounts.
    EXPECT_EQ('*', commune["S01   460300"].first) << quoi;
    EXPECT_EQ(c.communeTraitee ? ' ' : '*', commune["S02   411300"].first) << quoi;
  }
}

}  // namespace

/* The other workstation: the entry of voucher "L0003" locked until released. */
TEST(ValidationComptaChild, Run)
{
  // In an ordinary run the variable is absent and the test skips itself; it works only when the
  // locking test starts it.
  TacheSecondPoste t;
  if (!LitTacheSecondPoste(kChildVar, &t)) GTEST_SKIP() << "runs only as the other workstation of the validation tests";
  EvenementsEnfant e;
  ASSERT_TRUE(e.Ouvre(kEvents, t.parent));
  BtrCompta c(1, 0, 0, NULL);
  ASSERT_EQ(B_OK, c.Open(0, 0));
  ASSERT_TRUE(c.EnsureRecordCapacity(COMPTA_LEN));
  // Key 1 is searched by group, and the five characters fill the key exactly, with no padding
  // needed.
  memcpy(c.KeyBuf, "L0003", COMPTA_GROUPE_LEN);
  ASSERT_EQ(B_OK, c.Index(B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK, 1, 0));
  // The unlock must stay after this call, because the parent runs its pass while the lock is held.
  e.Pret();
  c.Index(B_UNLOCK, 1, 0);
}

TEST_F(ValidationComptaTest, ARecordLockedByAnotherWorkstationEndsThePass)
{
  Ecrit(1, {{"L0001", 1260301, "512000", ' ', 0, '*', 0},
            {"L0002", 1260302, "512000", ' ', 0, '*', 0},
            {"L0003", 1260303, "512000", ' ', 0, '*', 0},
            {"L0004", 1260304, "512000", ' ', 0, '*', 0},
            {"L0005", 1260305, "512000", ' ', 0, '*', 0}});
  Demande("1");
  BtrLibReset();
  SecondPoste poste;
  poste.Ouvre(kEvents);
  poste.Demarre("ValidationComptaChild.Run", kChildVar, "lock", dir_);
  // Must run between Demarre and Ferme, while the other process holds L0003.
  AutoValidateAccounting(NULL);
  poste.Ferme();
  std::string marques;
  // The map sorts by group, so character n of the string is the mark of entry n: two blanks for
  // L0001 and L0002, then '*' for the locked entry and the two after it.
  for (auto &l : Lit(1)) marques += l.second.first;
  EXPECT_EQ("  ***", marques) << "validated up to the locked entry, not beyond";
}
