/* The complementary-insurance block: the item codec of its combos, the
 * organisation read back (a blank one deletes the records), and the
 * comparison with the stored record in its order. */
#include "C/patientfile/FicheMutuelle.h"

#include "C/patients/Mutuelle.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

// Runs the codec of the combo items on hand-made items, then the reading and comparison of the
// complementary-insurance page on the form of FicheTest. Combo makes a list whose meaning is held
// in its item data, Etendu makes the long form of an item, and Stored lists the records the file
// really holds. The page tests type into the controls, call the function under test and look at
// its answer, the current record or the file.
class FicheMutuelleTest : public FicheTest {
protected:
  HWND Amc() { return Page(IDC_FICHE_PAGE_AMC); }
  /* A combo of the host holding `items` as item data. */
  HWND Combo(const std::vector<std::string> &items)
  {
    // The combo takes the id of the page's contract combo but is a child of host_, so
    // SelectComboItemCode is called with host_ as the dialog.
    HWND c = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 0, 100, 100, host_,
                           (HMENU)(INT_PTR)IDC_AMC_CONTRAT, NULL, NULL);
    // The item data points into the caller's strings, which are not copied: the vector must
    // outlive the use of the combo. The visible text is "x" for each item, so a label read back
    // can come from the item data alone.
    for (const std::string &i : items) {
      const LRESULT n = SendMessageA(c, CB_ADDSTRING, 0, (LPARAM) "x");
      SendMessageA(c, CB_SETITEMDATA, (WPARAM)n, (LPARAM)i.data());
    }
    return c;
  }
  static std::vector<std::pair<int32_t, int16_t>> Stored(void)
  {
    std::vector<std::pair<int32_t, int16_t>> out;
    BtrMut2 t(NULL);
    // A file that cannot be opened gives an empty list, the same answer as a file without records.
    if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(MUTUELLE_SIZE)) return out;
    for (int st = t.Index(B_STEP_FIRST, 0, 0); st == B_OK; st = t.Index(B_STEP_NEXT, 0, 0))
      out.push_back({((const MUTUELLE *)t.pRec)->numero, ((const MUTUELLE *)t.pRec)->organisme});
    return out;
  }
};

// Lays out a 212-byte item: the code's length (2), the code, the byte 31, 30 characters of label,
// 176 bytes of further text and a final int16. The short items of the test carry their label's
// real length where this one has 31.
std::string Etendu(int16_t code, const char *label, const char *suite, int16_t mot)
{
  std::string b(1, (char)2);
  // Appended by length, since 256 is stored as the bytes 00 01 and a string copy would stop at the
  // first.
  b.append((const char *)&code, 2);
  b += (char)31;
  std::string l(label);
  l.resize(30, ' ');
  b += l;
  std::string s(suite);
  s.resize(176, 0);
  b += s;
  b.append((const char *)&mot, 2);
  return b;
}

}  // namespace

TEST_F(FicheMutuelleTest, TheItemCodecReadsOneByteTwoByteAndExtendedItems)
{
  // The explicit sizes keep the zero bytes in the strings: 3 + 5 = 8 for the first, 4 + 4 = 8 for
  // the second. The second code is low byte first, 0x38 then 0x01, that is 0x0138 = 312. The
  // literals are split after the escapes because the C of "Court" would be read as one more
  // hexadecimal digit.
  const std::vector<std::string> items = {
      std::string("\x01\x07\x05" "Court", 8),                     /* 1-byte code 7 */
      std::string("\x02\x38\x01\x04" "Long", 8),                  /* 2-byte code 312 */
      Etendu(256, "Mutuelle nationale", "8 boulevard de la Santé", 7), /* zero low byte */
      std::string("\x00\x04" "Rien", 6),                          /* no code */
  };
  HWND c = Combo(items);
  const struct {
    int index;
    int16_t code;
    const char *label;
    int etendu;
  } cases[] = {{0, 7, "Court", 0}, {1, 312, "Long", 0}, {2, 256, "Mutuelle nationale", 1}, {3, 0, "Rien", 0}};
  for (const auto &k : cases) {
    SendMessageA(c, CB_SETCURSEL, k.index, 0);
    // Starts at -1 so that the 0 expected for the item without a code must have been written by
    // the call. That item still gives its label, although the answer is 0.
    int16_t code = -1;
    char label[64];
    EXPECT_EQ(k.code != 0, GetComboItemCode(c, &code, label, sizeof label)) << k.index;
    EXPECT_EQ(k.code, code);
    EXPECT_STREQ(k.label, label) << "the extended label is its 30 characters, trimmed";
    OrganismeAMC o;
    EXPECT_EQ(k.code != 0, GetComboItemOrganisme(c, &o));
    EXPECT_EQ(k.etendu, o.etendu);
    if (k.etendu) {
      EXPECT_STREQ("8 boulevard de la Santé", (const char *)o.suite);
      EXPECT_EQ(7, o.mot);
    }
  }
  EXPECT_EQ(2, GetComboItemLabelIndex(c, "Mutuelle nationale"));
  // The whole label must match; the beginning of one is not enough.
  EXPECT_EQ(-1, GetComboItemLabelIndex(c, "Mutuelle"));
  EXPECT_EQ(1, SelectComboItemCode(host_, IDC_AMC_CONTRAT, 256));
  EXPECT_EQ(2, SendMessageA(c, CB_GETCURSEL, 0, 0));
  // An unknown code also removes the selection left on item 2 by the call before.
  EXPECT_EQ(0, SelectComboItemCode(host_, IDC_AMC_CONTRAT, 999));
  EXPECT_EQ(-1, SendMessageA(c, CB_GETCURSEL, 0, 0)) << "no match: no selection";
  EXPECT_EQ(0, SelectComboItemCode(host_, IDC_AMC_CONTRAT, 0));
  SendMessageA(c, CB_SETCURSEL, (WPARAM)-1, 0);
  // Without a selection the code is set to 0 and not left at 5, and the label may be NULL when it
  // is not wanted.
  int16_t code = 5;
  EXPECT_EQ(0, GetComboItemCode(c, &code, NULL, 0));
  EXPECT_EQ(0, code);
  DestroyWindow(c);
  /* The rights library's organisations carry their int16 codes. */
  HWND org = GetDlgItem(Amc(), IDC_ORGANISMES);
  FillComboCtr124(org);
  SendMessageA(org, CB_SETCURSEL, GetComboItemLabelIndex(org, "Mutuelle nationale des métiers"), 0);
  ASSERT_EQ(1, GetComboItemCode(org, &code, NULL, 0));
  EXPECT_EQ(256, code);
}

TEST_F(FicheMutuelleTest, TheBlockReadBackWritesOneRecordAndABlankOrganisationDeletesThemAll)
{
  Patient();
  HWND org = GetDlgItem(Amc(), IDC_ORGANISMES);
  FillComboCtr124(org);
  GuiSetText(Amc(), IDC_AMC_NUMERO, "12345678");
  GuiSetText(Amc(), IDC_AMC_CONTRAT1, "CONTRAT");
  GuiSetText(Amc(), IDC_AMC_NUMERO2, "12");
  // The second pass saves the same patient under another code. The list then holds 410 alone, so
  // the record of 312 was replaced and not joined by a second one.
  for (int16_t code : {(int16_t)312, (int16_t)410}) {
    SetWindowTextA(org, "Mutuelle du littoral");
    EXPECT_EQ(1, ReadMutuelleBlock(Amc(), 42, code));
  }
  EXPECT_EQ((std::vector<std::pair<int32_t, int16_t>>{{42, 410}}), Stored());
  ASSERT_EQ(1, ReadMutuelleRecord(42, 410));
  EXPECT_STREQ("12345678", MutuelleCourante()->numeroOrganisme);
  EXPECT_STREQ("CONTRAT", MutuelleCourante()->texteContrat);
  EXPECT_EQ(12, MutuelleCourante()->nombre108);
  EXPECT_EQ('N', MutuelleCourante()->box124) << "no complementary identifier in the rights data";
  // A combo's text and its selection are separate, so both are emptied to make the organisation
  // blank.
  SetWindowTextA(org, "");
  SendMessageA(org, CB_SETCURSEL, (WPARAM)-1, 0);
  EXPECT_EQ(0, ReadMutuelleBlock(Amc(), 42, 410));
  EXPECT_TRUE(Stored().empty());
}

TEST_F(FicheMutuelleTest, IsMutuelleModifieeComparesInItsOrder)
{
  Patient()->codeMutuelle = 410;
  PutClie4(42);
  ASSERT_TRUE(AllocMutuelleBuffer());
  MUTUELLE *m = MutuelleCourante();
  memset(m, 0, sizeof *m);
  m->numero = 42;
  m->organisme = 410;
  memcpy(m->texte121, "ABCDEFGHI", 9);
  strcpy(m->texteContrat, "CONTRAT");
  GuiSetText(Amc(), IDC_AMC_NUMERO, "");
  GuiSetText(Amc(), IDC_AMC_CONTRAT_TEXTE, "ABCDEFGHI");
  GuiSetText(Amc(), IDC_AMC_CONTRAT1, "CONTRAT");
  // The same 20 characters PutClie4 stores at 430, so the page starts equal to the records and the
  // first comparison answers 0.
  GuiSetText(Amc(), IDC_AMC_CONTRAT2, "CONTRAT-COLLECTIF-42");
  EXPECT_EQ(0, IsMutuelleModifiee(Amc()));
  const struct {
    int item;
    const char *texte;
  } cases[] = {{IDC_AMC_NUMERO, "1"}, {IDC_AMC_CONTRAT_TEXTE, "ABC"}, {IDC_AMC_CONTRAT1, "AUTRE"},
               {IDC_AMC_CONTRAT2, "AUTRE"}};
  // One control is changed at a time and then put back, so each 1 comes from that control's own
  // comparison. "ABC" against "ABCDEFGHI" shows that a mere beginning counts as a change.
  for (const auto &c : cases) {
    const std::string avant = GuiText(Amc(), c.item);
    GuiSetText(Amc(), c.item, c.texte);
    EXPECT_EQ(1, IsMutuelleModifiee(Amc())) << c.item;
    GuiSetText(Amc(), c.item, avant.c_str());
  }
  // The text that counted as a change in the loop is put back first, so the 0 below is due to the
  // freed block.
  GuiSetText(Amc(), IDC_AMC_CONTRAT2, "AUTRE");
  FreeClie4Buffer();
  EXPECT_EQ(0, IsMutuelleModifiee(Amc())) << "no CLIENTW4 block: 137 is not compared";
}
