/* The rebuild of the record files on a fresh data folder. The fixture files
 * are made through the raw call (a 32-byte record, a number in its first
 * four bytes); the engine's read seam makes chosen reads answer 2 or 54. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/frame/FrameState.h"
#include "C/shell/Reindex.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "res/MainIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

// Environment variable that carries the task to the second process. The parent passes this name
// when it starts the child and the child test reads it; without it that test skips itself.
const char kChildVar[] = "TALVO_REINDEX_CHILD";
const uint16_t kRecLen = 32;

/* A file of `n` records: key 0 on the number (bytes 1-4, unique), key 1 on
 * bytes 5-6 (duplicates); record i holds i, i % 7 and a filler. With
 * `repeat`, record i holds i % repeat and 0, key 0 taking duplicates. */
void MakeFile(const std::string &path, uint32_t n, uint32_t repeat = 0)
{
  BtrRawCreateSpec spec;
  // Fields not set below must reach the engine as zero, not as stack remains.
  memset(&spec, 0, sizeof spec);
  spec.file.recordLength = kRecLen;
  spec.file.pageSize = 4096;
  spec.file.keyCount = 2;
  // Key positions count from 1: position 1, length 4 is rec[0..3], and position 5, length 2 is
  // rec[4..5], the bytes filled in the loop below.
  spec.parts[0] = {1, 4, (uint16_t)(BSF_BINARY | (repeat ? BSF_DUPLICATES : 0)), 0, 0, 0, 0, 0, 0};
  spec.parts[1] = {5, 2, BSF_BINARY | BSF_MODIFIABLE | BSF_DUPLICATES, 0, 0, 0, 0, 0, 0};
  uint8_t pos[BTR_POSBLOCK_SIZE] = {0};
  char key[256];
  lstrcpynA(key, path.c_str(), sizeof key);
  // The length is both input and output of a raw call, which is why it is set again before the
  // open and before each insert.
  uint16_t len = sizeof spec;
  ASSERT_EQ(B_OK, BtrRawCall(B_CREATE, pos, &spec, &len, key, 0));
  len = kRecLen;
  uint8_t rec[kRecLen];
  ASSERT_EQ(B_OK, BtrRawCall(B_OPEN, pos, rec, &len, key, 0));
  for (uint32_t i = 1; i <= n; i++) {
    memset(rec, 'a' + i % 26, sizeof rec);
    // With n = 30 and repeat = 10 the numbers run 1 to 9, then 0, three times over. The filler has
    // to be written first because it covers the whole record, key bytes included.
    const uint32_t numero = repeat ? i % repeat : i;
    memcpy(rec, &numero, 4);
    uint16_t k = (uint16_t)(repeat ? 0 : i % 7);
    memcpy(rec + 4, &k, 2);
    len = kRecLen;
    ASSERT_EQ(B_OK, BtrRawCall(B_INSERT, pos, rec, &len, key, 0)) << i;
  }
  BtrRawCall(B_CLOSE, pos, NULL, NULL, NULL, 0);
}

/* What a file holds: its statistics and its records' numbers by key 0. */
struct Contenu {
  BtrRawCreateSpec spec;
  std::vector<uint32_t> numeros;
};
// Opens the file read-only, takes its statistics, then walks key 0. The numbers come in key order,
// so two files compare equal even when their records lie in a different physical order.
Contenu Lit(const std::string &path)
{
  Contenu c;
  memset(&c.spec, 0, sizeof c.spec);
  uint8_t pos[BTR_POSBLOCK_SIZE] = {0};
  char key[256];
  lstrcpynA(key, path.c_str(), sizeof key);
  uint8_t rec[512];
  uint16_t len = sizeof rec;
  EXPECT_EQ(B_OK, BtrRawCall(B_OPEN, pos, rec, &len, key, BOM_READ_ONLY)) << path;
  len = sizeof c.spec;
  BtrRawCall(B_STAT, pos, &c.spec, &len, key, -2);
  len = sizeof rec;
  // The walk ends at the first status other than B_OK. A read error thus shows up as missing
  // numbers in the caller's comparison, not as a failure here.
  for (int st = BtrRawCall(B_GET_FIRST, pos, rec, &len, key, 0); st == B_OK;
       st = BtrRawCall(B_GET_NEXT, pos, rec, &len, key, 0), len = sizeof rec) {
    uint32_t n;
    memcpy(&n, rec, 4);
    c.numeros.push_back(n);
  }
  BtrRawCall(B_CLOSE, pos, NULL, NULL, NULL, 0);
  return c;
}

bool Existe(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

/* The read seam's plan: reads counted from 1 within a run. */
int g_lectures;
int g_faute54Tous;       /* every n-th read answers 54 */
int g_annuleA;           /* the n-th read sets the cancel flag */
// Counts the step reads in both directions and turns the step to the first record into an I/O
// error. The other steps keep their real status, so the records stay reachable from the end.
int FauteLecture(int op, int status)
{
  const int base = BtrUnbiased(op);
  if (base != B_STEP_FIRST && base != B_STEP_NEXT && base != B_STEP_LAST && base != B_STEP_PREVIOUS) return status;
  g_lectures++;
  if (base == B_STEP_FIRST) return B_IO_ERROR;  /* used only by the backwards test */
  return status;
}
// Plays two plans on forward steps: unreadable records at a fixed interval, or a cancel at a given
// read. A zero in either global switches that plan off.
int Faute54(int op, int status)
{
  const int base = BtrUnbiased(op);
  if (base != B_STEP_FIRST && base != B_STEP_NEXT) return status;
  g_lectures++;
  // A real status other than B_OK passes unchanged, so the end of the file is still seen. The
  // interval is tested before the modulo, which would otherwise divide by zero.
  if (status == B_OK && g_faute54Tous && g_lectures % g_faute54Tous == 0) return 54;
  // The cancel goes straight to the dialog procedure, as a click on its button would. The read
  // itself still succeeds, so it is the cancel and not an error that stops the copy.
  if (g_annuleA && g_lectures == g_annuleA) ReindexCancel_DlgProc(NULL, WM_COMMAND, IDCANCEL, 0);
  return status;
}

/* Dialog 144 as it stands during the copy, once. */
int g_capture144;
// Hooked on the reads because the copy runs inside the click on OK, when the test has no control
// of its own. The flag stays 0 until the window is found, so it also proves that the window was
// up.
int Capture144(int, int status)
{
  if (!g_capture144) {
    HWND w = GuiFindWindow("#32770", "Réindexation", 0);
    if (w) {
      GuiSaveScreenshot(w, "reindex-144");
      g_capture144 = 1;
    }
  }
  return status;
}

// Replacement step that fails with access denied and touches neither file, which leaves the
// original and the finished copy side by side.
BOOL RemplaceEchoue(const char *, const char *)
{
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
// Reports 5000 free bytes. 300 records of 32 bytes already take 9600, so SOINS.DAT cannot fit in
// the dialog test.
int PeuDePlace(const char *, uint64_t *out)
{
  *out = 5000;
  return 1;
}

// Gives each test its own data folder, a fixed clock and a known computer name, so that log lines
// can be compared whole.
class ReindexTest : public ScriptedTest {
protected:
  std::string dir_;
  // The computer name is the entry set from the start. Tests change a member and then call
  // SetReindexSeams again before the rebuild.
  ReindexSeams seams_ = {NULL, "POSTE-TEST", NULL};
  void SetUp() override
  {
    ScriptedTest::SetUp();
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = FreshDataDir((std::string("reindex-") + t->name()).c_str());
    Vizova_SetDataDir(dir_.c_str());
    // These values come back in the log as 09/03/2026 and 14:05.
    SetTestDate(2026, 3, 9, 14, 5, 0);
    SetReindexSeams(&seams_);
    ResetReindexState();
    g_lectures = g_faute54Tous = g_annuleA = g_capture144 = 0;
  }
  void TearDown() override
  {
    // The read fault is removed first, because a failed assertion can leave a test before its own
    // removal and later reads would then be hit.
    BtrSetRawReadFault(NULL);
    SetReindexSeams(NULL);
    ResetReindexState();
    BtrLibReset();
    ResetClock();
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  std::string P(const char *name) const { return dir_ + name; }
  std::string Log(void) const { return ReadWholeFile(P(REINDEX_LOG_NAME)); }
};

}  // namespace

/* The other workstation: holds the file open until released. */
TEST(ReindexChild, HoldOpen)
{
  TacheSecondPoste t;
  // In an ordinary run the variable is absent and the test is skipped; it does its work when
  // SecondPoste starts it by name.
  if (!LitTacheSecondPoste(kChildVar, &t)) GTEST_SKIP() << "runs only as the other workstation of the rebuild tests";
  // The event names are built from the parent's id, so both processes reach the same pair and
  // parallel runs do not meet.
  HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EvenementDeuxPostes("TalvoReindex", t.parent, "ready").c_str());
  HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, EvenementDeuxPostes("TalvoReindex", t.parent, "release").c_str());
  ASSERT_TRUE(ready && release);
  uint8_t pos[BTR_POSBLOCK_SIZE] = {0};
  char key[260];
  lstrcpynA(key, (t.dir + t.task).c_str(), sizeof key);
  uint8_t rec[64];
  uint16_t len = sizeof rec;
  ASSERT_EQ(B_OK, BtrRawCall(B_OPEN, pos, rec, &len, key, 0));
  // Signalled after the open has succeeded, so the parent starts its rebuild while the file is
  // really held.
  SetEvent(ready);
  // The wait is limited to 60 seconds, so the child ends even if the parent goes away without
  // releasing it.
  WaitForSingleObject(release, 60000);
  BtrRawCall(B_CLOSE, pos, NULL, NULL, NULL, 0);
}

TEST(ReindexRules, NamesKindsAndProgress)
{
  // A short name has at most eight characters, no blank, one dot and a three-letter extension:
  // LONGNAME1 fails by one character. CONST_W.DAT is short but not listed, so the two answers are
  // independent.
  const struct {
    const char *name;
    int shortName, listed, kind;
  } kNames[] = {{"CLIENTS.DAT", 1, 1, 1}, {"SOINS2.DAT", 1, 1, 0}, {"CONST_W.DAT", 1, 0, 0},
                {"JNLOT.DAT", 1, 1, 2},   {"JNFSELOT.DAT", 1, 1, 2}, {"XJNLOT01.DAT", 1, 1, 2},
                {"LONGNAME1.DAT", 0, 1, 0}, {"A B.DAT", 0, 1, 0},    {"A.B.DAT", 0, 1, 0},
                {"OBS.DATA", 0, 1, 0}};
  for (const auto &c : kNames) {
    EXPECT_EQ(c.shortName, IsReindexShortName(c.name)) << c.name;
    EXPECT_EQ(c.listed, IsReindexListed(c.name)) << c.name;
    EXPECT_EQ(c.kind, ReindexSpecKind(c.name)) << c.name;
  }
  // The right edge is the left edge plus the width times done over total: 10 + 100 * 500 / 1000 =
  // 60. A total of 0 must not be divided by, and 1200 of 1000 is held at 110.
  EXPECT_EQ(110, ReindexProgressRight(10, 100, 0, 0)) << "no total: full width";
  EXPECT_EQ(10, ReindexProgressRight(10, 100, 0, 1000));
  EXPECT_EQ(60, ReindexProgressRight(10, 100, 500, 1000));
  EXPECT_EQ(110, ReindexProgressRight(10, 100, 1200, 1000)) << "never past the frame";
}

// The contents are read before and after through the same helper, so records, key parts and page
// size are compared with what the file really held, not with the creation values.
TEST_F(ReindexTest, AThousandRecordsKeepTheirRecordsAndKeysAndOneLogEntry)
{
  MakeFile(P("SOINS.DAT"), 1000);
  const Contenu avant = Lit(P("SOINS.DAT"));
  ASSERT_EQ(1000u, avant.numeros.size());
  EXPECT_EQ(1, ReindexFile(NULL, "SOINS.DAT"));
  const Contenu apres = Lit(P("SOINS.DAT"));
  EXPECT_EQ(avant.numeros, apres.numeros);
  EXPECT_EQ(1000u, apres.spec.file.recordCount);
  EXPECT_EQ(0, memcmp(avant.spec.parts, apres.spec.parts, sizeof avant.spec.parts)) << "the same keys";
  EXPECT_EQ(avant.spec.file.pageSize, apres.spec.file.pageSize);
  EXPECT_FALSE(Existe(P(REINDEX_TEMP_NAME)));
  // An entry starts with its line break, so entries can be appended one after another; the file
  // name is logged in lower case.
  EXPECT_EQ("\r\nsoins.dat réindexé le 09/03/2026 à 14:05 sur le poste POSTE-TEST : terminé", Log());
}

// Two names whose layout is not taken over from the old file: CLIENTS.DAT changes its page size,
// and JNLOT.DAT goes from the fixture's two keys to three fixed ones.
TEST_F(ReindexTest, ClientsGets1536PagesAndTheLotJournalTheFixedKeys)
{
  MakeFile(P("CLIENTS.DAT"), 20);
  MakeFile(P("JNLOT.DAT"), 20);
  EXPECT_EQ(1, ReindexFile(NULL, "CLIENTS.DAT"));
  EXPECT_EQ(1, ReindexFile(NULL, "JNLOT.DAT"));
  const Contenu c = Lit(P("CLIENTS.DAT"));
  EXPECT_EQ(REINDEX_CLIENTS_PAGE, c.spec.file.pageSize);
  EXPECT_EQ(20u, c.numeros.size());
  const Contenu j = Lit(P("JNLOT.DAT"));
  EXPECT_EQ(3, j.spec.file.keyCount);
  // Position, length and flags of five parts that form three keys. Flag 16 joins a part to the
  // next: 20 and 19 contain it, so parts 0 and 1 make key 0, part 2 is key 1, and parts 3 and 4
  // make key 2.
  const uint16_t kParts[5][3] = {{1, 4, 20}, {5, 2, 4}, {7, 4, 7}, {5, 2, 19}, {11, 6, 3}};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(kParts[i][0], j.spec.parts[i].position) << i;
    EXPECT_EQ(kParts[i][1], j.spec.parts[i].length) << i;
    /* the binary type (4) is the engine's business: it states the others */
    const int kept = BSF_DUPLICATES | BSF_MODIFIABLE | BSF_SEGMENTED;
    EXPECT_EQ(kParts[i][2] & kept, j.spec.parts[i].flags & kept) << i;
  }
  EXPECT_EQ(20u, j.numeros.size());
}

// When the step to the first record fails, the rebuild must start from the last record and go
// back. The total of 52 reads shows that it turned round at once and did not retry the start.
TEST_F(ReindexTest, AFileUnreadableFromItsStartIsWalkedBackwards)
{
  MakeFile(P("SOINS.DAT"), 50);
  BtrSetRawReadFault(FauteLecture);
  EXPECT_EQ(1, ReindexFile(NULL, "SOINS.DAT"));
  BtrSetRawReadFault(NULL);
  EXPECT_EQ(50u, Lit(P("SOINS.DAT")).numeros.size());
  EXPECT_EQ(52, g_lectures) << "the first read, the last, 49 previous and the end";
}

TEST_F(ReindexTest, UnreadableAndDuplicateRecordsAreDroppedAndTold)
{
  /* 100 records, every 10th read unreadable (54) */
  MakeFile(P("SOINS.DAT"), 100);
  // Reads 10, 20 and so on to 100 fail, which is 10 of the 100 records. The copy has to step past
  // a bad record and go on, leaving 90.
  g_faute54Tous = 10;
  BtrSetRawReadFault(Faute54);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ReindexFile(NULL, "SOINS.DAT"));
  BtrSetRawReadFault(NULL);
  EXPECT_EQ(90u, Lit(P("SOINS.DAT")).numeros.size());
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("SOINS.DAT : 10 enregistrement(s)"));
  EXPECT_NE(std::string::npos, Log().find("POSTE-TEST, 10 enregistrement(s) non recopié(s) : terminé"));
}

// The fixed key 0 covers bytes 1-6 and takes no duplicates. The 30 records hold ten distinct
// values three times, so 10 are inserted and 20 refused; the refused ones are counted and told,
// and the rebuild still succeeds.
TEST_F(ReindexTest, DuplicatesUnderTheFixedKeysAreDropped)
{
  /* bytes 1-6 repeat every 10 records: the lot journal's key 0 takes them once */
  MakeFile(P("JNLOT.DAT"), 30, 10);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ReindexFile(NULL, "JNLOT.DAT"));
  EXPECT_EQ(10u, Lit(P("JNLOT.DAT")).numeros.size());
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("JNLOT.DAT : 20 enregistrement(s)"));
}

TEST_F(ReindexTest, CancelMidwayKeepsTheFileAndDeletesTheCopy)
{
  MakeFile(P("SOINS.DAT"), 200);
  const std::string avant = ReadWholeFile(P("SOINS.DAT"));
  // Halfway through the 200 records. The original is compared byte for byte, since the copy goes
  // to a temporary file and a cancel must come before any replacement.
  g_annuleA = 100;
  BtrSetRawReadFault(Faute54);
  EXPECT_EQ(0, ReindexFile(NULL, "SOINS.DAT"));
  BtrSetRawReadFault(NULL);
  EXPECT_EQ(avant, ReadWholeFile(P("SOINS.DAT")));
  EXPECT_FALSE(Existe(P(REINDEX_TEMP_NAME)));
  EXPECT_NE(std::string::npos, Log().find(" : non effectué"));
}

// After a failed replacement the finished copy is kept, unlike after a cancel, and it can be read
// with its 30 records.
TEST_F(ReindexTest, AFailingReplaceKeepsTheOriginalAndTheCopy)
{
  MakeFile(P("SOINS.DAT"), 30);
  const std::string avant = ReadWholeFile(P("SOINS.DAT"));
  seams_.replaceFile = RemplaceEchoue;
  SetReindexSeams(&seams_);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ReindexFile(NULL, "SOINS.DAT"));
  EXPECT_EQ(avant, ReadWholeFile(P("SOINS.DAT")));
  EXPECT_EQ(30u, Lit(P(REINDEX_TEMP_NAME)).numeros.size()) << "the copy stays";
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("n'a pas pu être remplacé"));
  EXPECT_EQ("\r\nsoins.dat réindexé le 09/03/2026 à 14:05 sur le poste POSTE-TEST : non effectué", Log());
}

TEST_F(ReindexTest, AFileOpenOnAnotherWorkstationIsRefusedAndStaysWhole)
{
  MakeFile(P("SOINS.DAT"), 30);
  const std::string avant = ReadWholeFile(P("SOINS.DAT"));
  // The engine is reset first, so that the file is held by the other process and not by what this
  // one used to build it.
  BtrLibReset();
  SecondPoste other;
  other.Ouvre("TalvoReindex");
  other.Demarre("ReindexChild.HoldOpen", kChildVar, "SOINS.DAT", dir_);
  QxMsgScript_Answer(IDOK); /* the engine's error */
  EXPECT_EQ(0, ReindexFile(NULL, "SOINS.DAT"));
  // The other process is released before the file is read again for the comparison.
  other.Ferme();
  EXPECT_EQ(avant, ReadWholeFile(P("SOINS.DAT")));
  EXPECT_FALSE(Existe(P(REINDEX_TEMP_NAME)));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  // A refused open leaves no entry at all, whereas a cancelled or failed rebuild logs that it was
  // not carried out.
  EXPECT_EQ("", Log()) << "nothing was started";
}

TEST_F(ReindexTest, WithoutAComputerNameThePracticeIsLogged)
{
  seams_.computerName = "";
  SetReindexSeams(&seams_);
  GetFrameState()->cabinetCourant = 2;
  ConstWRecord &cab = GetFrameState()->cabinets.current;
  // The name field has a fixed width, padded with blanks, and is held scrambled. The log must show
  // it readable and without the padding.
  memset(cab.cabinet.nom, ' ', sizeof cab.cabinet.nom);
  memcpy(cab.cabinet.nom, "Dr Morel", 8);
  ConstW_Scramble(cab.cabinet.nom, sizeof cab.cabinet.nom);
  MakeFile(P("SOINS.DAT"), 3);
  EXPECT_EQ(1, ReindexFile(NULL, "SOINS.DAT"));
  EXPECT_EQ("\r\nsoins.dat réindexé le 09/03/2026 à 14:05 au cabinet 2 (Dr Morel) : terminé", Log());
  // The frame state is global and the fixture's TearDown does not reset these two fields, so the
  // test clears them itself.
  GetFrameState()->cabinetCourant = 0;
  memset(&cab, 0, sizeof cab);
}

TEST_F(ReindexTest, TheDialogListsChecksTheSpaceAndRebuildsTheSelection)
{
  MakeFile(P("SOINS.DAT"), 300);
  MakeFile(P("CLIENTS.DAT"), 10);
  MakeFile(P("LONGNAME1.DAT"), 10);
  ConstWRecord r;
  memset(&r, 0, sizeof r);
  // This creates CONST_W.DAT in the folder, so that its absence from the list is tested against a
  // file that exists.
  ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(0, &r));
  const std::string longAvant = ReadWholeFile(P("LONGNAME1.DAT"));
  seams_.freeBytes = PeuDePlace;
  SetReindexSeams(&seams_);
  QxMsgScript_Answer(IDOK); /* 219 for SOINS.DAT, larger than 5000 bytes */
  static std::string dir;
  dir = dir_;
  // The script is registered first and runs inside RunReindexDialog, while the dialog is up. The
  // list is sorted: CLIENTS.DAT is 0, LONGNAME1.DAT 1 and SOINS.DAT 2.
  DialogScript_Expect(IDD_REINDEX, [](HWND dlg) {
    HWND liste = GetDlgItem(dlg, IDC_REINDEX_LISTE);
    ASSERT_EQ(3, GuiItemCount(dlg, IDC_REINDEX_LISTE)) << "no CONST_W.DAT";
    char t[64];
    SendMessageA(liste, LB_GETTEXT, 0, (LPARAM)t);
    EXPECT_STREQ("CLIENTS.DAT", t);
    EXPECT_EQ("3", GuiText(dlg, IDC_REINDEX_FICHIER));
    GuiSaveScreenshot(dlg, "reindex-146");
    /* SOINS.DAT (last) is too large for the free space */
    SendMessageA(liste, LB_SETCARETINDEX, 2, 0);
    // Windows sends no selection notice for LB_SETSEL, so the next line sends it by hand; that
    // notice is what triggers the check of the free space.
    SendMessageA(liste, LB_SETSEL, TRUE, 2);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_REINDEX_LISTE, LBN_SELCHANGE), (LPARAM)liste);
    EXPECT_EQ(0, SendMessageA(liste, LB_GETSEL, 2, 0)) << "deselected";
    /* all: CLIENTS.DAT and the long name (skipped) */
    GuiClick(dlg, IDC_REINDEX_TOUS);
    // SOINS.DAT is taken out by index so that two files remain for the run.
    SendMessageA(liste, LB_SETSEL, FALSE, 2);
    EXPECT_EQ(2, SendMessageA(liste, LB_GETSELCOUNT, 0, 0));
    // The click returns after the whole selection has been handled, so the lines below see the
    // final state: nothing selected, the file text empty and the dialog enabled again.
    GuiClick(dlg, IDOK);
    EXPECT_EQ(0, SendMessageA(liste, LB_GETSELCOUNT, 0, 0)) << "each done deselected";
    EXPECT_EQ("", GuiText(dlg, IDC_REINDEX_FICHIER));
    EXPECT_TRUE(IsWindowEnabled(dlg));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  DialogScript_Expect(IDD_REINDEX_WARNING, [](HWND dlg) {
    GuiSaveScreenshot(dlg, "reindex-145");
    GuiClick(dlg, IDOK);
  }, 0);
  BtrSetRawReadFault(Capture144);
  EXPECT_EQ(1, RunReindexDialog(NULL));
  BtrSetRawReadFault(NULL);
  EXPECT_TRUE(g_capture144) << "the cancel window was up during the copy";
  EXPECT_EQ(REINDEX_CLIENTS_PAGE, Lit(P("CLIENTS.DAT")).spec.file.pageSize);
  // The long name was selected, yet its bytes are unchanged and the log does not mention it: it
  // was passed over before any work began.
  EXPECT_EQ(longAvant, ReadWholeFile(P("LONGNAME1.DAT")));
  const std::string log = Log();
  EXPECT_EQ(0u, log.find("\r\nclients.dat ")) << log;
  EXPECT_EQ(std::string::npos, log.find("longname1")) << log;
}

// The first script does nothing, so the cancel of the warning alone has to end the list dialog;
// otherwise RunReindexDialog would not return.
TEST_F(ReindexTest, TheWarningsCancelClosesTheList)
{
  DialogScript_Expect(IDD_REINDEX, [](HWND) {}, 0);
  DialogScript_Expect(IDD_REINDEX_WARNING, [](HWND dlg) { GuiClick(dlg, IDCANCEL); }, 0);
  EXPECT_EQ(1, RunReindexDialog(NULL));
}
