/* Profile access: program-wide and per-practice values round-trip, the
 * values of all practices are their own, integers read their leading part,
 * and the workstations of one data folder share the program and practice
 * profiles but not their own values. */
#include <gtest/gtest.h>
#include <string.h>

#include <memory>

#include "C/frame/Profile.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"

namespace {

class ProfileTest : public testing::Test {
 protected:
  void SetUp() override
  {
    inst_.reset(new TestInstallation("profile"));
    data_ = inst_->Folder("data");
    inst_->Setting("DataDir", data_);
  }
  void TearDown() override { inst_.reset(); }

  std::unique_ptr<TestInstallation> inst_;
  std::string data_;
};

/* Through the program-profile call (selector) and the per-practice call (practice number). */
std::string Read(const char *section, const char *key, int selector)
{
  char buf[256] = "(absent)";
  Zeruda_ReadProfile(section, key, NULL, buf, sizeof buf, selector);
  return buf;
}

std::string ReadPractice(const char *section, const char *key, int practice)
{
  char buf[256] = "(absent)";
  Zeruda_ReadPracticeProfile(section, key, NULL, buf, sizeof buf, practice);
  return buf;
}

}  // namespace

TEST_F(ProfileTest, ProgramValuesRoundTripInTheDataFolder)
{
  ASSERT_EQ(1, WriteProfileSetting("Options", "Couleur", "0x1a2b3c"));
  ASSERT_EQ(1, WriteProfileSetting("Mise_à_jour_tarifs", "Lu", "O"));
  char buf[64] = "";
  EXPECT_EQ(1, ReadProfileString("Options", "Couleur", buf, sizeof buf));
  EXPECT_STREQ("0x1a2b3c", buf);
  EXPECT_EQ(1, ReadProfileString("Mise_à_jour_tarifs", "Lu", buf, sizeof buf));
  EXPECT_STREQ("O", buf);
  EXPECT_NE(std::string::npos, ReadWholeFile(data_ + "TALVO.INI").find("Couleur=0x1a2b3c"));

  /* An absent key answers 0 and leaves the buffer alone. */
  strcpy(buf, "avant");
  EXPECT_EQ(0, ReadProfileString("Options", "Absent", buf, sizeof buf));
  EXPECT_STREQ("avant", buf);
  EXPECT_EQ(0, ReadProfileString("Absente", "Couleur", buf, sizeof buf));
  EXPECT_STREQ("avant", buf);

  /* A value longer than the buffer is cut, terminated. */
  char small[5];
  EXPECT_EQ(1, ReadProfileString("Options", "Couleur", small, sizeof small));
  EXPECT_STREQ("0x1a", small);

  /* An empty value exists. */
  ASSERT_EQ(1, WriteProfileSetting("Options", "Vide", ""));
  EXPECT_EQ(1, ReadProfileString("Options", "Vide", buf, sizeof buf));
  EXPECT_STREQ("", buf);
}

TEST_F(ProfileTest, IntegersReadTheLeadingDecimalPart)
{
  struct {
    const char *text;
    int value;
  } cases[] = {{"12", 12}, {"12abc", 12}, {"-3", -3}, {"007", 7}, {"x5", 0}, {"", 0}, {"O", 0}, {"2147483647", 2147483647}};
  for (const auto &c : cases) {
    ASSERT_EQ(1, WriteProfileSetting("Nombres", "n", c.text));
    EXPECT_EQ(c.value, ReadProfileInt("Nombres", "n")) << c.text;
    ASSERT_EQ(1, Zeruda_WritePracticeProfile("Nombres", "n", c.text, 4));
    EXPECT_EQ(c.value, ReadCabinetProfileInt(4, "Nombres", "n")) << c.text;
  }
  EXPECT_EQ(0, ReadProfileInt("Nombres", "absent"));
  EXPECT_EQ(0, ReadCabinetProfileInt(4, "Nombres", "absent"));
  EXPECT_EQ(12, ProfileTextToInt(" 12"));
  EXPECT_EQ(0, ProfileTextToInt(NULL));
}

TEST_F(ProfileTest, EachPracticeAndAllPracticesHaveTheirOwnValues)
{
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("ACS", "TpiACS", "M", 1));
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("ACS", "TpiACS", "A", 2));
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("Mise_à_jour_tarifs", "Maj_01092018", "O", 99));
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("CModif", "CPS", "1", 9));

  EXPECT_EQ("M", ReadPractice("ACS", "TpiACS", 1));
  EXPECT_EQ("A", ReadPractice("ACS", "TpiACS", 2));
  EXPECT_EQ("(absent)", ReadPractice("ACS", "TpiACS", 3));
  EXPECT_EQ("(absent)", Read("ACS", "TpiACS", ZERUDA_PROFILE_PROGRAM)) << "practice 2 is not the program profile";
  ASSERT_EQ(1, WriteProfileSetting("ACS", "TpiACS", "P"));
  EXPECT_EQ("A", ReadPractice("ACS", "TpiACS", 2));
  EXPECT_EQ("O", ReadPractice("Mise_à_jour_tarifs", "Maj_01092018", 99));
  EXPECT_EQ(1, ReadCabinetProfileInt(9, "CModif", "CPS"));
  EXPECT_EQ(0, ReadCabinetProfileInt(8, "CModif", "CPS"));

  /* The default is handed back for an absent key, with the answer 0. */
  char buf[8] = "";
  EXPECT_EQ(0, Zeruda_ReadPracticeProfile("ACS", "TpiACS", "N", buf, sizeof buf, 5));
  EXPECT_STREQ("N", buf);
  EXPECT_EQ(1, Zeruda_ReadPracticeProfile("ACS", "TpiACS", "N", buf, sizeof buf, 2));
  EXPECT_STREQ("A", buf);

  /* A selector that names no profile reads nothing and writes nothing. */
  for (int bad : {0, 10, 98, 100, -1}) {
    EXPECT_EQ(0, Zeruda_WritePracticeProfile("ACS", "TpiACS", "M", bad)) << bad;
    EXPECT_EQ("(absent)", ReadPractice("ACS", "TpiACS", bad)) << bad;
  }

  /* Removing a key. */
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("ACS", "TpiACS", NULL, 2));
  EXPECT_EQ("(absent)", ReadPractice("ACS", "TpiACS", 2));
}

TEST_F(ProfileTest, WorkstationsShareTheDataFolderProfilesButNotTheirOwn)
{
  ASSERT_EQ(1, WriteProfileSetting("Options", "Partagé", "O"));
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("ACS", "TpiACS", "M", 1));
  ASSERT_EQ(1, Zeruda_WriteProfile("FICHE", "Position", "1, 10, 20, 300, 400", ZERUDA_PROFILE_WORKSTATION));
  EXPECT_NE(std::string::npos, ReadWholeFile(inst_->Machine() + "POSTE.INI").find("Position="));
  EXPECT_EQ(std::string::npos, ReadWholeFile(data_ + "TALVO.INI").find("Position"));

  /* A second workstation on the same data folder. */
  TestInstallation other("profile-poste2");
  other.Setting("DataDir", data_);
  EXPECT_EQ("O", Read("Options", "Partagé", ZERUDA_PROFILE_PROGRAM));
  EXPECT_EQ("M", ReadPractice("ACS", "TpiACS", 1));
  EXPECT_EQ("(absent)", Read("FICHE", "Position", ZERUDA_PROFILE_WORKSTATION));
}

TEST_F(ProfileTest, WithoutADataFolderNothingIsReadOrWritten)
{
  Vizova_SetDataDir("");
  char buf[16] = "avant";
  EXPECT_EQ(0, WriteProfileSetting("Options", "Couleur", "1"));
  EXPECT_EQ(0, ReadProfileString("Options", "Couleur", buf, sizeof buf));
  EXPECT_STREQ("avant", buf);
  EXPECT_EQ(0, ReadCabinetProfileInt(1, "ACS", "TpiACS"));
  /* The workstation's own values do not need the data folder. */
  EXPECT_EQ(1, Zeruda_WriteProfile("FICHE", "Position", "1, 1, 1, 2, 2", ZERUDA_PROFILE_WORKSTATION));
}

TEST_F(ProfileTest, BitListsReadAndWrittenAsTheProfileKeepsThem)
{
  EXPECT_EQ(0x3, BitsFromList("1,1"));
  EXPECT_EQ(0x9, BitsFromList("1,0,0,1"));
  EXPECT_EQ(0, BitsFromList(""));
  char list[40];
  ListFromBits(0x9, 5, list);
  EXPECT_STREQ("1,0,0,1,0", list);

  ASSERT_EQ(1, WriteIniBits(0x9, 5, "Radios", "Infos"));
  char text[32] = "";
  ASSERT_EQ(1, ReadProfileString("Radios", "Infos", text, sizeof text));
  EXPECT_STREQ("1,0,0,1,0", text);
  EXPECT_EQ(0x9, ReadIniBits("Radios", "Infos"));
  EXPECT_EQ(0, ReadIniBits("Radios", "Absent"));
  EXPECT_EQ(0, WriteIniBits(1, 131, "Radios", "Infos")) << "a list longer than the profile keeps";
}
