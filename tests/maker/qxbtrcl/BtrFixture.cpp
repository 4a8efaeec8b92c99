/*
 * Defines the two fixture tables and the helpers that the record-library tests share. Helpers that
 * take a table work through its own buffers: they fill pRec, RecLen or KeyBuf, call Index and read
 * the result back from pRec, so a read replaces the record held before. BtrTest gives each test a
 * fresh folder, and StartChild with WaitForFile let a test run a second process and wait for its
 * signal files.
 */
#include "tests/maker/qxbtrcl/BtrFixture.h"

#include <string.h>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

// A segment is offset, length, type and flags, the offsets being those of FixRec: name is 10 bytes
// at 4, so num starts at 14. A field moved there must be moved here too.
static const BtrKeySeg kId[] = {{0, 4, BK_UNSIGNED, 0}};
static const BtrKeySeg kName[] = {{4, 10, BK_STRING, BKF_NOCASE}, {14, 2, BK_INTEGER, 0}};
static const BtrKeySeg kDate[] = {{16, 4, BK_PACKED_DATE, 0}, {20, 2, BK_UNSIGNED, 0}};
static const BtrKeySeg kCode[] = {{22, 8, BK_ZSTRING, BKF_DESCENDING}};
static const BtrKeySeg kMixed[] = {{30, 1, BK_UNSIGNED, 0}, {31, 1, BK_INTEGER, BKF_DESCENDING}, {32, 4, BK_INTEGER, 0}};
enum { DM = BKF_DUPLICATES | BKF_MODIFIABLE };
static const BtrKeyDef kFixKeys[] = {
    {0, 1, kId}, {DM, 2, kName}, {DM, 2, kDate}, {DM | BKF_NULL, 1, kCode}, {BKF_MODIFIABLE, 3, kMixed},
};
const BtrFileSpec FixSpec = {"FIX.DAT", 64, 0, 1, 5, kFixKeys};
const BtrFileSpec FixSpecNoCreate = {"FIX.DAT", 64, 0, 0, 5, kFixKeys};
static const BtrKeyDef kVarKeys[] = {{0, 1, kId}};
const BtrFileSpec VarSpec = {"VAR.DAT", 8, 1, 1, 1, kVarKeys};

FixRec MakeRec(uint32_t id, const char *name, int16_t num, int32_t date, uint16_t care, const char *code,
               uint8_t u1, int8_t i1, int32_t i4)
{
  FixRec r;
  memset(&r, 0, sizeof r);
  r.id = id;
  // The name is padded with blanks while code keeps the zeros from above; text that fills either
  // field leaves no terminator.
  memset(r.name, ' ', sizeof r.name);
  memcpy(r.name, name, strnlen(name, sizeof r.name));
  r.num = num;
  r.date = date;
  r.care = care;
  memcpy(r.code, code, strnlen(code, sizeof r.code));
  r.u1 = u1;
  r.i1 = i1;
  r.i4 = i4;
  snprintf(r.payload, sizeof r.payload, "record %u", (unsigned)id);
  return r;
}

int InsertRec(BtrBase &t, const FixRec &r, int keyNumber)
{
  memcpy(t.pRec, &r, sizeof r);
  t.RecLen = sizeof r;
  return t.Index(B_INSERT, keyNumber, 0);
}

int KeyOp(BtrBase &t, int op, int k, const void *key, size_t n)
{
  // Cleared first so that a short key is not followed by bytes of an earlier, longer one; a null
  // key leaves zeros.
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  if (key) memcpy(t.KeyBuf, key, n);
  return t.Index(op, k, 0);
}

int GetById(BtrBase &t, uint32_t id, int op) { return KeyOp(t, op, 0, &id, 4); }

std::vector<uint32_t> Walk(BtrBase &t, int k, bool backwards)
{
  std::vector<uint32_t> ids;
  int st = t.Index(backwards ? B_GET_LAST : B_GET_FIRST, k, 0);
  while (st == B_OK) {
    uint32_t id;
    memcpy(&id, t.pRec, 4);
    ids.push_back(id);
    st = t.Index(backwards ? B_GET_PREVIOUS : B_GET_NEXT, k, 0);
  }
  EXPECT_EQ(B_END_OF_FILE, st) << "walk of key " << k;
  return ids;
}

uint32_t CountOf(BtrBase &t)
{
  EXPECT_EQ(1, t.GrowRecord(1024));
  // B_STAT writes its answer into pRec, so the current record and its length are set aside and put
  // back; the buffer is grown first so that 1024 bytes can be copied.
  std::vector<char> save((const char *)t.pRec, (const char *)t.pRec + 1024);
  uint16_t len = t.RecLen;
  int st = t.Index(B_STAT, 0, 0);
  BtrStatFilePart fp;
  memcpy(&fp, t.pRec, sizeof fp);
  memcpy(t.pRec, save.data(), save.size());
  t.RecLen = len;
  EXPECT_EQ(B_OK, st) << "stat";
  return st == B_OK ? fp.recordCount : 0xFFFFFFFF;
}

void BtrTest::SetUp()
{
  BtrLibReset();
  const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("btr-") + info->test_suite_name() + "-" + info->name();
  for (char &c : name)
    if (c == '/') c = '-';
  dir_ = FreshDataDir(name.c_str());
  Vizova_SetDataDir(dir_.c_str());
}

void BtrTest::TearDown() { BtrLibReset(); }

HANDLE StartChild(const std::string &arguments)
{
  std::string cmd = "\"" + BinDir() + "test_qxbtrcl.exe\" --qxbtr-child " + arguments;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  if (!CreateProcessA(NULL, line.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return NULL;
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

int WaitForFile(const std::string &path, int timeoutMs)
{
  DWORD start = GetTickCount();
  while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // The unsigned subtraction stays right when the tick count wraps to zero.
    if ((int)(GetTickCount() - start) > timeoutMs) return 0;
    Sleep(10);
  }
  return 1;
}
