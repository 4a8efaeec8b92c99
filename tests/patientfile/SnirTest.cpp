/* The code list of SNIR.DAT in a combo box. */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/patientfile/Snir.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

// Fills a combo box from a small code table and checks the rows and the returned result. The combo
// is tried before the table exists, then again after three records are inserted through the
// table's own class.
TEST(SnirTest, RemplitComboSnirSkipsBlankCodes)
{
  const std::string dir = FreshDataDir("snir");
  Vizova_SetDataDir(dir.c_str());
  HWND combo = CreateWindowA("COMBOBOX", "", CBS_DROPDOWNLIST | WS_POPUP, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
  EXPECT_EQ(0, RemplitComboSnir(combo)) << "no table";
  {
    BtrSnir t(NULL);
    ASSERT_EQ(0, t.Cree());
    ASSERT_EQ(0, t.Open(0, 0));
    // The codes are inserted out of order, and the list is expected in code order. One is all
    // blanks, to be skipped, and one is padded with NULs instead of blanks.
    const char *kCodes[][2] = {{"B02   ", "Bridge"}, {"      ", "Sans code"}, {"A01\0\0\0", "Premier"}};
    for (const auto &c : kCodes) {
      char r[SNIR_SIZE];
      memset(r, ' ', sizeof r);
      memcpy(r, c[0], SNIR_CODE_LEN);
      memcpy(r + SNIR_CODE_LEN, c[1], strlen(c[1]));
      memcpy(t.pRec, r, sizeof r);
      memcpy(t.KeyBuf, r, SNIR_CODE_LEN);
      ASSERT_EQ(0, t.Index(B_INSERT, 0, 0));
    }
  }
  // An item from before the call, which must disappear when the combo is filled.
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "ancien");
  EXPECT_EQ(1, RemplitComboSnir(combo));
  const std::vector<std::string> items = GuiComboItems(combo);
  ASSERT_EQ(2u, items.size()) << "the blank code is not listed, the old items are gone";
  EXPECT_EQ("A01   Premier", items[0].substr(0, 13)) << "its NULs made blanks";
  EXPECT_EQ("B02   Bridge", items[1].substr(0, 12));
  EXPECT_EQ((size_t)SNIR_ITEM_LEN, items[1].size());
  DestroyWindow(combo);
  BtrLibReset();
  Vizova_SetDataDir(NULL);
}
