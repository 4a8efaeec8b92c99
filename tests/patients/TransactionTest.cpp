/* Record and index written together: the transaction rule with and without
 * the marker file, failures after the index was written, an exception, a
 * writing process killed in the middle, and a record locked by another process.
 *
 * The second process is this test program again, started on the test
 * PatientsChild.Run with its task in the environment. */
#include <stdlib.h>

#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTransaction.h"
#include "res/PatientsIds.h"
#include "tests/patients/PatientFixtures.h"

static const char kChildVar[] = "TALVO_PATIENTS_CHILD";

static DWORD StatutVerrouAutrePoste(const std::string &dir);

static std::vector<int> g_transOps;
static int g_failOp = -1, g_failStatus = 0;

/* Records every transaction operation, then hands it to the record library. */
static int CountingTransCall(int operation)
{
  g_transOps.push_back(operation);
  if (operation == g_failOp) return g_failStatus;
  uint16_t len = 0;
  return BtrRawCall(operation, NULL, NULL, &len, NULL, 0);
}

class Transactions : public PatientFilesTest {
protected:
  CLIENTW a_, b_;
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    a_ = Insert(1, "DUPONT", "jean", "1");
    b_ = Insert(2, "MARTIN", "paul", "2");
    g_transOps.clear();
    g_failOp = -1;
    SetPatientTransCall(CountingTransCall);
  }
  void SetMarker()
  {
    HANDLE h = CreateFileA((dir_ + "Transaction.$$$").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CloseHandle(h);
  }
  /* Patient 1 loaded and locked, its city and index address changed. */
  void LockAndChange()
  {
    ASSERT_EQ(1, LoadPatientCourant(1));
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_EQ(1, LockClientRecord());
    PUT(ClientCourant()->ville, "Grenoble");
    PUT(IndexCourant()->adresse1, "8 COURS BERRIAT");
  }
  void ExpectUnchanged(int32_t n, const CLIENTW &c)
  {
    CLIENTW stored;
    tag_clie3Indx entry, wanted = MakeEntry(c);
    ASSERT_TRUE(ReadStored(n, &stored));
    EXPECT_TRUE(SameBytes(&c, &stored, CLIENTW_SIZE)) << "record " << n;
    ASSERT_TRUE(ReadStoredEntry(n, &entry));
    EXPECT_TRUE(SameBytes(&wanted, &entry, CLIE3INDX_SIZE)) << "entry " << n;
  }
};

TEST_F(Transactions, NoMarkerNoTransactionOperation)
{
  LockAndChange();
  EXPECT_EQ(0, UpdateClientAndIndex());
  CloseClientFile();
  Insert(3, "LEROY", "anne");
  ASSERT_EQ(3, LoadPatientCourant(3));
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  EXPECT_EQ(0, DeleteClientAndIndex());
  CloseClientFile();
  EXPECT_TRUE(g_transOps.empty());

  SetMarker();
  LockAndChange();
  EXPECT_EQ(0, UpdateClientAndIndex());
  CloseClientFile();
  EXPECT_EQ((std::vector<int>{B_BEGIN_CONCURRENT_TRANS, B_END_TRANS}), g_transOps);
}

TEST_F(Transactions, RecordWriteFailingAfterTheIndexUndoesBoth)
{
  SetMarker();
  LockAndChange();
  memcpy(ClientCourant()->dossier, "     2", 6); /* patient 2's: the record write is refused */
  BoxScript box({IDOK});
  EXPECT_EQ(B_DUPLICATE_KEY, UpdateClientAndIndex());
  std::vector<QxMsgShown> shown = box.End();
  EXPECT_TRUE(box.ok);
  ASSERT_EQ(1u, shown.size());
  EXPECT_NE(std::string::npos, shown[0].text.find("CLIENTS.DAT"));
  CloseClientFile();
  EXPECT_EQ((std::vector<int>{B_BEGIN_CONCURRENT_TRANS, B_ABORT_TRANS}), g_transOps);
  ExpectUnchanged(1, a_);
  ExpectUnchanged(2, b_);
}

TEST_F(Transactions, WithoutTheMarkerTheIndexMayStayAhead)
{
  LockAndChange();
  tag_clie3Indx changed = *IndexCourant();
  memcpy(ClientCourant()->dossier, "     2", 6);
  BoxScript box({IDOK});
  EXPECT_EQ(B_DUPLICATE_KEY, UpdateClientAndIndex());
  box.End();
  CloseClientFile();
  CLIENTW stored;
  ASSERT_TRUE(ReadStored(1, &stored));
  EXPECT_TRUE(SameBytes(&a_, &stored, CLIENTW_SIZE));
  tag_clie3Indx entry;
  ASSERT_TRUE(ReadStoredEntry(1, &entry));
  EXPECT_TRUE(SameBytes(&changed, &entry, CLIE3INDX_SIZE));
}

TEST_F(Transactions, FailedBeginOrEndIsReportedAndWritesNothing)
{
  SetMarker();
  struct Case { int op, status; std::vector<int> ops; } cases[] = {
      {B_BEGIN_CONCURRENT_TRANS, B_TRANS_ACTIVE, {B_BEGIN_CONCURRENT_TRANS}},
      {B_END_TRANS, B_IO_ERROR, {B_BEGIN_CONCURRENT_TRANS, B_END_TRANS, B_ABORT_TRANS}},
  };
  for (auto &c : cases) {
    g_transOps.clear();
    g_failOp = c.op;
    g_failStatus = c.status;
    LockAndChange();
    BoxScript box({IDOK});
    EXPECT_EQ(c.status, UpdateClientAndIndex()) << c.op;
    box.End();
    EXPECT_TRUE(box.ok) << "the failure is reported";
    ClientBtrOperation(B_UNLOCK, 0);
    CloseClientFile();
    EXPECT_EQ(c.ops, g_transOps);
    ExpectUnchanged(1, a_);
  }
}

static void ThrowingHook(void) { throw 42; }

TEST_F(Transactions, ExceptionAbortsAndLeavesAsText)
{
  SetMarker();
  LockAndChange();
  GetPatientsState()->apresIndex = ThrowingHook;
  std::string text;
  try {
    UpdateClientAndIndex();
  } catch (const char *t) {
    text = t;
  }
  GetPatientsState()->apresIndex = NULL;
  EXPECT_EQ("Unexpected exception trying to update patient!", text);
  EXPECT_EQ((DWORD)B_OK, StatutVerrouAutrePoste(dir_)) << "the record's lock is let go";
  CloseClientFile();
  EXPECT_EQ((std::vector<int>{B_BEGIN_CONCURRENT_TRANS, B_ABORT_TRANS}), g_transOps);
  ExpectUnchanged(1, a_);
}

/* ---- two processes ---- */

static const char kEvents[] = "TalvoPatientsTest";

static std::string EventName(DWORD parent, const char *what) { return EvenementDeuxPostes(kEvents, parent, what); }

/* Starts this program on the child test with "task|data folder|parent id". */
static HANDLE StartChild(const std::string &task, const std::string &dir)
{
  return SecondPoste().Lance("PatientsChild.Run", kChildVar, task, dir);
}

static HANDLE g_ready;

static void SignalAndWait(void)
{
  SetEvent(g_ready);
  Sleep(INFINITE);
}

TEST(PatientsChild, Run)
{
  TacheSecondPoste t;
  if (!LitTacheSecondPoste(kChildVar, &t)) GTEST_SKIP() << "runs only as the second process of the two-process tests";
  const std::string &task = t.task;
  const DWORD parent = t.parent;
  if (task == "try-lock") {
    /* Whether this station can lock patient 1 at once: the exit code is the status. */
    ASSERT_EQ(1, OpenClientFile());
    SetClientKeyNumero(1);
    int st = ClientBtrOperation(B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK, 0);
    CloseClientFile();
    ExitProcess((UINT)st);
  }
  g_ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName(parent, "ready").c_str());
  ASSERT_NE(nullptr, g_ready);
  ASSERT_EQ(1, LoadPatientCourant(1));
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  if (task == "kill-update") {
    PUT(ClientCourant()->ville, "Grenoble");
    PUT(IndexCourant()->adresse1, "8 COURS BERRIAT");
    GetPatientsState()->apresIndex = SignalAndWait; /* killed here */
    UpdateClientAndIndex();
  } else if (task == "hold-lock") {
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, EventName(parent, "release").c_str());
    ASSERT_NE(nullptr, release);
    SetEvent(g_ready);
    WaitForSingleObject(release, 60000);
  }
  CloseClientFile();
}

class TwoProcesses : public Transactions {
protected:
  SecondPoste poste_;
  void SetUp() override
  {
    Transactions::SetUp();
    ResetPatientsState(); /* nothing of this process holds the files */
    BtrLibReset();
    poste_.Ouvre(kEvents);
  }
  void TearDown() override
  {
    poste_.Ferme();
    Transactions::TearDown();
  }
  void Start(const char *task) { poste_.Demarre("PatientsChild.Run", kChildVar, task, dir_); }
};

TEST_F(TwoProcesses, WriterKilledInTheMiddleLeavesBothFilesConsistent)
{
  SetMarker();
  Start("kill-update");
  /* The child has written the index entry inside its transaction and waits. */
  poste_.Tue();
  ExpectUnchanged(1, a_);
  ExpectUnchanged(2, b_);
  ASSERT_EQ(1, LoadPatientCourant(1));
  EXPECT_TRUE(SameBytes(&a_, ClientCourant(), CLIENTW_SIZE));
}

TEST_F(TwoProcesses, LockedRecordAsksToRetry)
{
  HINSTANCE res = LoadTestResources();
  ASSERT_NE(nullptr, res);
  Start("hold-lock");
  BtrLibSetTimeouts(5000, 200);
  ASSERT_EQ(1, LoadPatientCourant(1));
  ASSERT_EQ(1, OpenClientFile());
  BoxScript box({IDYES, IDNO});
  EXPECT_EQ(0, LockClientRecord());
  std::vector<QxMsgShown> shown = box.End();
  EXPECT_TRUE(box.ok);
  ASSERT_EQ(2u, shown.size()); /* asked, retried, asked again */
  char text[256];
  ASSERT_LT(0, LoadStringA(res, IDS_FICHE_VERROUILLEE, text, sizeof text));
  EXPECT_EQ(std::string(text), shown[0].text);

  /* Once the other station lets go, the lock is taken without a question. */
  SetEvent(poste_.release);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(poste_.child, 10000));
  EXPECT_EQ(1, LockClientRecord());
  PUT(ClientCourant()->ville, "Annecy");
  EXPECT_EQ(0, UpdateClientAndIndex());
  CloseClientFile();
  CLIENTW stored;
  ASSERT_TRUE(ReadStored(1, &stored));
  EXPECT_EQ(std::string("Annecy"), std::string(stored.ville, 6));
}

/* The status with which another station tries to lock patient 1 at once. */
static DWORD StatutVerrouAutrePoste(const std::string &dir)
{
  HANDLE child = StartChild("try-lock", dir);
  if (!child) return 0xFFFFFFFF;
  DWORD code = 0xFFFFFFFF;
  if (WaitForSingleObject(child, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(child, &code);
  else TerminateProcess(child, 1);
  CloseHandle(child);
  return code;
}

TEST_F(Transactions, FailedWriteLetsGoOfTheRecordLock)
{
  /* A refused begin (update, delete) or an index that does not open writes
   * nothing; the patient must not stay locked for the other workstations. */
  SetMarker();
  const std::string index = dir_ + "CLIEINDX.DAT", gardee = dir_ + "CLIEINDX.SAV";
  enum { DEBUT_MAJ, DEBUT_SUPPRESSION, INDEX_MAJ };
  struct Case { int kind, status; } cases[] = {
      {DEBUT_MAJ, B_TRANS_ACTIVE}, {DEBUT_SUPPRESSION, B_TRANS_ACTIVE}, {INDEX_MAJ, B_NOT_A_RECORD_FILE}};
  for (const Case &c : cases) {
    g_failOp = c.kind == INDEX_MAJ ? -1 : B_BEGIN_CONCURRENT_TRANS;
    g_failStatus = c.status;
    LockAndChange();
    EXPECT_EQ((DWORD)B_RECORD_LOCKED, StatutVerrouAutrePoste(dir_)) << "locked while the write is prepared";
    if (c.kind == INDEX_MAJ) {
      /* An index file that is not a record file: its open fails. */
      ASSERT_TRUE(MoveFileA(index.c_str(), gardee.c_str()));
      HANDLE h = CreateFileA(index.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
      ASSERT_NE(INVALID_HANDLE_VALUE, h);
      DWORD written;
      WriteFile(h, "not a record file, not at all", 29, &written, NULL);
      CloseHandle(h);
    }
    BoxScript box({IDOK});
    EXPECT_EQ(c.status, c.kind == DEBUT_SUPPRESSION ? DeleteClientAndIndex() : UpdateClientAndIndex()) << c.kind;
    box.End();
    EXPECT_EQ((DWORD)B_OK, StatutVerrouAutrePoste(dir_)) << c.kind;
    CloseClientFile();
    if (c.kind == INDEX_MAJ) {
      ASSERT_TRUE(DeleteFileA(index.c_str()));
      ASSERT_TRUE(MoveFileA(gardee.c_str(), index.c_str()));
    }
    ExpectUnchanged(1, a_);
  }
}
