/* The messaging bridge, with the tests' "PelmarMSG.dll": the texts of both
 * exports in order (the sex letter, the practice name or null, the dotted
 * birth date, the day and time of the clock), a patient without a file
 * number sent to the auto-select only, and no library or a missing export:
 * nothing sent. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/shell/PelmarManager.h"
#include "tests/shell/fakepelmar/FakePelmar.h"
#include "tests/support/TestSupport.h"

using ExternalSoftware::Interface::CPelmarManager;

namespace {

// Sends patients through CPelmarManager and reads back what the library received. Install copies a
// fake library into a fresh folder under the name PelmarMSG.dll, makes that folder part of the DLL
// search and holds its own reference, so the recorded calls can still be read once a bridge is
// gone. It therefore has to run before the bridge that is to find the library. Fill pads a field
// with blanks, adds no NUL and cuts a text that is too long.
void Fill(char *field, size_t size, const char *text)
{
  memset(field, ' ', size);
  memcpy(field, text, strlen(text) < size ? strlen(text) : size);
}

// The record starts as zero bytes, so the title ends with a NUL while the names are padded with
// blanks. The blanks before DUPONT and the tab after Hélène are there to be trimmed.
CLIENTW Patient(const char *dossier, const char *civilite, int cabinet)
{
  CLIENTW c;
  memset(&c, 0, sizeof c);
  Fill(c.dossier, sizeof c.dossier, dossier);
  memcpy(c.civilite, civilite, strlen(civilite));
  Fill(c.nom, sizeof c.nom, "  DUPONT");
  Fill(c.prenom, sizeof c.prenom, "Hélène\t");
  c.cabinet = (uint16_t)cabinet;
  c.dateNaissance = DateTextToPacked("14/07/1985");
  return c;
}

class PelmarManagerTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ResetFrameState();
    CabinetsState &cab = GetFrameState()->cabinets;
    cab.nbCabinets = 2;
    // The blanks around both names must be gone from the text sent.
    strcpy(cab.noms[0], " Cabinet du Parc                ");
    strcpy(cab.noms[1], " Second                         ");
    // The fixed clock gives AutoSelect the texts "09.03.2026" and "14:05:07".
    SetTestDate(2026, 3, 9, 14, 5, 7);
  }
  void TearDown() override
  {
    if (module_) FreeLibrary(module_);
    // NULL restores the standard search order, so a later test does not find this fake by
    // accident.
    SetDllDirectoryA(NULL);
    ResetClock();
    ResetFrameState();
  }
  /* The bridge installed from `fake`, kept loaded by the test. */
  void Install(const char *fake)
  {
    const std::string dir = FreshDataDir("pelmar");
    ASSERT_TRUE(CopyFileA((BinDir() + fake).c_str(), (dir + "PelmarMSG.dll").c_str(), FALSE));
    ASSERT_TRUE(SetDllDirectoryA(dir.c_str()));
    // Loaded by its full path, so this reference is to the copy just made.
    module_ = LoadLibraryA((dir + "PelmarMSG.dll").c_str());
    ASSERT_TRUE(module_);
    calls_ = (FakePelmarCallsFn)(void *)GetProcAddress(module_, "FakePelmar_Calls");
    ASSERT_TRUE(calls_);
  }
  // Copies the list as it stands now, so its length does not change when more calls are recorded.
  std::vector<FakePelmarCall> Calls() const
  {
    int n = 0;
    const FakePelmarCall *c = calls_(&n);
    return std::vector<FakePelmarCall>(c, c + n);
  }
  HMODULE module_ = NULL;
  FakePelmarCallsFn calls_ = NULL;
};

TEST_F(PelmarManagerTest, BothExportsGetTheirTextsInOrder)
{
  Install("pelmar_fake.dll");
  const CLIENTW c = Patient("  1234", "Mme", 1);
  {
    CPelmarManager bridge;
    EXPECT_EQ(1, bridge.NewPatient(&c));
    EXPECT_EQ(1, bridge.AutoSelect(&c));
  }
  const std::vector<FakePelmarCall> calls = Calls();
  ASSERT_EQ(2u, calls.size());
  const FakePelmarCall &n = calls[0];
  EXPECT_EQ('N', n.which);
  ASSERT_EQ(7, n.count);
  const char *nouveaux[] = {"1234", "DUPONT", "Hélène", "14.07.1985", "Cabinet du Parc", "", ""};
  for (int i = 0; i < 7; i++) EXPECT_STREQ(nouveaux[i], n.texts[i]) << "text " << i;
  // An empty text and a null one are different to the library: the last two texts are empty, not
  // null.
  for (int i = 0; i < 7; i++) EXPECT_EQ(0, n.isNull[i]) << "text " << i;
  EXPECT_EQ('F', n.sexe);

  char poste[MAX_COMPUTERNAME_LENGTH + 1] = "";
  // The size goes in as the buffer's capacity, NUL included. The name is read from the machine
  // because it differs from one workstation to the next.
  DWORD size = sizeof poste;
  GetComputerNameA(poste, &size);
  const FakePelmarCall &a = calls[1];
  EXPECT_EQ('A', a.which);
  ASSERT_EQ(10, a.count);
  const char *choisis[] = {"1234", "DUPONT", "Hélène", "14.07.1985", poste, "09.03.2026", "14:05:07", "", "", "0"};
  for (int i = 0; i < 10; i++) EXPECT_STREQ(choisis[i], a.texts[i]) << "text " << i;
}

TEST_F(PelmarManagerTest, SexLetterAndPracticeNameByPatient)
{
  Install("pelmar_fake.dll");
  // Practices count from 1, so 2 takes noms[1], "Second". SetUp declares two practices, so 0 and 3
  // have no name and send a null text. An empty title gives the letter '?'.
  struct Case {
    const char *civilite;
    int cabinet;
    int32_t sexe;
    const char *nomCabinet;   /* null: sent as a null text */
  } cases[] = {
      {"Mr.", 2, 'M', "Second"}, {"Mle", 0, 'F', NULL}, {"", 3, '?', NULL}, {"Mme", 2, 'F', "Second"},
  };
  for (const Case &k : cases) {
    const CLIENTW c = Patient("77", k.civilite, k.cabinet);
    CPelmarManager bridge;
    bridge.NewPatient(&c);
    // The newest call is the one of this pass.
    const FakePelmarCall last = Calls().back();
    EXPECT_EQ(k.sexe, last.sexe) << k.civilite;
    if (k.nomCabinet) {
      EXPECT_EQ(0, last.isNull[4]) << k.cabinet;
      EXPECT_STREQ(k.nomCabinet, last.texts[4]);
    } else {
      EXPECT_EQ(1, last.isNull[4]) << "practice " << k.cabinet << " has no name";
    }
  }
}

TEST_F(PelmarManagerTest, NoFileNumberGoesToAutoSelectOnly)
{
  Install("pelmar_fake.dll");
  // The file number holds only blanks and a tab, so it trims to nothing.
  const CLIENTW c = Patient(" \t ", "Mr.", 1);
  CPelmarManager bridge;
  EXPECT_EQ(0, bridge.NewPatient(&c));
  EXPECT_EQ(1, bridge.AutoSelect(&c));
  EXPECT_EQ(0, bridge.NewPatient(NULL));
  EXPECT_EQ(0, bridge.AutoSelect(NULL));
  const std::vector<FakePelmarCall> calls = Calls();
  // A single recorded call shows that the refused NewPatient and both null patients sent nothing.
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ('A', calls[0].which);
  EXPECT_STREQ("", calls[0].texts[0]);
}

TEST_F(PelmarManagerTest, MissingLibraryOrExportSendsNothing)
{
  const CLIENTW c = Patient("1", "Mr.", 1);
  {
    // This bridge is made before Install, while there is no library to find, and ends with the
    // block, so it plays no part in the second case.
    CPelmarManager none;
    EXPECT_EQ(0, none.NewPatient(&c));
    EXPECT_EQ(0, none.AutoSelect(&c));
  }
  // This fake still has to export FakePelmar_Calls, which Install requires.
  Install("pelmar_fake_partial.dll");
  CPelmarManager partial;
  EXPECT_EQ(0, partial.NewPatient(&c));
  EXPECT_EQ(0, partial.AutoSelect(&c));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PelmarManagerTest, TrimPelmarRemovesEveryKindOfBlank)
{
  // All six kinds of blank are removed at the ends, while the one between a and b stays.
  EXPECT_EQ("a b", CPelmarManager::TrimPelmar(" \t\f\v\n\ra b\r\n "));
  EXPECT_EQ("", CPelmarManager::TrimPelmar(" \t "));
  EXPECT_EQ("x", CPelmarManager::TrimPelmar("x"));
}

}  // namespace
