/* The practice following the current patient's, on the main window with
 * three practices. */
#include <gtest/gtest.h>

#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "C/shell/Cabinets.h"
#include "C/shell/MainServices.h"
#include "tests/shell/MainWindowFixture.h"

namespace {

// Fixture that writes the current patient by hand, so the tests can watch which practice the main
// window ends on. A switch has to show in CabinetCourant(), in the digit of the frame state and in
// the menu check marks alike.
class CabinetPatientTest : public PracticesTest {
protected:
  void Patient(int32_t numero, int cabinet)
  {
    ClientCourant()->numero = numero;
    ClientCourant()->cabinet = (uint16_t)cabinet;
  }
};

TEST_F(CabinetPatientTest, ChangeCabDecidesAndAnUnknownPracticeGoesToOne)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ASSERT_EQ(1, ApplyStartupCabinet(main));
  FrameState *fs = GetFrameState();

  Patient(7, 1);
  EXPECT_EQ(1, FollowPatientCabinet());  /* already there */
  Patient(0, 2);
  EXPECT_EQ(1, FollowPatientCabinet());  /* no current patient */

  Patient(7, 2);
  fs->options.changeCab = 0;
  EXPECT_EQ(0, FollowPatientCabinet());
  EXPECT_EQ(1, CabinetCourant());

  fs->options.changeCab = 2;
  // The answer is queued before the call, because the question comes up inside
  // FollowPatientCabinet. IDNO leaves practice 1 current; IDYES moves to the patient's practice 2.
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, FollowPatientCabinet());
  EXPECT_EQ(1, CabinetCourant());
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, FollowPatientCabinet());
  EXPECT_EQ(2, CabinetCourant());
  EXPECT_EQ('2', fs->cabinets.digit);
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 2) & MF_CHECKED);
  EXPECT_EQ(0u, MenuState(IDM_CABINET_BASE + 1) & MF_CHECKED);

  // Value 1 switches without a question, so no answer is queued. Practice 2 is current here, so
  // ending on 1 is a real move.
  fs->options.changeCab = 1;
  Patient(7, 5);  /* practice 5 of 3 */
  EXPECT_EQ(1, FollowPatientCabinet());
  EXPECT_EQ(1, CabinetCourant());
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 1) & MF_CHECKED);
}

TEST_F(CabinetPatientTest, SelectCabinetViewKeepsToTheInstallationsPractices)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ASSERT_EQ(1, ApplyStartupCabinet(main));
  SelectCabinetView(3);
  EXPECT_EQ(3, CabinetCourant());
  EXPECT_EQ('3', GetFrameState()->cabinets.digit);
  // Only the first pass starts from practice 3; the later ones start at 1 and must stay there.
  for (int n : {0, 4, 10, -1}) {
    SelectCabinetView(n);
    EXPECT_EQ(1, CabinetCourant()) << n;
  }
}

}  // namespace
