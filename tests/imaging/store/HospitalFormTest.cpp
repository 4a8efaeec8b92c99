/* The hospital form of image pages: the box geometry as a table, and a
 * single X-ray printed on the tests' printer ("PDF") in a "CH" locale on a
 * portrait page, read back by pdftotext: the label file's header, the
 * default labels, the record's names; a "FR" locale or a landscape page
 * prints no form. */
#include <gtest/gtest.h>

#include "C/frame/Langue.h"
#include "C/frame/Profile.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/store/RadioPrint.h"
#include "C/patients/PatientsState.h"
#include "tests/imaging/viewer/DibFixtures.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"

#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

TEST(HospitalForm, BoxesFollowThePage)
{
  HospitalFormGeometry g = GetHospitalFormGeometry(2400, 3300, 300);
  EXPECT_EQ((int)(1.8 * 38), g.line);
  int f = g.line, xm = 2400 - 240 - 600;
  EXPECT_EQ(240, g.boxes[HOSPITAL_BOX_A].left);
  EXPECT_EQ(480, g.boxes[HOSPITAL_BOX_A].right);
  EXPECT_EQ(3300 / 7 + f, g.boxes[HOSPITAL_BOX_A].bottom);
  EXPECT_EQ(xm, g.boxes[HOSPITAL_BOX_B].left);
  EXPECT_EQ(xm + 2400 / 11, g.boxes[HOSPITAL_BOX_J].left);
  EXPECT_EQ(3300 / 7 + 6 * f, g.boxes[HOSPITAL_BOX_E].top);
  EXPECT_EQ(3300 - 660, g.boxes[HOSPITAL_BOX_F].top);
  EXPECT_EQ(3300 - 330, g.boxes[HOSPITAL_BOX_F].bottom);
  EXPECT_EQ(330 - 2 * f, g.header.top);
}

namespace {

class HospitalFormTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    inst_.reset(new TestInstallation("hospital-form"));
    ResetRadioModuleState();
    ResetPatientsState();
    ResetPrintJobState();
    CLIENTW *c = ClientCourant();
    c->numero = 42;
    memcpy(c->nom, "MARTIN-DUBOIS       ", 20);
    memcpy(c->prenom, "Lucie               ", 20);
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, sizeof exe);
    labels_ = exe;
    labels_ = labels_.substr(0, labels_.rfind('\\') + 1) + "QXKPPRT.INI";
    WritePrivateProfileStringA("HOSPITAL", "Name", "Clinique du Lac", labels_.c_str());
  }
  void TearDown() override
  {
    DeleteFileA(labels_.c_str());
    SetLangueCache(NULL);
    ResetPatientsState();
    ResetPrintJobState();
    inst_.reset();
    ScriptedTest::TearDown();
  }
  /* A single X-ray on the default printer with the page's orientation. */
  std::string Print(const char *name, bool portrait)
  {
    TestPrinterOutput out(name);
    EXPECT_TRUE(out.Ready()) << out.Problem();
    PrintPageSetup &p = GetRadioModuleState()->printPage;
    p.pageWidth = portrait ? 2000 : 2800;
    p.pageHeight = portrait ? 2800 : 2000;
    HDIB xray = Make(200, 100, 8, [](int x, int, int) { return x; });
    RECT rect = {400, 1400, 1600, 2000};
    int bits = PrintRadio(xray, NULL, &rect, 0, 0, "RAD:", "12/03/2024", "16", "Contrôle", NULL, NULL, NULL, NULL);
    GlobalFree(xray);
    EXPECT_EQ(0, bits);
    return PdfText(out.WaitForPdf());
  }
  std::unique_ptr<TestInstallation> inst_;
  std::string labels_;
};

}  // namespace

TEST_F(HospitalFormTest, ACHLocaleOnAPortraitPagePrintsTheFormWithItsLabels)
{
  SetLangueCache("CHS");
  std::string text = Print("hospital-form", true);
  /* The label boxes are a tenth of the page wide: their 12-point labels are cut at the box's edge. */
  for (const char *expected : {"Clinique du Lac", "HOSPITAL Address1", "HOSPITAL Phone", "PATIENT N", "PATIENT Phone",
                               "PATIENT Images:", "DOCTOR Diagnosis:", "DOCTOR Signature:", "Date:", "MARTIN-DUBOIS Lucie"})
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
  EXPECT_EQ(std::string::npos, text.find("HOSPITAL NAME")) << "the file's own name replaces the default";

  std::string landscape = Print("hospital-form-paysage", false);
  EXPECT_EQ(std::string::npos, landscape.find("PATIENT Images:")) << landscape;
  SetLangueCache("FRA");
  std::string french = Print("hospital-form-fr", true);
  EXPECT_EQ(std::string::npos, french.find("PATIENT Images:")) << french;
}
