/* The quote in the chart window under the test display: quote 3 of the
 * fixture patient with a validated proposition 1 (a line on 21) and an open
 * proposition 2 (two acts on 16 and a range 14 to 16), shown on the second
 * schema; the quote combo, the proposition tabs marked by content, each
 * proposition drawn with its own counters, the lines of a tooth of the
 * shown proposition, the refusal on the validated one, and a screenshot
 * (<bin>/screenshots/chart-window-quote.bmp). */
#include <gtest/gtest.h>

#include <string>

#include "C/acts/Familles.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinState.h"
#include "C/quotes/DevisMontants.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ChartIds.h"
#include "res/QuotesIds.h"
#include "tests/chart/FenetreSchemaFixture.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

const COLORREF ROUGE = RGB(255, 0, 0), BLEU = RGB(0, 0, 200), ORANGE = RGB(255, 128, 0);
const COLORREF VIOLET = RGB(128, 0, 128), VERT = RGB(0, 128, 0); /* the counters' brushes */

class DevisSchemaFenetreTest : public DevisTest {
protected:
  void SetUp() override
  {
    DevisTest::SetUp();
    ResetEtatSchema();
    ASSERT_EQ(1, PrepareFenetreSchema());
    LigneDevis v = Ligne(21, 5000, 'S', 'O', "COU2");
    v.soin.type = 'V';
    v.soin.couleur = ORANGE;
    ASSERT_EQ(1, Ecrit(v, 3, 1));
    LigneDevis a = Ligne(16, 10000, 'S', 'O', "INL1");
    a.soin.codeGraphique = 5;
    a.soin.couleur = ROUGE;
    ASSERT_EQ(1, Ecrit(a, 3, 2));
    LigneDevis b = Ligne(16, 20000, 'S', 'O', "COU1");
    b.soin.codeGraphique = 6;
    b.soin.couleur = BLEU;
    ASSERT_EQ(1, Ecrit(b, 3, 2));
    LigneDevis plage = Ligne(14, 30000, 'S', 'O', "BRI1");
    plage.soin.flags = 0x04;
    plage.soin.zones[2] = 16;
    plage.soin.couleur = RGB(90, 90, 90);
    ASSERT_EQ(1, Ecrit(plage, 3, 2));
  }
  void TearDown() override
  {
    InitBoucheMain(0);
    GuiPump();
    ResetEtatFenetreHisto();
    ResetEtatBoucheMainPourTests();
    DevisTest::TearDown();
  }
  /* The chart in two schemas, the second on the quote. */
  static HWND OuvreSurLeDevis(void)
  {
    EXPECT_EQ(1, InitBoucheMain(1));
    GuiPump();
    HWND w = GetChartWindow();
    if (!w) return NULL;
    EXPECT_EQ(1, GuiClick(w, IDC_BOUCHE_DOUBLE));
    EXPECT_EQ(1, GuiClick(w, IDC_BOUCHE_ONGLET_DEVIS));
    GuiPump(50);
    return w;
  }
  /* The pixel inside the mark of a proposition tab, the tab drawn on a bitmap
   * by the chart's own WM_DRAWITEM. */
  static COLORREF PixelMarque(HWND w, int id)
  {
    HWND bouton = GetDlgItem(w, id);
    RECT r;
    GetClientRect(bouton, &r);
    HDC ecran = GetDC(bouton);
    HDC dc = CreateCompatibleDC(ecran);
    HBITMAP bmp = CreateCompatibleBitmap(ecran, r.right, r.bottom);
    HGDIOBJ ancien = SelectObject(dc, bmp);
    DRAWITEMSTRUCT di = {};
    di.CtlType = ODT_BUTTON;
    di.CtlID = (UINT)id;
    di.itemAction = ODA_DRAWENTIRE;
    di.hwndItem = bouton;
    di.hDC = dc;
    di.rcItem = r;
    SendMessageA(w, WM_DRAWITEM, (WPARAM)id, (LPARAM)&di);
    COLORREF c = GetPixel(dc, 4, 6);
    SelectObject(dc, ancien);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(bouton, ecran);
    return c;
  }
  /* A list of a window of the test filled with the lines of (q, t) of
   * proposition p; DetruitListe frees its items and the window. */
  static HWND ListeDent(int q, int t, int p)
  {
    HWND fenetre = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
    HWND liste = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 300, 200, fenetre, (HMENU)101, NULL, NULL);
    EXPECT_EQ(1, RemplitListeDevisDent(liste, q, t, p));
    return liste;
  }
  static void DetruitListe(HWND liste)
  {
    for (int i = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) - 1; i >= 0; i--)
      LibereItemLigneDevis((LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, i, 0));
    DestroyWindow(GetParent(liste));
  }
  static std::string Message(UINT id)
  {
    char texte[256] = "";
    LoadResString(id, texte, sizeof texte);
    return texte;
  }
  /* How many pixels of each colour the second schema shows on the screen. */
  static std::vector<int> Couleurs(const std::vector<COLORREF> &couleurs)
  {
    HWND s2 = GetSchemaDouble();
    RedrawWindow(s2, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    GuiPump(50);
    RECT r;
    GetWindowRect(s2, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC ecran = GetDC(NULL);
    HDC dc = CreateCompatibleDC(ecran);
    HBITMAP bmp = CreateCompatibleBitmap(ecran, w, h);
    HGDIOBJ ancien = SelectObject(dc, bmp);
    BitBlt(dc, 0, 0, w, h, ecran, r.left, r.top, SRCCOPY);
    std::vector<int> n(couleurs.size(), 0);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        COLORREF c = GetPixel(dc, x, y);
        for (size_t i = 0; i < couleurs.size(); i++) n[i] += c == couleurs[i];
      }
    SelectObject(dc, ancien);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(NULL, ecran);
    return n;
  }
};

TEST_F(DevisSchemaFenetreTest, TheQuoteViewShowsAndGuardsThePropositions)
{
  HWND w = OuvreSurLeDevis();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(SCHEMA_MODE_DEVIS, GetModeListeSchema(GetSchemaDouble()));

  /* combo 112: "NOUVEAU DEVIS", then quote 3 of two propositions, chosen */
  HWND combo = GetDlgItem(w, IDC_BOUCHE_DEVIS_LISTE);
  EXPECT_TRUE(GuiIsVisible(w, IDC_BOUCHE_DEVIS_LISTE));
  ASSERT_EQ(2, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(1, (int)SendMessageA(combo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(0x20003, (int)SendMessageA(combo, CB_GETITEMDATA, 1, 0));
  ASSERT_TRUE(GetDevisSchema() != NULL);
  EXPECT_EQ(3, GetDevisSchema()->numDevis);
  EXPECT_EQ(1, GetEtatSchema()->PropositionSchema) << "the first proposition with content";

  /* tabs 115-118: the two with lines marked */
  for (int p = 1; p <= 4; p++) {
    EXPECT_TRUE(GuiIsVisible(w, IDC_BOUCHE_PROP1 + p - 1)) << p;
    EXPECT_EQ(p <= 2, PixelMarque(w, IDC_BOUCHE_PROP1 + p - 1) == ProgramColour(12)) << "tab " << p;
  }

  /* each proposition drawn on its teeth, the counters in its brush */
  std::vector<int> n = Couleurs({ROUGE, BLEU, ORANGE, VIOLET, VERT});
  EXPECT_EQ(0, n[0] + n[1]) << "proposition 2's acts are not drawn with proposition 1";
  EXPECT_GT(n[2], 0) << "the act on 21";
  EXPECT_GT(n[4], 0) << "a validated proposition's counter";
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_PROP1 + 1));
  EXPECT_EQ(2, GetEtatSchema()->PropositionSchema);
  n = Couleurs({ROUGE, BLEU, ORANGE, VIOLET, VERT});
  EXPECT_GT(n[0], 0) << "the first act of 16";
  EXPECT_GT(n[1], 0) << "the second act of 16";
  EXPECT_EQ(0, n[2]) << "proposition 1's act is gone";
  EXPECT_GT(n[3], 0) << "the counters of an open proposition";
  EXPECT_EQ(0, n[4]);
  EXPECT_NE("", GuiSaveScreenshot(w, "chart-window-quote"));

  /* the lines of 16 in the shown proposition: the range's copy not listed */
  HWND liste = ListeDent(0, 5, GetEtatSchema()->PropositionSchema);
  char titre[64] = "";
  GetWindowTextA(GetParent(liste), titre, sizeof titre);
  EXPECT_STREQ("DEVIS 3 - Prop 2: DENT 16", titre);
  ASSERT_EQ(2, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < 2; i++) {
    LigneDevis l;
    ASSERT_EQ(1, LitItemLigneDevis((LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, i, 0), &l));
    EXPECT_EQ(i ? BLEU : ROUGE, (COLORREF)l.soin.couleur) << i;
  }
  DetruitListe(liste);

  /* the validated proposition's line on 21 stays: message 313 over the chart */
  const std::vector<std::string> avant = Records<BtrDevis>();
  ASSERT_EQ(4u, avant.size());
  const size_t boites = QxMsgScript_Shown().size();
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, EffaceLignesDevisDent(1, 0, 0, 1, 0));
  ASSERT_EQ(boites + 1, QxMsgScript_Shown().size());
  const QxMsgShown *box = GuiLastBox();
  EXPECT_EQ(Message(IDS_DEVIS_PROPOSITION_VALIDEE), box->text);
  EXPECT_TRUE(box->parent == w);
  EXPECT_EQ(avant, Records<BtrDevis>()) << "nothing deleted";
  EXPECT_EQ(1u, Position(1, 1, 0).size());
}

/* The selected lines of a tooth's list: refused on the validated
 * proposition, nothing without a selection or without the user's yes, else
 * deleted from the files and the list, and the chart's quote reloaded. */
TEST_F(DevisSchemaFenetreTest, DeletingTheSelectedLinesOfATooth)
{
  HWND w = OuvreSurLeDevis();
  ASSERT_TRUE(w != NULL);
  const struct {
    const char *nom;
    int proposition, q, t, choisie, reponse;
    std::vector<std::string> boites;
    int resultat;
    size_t lignes;
  } cas[] = {
      {"validated proposition", 1, 1, 0, 0, IDOK, {Message(IDS_DEVIS_PROPOSITION_VALIDEE)}, 0, 4},
      {"no selection", 2, 0, 5, -1, 0, {}, 0, 4},
      {"answered no", 2, 0, 5, 1, IDNO, {Message(IDS_DEVIS_SUPPRIMER_LIGNES)}, 0, 4},
      {"answered yes", 2, 0, 5, 1, IDYES, {Message(IDS_DEVIS_SUPPRIMER_LIGNES)}, 1, 3},
  };
  for (const auto &c : cas) {
    SCOPED_TRACE(c.nom);
    HWND liste = ListeDent(c.q, c.t, c.proposition);
    SendMessageA(liste, LB_SETCURSEL, (WPARAM)c.choisie, 0);
    const size_t avant = QxMsgScript_Shown().size();
    if (c.reponse) QxMsgScript_Answer(c.reponse);
    EXPECT_EQ(c.resultat, EffaceLignesDevisSelection(liste, c.proposition));
    std::vector<std::string> boites;
    for (size_t i = avant; i < QxMsgScript_Shown().size(); i++) boites.push_back(QxMsgScript_Shown()[i].text);
    EXPECT_EQ(c.boites, boites);
    const std::vector<std::string> d = Records<BtrDevis>();
    EXPECT_EQ(c.lignes, d.size());
    if (c.resultat) {
      for (const std::string &r : d) EXPECT_NE(BLEU, (COLORREF)RecDevisBrut(r).soin.couleur) << "the second act of 16 went";
      ASSERT_EQ(1, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));
      /* the list left shows the tooth from the blocks read again, never from
       * the freed ones */
      HGLOBAL bloc;
      int nb;
      ASSERT_EQ(1, GetDevisSchemaDent(2, 0, 5, &bloc, &nb));
      const LigneDevisRef *item = (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, 0, 0);
      ASSERT_TRUE(item && (LRESULT)item != LB_ERR);
      EXPECT_TRUE(item->bloc == bloc && item->index < nb) << "the item points into the chart's current block";
      LigneDevis reste;
      ASSERT_TRUE(LitItemLigneDevis(item, &reste));
      EXPECT_EQ(ROUGE, (COLORREF)reste.soin.couleur);
      /* the chart's quote read again: 16 keeps its first act and the range's copy */
      const std::vector<LigneDevis> seize = Position(2, 0, 5);
      ASSERT_EQ(2u, seize.size());
      EXPECT_EQ(ROUGE, (COLORREF)seize[0].soin.couleur);
      EXPECT_TRUE(PropositionHasContent(1) && PropositionHasContent(2));
    }
    DetruitListe(liste);
  }
}

/* The pathway check of the act being entered, against the proposition the
 * chart shows, for a stomatologist and the quote view only. */
TEST_F(DevisSchemaFenetreTest, PathwayCheckOfTheActAgainstTheShownProposition)
{
  CreateDirectoryA((dir_ + "pxdatas").c_str(), NULL);
  CreateDirectoryA((dir_ + "pxdatas\\tables").c_str(), NULL);
  HANDLE h = CreateFileA((dir_ + "pxdatas\\tables\\Pds15_3.tab").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD n;
  WriteFile(h, "HORS1*,x\r\n", 10, &n, NULL);
  CloseHandle(h);
  HWND w = OuvreSurLeDevis();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_PROP1 + 1));
  const struct {
    const char *nom;
    int stomatologue, vueDevis;
    const char *code;
    int resultat;
  } cas[] = {
      {"not a stomatologist", 0, 1, "HORS1", 1},
      {"outside the pathway among lines under it", 1, 1, "HORS1", 0},
      {"under the pathway as the lines", 1, 1, "SC12", 1},
      {"second schema on the plan", 1, 0, "HORS1", 1},
  };
  for (const auto &c : cas) {
    SCOPED_TRACE(c.nom);
    Vizova_SetStomatologuePourTests(c.stomatologue);
    if (!c.vueDevis) {
      ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_ONGLET_PLAN2));
    }
    NactePara *a = GetNactePara();
    memset(a, 0, sizeof *a);
    memcpy(a->code, "ACTE  ", 6);
    memcpy(a->lettreCle, c.code, strlen(c.code));
    const size_t avant = QxMsgScript_Shown().size();
    if (!c.resultat) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.resultat, TestActePDSPourDevis(w));
    ASSERT_EQ(avant + (c.resultat ? 0 : 1), QxMsgScript_Shown().size());
    if (!c.resultat) {
      EXPECT_EQ(MessageActeNonPDS("HORS1"), QxMsgScript_Shown().back().text);
    }
  }
}

/* The common bridge mark of the CCAM bridge lines of a date, read from the
 * proposition the chart shows ("NOUVEAU DEVIS" chosen: proposition 1). */
TEST_F(DevisSchemaFenetreTest, BridgeMarkOfTheShownProposition)
{
  HWND w = OuvreSurLeDevis();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_PROP1 + 1));
  auto Pont = [](int zone, char marque, int32_t date, int ccam = 1) {
    LigneDevis l = Ligne(zone, 100);
    l.soin.date = date;
    if (ccam) l.soin2.flags = SOIN2_FLAG_CCAM;
    memcpy(l.soin2.codeCCAM, "HBLD040", 7);
    l.soin2.bridge = marque;
    return l;
  };
  const struct {
    const char *nom;
    std::vector<LigneDevis> lignes;
    int resultat;
    char marque;
  } cas[] = {
      {"one bridge line", {Pont(14, 'O', JOUR)}, 1, 'O'},
      {"two agreeing", {Pont(14, 'N', JOUR), Pont(0, 'N', JOUR)}, 1, 'N'},
      {"O against N", {Pont(14, 'O', JOUR), Pont(15, 'N', JOUR)}, 0, 'N'},
      {"a line without CCAM left out", {Pont(14, 'O', JOUR), Pont(15, 'N', JOUR, 0)}, 1, 'O'},
      {"another date", {Pont(14, 'O', JOUR - 1)}, 0, 0},
  };
  for (const auto &c : cas) {
    VideDevisSchemaProposition(2);
    for (LigneDevis l : c.lignes) {
      int q = -1, t = -1;
      if (!PositionZoneDevis(l.soin.zones[0], &q, &t)) q = t = -1;
      EtendLigneDevisSchema(&l, 2, (short)q, (short)t);
    }
    char m = 'x';
    EXPECT_EQ(c.resultat, GetIndicateurBridgeDevis(JOUR, &m)) << c.nom;
    if (c.resultat || !c.marque) {
      EXPECT_EQ(c.marque, m) << c.nom;
    }
  }
  /* "NOUVEAU DEVIS": proposition 1, which has no bridge line */
  SendMessageA(GetDlgItem(w, IDC_BOUCHE_DEVIS_LISTE), CB_SETCURSEL, 0, 0);
  char m = 'x';
  EXPECT_EQ(0, GetIndicateurBridgeDevis(JOUR, &m));
  EXPECT_EQ(0, m);
}

}  // namespace
