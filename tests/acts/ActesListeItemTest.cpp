/* Act items: the display amounts of the item block (the shared act left as
 * it was), the block's life in a list, and the sort order as a total order. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "res/ActsIds.h"

namespace {

// Fills an ordinary act whose expected results can be worked out by hand: the second amount is
// half the first, and the replacement amounts 1234 and 617 resemble neither. The 9999 in
// honoraireCCAM is there to be noticed if a copy fails to clear it.
NactePara ActeFrancs(int32_t montant, int32_t regle, char euro)
{
  NactePara a;
  // Clearing the whole struct first gives known values to the fields not set below, which the byte
  // comparisons of the tests rely on. The text fields are then filled at their full width and
  // carry no closing zero.
  memset(&a, 0, sizeof a);
  memcpy(a.code, "HBLD01", 6);
  memcpy(a.libelle, "COURONNE            ", 20);
  memcpy(a.codeMontant1, "     ", 5);
  memcpy(a.codeMontant2, "     ", 5);
  a.montant1 = montant;
  a.montant2 = montant / 2;
  a.regleMontants = regle;
  a.montantsRempl[0] = 1234;
  a.montantsRempl[1] = 617;
  a.euro = euro;
  a.honoraireCCAM = 9999;
  return a;
}

class ActesListeItemTest : public testing::Test {
protected:
  // The tests force the conversion to 0 or 1. Passing -1, which is neither, keeps a forced setting
  // from reaching the next test.
  void TearDown() override { SetConversionEuroPourTests(-1); }
};

// Crosses the conversion switch with the amount rule and the currency mark. The replacement
// amounts are taken only when the switch is on: with it off, the same rule leaves 65596 and 32798.
// A franc act is divided by 6.55957, so 65596 becomes 10000 and 32798 becomes 5000, and its mark
// turns from 'N' to 'O'.
TEST_F(ActesListeItemTest, DisplayAmountsOnTheItemsCopyOnly)
{
  struct Cas {
    int conversion;
    int32_t regle;
    char euro;
    int32_t montant1, montant2;
    char marque;
  } cas[] = {
      {1, ACTE_REGLE_REMPLACEMENT, 'N', 1234, 617, 'O'},   /* the replacement amounts, in euros */
      {0, ACTE_REGLE_REMPLACEMENT, 'N', 65596, 32798, 'N'}, /* switch off: as stored */
      {1, 0, 'N', 10000, 5000, 'O'},                        /* francs converted */
      {0, 0, 'N', 65596, 32798, 'N'},                       /* francs shown as francs */
      {1, 0, 'O', 65596, 32798, 'O'},                       /* already euros */
      {0, 0, 'O', 65596, 32798, 'O'},
  };
  for (const Cas &c : cas) {
    SetConversionEuroPourTests(c.conversion);
    // AjouteActeDansListe receives no act: it takes the one in this shared record, so the record
    // must be filled before the call.
    NactePara *courant = GetNactePara();
    *courant = ActeFrancs(65596, c.regle, c.euro);
    // Taken before the act is listed, so that the comparison below catches a change to any byte of
    // the shared record.
    const NactePara avant = *courant;
    HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_OWNERDRAWFIXED, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    ASSERT_EQ(0, AjouteActeDansListe(list, 3, 1));
    const ActeListeItem *item = GetActeListeItem(list, 0);
    ASSERT_TRUE(item != NULL);
    EXPECT_EQ(c.montant1, item->acte.montant1) << c.conversion << " " << c.regle << " " << c.euro;
    EXPECT_EQ(c.montant2, item->acte.montant2) << c.conversion << " " << c.regle << " " << c.euro;
    EXPECT_EQ(c.marque, item->acte.euro) << c.conversion << " " << c.regle << " " << c.euro;
    EXPECT_EQ(0, item->acte.honoraireCCAM) << "the base amount is asked when drawn";
    EXPECT_EQ(1, item->eligible);
    EXPECT_EQ(0, memcmp(&avant, courant, sizeof avant)) << "the shared act is never converted in place";
    // GlobalSize may report more than was asked for, because allocations can be rounded up, hence
    // a lower bound and not an equality.
    EXPECT_EQ(1, (int)GlobalSize(GlobalHandle(item)) >= ACTE_LISTE_ITEM_LEN);
    DestroyWindow(list);
  }
}

// With the switch on and the mark 'N', an ordinary act would be converted here. The leading byte 7
// makes this one a group, whose bytes from offset 77 are sub-act codes, so the display copy has to
// keep them as they are.
TEST_F(ActesListeItemTest, GroupActsKeepTheirBytes)
{
  SetConversionEuroPourTests(1);
  NactePara g = ActeFrancs(65596, 0, 'N');
  memcpy(g.code, "\7DETA ", 6);
  memcpy((char *)&g + 77, "HBLD01HBLD02", 12);
  ActeListeItem item;
  ActeListeItemPourAffichage(&g, 0, &item);
  // Cleared only after the copy was made: honoraireCCAM is the one field in which the item may
  // differ from its source, even for a group.
  g.honoraireCCAM = 0;
  EXPECT_EQ(0, memcmp(&g, &item.acte, sizeof g));
  EXPECT_EQ(0, item.eligible);
}

/* A WM_DELETEITEM frees the block: the handle is no longer valid after it. */
TEST_F(ActesListeItemTest, DeletingTheItemFreesItsBlock)
{
  *GetNactePara() = ActeFrancs(100, 0, 'O');
  HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_OWNERDRAWFIXED, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  ASSERT_EQ(0, AjouteActeDansListe(list, 0, 1));
  ActeListeItem *item = GetActeListeItem(list, 0);
  // The handle has to be looked up while the block still exists; after the release the pointer can
  // no longer be used to find it.
  HGLOBAL h = GlobalHandle(item);
  ASSERT_TRUE(h != NULL);
  // The list box was created without a parent, so the test plays the owner's part and builds the
  // structure of WM_DELETEITEM by hand.
  DELETEITEMSTRUCT dis = {};
  dis.CtlType = ODT_LISTBOX;
  dis.hwndItem = list;
  dis.itemData = (ULONG_PTR)item;
  LibereActeListeItem(&dis);
  // The lock count is the low byte of the flags. For a handle that is no longer valid GlobalFlags
  // returns GMEM_INVALID_HANDLE, 0x8000, which this mask also reduces to 0.
  EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT);
  // An item may carry no block: both -1, the value of LB_ERR, and 0 must be passed over without
  // being treated as a pointer.
  dis.itemData = (ULONG_PTR)-1;
  LibereActeListeItem(&dis);
  dis.itemData = 0;
  LibereActeListeItem(&dis);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  DestroyWindow(list);
}

// The flag 1 gives two lines of dialog text and 0 gives three, each with 4 pixels added. For a
// text height of 13 that makes 30 and 43.
TEST_F(ActesListeItemTest, TwoLinesOrThreeForTheDrawingView)
{
  HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_OWNERDRAWFIXED, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  const int texte = HauteurTexteDialogue();
  ASSERT_GT(texte, 0);
  SetActeListItemHeight(list, 1);
  EXPECT_EQ(texte * 2 + 4, (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  SetActeListItemHeight(list, 0);
  EXPECT_EQ(texte * 3 + 4, (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  DestroyWindow(list);
}

// Builds an act for sorting only. A group keeps just the first five characters of `code`, since
// its mark takes the first place.
NactePara ActeTri(const char *code, const char *libelle, int position, int groupe)
{
  NactePara a;
  memset(&a, ' ', sizeof a);
  if (groupe) {
    a.code[0] = (char)ACTE_GROUPE_MARQUE;
    memcpy(a.code + 1, code, 5);
  } else {
    memcpy(a.code, code, 6);
  }
  memcpy(a.libelle, libelle, 20);
  // Has to follow the blank fill, which would otherwise leave 0x2020, that is 8224, as the
  // position.
  a.positionListe = (uint16_t)position;
  return a;
}

// Using positions only when both acts have one, and labels otherwise, would give a cycle: A before
// C by position 1 < 2, C before B by "A" < "M", and B before A by "M" < "Z". Placing every
// positioned act before those at 0 breaks it and gives A, C, B.
TEST(ActesListeOrdreTest, TheCaseOfMixedPositionsIsOrdered)
{
  /* A position 1 "Z", B no position "M", C position 2 "A", by label. */
  const NactePara a = ActeTri("AAAAAA", "Z                   ", 1, 0);
  const NactePara b = ActeTri("BBBBBB", "M                   ", 0, 0);
  const NactePara c = ActeTri("CCCCCC", "A                   ", 2, 0);
  EXPECT_LT(CompareActesListe(&a, &c, 0, 1), 0);
  EXPECT_LT(CompareActesListe(&c, &b, 0, 1), 0);
  EXPECT_LT(CompareActesListe(&a, &b, 0, 1), 0) << "positioned acts first";
  EXPECT_GT(CompareActesListe(&a, &c, 0, 0), 0) << "without positions: by label";
  const NactePara g = ActeTri("DETAR", "x                   ", 0, 1);
  const NactePara d = ActeTri("detar1", "x                   ", 0, 0);
  const NactePara e = ActeTri("DETAR ", "x                   ", 0, 0);
  EXPECT_LT(CompareActesListe(&g, &d, 1, 0), 0) << "the group's 5 characters, then a blank";
  // The mark takes no part in the comparison, so a group and an ordinary act with the same five
  // characters tie.
  EXPECT_EQ(0, CompareActesListe(&g, &e, 1, 0));
}

/* The dialog's radio button 543 sorts by code, its check box 190 by position. */
TEST(ActesListeOrdreTest, TheDialogsButtonsChooseTheKey)
{
  HWND dlg = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  HWND parCode = CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, dlg,
                               (HMENU)IDC_ACTES_TRI_CODE, NULL, NULL);
  HWND parPosition = CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, dlg,
                                   (HMENU)IDC_ACTES_TRI_POSITION, NULL, NULL);
  // The label order is the reverse of both other orders: "A" comes before "Z", but "ZZZZZZ" comes
  // after "AAAAAA" and position 2 after 1. The result therefore changes sign as soon as another
  // key is used.
  ActeListeItem a = {}, b = {};
  a.acte = ActeTri("ZZZZZZ", "A                   ", 2, 0);
  b.acte = ActeTri("AAAAAA", "Z                   ", 1, 0);
  COMPAREITEMSTRUCT cis = {};
  cis.CtlID = IDC_ACTES_LISTE;
  cis.itemData1 = (ULONG_PTR)&a;
  cis.itemData2 = (ULONG_PTR)&b;
  EXPECT_EQ(-1, CompareActesListeItems(dlg, &cis)) << "by label";
  SendMessageA(parCode, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(1, CompareActesListeItems(dlg, &cis)) << "by code";
  // The code box is cleared first, so that the last result can come from the position alone.
  SendMessageA(parCode, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageA(parPosition, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(1, CompareActesListeItems(dlg, &cis)) << "by position";
  DestroyWindow(dlg);
}

/* Antisymmetric and transitive over a generated set of acts, each way of sorting. */
TEST(ActesListeOrdreTest, ATotalOrderOverGeneratedActs)
{
  srand(21);
  // So few letters, in both cases and with a blank, make equal and nearly equal keys frequent,
  // which is where an ordering rule tends to fail.
  const char lettres[] = "abAB ZZ7";
  std::vector<NactePara> actes;
  for (int i = 0; i < 60; i++) {
    char code[7], libelle[21];
    for (int k = 0; k < 6; k++) code[k] = lettres[rand() % 7];
    for (int k = 0; k < 20; k++) libelle[k] = k < 2 ? lettres[rand() % 7] : ' ';
    // Positions 0 to 2 mix placed and unplaced acts, and about one act in four is a group, so ties
    // occur across all these kinds.
    actes.push_back(ActeTri(code, libelle, rand() % 3, rand() % 4 == 0));
  }
  for (int parCode = 0; parCode < 2; parCode++) {
    for (int parPosition = 0; parPosition < 2; parPosition++) {
      auto cmp = [&](size_t i, size_t j) { return CompareActesListe(&actes[i], &actes[j], parCode, parPosition); };
      for (size_t i = 0; i < actes.size(); i++) {
        for (size_t j = 0; j < actes.size(); j++) {
          const int ij = cmp(i, j);
          // Only signs are compared, because the size of a comparison result carries no meaning.
          ASSERT_EQ(ij > 0, cmp(j, i) < 0) << i << " " << j;
          ASSERT_EQ(ij == 0, cmp(j, i) == 0) << i << " " << j;
          for (size_t k = 0; k < actes.size(); k++) {
            const int jk = cmp(j, k), ik = cmp(i, k);
            if (ij <= 0 && jk <= 0) {
              ASSERT_LE(ik, 0) << i << " " << j << " " << k;
            }
            // Ties need their own check: two acts equal to a third must be equal to each other,
            // which the test on <= 0 alone does not spell out.
            if (ij == 0 && jk == 0) {
              ASSERT_EQ(ik, 0) << i << " " << j << " " << k;
            }
          }
        }
      }
    }
  }
}

}  // namespace
