/* Entering an act on the chart while its second schema shows the quote: with
 * "NOUVEAU DEVIS" chosen in combo 112, a press and release on tooth 16 makes
 * line 1 of proposition 1 of a new quote (the patient's highest number + 1),
 * places it on the chart and refills the combo (screenshot
 * chart-entry-quote). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <vector>

#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"
#include "C/quotes/RecDevis.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "tests/chart/InscritActeFixture.h"
#include "tests/imaging/store/WindowPixels.h"

namespace {

/* The current patient's records of DEVIS.DAT, in key order. */
std::vector<DevisRec> LignesDevisStockees(void)
{
  std::vector<DevisRec> out;
  if (!OpenDevisFiles()) return out;
  DevisRec r;
  char cle[BTR_KEYBUF_SIZE] = {};
  for (int st = BtrDevisOperation(B_GET_FIRST, NULL, &r, cle); st == B_OK;
       st = BtrDevisOperation(B_GET_NEXT, NULL, &r, cle))
    if (r.key.numPatient == PATIENT) out.push_back(r);
  CloseDevisFiles();
  return out;
}

/* The numbers of the quotes that combo 112 lists (its first item makes a new one). */
std::vector<int> DevisDuCombo(HWND chart)
{
  std::vector<int> out;
  HWND combo = GetDlgItem(chart, IDC_BOUCHE_DEVIS_LISTE);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 1; i < n; i++) out.push_back(LOWORD(SendMessageA(combo, CB_GETITEMDATA, i, 0)));
  return out;
}

}  // namespace

TEST_F(InscritActeTest, OnTheQuoteANewQuoteTakesTheActAsItsFirstLine)
{
  ASSERT_TRUE(Ouvre() != NULL);
  ASSERT_EQ(1, GuiClick(chart_, IDC_BOUCHE_DOUBLE));
  ASSERT_EQ(1, GuiClick(chart_, IDC_BOUCHE_ONGLET_DEVIS));
  GuiPump(50);
  HWND combo = GetDlgItem(chart_, IDC_BOUCHE_DEVIS_LISTE);
  ASSERT_TRUE(combo != NULL);
  ASSERT_GE(SendMessageA(combo, CB_GETCOUNT, 0, 0), 1) << "the combo offers a new quote";
  EXPECT_TRUE(DevisDuCombo(chart_).empty());
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  /* a CCAM act: the quote takes it on its code (the pane's NGAP acts have no key letters) */
  PrixActPHistoTests().montantS = 2000;
  Choisit("R1FACE");
  HWND quote = GetDlgItem(chart_, IDC_SCHEMA_DOUBLE);
  ASSERT_TRUE(quote && IsWindowVisible(quote));
  const POINT p = PointSurDent(quote, 0, 5);
  ASSERT_GE(p.x, 0);

  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) { GuiClick(d, IDOK); }, 0);
  ASSERT_EQ(1, GuiPressRelease(quote, p.x, p.y));
  GuiPump(50);

  EXPECT_TRUE(LignesStockees().empty()) << "nothing goes into the care files";
  const std::vector<DevisRec> lignes = LignesDevisStockees();
  ASSERT_EQ(1u, lignes.size());
  EXPECT_EQ(1, lignes[0].key.numDevis) << "no quote before: number 1";
  EXPECT_EQ(1, lignes[0].key.proposition);
  EXPECT_EQ(1, lignes[0].key.numLigne);
  EXPECT_EQ(16, lignes[0].soin.zones[0]);
  EXPECT_EQ(0, memcmp(lignes[0].soin.codeActe, "R1FACE", 6));

  /* the combo lists the new quote and the chart holds its line on 16 */
  EXPECT_EQ(std::vector<int>{1}, DevisDuCombo(chart_));
  EXPECT_EQ(1, GetNumDevisCourant());
  HWND liste = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  EXPECT_EQ(1, RemplitListeDevisDent(liste, 0, 5, 1));
  EXPECT_EQ(1, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));
  DestroyWindow(liste);
  EXPECT_NE("", GuiSaveScreenshot(chart_, "chart-entry-quote"));
}

/* Finding a tooth under a point converts the point with the drawing
 * library's mapping: no mapping is left on the window's device contexts, and
 * the chart paints the same before and after (no smaller chart drawn over
 * its corner). */
TEST_F(InscritActeTest, HitTestsLeaveThePaintingAsItWas)
{
  ASSERT_TRUE(Ouvre() != NULL);
  Choisit("SC12  ");
  RECT size;
  const std::vector<COLORREF> avant = RepaintedPixels(schema_, &size);
  EXPECT_GE(PointSurDent(schema_, 0, 5).x, 0);
  const std::vector<COLORREF> apres = RepaintedPixels(schema_, &size);
  ASSERT_EQ(avant.size(), apres.size());
  size_t differents = 0;
  for (size_t i = 0; i < avant.size(); i++) differents += avant[i] != apres[i];
  EXPECT_EQ(0u, differents) << "of " << avant.size() << " pixels";
}
