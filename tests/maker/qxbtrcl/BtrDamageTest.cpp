/* Damaged data files: a clear status and the report, never a crash, and the
 * file is left as it was found. */
#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/maker/qxbtrcl/BtrFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes damaged bytes over a data file, opens it through a fixture table and checks the status,
// the report and the bytes left on disk. One test uses contents that were never a table; the other
// spoils a real VAR.DAT of 200 records and walks what can still be read. ReportOf turns the
// table's last status into the text of a scripted box, so the calls made before it decide which
// text comes out.
void WriteFileBytes(const std::string &path, const std::string &bytes)
{
  // Sharing 0 makes this fail while another handle on the file is open, so tables must have let go
  // of it first; CREATE_ALWAYS drops the old contents.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD n = 0;
  if (!bytes.empty()) WriteFile(h, bytes.data(), (DWORD)bytes.size(), &n, NULL);
  CloseHandle(h);
}

/* The report that the table object gives for its last status, answered. */
std::string ReportOf(BtrBase &t)
{
  BtrSetErrorReport(ErrBtrv);
  QxMsgScript_Begin();
  QxMsgScript_Answer(IDOK);
  t.AfficheErreur(B_OPEN);
  std::string problems;
  EXPECT_EQ(1, QxMsgScript_End(&problems)) << problems;
  BtrSetErrorReport(NULL);
  return QxMsgScript_Shown().empty() ? std::string() : QxMsgScript_Shown()[0].text;
}

class BtrDamage : public BtrTest {
protected:
  void SetUp() override
  {
    BtrTest::SetUp();
    ASSERT_TRUE(LoadTestResources() != NULL);
  }
};

TEST_F(BtrDamage, AFileThatIsNoRecordFileAnswers30AndStaysAsItWas)
{
  std::string garbage(8192, '\0');
  unsigned seed = 12345;
  for (char &c : garbage) c = (char)((seed = seed * 1103515245 + 12345) >> 16);
  struct Case {
    const char *what;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", garbage},
      {"empty", std::string()},
      {"text", std::string("CLIENTS 0001 DUPONT\r\n")},
  };
  std::string path = dir_ + "FIX.DAT";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(path, c.bytes);
    FixTable t; /* its class creates missing files: this one is not missing */
    EXPECT_EQ(B_NOT_A_RECORD_FILE, t.Open(0, 0));
    EXPECT_EQ(B_TABLE_NOT_OPEN, GetById(t, 1));
    EXPECT_EQ(c.bytes, ReadWholeFile(path)) << "nothing was written to it";
    t.Index(B_CLOSE, 0, 0);
    std::string box = ReportOf(t);
    EXPECT_NE(std::string::npos, box.find("n° 666")) << box;
    // The first report follows a read on the unopened table and a close, and shows 666; opening
    // again makes 30 the last status for the second.
    EXPECT_EQ(B_NOT_A_RECORD_FILE, t.Open(0, 0));
    box = ReportOf(t);
    EXPECT_EQ(0u, box.find("Erreur Btrieve n° 30 sur le fichier " + path + "\r\n\r\n")) << box;
    EXPECT_NE(std::string::npos, box.find("pas un fichier de données")) << box;
  }
}

TEST_F(BtrDamage, ADamagedFileAnswersAnErrorAndKeepsItsBytes)
{
  std::string path = dir_ + "VAR.DAT";
  const uint32_t count = 200;
  {
    FixTable t(&VarSpec);
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_EQ(1, t.GrowRecord(3000));
    for (uint32_t id = 1; id <= count; id++) {
      // Every byte after the id repeats the id's low byte (200 gives 0xC8), which lets the walk
      // below compare byte 2999 with the id and catch a record read only in part.
      memset(t.pRec, (int)id, 3000);
      memcpy(t.pRec, &id, 4);
      t.RecLen = 3000;
      ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
    }
  }
  BtrLibReset();
  std::string whole = ReadWholeFile(path);
  ASSERT_GT(whole.size(), 300000u);
  std::string pages = whole, inside = whole;
  // The offset is 40% of the file rounded down to a multiple of 4096: 700000 bytes give 280000,
  // then 278528. With the size above 300000, the 65536 bytes written from there stay inside the
  // string.
  memset(&pages[(whole.size() * 4 / 10) & ~(size_t)4095], 0x5A, 16 * 4096); /* sixteen whole pages */
  memset(&inside[(whole.size() * 4 / 10 & ~(size_t)4095) + 3000], 0x5A, 200); /* inside one record */
  const struct {
    const char *what;
    std::string bytes;
  } cases[] = {{"truncated to half", whole.substr(0, whole.size() / 2)},
               {"pages overwritten", pages},
               {"bytes of a record overwritten", inside}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string &cut = c.bytes;
    bool truncated = cut.size() < whole.size();
    WriteFileBytes(path, cut);
    FixTable t(&VarSpec);
    int st = t.Open(0, 0);
    if (truncated) {
      EXPECT_EQ(B_IO_ERROR, st) << "a file shorter than it says is damaged";
    }
    /* Walks key 0 (or the physical order) to the first failure, without a
     * lock (reading ahead) or with one (record by record). */
    auto walk = [&](int first, int next, int lock, int *status) {
      uint32_t n = 0;
      // The lock is a bias added to the operation code, so 0 gives the plain read.
      int s = t.Index(first + lock, 0, 0);
      while (s == B_OK) {
        n++;
        uint32_t id;
        memcpy(&id, t.pRec, 4);
        EXPECT_EQ((char)id, ((char *)t.pRec)[2999]) << "a record read is whole";
        s = t.Index(next + lock, 0, 0);
      }
      if (lock) t.Index(B_UNLOCK, 0, 0);
      *status = s;
      return n;
    };
    uint32_t read = 0;
    if (st == B_OK) {
      ASSERT_EQ(1, t.GrowRecord(3000));
      int st1, sp, sp1;
      uint32_t one = walk(B_GET_FIRST, B_GET_NEXT, B_SINGLE_NOWAIT_LOCK, &st1);
      uint32_t steps1 = walk(B_STEP_FIRST, B_STEP_NEXT, B_SINGLE_NOWAIT_LOCK, &sp1);
      uint32_t steps = walk(B_STEP_FIRST, B_STEP_NEXT, 0, &sp);
      EXPECT_EQ(steps1, steps) << "reading ahead loses nothing";
      EXPECT_EQ(sp1, sp);
      EXPECT_EQ(B_IO_ERROR, sp) << "after " << steps << " steps";
      // This walk comes last and stores into st: it takes no lock, so no B_UNLOCK follows and
      // LastStatus below must still be the status that ended it.
      read = walk(B_GET_FIRST, B_GET_NEXT, 0, &st);
      EXPECT_GT(read, 0u);
      EXPECT_EQ(one, read) << "reading ahead loses nothing";
      EXPECT_EQ(st1, st);
    }
    EXPECT_TRUE(st == B_IO_ERROR || st == B_NOT_A_RECORD_FILE) << "status " << st << " after " << read;
    EXPECT_LT(read, count);
    ASSERT_EQ(st, t.LastStatus());
    std::string box = ReportOf(t);
    EXPECT_EQ(0u, box.find("Erreur Btrieve n° " + std::to_string(st) + " sur le fichier " + path)) << box;
    t.Index(B_CLOSE, 0, 0);
    // The library is reset before the raw read, and before the next case overwrites the file.
    BtrLibReset();
    EXPECT_TRUE(cut == ReadWholeFile(path)) << "the file keeps what was left of it";
  }
}

}  // namespace
