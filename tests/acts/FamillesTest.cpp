/* Act families: the item text, the fillers and lookups over FAMACTES.DAT,
 * the lowest free code, the icon table and the owner drawing. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ResIdList.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

namespace {

// Keeps the family table open for the length of each test. The base prepares the data directory
// before the table is opened, and the table is closed before the base cleans up. Tests of
// functions that open the table themselves close it first.
class FamillesTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ASSERT_EQ(1, OpenBtrFamAct());
  }
  void TearDown() override
  {
    BtrFamActOperation(B_CLOSE, NULL);
    ActeTablesTest::TearDown();
  }
  /* A family of practice `cabinet` written as it stands. */
  static void Famille(int cabinet, int code, const char *nom, int icone, int position)
  {
    EcritFamilleFixture(cabinet, code, nom, icone, position);
  }
  static void Supprime(int cabinet, int code)
  {
    const char key[2] = {(char)cabinet, (char)code};
    // The delete acts on the current record, so the family must be read first.
    ASSERT_EQ(0, BtrFamActOperation(B_GET_EQUAL, key));
    ASSERT_EQ(0, BtrFamActOperation(B_DELETE, NULL));
  }
  static HWND Liste(void)
  {
    return CreateWindowA("LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
  }
  // Reads a box back through the function under test; `combo` chooses between the messages of a
  // combo box and those of a list box.
  static std::vector<std::string> Textes(HWND box, int combo)
  {
    std::vector<std::string> v;
    const int n = (int)SendMessageA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char t[FAMILLE_ITEM_LEN];
      EXPECT_EQ(1, GetFamilleItemText(box, i, t, combo));
      v.push_back(t);
    }
    return v;
  }
};

TEST(FamilleItemTest, TextColumnsWrittenAndReadBack)
{
  // The text has a name right-aligned on 20 columns, four tabs, two digits of icon, two of code, a
  // blank and the position. PROTHESES with icon 9, code 9 and position 7 ends in "0909 07". A
  // longer name is cut at 20 characters, and a position of 123 simply takes a third digit.
  struct Cas {
    const char *nom;
    int icone, code, position;
    const char *texte;
  } cas[] = {
      {"SOINS", 0, 1, 0, "               SOINS\t\t\t\t0001 00"},
      {"PROTHESES", 9, 9, 7, "           PROTHESES\t\t\t\t0909 07"},
      {"RADIOGRAPHIES DENTAI", 12, 99, 99, "RADIOGRAPHIES DENTAI\t\t\t\t1299 99"},
      {"NOM BIEN TROP LONG POUR LA COLONNE", 3, 42, 123, "NOM BIEN TROP LONG P\t\t\t\t0342 123"},
  };
  for (const Cas &c : cas) {
    char t[FAMILLE_ITEM_LEN];
    FormatFamilleItem(t, c.nom, c.icone, c.code, c.position);
    EXPECT_EQ(std::string(c.texte), t) << c.nom;
    FamilleItem item;
    ASSERT_EQ(1, ParseFamilleItem(t, &item));
    // The parsed name is the whole 20-column field: the blanks in front are kept.
    EXPECT_EQ(std::string(c.texte, 20), item.nom);
    EXPECT_EQ(c.icone, item.icone);
    EXPECT_EQ(c.code, item.code);
    EXPECT_EQ(c.position, item.position);
  }
  FamilleItem item;
  EXPECT_EQ(0, ParseFamilleItem("SOINS\t\t0001", &item)) << "too short for the columns";
  EXPECT_EQ(0, ParseFamilleItem(NULL, &item));
}

TEST_F(FamillesTest, LowestFreeCodeWithinOneToNinetyNine)
{
  for (int i = 1; i <= 5; i++) Famille(1, i, "F", 0, i);
  // Code 7 of another practice must not count when the free code of practice 1 is sought.
  Famille(2, 7, "AUTRE CABINET", 0, 1);
  // The arguments are name, icon, position and practice. Codes 1 to 5 are taken, so the answer is
  // 6.
  EXPECT_EQ(6, CreeFamille("SIXIEME", 2, 6, 1));
  // Leaves a gap at 2, which the next family must fill rather than go on to 7.
  Supprime(1, 2);
  EXPECT_EQ(2, CreeFamille("DEUXIEME", 0, 2, 1));
  EXPECT_EQ(1, CreeFamille("PREMIERE DU 3", 0, 1, 3)) << "a practice without families starts at 1";
  const char key[2] = {1, 6};
  ASSERT_EQ(0, BtrFamActOperation(B_GET_EQUAL, key));
  const FamActeRec *f = GetFamActeRecord();
  // The name is stored padded with blanks to 20 bytes, without a terminator.
  EXPECT_EQ("SIXIEME             ", std::string(f->nom, 20));
  EXPECT_EQ(2, f->icone);
  EXPECT_EQ(6, f->position);
  // The rest of the record must be written as zeros, not with what an earlier record left in the
  // shared buffer.
  for (int i = 0; i < 36; i++) EXPECT_EQ(0, f->r26[i]);

  // With 1 to 6 already present, this takes the last free codes up to 99.
  for (int i = 7; i <= 99; i++) Famille(1, i, "F", 0, i);
  EXPECT_EQ(-1, CreeFamille("CENTIEME", 0, 100, 1)) << "codes hold two digits";
  // Frees one code so that the refusal that follows can come only from the icon number 100. The
  // refused call must use nothing up: 50 is still free for the last one, whose icon 99 is the
  // highest accepted.
  Supprime(1, 50);
  EXPECT_EQ(-1, CreeFamille("ICONE", 100, 1, 1)) << "icon numbers hold two digits";
  EXPECT_EQ(50, CreeFamille("CINQUANTE", 99, 1, 1));
}

TEST_F(FamillesTest, AddedFamilyForTheCurrentPractice)
{
  // AjouteFamille and GetMaxPositionFamille open the table themselves, so the fixture's own
  // opening is ended first.
  BtrFamActOperation(B_CLOSE, NULL);
  EXPECT_EQ(1, AjouteFamille("ENDODONTIE", 7, 1));
  EXPECT_EQ(2, AjouteFamille("PARODONTIE", 8, 2));
  EXPECT_EQ(2, GetMaxPositionFamille(1));
  // A practice without families has a highest position of 0, so a first family can take position
  // 1.
  EXPECT_EQ(0, GetMaxPositionFamille(4));
  ASSERT_EQ(1, OpenBtrFamAct());
  int16_t code = 0;
  EXPECT_EQ(1, FindFamilleByName(1, "PARODONTIE          ", &code));
  EXPECT_EQ(2, code);
  // The stored name is padded to 20 bytes, so the caller must pad as well. On a failed search the
  // code is set to -1, and the 2 found just before does not remain.
  EXPECT_EQ(0, FindFamilleByName(1, "PARODONTIE", &code)) << "all 20 bytes compared";
  EXPECT_EQ(-1, code);
  EXPECT_EQ(0, FindFamilleByName(2, "PARODONTIE          ", &code));
  BtrFamActOperation(B_CLOSE, NULL);
  FichierIllisible("FAMACTES.DAT");
  // When the table cannot be opened, the addition answers -1 but the highest position is 0, the
  // same as for a practice without families.
  EXPECT_EQ(-1, AjouteFamille("X", 0, 1));
  EXPECT_EQ(0, GetMaxPositionFamille(1));
}

TEST_F(FamillesTest, BoxesOrderedByPositionLaterReadFirstOnEqualPositions)
{
  // Position 0 comes first, then 1. CONSULTATIONS and PROTHESES INITIALES share position 2: the
  // table gives code 1 before code 3, and the later one is put in front of its equal.
  Famille(1, 1, "CONSULTATIONS", 1, 2);
  Famille(1, 2, "SOINS", 2, 1);
  Famille(1, 3, "PROTHESES INITIALES", 3, 2);
  Famille(1, 4, "CHIRURGIE", 4, 0);
  Famille(2, 1, "AUTRE", 1, 0);
  for (int combo = 0; combo < 2; combo++) {
    HWND box = combo ? CreateWindowA("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 0, 200, 200,
                                     NULL, NULL, NULL, NULL)
                     : Liste();
    EXPECT_EQ(4, FillFamilles(box, combo));
    // Only the name column comes back. The stored names already fill 20 bytes with blanks, so the
    // right alignment of the item text moves nothing.
    EXPECT_EQ((std::vector<std::string>{"CHIRURGIE           ", "SOINS               ", "PROTHESES INITIALES ",
                                        "CONSULTATIONS       "}),
              Textes(box, combo));
    // Searches by family code, not by position in the box: code 3 is at index 2.
    EXPECT_EQ(2, FindListItemByNum(box, 3, combo));
    EXPECT_EQ(-1, FindListItemByNum(box, 9, combo));
    // Nothing is selected yet, which gives 0, a value that no family has as its code.
    EXPECT_EQ(0, GetSelFamilleCode(box, combo));
    SendMessageA(box, combo ? CB_SETCURSEL : LB_SETCURSEL, 3, 0);
    EXPECT_EQ(1, GetSelFamilleCode(box, combo));
    char t[FAMILLE_ITEM_LEN];
    // Index 4 is one past the last of the four items.
    EXPECT_EQ(0, GetFamilleItemText(box, 4, t, combo));
    if (combo) {
      // Index 2 is PROTHESES INITIALES.
      EXPECT_EQ(2, FindComboItemInitial(box));
    }
    DestroyWindow(box);
  }
}

TEST_F(FamillesTest, NoFamiliesGiveAnEmptyBoxAndNoMessage)
{
  HWND box = Liste();
  // A line left from an earlier filling; the filler must empty the box even when it has nothing to
  // put in.
  SendMessageA(box, LB_ADDSTRING, 0, (LPARAM) "ancien");
  EXPECT_EQ(0, FillFamillesList(box));
  EXPECT_EQ(0, (int)SendMessageA(box, LB_GETCOUNT, 0, 0));
  EXPECT_EQ(-1, FindListItemByNum(box, 1, 0));
  HWND combo = CreateWindowA("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 0, 200, 200, NULL,
                             NULL, NULL, NULL);
  EXPECT_EQ(-1, FindComboItemInitial(combo));
  BtrFamActOperation(B_CLOSE, NULL);
  FichierIllisible("FAMACTES.DAT");
  EXPECT_EQ(0, FillFamillesCombo(combo)) << "a table that does not open: no message either";
  DestroyWindow(combo);
  DestroyWindow(box);
}

TEST_F(FamillesTest, TheFillerLeavesACallersTableOpen)
{
  Famille(1, 1, "SOINS", 0, 1);
  HWND box = Liste();
  EXPECT_EQ(1, FillFamillesList(box));
  // CreeFamille works on the table its caller has opened, so it would fail if the filler had
  // closed it.
  EXPECT_EQ(2, CreeFamille("ENCORE", 0, 2, 1)) << "the caller's table is still open";
  DestroyWindow(box);
}

class ActeIconsTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(LoadTestResources());
    // The icons come from this library, and its handle must be in the shared application handles
    // before LoadActeIcons is called.
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    ASSERT_TRUE(bmp_);
    GetAppHandles()->hBmpInst = bmp_;
  }
  void TearDown() override
  {
    // Drops every reference a test may have left, even one that stopped halfway, so that the icon
    // table is gone before its library is unloaded.
    while (FreeActeIcons()) {
    }
    GetAppHandles()->hBmpInst = NULL;
    FreeLibrary(bmp_);
  }
  HINSTANCE bmp_ = NULL;
};

TEST_F(ActeIconsTest, TheListNamesTheBitmapLibrarysIcons)
{
  const std::vector<uint16_t> ids = LoadResIdList(IDR_ICONES_FAMILLES);
  // Twelve icon numbers that follow each other from QXBMP_FAMILLE_BLEU, then a closing zero.
  ASSERT_EQ(13u, ids.size());
  for (int k = 0; k < 12; k++) EXPECT_EQ(QXBMP_FAMILLE_BLEU + k, ids[(size_t)k]);
  EXPECT_EQ(0, ids[12]) << "the last word is never loaded";
}

TEST_F(ActeIconsTest, LoadedOnceCountedAndFreedByTheLast)
{
  EXPECT_EQ(0, FreeActeIcons()) << "no table yet";
  EXPECT_EQ(1, LoadActeIcons());
  EXPECT_EQ(1, LoadActeIcons());
  EXPECT_EQ(2, NbRefsActeIcons());
  // The count is 13 because entry 0 is included, which stands for "no icon"; the usable numbers
  // are 1 to 12.
  EXPECT_EQ(13, NbActeIcons());
  EXPECT_EQ(NULL, GetActeIcon(0));
  for (int n = 1; n <= 12; n++) EXPECT_TRUE(GetActeIcon(n) != NULL) << n;
  EXPECT_EQ(NULL, GetActeIcon(13));
  // The table is shared by counted references: each load adds one, and the icons remain until the
  // last is given back. The answer is 1 when there was a reference to drop and 0 when there was
  // none.
  EXPECT_EQ(1, FreeActeIcons());
  EXPECT_TRUE(GetActeIcon(1) != NULL) << "one reference left";
  EXPECT_EQ(1, FreeActeIcons());
  EXPECT_EQ(0, NbActeIcons());
  EXPECT_EQ(NULL, GetActeIcon(1));
  EXPECT_EQ(0, FreeActeIcons());
}

/* Draws one family item of a list in the large-icon view; answers the
 * pixels of the icon's place that are neither background nor frame. */
static int PixelsIcone(HWND list, int index)
{
  Canvas c(200, 40);
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ODT_LISTBOX;
  dis.itemID = (UINT)index;
  dis.hwndItem = list;
  dis.hDC = c.dc();
  dis.rcItem = {0, 0, 200, 40};
  DrawActeListItem(&dis, 1);
  // The background colour is taken near the bottom edge at mid-width, away from the icon's place
  // on the right.
  const COLORREF fond = c.At(100, 38);
  int n = 0;
  // Covers 32 by 32 pixels, y from 4 to 35 and x from 166 to 197, which leaves the item's edges
  // out of the count.
  for (int y = 4; y < 36; y++)
    for (int x = 200 - 34; x < 198; x++) n += c.At(x, y) != fond;
  return n;
}

TEST_F(ActeIconsTest, AnIconNumberOfZeroOrBeyondTheTableDrawsNone)
{
  ASSERT_EQ(1, LoadActeIcons());
  HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
  // 7 is a usable number, 0 means none, 13 is the first past the table and 99 the highest that two
  // digits can hold.
  const int icones[] = {7, 0, 13, 99};
  for (int icone : icones) {
    char t[FAMILLE_ITEM_LEN];
    FormatFamilleItem(t, "FAMILLE", icone, 1, 1);
    SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)t);
  }
  // Of the 1024 pixels examined, more than 50 must differ from the background; an exact count
  // would depend on the drawing of the icon.
  EXPECT_GT(PixelsIcone(list, 0), 50);
  EXPECT_EQ(0, PixelsIcone(list, 1));
  EXPECT_EQ(0, PixelsIcone(list, 2));
  EXPECT_EQ(0, PixelsIcone(list, 3));
  DestroyWindow(list);
}

TEST(FamilleItemHeightTest, IconHeightOrFontHeight)
{
  // The second argument asks for the large-icon view, where the height is the system icon height
  // plus 6, so 38 for icons of 32. Without it the height follows the font.
  EXPECT_EQ(GetSystemMetrics(SM_CYICON) + 6, GetFamilleItemHeight(NULL, 1));
  EXPECT_GT(GetFamilleItemHeight(NULL, 0), 2);
}

}  // namespace
