/* Leaving the imaging view writes the fixed status display's images into
 * the patient's record read again under lock: what changed meanwhile stays,
 * also when another workstation (a second process) changed it, and a record
 * that workstation keeps locked is reported, not dropped in silence. */
#include <gtest/gtest.h>

#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/core/RadioState.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/TestSupport.h"

#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Proves that leaving the imaging view stores the twenty status images without undoing a change
// made to the same record meanwhile. The tests load a patient into the shared ClientCourant
// record, put image numbers in it, set or clear patientChanged, call RadioLeaveView and compare
// what ReadStored finds. For the second workstation the test program starts itself again with its
// orders in an environment variable, and two named events carry the hand-over of the record lock.
class RadioLeaveViewTest : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    // Term does nothing without an init, so calling it first gives a fresh module state whatever
    // an earlier test left.
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
  }
  void TearDown() override
  {
    RadioModuleTerm();
    PatientFilesTest::TearDown();
  }
};

TEST_F(RadioLeaveViewTest, OnlyTheStatusImagesAreWritten)
{
  Insert(321, "DURAND", "Anne");
  ASSERT_EQ(321, LoadPatientCourant(321));
  CLIENTW kept = *ClientCourant();   /* what this window loaded */
  /* meanwhile another window changes the patient's telephone */
  PutText(ClientCourant()->telephone1, sizeof ClientCourant()->telephone1, "0102030405");
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  PutText(ClientCourant()->telephone1, sizeof ClientCourant()->telephone1, "0102030405");
  // Zero is success here, while the open and lock calls before it answer 1.
  ASSERT_EQ(0, UpdateClientRecord());
  CloseClientFile();
  *ClientCourant() = kept;
  // ClientCourant holds the old telephone again, so writing that whole copy would lose the other
  // change. Slots get 1 to 20, all different, so a skipped or shifted slot shows.
  for (int i = 0; i < 20; ++i) ClientCourant()->StatusFixImages[i] = (int16_t)(i + 1);
  GetRadioModuleState()->patientChanged = 1;
  EXPECT_EQ(0, RadioLeaveView());
  CLIENTW stored;
  ASSERT_EQ(1, ReadStored(321, &stored));
  EXPECT_EQ(0, strncmp("0102030405", stored.telephone1, 10)) << "the other window's change stays";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(i + 1, stored.StatusFixImages[i]);
  EXPECT_EQ(0, GetRadioModuleState()->patientChanged);
}

TEST_F(RadioLeaveViewTest, UnchangedRecordIsNotWritten)
{
  Insert(322, "MARTIN", "Paul");
  ASSERT_EQ(322, LoadPatientCourant(322));
  // The 9 stands in memory only. With patientChanged at 0 it must not reach the file, whose slot
  // keeps the 0 it was inserted with.
  ClientCourant()->StatusFixImages[0] = 9;
  GetRadioModuleState()->patientChanged = 0;
  RadioLeaveView();
  CLIENTW stored;
  ASSERT_EQ(1, ReadStored(322, &stored));
  EXPECT_EQ(0, stored.StatusFixImages[0]);
}

const char kChildVar[] = "TALVO_RADIO_LEAVE_CHILD";

// The parent's process id keeps two test runs at once apart; both processes must build the name
// from that same id, as in "TalvoRadioLeave_1234_ready".
std::string EventName(DWORD parent, const char *what) { return "TalvoRadioLeave_" + std::to_string(parent) + "_" + what; }

/* The other workstation: "phone|folder|parent|patient" changes the
 * patient's telephone and ends; "hold|..." keeps the record locked until
 * the parent's release event. */
TEST(RadioLeaveViewChild, Run)
{
  const char *v = getenv(kChildVar);
  if (!v) GTEST_SKIP() << "runs only as the second workstation of the leave-view tests";
  std::string s = v;
  // A Windows path cannot contain a bar, so three searches split the orders. The parent's number
  // needs no cutting out, because strtoul stops at the bar after it.
  size_t a = s.find('|'), b = s.find('|', a + 1), c = s.find('|', b + 1);
  std::string task = s.substr(0, a), dir = s.substr(a + 1, b - a - 1);
  DWORD parent = (DWORD)strtoul(s.c_str() + b + 1, NULL, 10);
  int32_t patient = (int32_t)strtol(s.c_str() + c + 1, NULL, 10);
  Vizova_SetDataDir(dir.c_str());
  LoadTestResources();
  ResetPatientsState();
  ASSERT_EQ(patient, LoadPatientCourant(patient));
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  if (task == "phone") {
    PutText(ClientCourant()->telephone1, sizeof ClientCourant()->telephone1, "0102030405");
    ASSERT_EQ(0, UpdateClientRecord());
  } else {
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName(parent, "ready").c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, EventName(parent, "release").c_str());
    ASSERT_TRUE(ready && release);
    // Signalled only after the lock was obtained above, so the parent never goes on while the
    // record is still free.
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
  }
  CloseClientFile();
}

class RadioLeaveViewTwoStations : public RadioLeaveViewTest {
protected:
  HANDLE ready_ = NULL, release_ = NULL, child_ = NULL;
  void SetUp() override
  {
    RadioLeaveViewTest::SetUp();
    ready_ = CreateEventA(NULL, TRUE, FALSE, EventName(GetCurrentProcessId(), "ready").c_str());
    release_ = CreateEventA(NULL, TRUE, FALSE, EventName(GetCurrentProcessId(), "release").c_str());
  }
  void TearDown() override
  {
    if (child_) {
      // Runs also when a test stopped at a failed assertion; otherwise the child would hold the
      // lock until its own 60 seconds end. Setting the event a second time changes nothing.
      SetEvent(release_);
      if (WaitForSingleObject(child_, 20000) != WAIT_OBJECT_0) TerminateProcess(child_, 1);
      CloseHandle(child_);
    }
    CloseHandle(ready_);
    CloseHandle(release_);
    RadioLeaveViewTest::TearDown();
  }
  /* The other workstation on `task`; it has ended ("phone") or holds the lock ("hold"). */
  void Start(const char *task, int32_t patient)
  {
    std::string value = std::string(task) + "|" + dir_ + "|" + std::to_string(GetCurrentProcessId()) + "|" + std::to_string(patient);
    child_ = StartThisProgramOn("RadioLeaveViewChild.Run", kChildVar, value);
    ASSERT_NE(nullptr, child_);
    // A process handle is signalled when the process ends, which suits "phone"; the "hold" process
    // stays alive, so there the ready event is waited for.
    HANDLE wait = std::string(task) == "phone" ? child_ : ready_;
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(wait, 60000)) << "the other workstation did not get there";
    if (wait == child_) {
      // Starts at 1 so that a failed query counts as a failed child.
      DWORD code = 1;
      GetExitCodeProcess(child_, &code);
      EXPECT_EQ(0u, code) << "the other workstation's change";
    }
  }
  void ShowImages(void)
  {
    for (int i = 0; i < 20; ++i) ClientCourant()->StatusFixImages[i] = (int16_t)(i + 1);
    GetRadioModuleState()->patientChanged = 1;
  }
};

TEST_F(RadioLeaveViewTwoStations, AnotherStationsChangeStays)
{
  Insert(331, "LEROY", "Marc");
  ASSERT_EQ(331, LoadPatientCourant(331));
  Start("phone", 331);
  ShowImages();
  EXPECT_EQ(0, RadioLeaveView());
  CLIENTW stored;
  ASSERT_EQ(1, ReadStored(331, &stored));
  EXPECT_EQ(0, strncmp("0102030405", stored.telephone1, 10)) << "the other workstation's telephone stays";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(i + 1, stored.StatusFixImages[i]);
}

TEST_F(RadioLeaveViewTwoStations, LockedRecordIsReportedNotDropped)
{
  Insert(332, "ROUX", "Lise");
  ASSERT_EQ(332, LoadPatientCourant(332));
  Start("hold", 332);
  BtrLibSetTimeouts(2000, 200);
  ShowImages();
  BoxScript box({IDNO});
  RadioLeaveView();
  std::vector<QxMsgShown> shown = box.End();
  EXPECT_TRUE(box.ok);
  ASSERT_EQ(1u, shown.size()) << "the user is told the record is in use";
  EXPECT_EQ(5, ClientCourant()->StatusFixImages[4]) << "the view keeps what it showed";
  // The child must have let go and ended before the record is read back, so the 0 found is the
  // final content.
  SetEvent(release_);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child_, 20000));
  CLIENTW stored;
  ASSERT_EQ(1, ReadStored(332, &stored));
  EXPECT_EQ(0, stored.StatusFixImages[4]) << "nothing written over the other workstation's lock";
}

}  // namespace
