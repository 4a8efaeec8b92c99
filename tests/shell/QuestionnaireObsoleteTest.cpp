/* The obsolete-questionnaire warning: its text, and nothing without the
 * option or without the prescription module. */
#include <gtest/gtest.h>

#include "C/frame/Profile.h"
#include "C/shell/MainServices.h"
#include "C/shell/OrdoModule.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxnet/qxnet.h"
#include "tests/patients/PatientFixtures.h"

namespace {

// Checks the wording for one patient and date, then that WarnObsoleteQuestionnaire leaves no timed
// notice with the option at either value.
TEST(WarnObsoleteQuestionnaire, TextAndNothingWithoutTheOptionOrTheModule)
{
  LoadTestResources();
  CLIENTW c = MakeClient(12, "Martin", "Léa");
  tag_clie3Indx e = MakeEntry(c);
  // The packed date 1250203 is year 125 counted from 1900, month 02, day 03. The names come out in
  // capitals without accents.
  EXPECT_EQ("Le questionnaire médical de \nM MARTIN LEA du 03/02/2025\ndoit être mis à jour !",
            TexteQuestionnaireObsolete(e, 1250203));

  Vizova_SetDataDir(FreshDataDir("questionnaire").c_str());
  Qxnet_ClearTimedNotices();
  for (const char *option : {"N", "O"}) {
    WriteProfileSetting("QMEDICAL", "ShowObsoleteQM", option);
    // Reset on each pass, so the second option does not depend on the first.
    ResetPrescriptionModule();
    WarnObsoleteQuestionnaire();
  }
  EXPECT_EQ(0, Qxnet_TimedNotices(NULL));
  ResetPrescriptionModule();
  Vizova_SetDataDir(NULL);
}

}  // namespace
