/* Several workstations on one data folder: record locks, simultaneous
 * inserts, and transactions over two files whose process dies.
 *
 * The other workstation is this test program started again with
 * "--qxbtr-child <role> <data folder> ...": the role runs before the tests
 * (from a static initialiser) and ends the process. It writes
 * "<role>.ready" in the data folder when it has done its part. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <sstream>

#include <sqlite3.h>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrStore.h"
#include "tests/maker/qxbtrcl/BtrFixture.h"

namespace {

void Touch(const std::string &path)
{
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_ALWAYS, 0, NULL);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

/* Waits for "<dir>release" (the parent's word), at most a minute. */
void WaitRelease(const std::string &dir) { WaitForFile(dir + "release", 60000); }

FixRec NumberedRec(uint32_t id)
{
  return MakeRec(id, "child", (int16_t)(id % 1000), 20240101, (uint16_t)id, "c", 0, 0, (int32_t)id);
}

/* lock <dir>: locks record 1, says so, and ends without unlocking when
 * released (or is killed before). */
int RoleLock(const std::string &dir)
{
  FixTable t;
  if (t.Open(0, 0) != B_OK) return 2;
  if (GetById(t, 1, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK) != B_OK) return 3;
  Touch(dir + "lock.ready");
  WaitRelease(dir);
  return 0;
}

/* exclusive <dir>: holds FIX.DAT open for itself alone until released. */
int RoleExclusive(const std::string &dir)
{
  FixTable t;
  if (t.Open(0, BOM_EXCLUSIVE) != B_OK) return 2;
  Touch(dir + "exclusive.ready");
  WaitRelease(dir);
  return 0;
}

/* insert <dir> <first> <count>: inserts its share of records. */
int RoleInsert(const std::string &dir, uint32_t first, uint32_t count)
{
  FixTable t;
  if (t.Open(0, 0) != B_OK) return 2;
  Touch(dir + "insert" + std::to_string(first) + ".ready");
  WaitForFile(dir + "go", 30000);
  for (uint32_t id = first; id < first + count; id++) {
    int st = InsertRec(t, NumberedRec(id));
    if (st != B_OK) {
      fprintf(stderr, "insert %u: status %d\n", (unsigned)id, st);
      return 10;
    }
  }
  return 0;
}

/* trans <dir> <end>: one transaction over FIX.DAT and VAR.DAT, ended or
 * not; then waits to be killed. */
int RoleTrans(const std::string &dir, int end)
{
  FixTable a, b(&VarSpec);
  if (a.Open(0, 0) != B_OK || b.Open(0, 0) != B_OK) return 2;
  if (a.Index(B_BEGIN_CONCURRENT_TRANS, 0, 0) != B_OK) return 3;
  for (uint32_t id = 100; id < 110; id++) {
    if (InsertRec(a, NumberedRec(id)) != B_OK) return 4;
    memset(b.pRec, 0, 8);
    memcpy(b.pRec, &id, 4);
    b.RecLen = 8;
    if (b.Index(B_INSERT, 0, 0) != B_OK) return 5;
  }
  if (end && a.Index(B_END_TRANS, 0, 0) != B_OK) return 6;
  Touch(dir + "trans.ready");
  WaitRelease(dir);
  return 0;
}

/* update <dir> <id>: marks record id ('U' in its payload) and deletes the next one. */
int RoleUpdate(uint32_t id)
{
  FixTable t;
  if (t.Open(0, 0) != B_OK) return 2;
  if (GetById(t, id, B_GET_EQUAL + B_SINGLE_WAIT_LOCK) != B_OK) return 3;
  t.Rec()->payload[0] = 'U';
  if (t.Index(B_UPDATE, 0, 0) != B_OK) return 4;
  if (GetById(t, id + 1) != B_OK || t.Index(B_DELETE, 0, 0) != B_OK) return 5;
  return 0;
}

int RunRole(int argc, char **argv)
{
  if (argc < 2) return 1;
  std::string role = argv[0], dir = argv[1];
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  Vizova_SetDataDir(dir.c_str());
  BtrLibSetTimeouts(20000, 200);
  if (role == "lock") return RoleLock(dir);
  if (role == "insert" && argc >= 4) return RoleInsert(dir, (uint32_t)atol(argv[2]), (uint32_t)atol(argv[3]));
  if (role == "exclusive") return RoleExclusive(dir);
  if (role == "update" && argc >= 3) return RoleUpdate((uint32_t)atol(argv[2]));
  if (role == "trans" && argc >= 3) return RoleTrans(dir, atoi(argv[2]));
  return 1;
}

/* Before main: a child runs its role and never reaches the tests. */
struct ChildRole {
  ChildRole()
  {
    int argc = __argc;
    char **argv = __argv;
    for (int i = 1; i < argc; i++)
      if (strcmp(argv[i], "--qxbtr-child") == 0) ExitProcess((UINT)RunRole(argc - i - 1, argv + i + 1));
  }
} childRole;

class BtrProcess : public BtrTest {
protected:
  void SetUp() override
  {
    BtrTest::SetUp();
    BtrLibSetTimeouts(20000, 200);
  }
  void TearDown() override
  {
    Touch(dir_ + "release");
    for (HANDLE h : children_) {
      if (WaitForSingleObject(h, 20000) != WAIT_OBJECT_0) TerminateProcess(h, 99);
      CloseHandle(h);
    }
    BtrTest::TearDown();
  }
  HANDLE Start(const std::string &args)
  {
    HANDLE h = StartChild(args);
    if (h) children_.push_back(h);
    return h;
  }
  /* The exit code of a child once it has ended (within 30 s), 259 if it runs on. */
  DWORD Finish(HANDLE h)
  {
    WaitForSingleObject(h, 30000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(h, &code);
    return code;
  }
  void Kill(HANDLE h)
  {
    TerminateProcess(h, 77);
    WaitForSingleObject(h, 20000);
  }
  std::vector<HANDLE> children_;
};

/* Folder arguments end with a backslash: keep it out of the quotes' way. */
std::string Arg(const std::string &dir) { return "\"" + dir.substr(0, dir.size() - 1) + "\""; }

TEST_F(BtrProcess, ALockAnswers84ToTheOtherProcessUntilItsHolderEnds)
{
  for (int kill = 0; kill < 2; kill++) {
    SCOPED_TRACE(kill ? "holder killed" : "holder ends");
    DeleteFileA((dir_ + "release").c_str());
    DeleteFileA((dir_ + "lock.ready").c_str());
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
    if (!kill) {
      ASSERT_EQ(B_OK, InsertRec(t, MakeRec(1, "locked", 0, 0, 0, "l", 0, 0, 1)));
      ASSERT_EQ(B_OK, InsertRec(t, MakeRec(2, "free", 0, 0, 0, "f", 0, 0, 2)));
    }
    HANDLE child = Start("lock " + Arg(dir_));
    ASSERT_TRUE(child != NULL);
    ASSERT_EQ(1, WaitForFile(dir_ + "lock.ready", 30000)) << "exit code " << Finish(child);

    EXPECT_EQ(B_RECORD_LOCKED, GetById(t, 1, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK));
    EXPECT_EQ(B_RECORD_LOCKED, GetById(t, 1, B_GET_EQUAL + B_SINGLE_WAIT_LOCK)) << "the wait gives up";
    ASSERT_EQ(B_OK, GetById(t, 1)) << "reading without a lock is allowed";
    t.Rec()->payload[0] = 'X';
    EXPECT_EQ(B_RECORD_LOCKED, t.Index(B_UPDATE, 0, 0));
    EXPECT_EQ(B_RECORD_LOCKED, t.Index(B_DELETE, 0, 0));
    EXPECT_EQ(B_OK, GetById(t, 2, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK)) << "other records stay free";
    EXPECT_EQ(B_OK, t.Index(B_UNLOCK, 0, 0));

    if (kill) {
      Kill(child);
    } else {
      Touch(dir_ + "release");
      EXPECT_EQ(0u, Finish(child));
    }
    EXPECT_EQ(B_OK, GetById(t, 1, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK));
    t.Rec()->payload[0] = 'Y';
    EXPECT_EQ(B_OK, t.Index(B_UPDATE, 0, 0));
  }
}

TEST_F(BtrProcess, AFileOpenedExclusivelyElsewhereAnswers85)
{
  {
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
  }
  BtrLibReset();
  HANDLE child = Start("exclusive " + Arg(dir_));
  ASSERT_TRUE(child != NULL);
  ASSERT_EQ(1, WaitForFile(dir_ + "exclusive.ready", 30000)) << "exit code " << Finish(child);
  FixTable t;
  EXPECT_EQ(B_FILE_LOCKED, t.Open(0, 0));
  Touch(dir_ + "release");
  EXPECT_EQ(0u, Finish(child));
  EXPECT_EQ(B_OK, t.Open(0, 0));
  /* and the other way round: this process's shared open keeps the child out */
  DeleteFileA((dir_ + "release").c_str());
  DeleteFileA((dir_ + "exclusive.ready").c_str());
  child = Start("exclusive " + Arg(dir_));
  ASSERT_TRUE(child != NULL);
  EXPECT_EQ(2u, Finish(child));
}

TEST_F(BtrProcess, ALockNeverBlocksItsOwnProcess)
{
  FixTable locker, writer;
  ASSERT_EQ(B_OK, locker.Open(0, 0));
  ASSERT_EQ(B_OK, writer.Open(0, 0));
  ASSERT_EQ(B_OK, InsertRec(writer, MakeRec(1, "one", 0, 0, 0, "o", 0, 0, 1)));
  ASSERT_EQ(B_OK, GetById(locker, 1, B_GET_EQUAL + B_SINGLE_WAIT_LOCK));
  ASSERT_EQ(B_OK, GetById(writer, 1, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK));
  writer.Rec()->payload[0] = 'W';
  EXPECT_EQ(B_OK, writer.Index(B_UPDATE, 0, 0));
  ASSERT_EQ(B_OK, GetById(locker, 1, B_GET_EQUAL + B_SINGLE_WAIT_LOCK));
  EXPECT_EQ('W', locker.Rec()->payload[0]);
  EXPECT_EQ(B_OK, locker.Index(B_UNLOCK, 0, 0));
}

TEST_F(BtrProcess, TheLockEndsAtUnlockUpdateAndClose)
{
  {
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
    for (uint32_t id = 1; id <= 4; id++) ASSERT_EQ(B_OK, InsertRec(t, NumberedRec(id)));
  }
  HANDLE child = NULL;
  /* This process locks a record and ends its lock each way; the child then
   * takes the record (its role locks record 1 only, so each end is on 1). */
  const char *ends[] = {"unlock", "update", "close"};
  for (const char *how : ends) {
    SCOPED_TRACE(how);
    DeleteFileA((dir_ + "release").c_str());
    DeleteFileA((dir_ + "lock.ready").c_str());
    {
      FixTable t;
      ASSERT_EQ(B_OK, t.Open(0, 0));
      ASSERT_EQ(B_OK, GetById(t, 1, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK));
      int op = !strcmp(how, "unlock") ? B_UNLOCK : !strcmp(how, "update") ? B_UPDATE : B_CLOSE;
      ASSERT_EQ(B_OK, t.Index(op, 0, 0));
      child = Start("lock " + Arg(dir_));
      ASSERT_TRUE(child != NULL);
      EXPECT_EQ(1, WaitForFile(dir_ + "lock.ready", 30000)) << "the child could not lock: " << Finish(child);
      Touch(dir_ + "release");
      EXPECT_EQ(0u, Finish(child));
    }
  }
}

TEST_F(BtrProcess, TwoProcessesInsertingAtOnceLoseNothing)
{
  const uint32_t count = 150;
  {
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
  }
  HANDLE a = Start("insert " + Arg(dir_) + " 1000 " + std::to_string(count));
  HANDLE b = Start("insert " + Arg(dir_) + " 5000 " + std::to_string(count));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(1, WaitForFile(dir_ + "insert1000.ready", 30000));
  ASSERT_EQ(1, WaitForFile(dir_ + "insert5000.ready", 30000));
  Touch(dir_ + "go");
  EXPECT_EQ(0u, Finish(a));
  EXPECT_EQ(0u, Finish(b));
  FixTable t;
  ASSERT_EQ(B_OK, t.Open(0, 0));
  EXPECT_EQ(2 * count, CountOf(t));
  std::vector<uint32_t> ids = Walk(t, 0);
  ASSERT_EQ(2 * count, ids.size());
  for (uint32_t i = 0; i < count; i++) {
    EXPECT_EQ(1000 + i, ids[i]);
    EXPECT_EQ(5000 + i, ids[count + i]);
  }
  /* duplicates of one value written by both keep distinct places */
  EXPECT_EQ(2 * count, Walk(t, 3).size());
}

TEST_F(BtrProcess, AScanSeesWhatAnotherWorkstationWroteMeanwhile)
{
  FixTable t;
  ASSERT_EQ(B_OK, t.Open(0, 0));
  for (uint32_t id = 1; id <= 30; id++) ASSERT_EQ(B_OK, InsertRec(t, NumberedRec(id)));
  for (int path : {0, -1}) {
    SCOPED_TRACE(path == 0 ? "key order" : "physical order");
    uint32_t at = path == 0 ? 1 : 11;
    ASSERT_EQ(B_OK, GetById(t, at));
    ASSERT_EQ(B_OK, t.Index(path == 0 ? B_GET_NEXT : B_STEP_NEXT, 0, 0));
    ASSERT_EQ(at + 1, t.Rec()->id);
    HANDLE child = Start("update " + Arg(dir_) + " " + std::to_string(at + 2));
    ASSERT_TRUE(child != NULL);
    ASSERT_EQ(0u, Finish(child));
    Sleep(100);
    ASSERT_EQ(B_OK, t.Index(path == 0 ? B_GET_NEXT : B_STEP_NEXT, 0, 0));
    EXPECT_EQ(at + 2, t.Rec()->id);
    EXPECT_EQ('U', t.Rec()->payload[0]) << "the other workstation's update shows";
    ASSERT_EQ(B_OK, t.Index(path == 0 ? B_GET_NEXT : B_STEP_NEXT, 0, 0));
    EXPECT_EQ(at + 4, t.Rec()->id) << "and its delete too";
  }
}

/* The same at once: the other workstation is a connection of its own that
 * deletes straight in the file, just after this one has read ahead. */
TEST_F(BtrProcess, ReadingAheadNeverHidesAnotherWorkstationsWrite)
{
  FixTable t;
  ASSERT_EQ(B_OK, t.Open(0, 0));
  for (uint32_t id = 1; id <= 30; id++) ASSERT_EQ(B_OK, InsertRec(t, NumberedRec(id)));
  sqlite3 *other = NULL;
  int rc = sqlite3_open_v2(BtrAnsiToUtf8((dir_ + "FIX.DAT").c_str()).c_str(), &other, SQLITE_OPEN_READWRITE, NULL);
  std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closer(other, sqlite3_close);
  ASSERT_EQ(SQLITE_OK, rc);
  sqlite3_busy_timeout(other, 5000);
  for (int path : {0, -1}) {
    SCOPED_TRACE(path == 0 ? "key order" : "physical order");
    int next = path == 0 ? B_GET_NEXT : B_STEP_NEXT;
    uint32_t at = path == 0 ? 1 : 11;
    uint32_t position = 0;
    ASSERT_EQ(B_OK, GetById(t, at + 2));
    ASSERT_EQ(B_OK, t.Index(B_GET_POSITION, 0, 0));
    memcpy(&position, t.pRec, 4);
    ASSERT_EQ(B_OK, GetById(t, at));
    ASSERT_EQ(B_OK, t.Index(next, 0, 0));
    ASSERT_EQ(at + 1, t.Rec()->id);
    std::string sql = "DELETE FROM rec WHERE id = " + std::to_string(position);
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, sql.c_str(), NULL, NULL, NULL));
    ASSERT_EQ(1, sqlite3_changes(other));
    ASSERT_EQ(B_OK, t.Index(next, 0, 0));
    EXPECT_EQ(at + 3, t.Rec()->id) << "the record deleted elsewhere is not served";
  }
}

TEST_F(BtrProcess, ATransactionOverTwoFilesIsAllOrNothingWhenItsProcessIsKilled)
{
  for (int end = 0; end < 2; end++) {
    SCOPED_TRACE(end ? "killed after the end" : "killed before the end");
    std::string dir = dir_ + (end ? "ended\\" : "open\\");
    CreateDirectoryA(dir.c_str(), NULL);
    Vizova_SetDataDir(dir.c_str());
    {
      FixTable a, b(&VarSpec);
      ASSERT_EQ(B_OK, a.Open(0, 0));
      ASSERT_EQ(B_OK, b.Open(0, 0));
      ASSERT_EQ(B_OK, InsertRec(a, NumberedRec(1)));
      uint32_t one = 1;
      memset(b.pRec, 0, 8);
      memcpy(b.pRec, &one, 4);
      b.RecLen = 8;
      ASSERT_EQ(B_OK, b.Index(B_INSERT, 0, 0));
    }
    BtrLibReset();
    BtrLibSetTimeouts(20000, 200);
    HANDLE child = Start("trans " + Arg(dir) + " " + std::to_string(end));
    ASSERT_TRUE(child != NULL);
    ASSERT_EQ(1, WaitForFile(dir + "trans.ready", 30000)) << "exit code " << Finish(child);
    Kill(child);

    FixTable a, b(&VarSpec);
    ASSERT_EQ(B_OK, a.Open(0, 0));
    ASSERT_EQ(B_OK, b.Open(0, 0));
    uint32_t expected = end ? 11 : 1;
    EXPECT_EQ(expected, CountOf(a));
    EXPECT_EQ(expected, CountOf(b));
    EXPECT_EQ(expected, Walk(a, 1).size()) << "the index agrees with the records";
    /* the files take new writes afterwards */
    EXPECT_EQ(B_OK, InsertRec(a, NumberedRec(500)));
  }
}

}  // namespace
