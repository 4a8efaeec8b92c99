/* Access passwords: the comparison, the practitioner password of a
 * practice, the dialog title and the change of the practice password. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/shell/Passwords.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

TEST(Passwords, Comparison)
{
  // Case and blanks at either end do not count, but a blank inside does: "AB" does not match "A
  // B". A NUL ends the stored password, so the XYZ behind it is ignored, and a trailing \x01
  // counts like a blank.
  struct Case {
    const char *entry;
    const char *stored;
    int match;
  } cases[] = {
      {"secret", "SECRET    ", 1}, {"  SeCrEt ", "SECRET", 1}, {"SECRET", "SECRET\0XYZ", 1},
      {"SECRE", "SECRET", 0},       {"", "          ", 1},      {"A B", "A B", 1},
      {"AB", "A B", 0},             {"x\x01", "X ", 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.match, PasswordsMatch(c.entry, 10, c.stored, 10)) << "'" << c.entry << "' / '" << c.stored << "'";
}

TEST(Passwords, PractitionerPasswordOfARecord)
{
  std::string bytes = ConstWFixtureBytes({{"A", "", 'O', 0}, {"B", "Dent1", 'O', 0}});
  char pw[11];
  // The header takes the first 512 bytes and each practice record the next 512, so practice 1
  // starts at 512 and practice 2 at 1024. The result is the password's length, 0 for none.
  EXPECT_EQ(0, PraticienPasswordOf(bytes.data() + 512, pw));
  EXPECT_EQ(5, PraticienPasswordOf(bytes.data() + 1024, pw));
  EXPECT_STREQ("DENT1", pw);
}

class PasswordsTest : public PracticesTest {};

TEST_F(PasswordsTest, TitleNamesThePractice)
{
  Install({{"Cabinet Nord", "", 'O', 0}}, "pw-one");
  char title[128];
  PasswordDialogTitle(0, title, sizeof title);
  EXPECT_STREQ("Cabinet : Cabinet Nord", title);
  Install(ThreeCabinets(), "pw-three");
  PasswordDialogTitle(2, title, sizeof title);
  // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
  // and the 2 would become part of it.
  EXPECT_STREQ("Cabinet n\xB0" "2 : Cabinet Sud", title);
}

TEST_F(PasswordsTest, PractitionerCheckWithoutPasswordAsksNothing)
{
  Install(ThreeCabinets());
  // No dialog is queued yet, so this call has to succeed without opening one.
  EXPECT_EQ(1, CheckPraticienPassword(NULL, 1));
  DialogScript_Expect(IDD_MOT_DE_PASSE, [](HWND dlg) {
    GuiSetText(dlg, IDC_MDP_SAISIE, "secret");
    GuiClick(dlg, IDOK);
  }, 0);
  EXPECT_EQ(1, CheckPraticienPassword(NULL, 2));
}

/* The two change dialogs answered for a practice without password: the new
 * one typed, then confirmed. */
void ScriptNewPassword(const char *text)
{
  // The lambda keeps the pointer, not a copy of the text, so the text must still exist when the
  // dialog opens.
  DialogScript_Expect(IDD_MDP_ANCIEN, [text](HWND dlg) {
    GuiPump(50); /* the old password, empty, is accepted at once */
    ASSERT_EQ(1, GuiIsEnabled(dlg, IDC_MDP_NOUVEAU));
    GuiSetText(dlg, IDC_MDP_NOUVEAU, text);
    GuiClick(dlg, IDOK);
  }, 0);
  DialogScript_Expect(IDD_MDP_CONFIRME, [text](HWND dlg) {
    GuiSetText(dlg, IDC_MDP_NOUVEAU, text);
    GuiClick(dlg, IDOK);
  }, 0);
}

TEST_F(PasswordsTest, ChangeOfThePracticePassword)
{
  Install(ThreeCabinets());
  ScriptNewPassword("neuf");
  ASSERT_EQ(1, ChangeCabinetPassword());
  EXPECT_STREQ("NEUF      ", GetFrameState()->cabinets.cabinetPassword);
  char stored[10];
  // The block holds the password scrambled at bytes 130 to 139. It is unscrambled in a copy, which
  // leaves the block itself as it was.
  memcpy(stored, Vizova_SettingsBlock() + 130, 10);
  ConstW_Unscramble(stored, 10);
  EXPECT_EQ(0, memcmp(stored, "NEUF      ", 10));

  /* A confirmation in another case is refused; nothing is written. */
  DialogScript_Expect(IDD_MDP_ANCIEN, [](HWND dlg) {
    GuiPump(50);
    GuiSetText(dlg, IDC_MDP_ANCIEN, "neuf");
    // The practice has a password now, so this first OK submits the old one; the second OK, in the
    // same dialog, submits the new one.
    GuiClick(dlg, IDOK);
    GuiSetText(dlg, IDC_MDP_NOUVEAU, "autre");
    GuiClick(dlg, IDOK);
  }, 0);
  DialogScript_Expect(IDD_MDP_CONFIRME, [](HWND dlg) {
    GuiSetText(dlg, IDC_MDP_NOUVEAU, "AUTRE");
    GuiClick(dlg, IDOK);
  }, 0);
  EXPECT_EQ(0, ChangeCabinetPassword());
  EXPECT_STREQ("NEUF      ", GetFrameState()->cabinets.cabinetPassword);
}

TEST_F(PasswordsTest, ChangeOfThePracticePasswordKeepsAnotherWorkstationsHeader)
{
  Install(ThreeCabinets());
  Vizova_SettingsBlock(); /* read once, as at start-up */
  /* Meanwhile another workstation adds a fourth practice. */
  std::vector<FixturePractice> four = ThreeCabinets();
  four.push_back({"Cabinet Est", "", 'O', 0});
  ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes(four)));
  ScriptNewPassword("neuf");
  ASSERT_EQ(1, ChangeCabinetPassword());
  std::string file = ReadWholeFile(dir + "CONST_W.DAT");
  ASSERT_GE(file.size(), 512u);
  int16_t count;
  // The practice count is a 16-bit number at byte 150 of the header.
  memcpy(&count, file.data() + 150, 2);
  EXPECT_EQ(4, count) << "the header saved is the one of the file, not the one read at start-up";
  char stored[10];
  memcpy(stored, file.data() + 130, 10);
  ConstW_Unscramble(stored, 10);
  EXPECT_EQ(0, memcmp(stored, "NEUF      ", 10));
}

}  // namespace
