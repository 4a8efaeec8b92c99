/* Several workstations on one data folder: record locks, simultaneous
 * inserts, reads beside another workstation's large transaction, and
 * transactions over two files whose process dies.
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

#include "maker/qxbtrcl/BtrStore.h"
#include "maker/VIZOVA32/VIZOVA32.h"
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

/* A commit stopped half-way, for good: a VFS over the system's one that,
 * once a super-journal is open (a commit over several files is under way),
 * stops the process at one of two places. The files commit in the order
 * they were opened, FIX.DAT then VAR.DAT:
 *   PAUSE_WRITTEN  at the first write into VAR.DAT: FIX.DAT is written, the
 *                  super-journal and both journals are there;
 *   PAUSE_COMMITTED  just after FIX.DAT's journal is deleted: the super-journal
 *                  is gone (the commit point), VAR.DAT's journal is still there.
 * The process says "midway.ready" and waits to be killed (or, released,
 * ends as if it were). */
enum PauseAt { PAUSE_NONE, PAUSE_WRITTEN, PAUSE_COMMITTED };
struct PausingFile {
  sqlite3_file base;
  sqlite3_file *real;   /* the system VFS's file, right after this struct */
  int isVar;
};
struct Pausing {
  sqlite3_vfs *real = NULL;
  sqlite3_vfs vfs;
  sqlite3_io_methods methods;
  std::string dir;
  int at = PAUSE_NONE;
  int superOpen = 0;
} pausing;

int EndsWith(const char *name, const char *end)
{
  size_t n = name ? strlen(name) : 0, e = strlen(end);
  return n >= e && _stricmp(name + n - e, end) == 0;
}

void PauseHere(int at)
{
  if (pausing.at != at || !pausing.superOpen) return;
  Touch(pausing.dir + "midway.ready");
  WaitRelease(pausing.dir);
  TerminateProcess(GetCurrentProcess(), 0);
}

sqlite3_file *RealFile(sqlite3_file *f) { return ((PausingFile *)f)->real; }

int PausingWrite(sqlite3_file *f, const void *data, int n, sqlite3_int64 at)
{
  if (((PausingFile *)f)->isVar) PauseHere(PAUSE_WRITTEN);
  return RealFile(f)->pMethods->xWrite(RealFile(f), data, n, at);
}

int PausingDelete(sqlite3_vfs *, const char *name, int syncDir)
{
  int rc = pausing.real->xDelete(pausing.real, name, syncDir);
  if (EndsWith(name, "FIX.DAT-journal")) PauseHere(PAUSE_COMMITTED);
  return rc;
}

void FillPausingMethods(int version)
{
  sqlite3_io_methods &m = pausing.methods;
  m.iVersion = version;
  m.xClose = [](sqlite3_file *f) { return RealFile(f)->pMethods->xClose(RealFile(f)); };
  m.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xRead(RealFile(f), b, n, at);
  };
  m.xWrite = PausingWrite;
  m.xTruncate = [](sqlite3_file *f, sqlite3_int64 n) { return RealFile(f)->pMethods->xTruncate(RealFile(f), n); };
  m.xSync = [](sqlite3_file *f, int flags) { return RealFile(f)->pMethods->xSync(RealFile(f), flags); };
  m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *n) { return RealFile(f)->pMethods->xFileSize(RealFile(f), n); };
  m.xLock = [](sqlite3_file *f, int lock) { return RealFile(f)->pMethods->xLock(RealFile(f), lock); };
  m.xUnlock = [](sqlite3_file *f, int lock) { return RealFile(f)->pMethods->xUnlock(RealFile(f), lock); };
  m.xCheckReservedLock = [](sqlite3_file *f, int *out) {
    return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out);
  };
  m.xFileControl = [](sqlite3_file *f, int op, void *arg) {
    return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg);
  };
  m.xSectorSize = [](sqlite3_file *f) { return RealFile(f)->pMethods->xSectorSize(RealFile(f)); };
  m.xDeviceCharacteristics = [](sqlite3_file *f) {
    return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f));
  };
  m.xShmMap = [](sqlite3_file *f, int page, int size, int extend, void volatile **out) {
    return RealFile(f)->pMethods->xShmMap(RealFile(f), page, size, extend, out);
  };
  m.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) {
    return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, n, flags);
  };
  m.xShmBarrier = [](sqlite3_file *f) { RealFile(f)->pMethods->xShmBarrier(RealFile(f)); };
  m.xShmUnmap = [](sqlite3_file *f, int del) { return RealFile(f)->pMethods->xShmUnmap(RealFile(f), del); };
  m.xFetch = [](sqlite3_file *f, sqlite3_int64 at, int n, void **out) {
    return RealFile(f)->pMethods->xFetch(RealFile(f), at, n, out);
  };
  m.xUnfetch = [](sqlite3_file *f, sqlite3_int64 at, void *p) {
    return RealFile(f)->pMethods->xUnfetch(RealFile(f), at, p);
  };
}

int PausingOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
  PausingFile *p = (PausingFile *)f;
  p->real = (sqlite3_file *)(p + 1);
  p->base.pMethods = NULL;
  int rc = pausing.real->xOpen(pausing.real, name, p->real, flags, outFlags);
  if (!p->real->pMethods) return rc;
  if (!pausing.methods.xClose) FillPausingMethods(p->real->pMethods->iVersion);
  p->base.pMethods = &pausing.methods;
  if (flags & SQLITE_OPEN_SUPER_JOURNAL) pausing.superOpen = 1;
  p->isVar = (flags & SQLITE_OPEN_MAIN_DB) && EndsWith(name, "VAR.DAT");
  return rc;
}

/* Makes the pausing VFS the default one, before the library's connection opens. */
void InstallPause(const std::string &dir, int at)
{
  pausing.real = sqlite3_vfs_find(NULL);
  pausing.dir = dir;
  pausing.at = at;
  pausing.vfs = *pausing.real;
  pausing.vfs.pNext = NULL;
  pausing.vfs.zName = "qxpause";
  pausing.vfs.szOsFile = (int)sizeof(PausingFile) + pausing.real->szOsFile;
  pausing.vfs.xOpen = PausingOpen;
  pausing.vfs.xDelete = PausingDelete;
  sqlite3_vfs_register(&pausing.vfs, 1);
}

/* A transaction far beyond SQLite's usual page cache (about 2 MB a file):
 * some 3.6 MB in VAR.DAT and 2000 records in FIX.DAT. */
const uint32_t kBigFirst = 1000, kBigFix = 2000, kBigVar = 120, kBigVarLength = 30000;

/* big <dir> <pause>: writes the large transaction, says so, and ends it
 * when told ("commit"), stopping half-way if asked (PauseAt, above). */
int RoleBig(const std::string &dir, int pauseAt)
{
  if (pauseAt != PAUSE_NONE) InstallPause(dir, pauseAt);
  FixTable a, b(&VarSpec);
  if (a.Open(0, 0) != B_OK || b.Open(0, 0) != B_OK) return 2;
  if (!b.EnsureRecordCapacity(kBigVarLength)) return 3;
  if (a.Index(B_BEGIN_TRANS, 0, 0) != B_OK) return 4;
  for (uint32_t id = kBigFirst; id < kBigFirst + kBigFix; id++)
    if (InsertRec(a, NumberedRec(id)) != B_OK) return 5;
  for (uint32_t id = kBigFirst; id < kBigFirst + kBigVar; id++) {
    memset(b.pRec, (int)id, kBigVarLength);
    memcpy(b.pRec, &id, 4);
    b.RecLen = kBigVarLength;
    if (b.Index(B_INSERT, 0, 0) != B_OK) return 6;
  }
  Touch(dir + "big.ready");
  WaitForFile(dir + "commit", 30000);
  return a.Index(B_END_TRANS, 0, 0) == B_OK ? 0 : 7;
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
  if (role == "big" && argc >= 3) return RoleBig(dir, atoi(argv[2]));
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

/* Records 1 to last in the open table; 0 when every insert went in. */
int InsertNumbered(FixTable &t, uint32_t last)
{
  for (uint32_t id = 1; id <= last; id++)
    if (InsertRec(t, NumberedRec(id)) != B_OK) return 1;
  return 0;
}

/* Another workstation as a connection of its own straight on FIX.DAT
 * (null when it does not open). */
typedef std::unique_ptr<sqlite3, int (*)(sqlite3 *)> OtherConnection;
OtherConnection OpenOtherConnection(const std::string &dir)
{
  sqlite3 *db = NULL;
  int rc = sqlite3_open_v2(BtrAnsiToUtf8((dir + "FIX.DAT").c_str()).c_str(), &db, SQLITE_OPEN_READWRITE, NULL);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    db = NULL;
  }
  if (db) sqlite3_busy_timeout(db, 5000);
  return OtherConnection(db, sqlite3_close);
}

/* FIX.DAT open in t with records 1 to last, and the other connection; 0
 * when both are ready. */
int OpenWithOther(FixTable &t, uint32_t last, const std::string &dir, OtherConnection *other)
{
  if (t.Open(0, 0) != B_OK || InsertNumbered(t, last)) return 1;
  *other = OpenOtherConnection(dir);
  return other->get() ? 0 : 1;
}

/* The same at once: the other workstation is a connection of its own that
 * deletes straight in the file, just after this one has read ahead. */
TEST_F(BtrProcess, ReadingAheadNeverHidesAnotherWorkstationsWrite)
{
  FixTable t;
  OtherConnection closer(NULL, sqlite3_close);
  ASSERT_EQ(0, OpenWithOther(t, 30, dir_, &closer));
  sqlite3 *other = closer.get();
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

/* Held reads keep the file's SHARED lock from one call to the next: another
 * workstation that commits meanwhile gets its turn within the hold's bound
 * (here it would otherwise wait for as long as the reads go on), and what it
 * wrote shows at the next read, also through rows read ahead before. */
TEST_F(BtrProcess, HeldReadsLetAnotherWorkstationCommitAndShowItAtOnce)
{
  FixTable t, u;
  ASSERT_EQ(B_OK, t.Open(0, 0));
  ASSERT_EQ(B_OK, u.Open(0, 0));
  ASSERT_EQ(0, InsertNumbered(t, 30));
  BtrReadHold held;
  ASSERT_EQ(B_OK, GetById(t, 1));
  ASSERT_EQ(B_OK, t.Index(B_GET_NEXT, 0, 0));
  ASSERT_EQ(2u, t.Rec()->id);
  HANDLE child = Start("update " + Arg(dir_) + " 3");
  ASSERT_TRUE(child != NULL);
  /* Read on, as a search does, until the other workstation is done. */
  const DWORD start = GetTickCount();
  int ended = 0;
  while (!ended && GetTickCount() - start < 15000) {
    ASSERT_EQ(B_OK, GetById(u, 10));
    ended = WaitForSingleObject(child, 0) == WAIT_OBJECT_0;
  }
  EXPECT_TRUE(ended) << "the other workstation's commit waited for the reads to end";
  EXPECT_EQ(0u, Finish(child));
  ASSERT_EQ(B_OK, t.Index(B_GET_NEXT, 0, 0));
  EXPECT_EQ(3u, t.Rec()->id);
  EXPECT_EQ('U', t.Rec()->payload[0]) << "the update shows at once";
  ASSERT_EQ(B_OK, t.Index(B_GET_NEXT, 0, 0));
  EXPECT_EQ(5u, t.Rec()->id) << "and the delete";
}

/* Writes and transactions among held reads commit as without them: another
 * connection (a workstation) counts them at once. */
TEST_F(BtrProcess, WritesAmongHeldReadsCommitAtOnce)
{
  FixTable t;
  OtherConnection closer(NULL, sqlite3_close);
  ASSERT_EQ(0, OpenWithOther(t, 5, dir_, &closer));
  sqlite3 *other = closer.get();
  auto count = [&] {
    sqlite3_stmt *s = NULL;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM rec", -1, &s, NULL);
    int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  };
  BtrReadHold held;
  ASSERT_EQ(B_OK, GetById(t, 1));
  ASSERT_EQ(B_OK, InsertRec(t, NumberedRec(6)));
  EXPECT_EQ(6, count());
  ASSERT_EQ(B_OK, GetById(t, 2));
  ASSERT_EQ(B_OK, t.Index(B_BEGIN_TRANS, 0, 0));
  ASSERT_EQ(B_OK, InsertRec(t, NumberedRec(7)));
  ASSERT_EQ(B_OK, t.Index(B_END_TRANS, 0, 0));
  EXPECT_EQ(7, count());
  ASSERT_EQ(B_OK, GetById(t, 7));
}

/* One record (number 1) committed in each of FIX.DAT and VAR.DAT. */
void CommitOneEach()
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

/* FIX.DAT and VAR.DAT hold these many records, FIX.DAT's index agrees, and
 * the files take new writes. */
void ExpectBothFilesHold(uint32_t fixCount, uint32_t varCount)
{
  FixTable a, b(&VarSpec);
  ASSERT_EQ(B_OK, a.Open(0, 0));
  ASSERT_EQ(B_OK, b.Open(0, 0));
  EXPECT_EQ(fixCount, CountOf(a));
  EXPECT_EQ(varCount, CountOf(b));
  EXPECT_EQ(fixCount, Walk(a, 1).size()) << "the index agrees with the records";
  EXPECT_EQ(B_OK, InsertRec(a, NumberedRec(500)));
}

TEST_F(BtrProcess, ATransactionOverTwoFilesIsAllOrNothingWhenItsProcessIsKilled)
{
  for (int end = 0; end < 2; end++) {
    SCOPED_TRACE(end ? "killed after the end" : "killed before the end");
    std::string dir = dir_ + (end ? "ended\\" : "open\\");
    CreateDirectoryA(dir.c_str(), NULL);
    Vizova_SetDataDir(dir.c_str());
    ASSERT_NO_FATAL_FAILURE(CommitOneEach());
    BtrLibReset();
    BtrLibSetTimeouts(20000, 200);
    HANDLE child = Start("trans " + Arg(dir) + " " + std::to_string(end));
    ASSERT_TRUE(child != NULL);
    ASSERT_EQ(1, WaitForFile(dir + "trans.ready", 30000)) << "exit code " << Finish(child);
    Kill(child);
    uint32_t expected = end ? 11 : 1;
    ExpectBothFilesHold(expected, expected);
  }
}

/* Another workstation's transaction has written far more than SQLite's page
 * cache holds and not ended yet: this one opens the files and reads what is
 * committed at once. A short busy time: a file the writer had locked would
 * answer 85. Its commit then goes through beside the files open here. */
TEST_F(BtrProcess, OthersReadCommittedRecordsWhileALargeTransactionIsOpen)
{
  ASSERT_NO_FATAL_FAILURE(CommitOneEach());
  BtrLibReset();
  HANDLE child = Start("big " + Arg(dir_) + " " + std::to_string(PAUSE_NONE));
  ASSERT_TRUE(child != NULL);
  ASSERT_EQ(1, WaitForFile(dir_ + "big.ready", 60000)) << "exit code " << Finish(child);
  BtrLibSetTimeouts(300, 200);
  FixTable a, b(&VarSpec);
  ASSERT_EQ(B_OK, a.Open(0, 0));
  ASSERT_EQ(B_OK, b.Open(0, 0));
  ASSERT_EQ(1, b.EnsureRecordCapacity(kBigVarLength));
  EXPECT_EQ(B_OK, GetById(a, 1));
  EXPECT_EQ(B_OK, GetById(b, 1));
  EXPECT_EQ(1u, CountOf(a));
  EXPECT_EQ(1u, CountOf(b));
  EXPECT_EQ(B_KEY_NOT_FOUND, GetById(b, kBigFirst)) << "nothing of the open transaction shows";

  Touch(dir_ + "commit");
  EXPECT_EQ(0u, Finish(child)) << "the commit went through";
  ASSERT_EQ(B_OK, GetById(b, kBigFirst + kBigVar - 1));
  EXPECT_EQ(kBigVarLength, b.RecLen);
  EXPECT_EQ((char)(kBigFirst + kBigVar - 1), ((char *)b.pRec)[kBigVarLength - 1]);
  EXPECT_EQ(1 + kBigFix, CountOf(a));
  EXPECT_EQ(1 + kBigVar, CountOf(b));
}

/* The writer dies in the middle of the commit of a large transaction over
 * two files: both files are wholly as before, or wholly as after. */
TEST_F(BtrProcess, ALargeTransactionKilledInTheMiddleOfItsCommitIsAllOrNothing)
{
  const struct {
    const char *what;
    int at;
    int after;
  } cases[] = {{"FIX.DAT written, VAR.DAT not yet", PAUSE_WRITTEN, 0},
               {"past the commit point, VAR.DAT's journal still there", PAUSE_COMMITTED, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = dir_ + std::to_string(c.at) + "\\";
    CreateDirectoryA(dir.c_str(), NULL);
    Vizova_SetDataDir(dir.c_str());
    ASSERT_NO_FATAL_FAILURE(CommitOneEach());
    BtrLibReset();
    BtrLibSetTimeouts(20000, 200);
    std::string fix = dir + "FIX.DAT";
    WIN32_FILE_ATTRIBUTE_DATA before = {}, midway = {};
    ASSERT_TRUE(GetFileAttributesExA(fix.c_str(), GetFileExInfoStandard, &before));
    HANDLE child = Start("big " + Arg(dir) + " " + std::to_string(c.at));
    ASSERT_TRUE(child != NULL);
    ASSERT_EQ(1, WaitForFile(dir + "big.ready", 60000)) << "exit code " << Finish(child);
    Touch(dir + "commit");
    ASSERT_EQ(1, WaitForFile(dir + "midway.ready", 30000)) << "exit code " << Finish(child);
    ASSERT_TRUE(GetFileAttributesExA(fix.c_str(), GetFileExInfoStandard, &midway));
    EXPECT_GT(midway.nFileSizeLow, before.nFileSizeLow) << "the commit had written into FIX.DAT";
    Kill(child);
    if (c.after) ExpectBothFilesHold(1 + kBigFix, 1 + kBigVar);
    else ExpectBothFilesHold(1, 1);
  }
}

}  // namespace
