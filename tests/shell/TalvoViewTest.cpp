/* The image viewer's folder (profile, then the Uninstall entries) and its
 * start with the exchange file, checked by a validator of the host. */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/Clock.h"
#include "C/frame/Profile.h"
#include "C/patients/PatientsState.h"
#include "C/shell/MainServices.h"
#include "C/shell/TalvoView.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/ScriptedTest.h"

namespace {

// A key of the tests' own in the machine-wide Uninstall list. SetUp and TearDown both delete it,
// so an entry left by a run cut short is not found by the next one.
const char kEntree[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TalvoTestsViewer";

std::string g_programme, g_parametres, g_dossier;
int g_arrets = 0;

// Takes the place of the program start. The three strings are copied because the caller's buffers
// may be gone when the test compares them; nothing is started and 1 is returned.
int Lance(const char *programme, const char *parametres, const char *dossier)
{
  g_programme = programme;
  g_parametres = parametres;
  g_dossier = dossier;
  return 1;
}
int Arrete(void) { return ++g_arrets; }

class TalvoViewTest : public ScriptedTest {
protected:
  std::string dir_, viewer_;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    dir_ = FreshDataDir("talvoview");
    Vizova_SetDataDir(dir_.c_str());
    viewer_ = dir_ + "Talvo View";
    CreateDirectoryA(viewer_.c_str(), NULL);
    // The profile is consulted before the registry, so a folder left there by an earlier test
    // would hide the entry under test.
    WriteProfileSetting("TALVOVIEW", "InstallLocation", "");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEntree);
    SetTalvoViewLaunchForTest(Lance, Arrete);
    SetTestDate(2026, 6, 15, 10, 0, 0);
    g_programme = g_parametres = g_dossier = "";
    g_arrets = 0;
    ResetPatientsState();
  }
  void TearDown() override
  {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEntree);
    SetTalvoViewLaunchForTest(NULL, NULL);
    ResetClock();
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  // Writes one Uninstall entry. The sizes count the closing zero, which REG_SZ data must include:
  // "TalvoView" is given as 10 bytes.
  void Entree(const char *nom, const std::string &lieu)
  {
    HKEY k;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kEntree, 0, NULL, 0, KEY_WRITE, NULL, &k, NULL));
    RegSetValueExA(k, "DisplayName", 0, REG_SZ, (const BYTE *)nom, (DWORD)strlen(nom) + 1);
    RegSetValueExA(k, "InstallLocation", 0, REG_SZ, (const BYTE *)lieu.c_str(), (DWORD)lieu.size() + 1);
    RegCloseKey(k);
  }
};

TEST_F(TalvoViewTest, FolderFromTheProfileElseTheUninstallEntryRemembered)
{
  // Starts as "x" so that the empty result below proves that a failed search clears the buffer.
  char out[257] = "x";
  EXPECT_EQ(0, FindTalvoViewFolder(out, sizeof out));
  EXPECT_STREQ("", out);

  Entree("TalvoView", viewer_);
  EXPECT_EQ(1, FindTalvoViewFolder(out, sizeof out));
  EXPECT_EQ(viewer_, out);
  char lu[257] = "";
  ReadProfileString("TALVOVIEW", "InstallLocation", lu, sizeof lu);
  EXPECT_EQ(viewer_, lu);
  /* Remembered: found again without the entry; too small a buffer is refused. */
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEntree);
  EXPECT_EQ(1, FindTalvoViewFolder(out, sizeof out));
  // The last folder name alone has 10 characters, so 8 bytes cannot hold the path.
  EXPECT_EQ(0, FindTalvoViewFolder(out, 8));

  // Two refusals at once: the remembered folder does not exist, and the entry has another
  // DisplayName, so its existing InstallLocation is not taken.
  WriteProfileSetting("TALVOVIEW", "InstallLocation", (dir_ + "absent").c_str());
  Entree("Autre programme", viewer_);
  EXPECT_EQ(0, FindTalvoViewFolder(out, sizeof out));
}

TEST_F(TalvoViewTest, ExchangeFileIsUtf8EscapedAndValid)
{
  WriteProfileSetting("TALVOVIEW", "InstallLocation", viewer_.c_str());
  CLIENTW c = MakeClient(321, "Dupont & Fils", "Hélène");
  *ClientCourant() = c;
  LaunchTalvoView();
  EXPECT_EQ(1, g_arrets);
  EXPECT_EQ(viewer_ + "\\TalvoView.exe", g_programme);
  EXPECT_EQ(viewer_, g_dossier);
  ASSERT_EQ(0u, g_parametres.find("/pm:\""));
  ASSERT_EQ('"', g_parametres.back());
  // The argument has the form /pm:"path", with five characters before the path and one quote after
  // it, hence size minus 6: a path of 20 characters gives 26 in all and substr(5, 20).
  const std::string echange = g_parametres.substr(5, g_parametres.size() - 6);
  const std::string octets = ReadWholeFile(echange);
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?><didactic><patient numpac=\"321\"><data><firstname>"
            "H\xC3\xA9l\xC3\xA8ne</firstname><lastname>Dupont &amp; Fils</lastname></data></patient></didactic>",
            octets);
  std::string sortie;
  EXPECT_EQ(0, RunHostScript("xmllint --noout '" + HostPathOf(echange) + "'", &sortie, 20000)) << sortie;
  DeleteFileA(echange.c_str());
}

TEST_F(TalvoViewTest, NoViewerIsTold)
{
  QxMsgScript_Answer(IDOK);
  LaunchTalvoView();
  EXPECT_EQ("TalvoView non trouvé.", QxMsgScript_Shown().back().text);
  EXPECT_EQ(0, g_arrets);
  EXPECT_EQ("", g_programme);
}

}  // namespace
