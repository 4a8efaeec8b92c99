/* Leaving the imaging view writes the fixed status display's images into
 * the patient's record read again under lock: what changed meanwhile stays. */
#include <gtest/gtest.h>

#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioState.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "tests/patients/PatientFixtures.h"

#include <string.h>

namespace {

class RadioLeaveViewTest : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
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
  ASSERT_EQ(0, UpdateClientRecord());
  CloseClientFile();
  *ClientCourant() = kept;
  for (int i = 0; i < 20; ++i) ClientCourant()->StatusFixImages[i] = (int16_t)(i + 1);
  RadioStatePtr->patientChanged = 1;
  EXPECT_EQ(0, RadioLeaveView());
  CLIENTW stored;
  ASSERT_EQ(1, ReadStored(321, &stored));
  EXPECT_EQ(0, strncmp("0102030405", stored.telephone1, 10)) << "the other window's change stays";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(i + 1, stored.StatusFixImages[i]);
  EXPECT_EQ(0, RadioStatePtr->patientChanged);
}

TEST_F(RadioLeaveViewTest, UnchangedRecordIsNotWritten)
{
  Insert(322, "MARTIN", "Paul");
  ASSERT_EQ(322, LoadPatientCourant(322));
  ClientCourant()->StatusFixImages[0] = 9;
  RadioStatePtr->patientChanged = 0;
  RadioLeaveView();
  CLIENTW stored;
  ASSERT_EQ(1, ReadStored(322, &stored));
  EXPECT_EQ(0, stored.StatusFixImages[0]);
}

}  // namespace
