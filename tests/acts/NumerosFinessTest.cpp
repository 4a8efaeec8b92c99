/* The FINESS numbers' file: filling a combo from "NumerosFiness.ini" of
 * the data folder (missing file, empty values, accented names in CP1252),
 * writing it back, and the characters that would change what the file
 * says. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "res/TestIds.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// The section name holds byte E9, the e acute of CP1252, because the tests write the file as raw
// bytes and read it back with the ANSI profile calls. A UTF-8 spelling would name another section.
const char kSection[] = "Num\xe9rosFiness";

// Each test gets a fresh combo on a test form and works on the file in dir_, the base fixture's
// folder. The tests plant the file as bytes, run the fill or the write, then look at the combo's
// entries or at the file through Windows' own profile reader, so the result is judged
// independently of the code under test.
class NumerosFinessTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    form_ = GuiOpenDialog(IDD_TEST_FORM);
    ASSERT_TRUE(form_ != NULL);
    // Without CBS_SORT the entries stay in the order they were added, which the comparisons of
    // whole lists and the deletion by index rely on.
    combo_ = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS | WS_VSCROLL, 0, 0,
                           200, 120, form_, (HMENU)1, GetModuleHandleA(NULL), NULL);
    ASSERT_TRUE(combo_ != NULL);
  }
  void TearDown() override
  {
    // TearDown also runs after a fatal failure in SetUp, so form_ can still be NULL here.
    if (form_) GuiClose(form_);
    ActeTablesTest::TearDown();
  }
  // The name is appended as it is, so dir_ must end with its separator. The path has to be a full
  // one: the profile calls look for a bare file name in the Windows directory.
  std::string Fichier() const { return dir_ + "NumerosFiness.ini"; }
  /* The file as bytes (CP1252, as Windows writes profiles). */
  void EcritFichier(const std::string &texte) const
  {
    // CREATE_ALWAYS drops any earlier content. The share mode is 0, so the handle must be closed
    // before the profile calls can open the file.
    HANDLE h = CreateFileA(Fichier().c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD n = 0;
    WriteFile(h, texte.data(), (DWORD)texte.size(), &n, NULL);
    CloseHandle(h);
  }
  std::string Valeur(const char *cle) const
  {
    char v[300] = "";
    // The default text tells a missing key from a key with an empty value, which would read as "".
    GetPrivateProfileStringA(kSection, cle, "<absent>", v, sizeof v, Fichier().c_str());
    return v;
  }
  HWND form_ = NULL, combo_ = NULL;
};

}  // namespace

TEST_F(NumerosFinessTest, AMissingFileAnswersZeroAndLeavesTheCombo)
{
  // An entry already present shows that a failed fill does not empty the list.
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"d\xe9j\xe0 l\xe0");
  EXPECT_EQ(0, FillComboNumerosFiness(combo_));
  EXPECT_EQ(std::vector<std::string>{"d\xe9j\xe0 l\xe0"}, GuiComboItems(combo_));
  EXPECT_EQ(0, WriteComboNumerosFiness(combo_)) << "a list never loaded nor changed writes nothing";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Fichier().c_str()));
}

TEST_F(NumerosFinessTest, TheKeysWithAValueBecomeEntriesAfterTheBlankOne)
{
  // Three keys give two entries: 2A0000002 has no value and is skipped.
  EcritFichier("[Num\xe9rosFiness]\r\n750000001=H\xf4pital Saint-\xc9loi\r\n2A0000002=\r\n"
               "130000003=Clinique des Pins\r\n");
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"ancienne");
  EXPECT_EQ(1, FillComboNumerosFiness(combo_));
  const std::vector<std::string> attendu = {" ", "750000001 :\t H\xf4pital Saint-\xc9loi",
                                            "130000003 :\t Clinique des Pins"};
  EXPECT_EQ(attendu, GuiComboItems(combo_));
}

TEST_F(NumerosFinessTest, WritingBackRewritesTheSectionFromTheEntries)
{
  EcritFichier("[Num\xe9rosFiness]\r\n750000001=H\xf4pital Saint-\xc9loi\r\n130000003=Clinique des Pins\r\n"
               "[Autre]\r\ncle=garde\r\n");
  ASSERT_EQ(1, FillComboNumerosFiness(combo_));
  // Entry 0 is the blank one and entry 1 is 750000001, so index 2 takes out 130000003.
  SendMessageA(combo_, CB_DELETESTRING, 2, 0);
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"2B0000004 :\t Centre d'\xe9valuation");
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"sans s\xe9parateur");
  /* entries typed elsewhere that would break the file: a key with '=' or
   * '[', a name with a line break or a ';' in front */
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"75=1 :\t X");
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"[940000005] :\t Y");
  SendMessageA(combo_, CB_ADDSTRING, 0, (LPARAM)"940000006 :\t ;Nom\r\n[Piege]\r\nk=v");
  EXPECT_EQ(1, WriteComboNumerosFiness(combo_));
  EXPECT_EQ("H\xf4pital Saint-\xc9loi", Valeur("750000001"));
  EXPECT_EQ("<absent>", Valeur("130000003")) << "the entry taken out";
  EXPECT_EQ("Centre d'\xe9valuation", Valeur("2B0000004"));
  EXPECT_EQ("NomPiegekv", Valeur("940000006")) << "one value, no section or key of its own";
  char cles[4096] = "";
  // With a NULL key the call returns the section's key names, each ended by a zero, and the loop
  // below steps from one to the next.
  const DWORD n = GetPrivateProfileStringA(kSection, NULL, "", cles, sizeof cles, Fichier().c_str());
  std::vector<std::string> lues;
  for (const char *c = cles; c < cles + n && *c; c += strlen(c) + 1) lues.push_back(c);
  // The two malformed numbers are left out, not repaired: cleaning would have produced the keys
  // 751 and 940000005. The entry without a separator leaves no key either.
  EXPECT_EQ((std::vector<std::string>{"750000001", "2B0000004", "940000006"}), lues);
  char autre[32] = "";
  GetPrivateProfileStringA("Piege", "k", "<absent>", autre, sizeof autre, Fichier().c_str());
  EXPECT_STREQ("<absent>", autre);
  GetPrivateProfileStringA("Autre", "cle", "", autre, sizeof autre, Fichier().c_str());
  EXPECT_STREQ("garde", autre) << "the other sections stay";
}

TEST(NumerosFinessTexte, CleaningAndEntries)
{
  // retires counts removed characters only. "75=0[1];" with its line break loses six, while
  // turning 2a into 2A counts as none.
  const struct {
    const char *avant, *apres;
    int retires;
  } numeros[] = {{"750000001", "750000001", 0}, {"2a0000002", "2A0000002", 0}, {"75=0[1];\r\n", "7501", 6},
                 {"ZC 12", "12", 3}};
  for (const auto &c : numeros) {
    char t[32];
    // The cleaning works in place, so it needs a writable copy.
    strcpy(t, c.avant);
    EXPECT_EQ(c.retires, NettoieNumeroFiness(t)) << c.avant;
    EXPECT_STREQ(c.apres, t) << c.avant;
    EXPECT_EQ(1, IsNumeroFinessValide(t)) << c.avant;
  }
  EXPECT_EQ(0, IsNumeroFinessValide(""));
  // The check does not normalise: the lower-case number is refused here although its cleaned form
  // passes above.
  EXPECT_EQ(0, IsNumeroFinessValide("2a0000002"));
  EXPECT_EQ(0, IsNumeroFinessValide("75=1"));
  // A semicolon is dropped only at the front of a name, where it would start a comment; the one
  // inside the last name stays.
  const struct {
    const char *avant, *apres;
  } noms[] = {{"  Clinique des Pins ", "Clinique des Pins"}, {"; ;[Nom]", "Nom"}, {"A=B\r\nC", "ABC"},
              {"Saint-\xc9loi; annexe", "Saint-\xc9loi; annexe"}};
  for (const auto &c : noms) {
    char t[64];
    strcpy(t, c.avant);
    NettoieNomFiness(t);
    EXPECT_STREQ(c.apres, t) << c.avant;
  }
  char e[64], n[16], v[32];
  ASSERT_EQ(1, FormeEntreeFiness(" 750000001 ", " H\xf4pital ", e, sizeof e));
  EXPECT_STREQ("750000001 :\t H\xf4pital", e);
  // The entry would need 9 + 4 + 36 characters and a zero, far over the 20 bytes allowed.
  EXPECT_EQ(0, FormeEntreeFiness("750000001", "un nom bien trop long pour ce tampon", e, 20));
  // e must still hold the first entry, so this also shows that the refused call left it intact.
  ASSERT_EQ(1, SepareEntreeFiness(e, n, sizeof n, v, sizeof v));
  EXPECT_STREQ("750000001", n);
  EXPECT_STREQ("H\xf4pital", v);
  // The blank entry is refused and n is emptied, so the previous number cannot be taken for its
  // own.
  EXPECT_EQ(0, SepareEntreeFiness(" ", n, sizeof n, v, sizeof v));
  EXPECT_STREQ("", n);
}
