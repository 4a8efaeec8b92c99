/* The drawing style of an act: the page 353 loaded from the act and written
 * back, its scroll bars, the chart colours codes 0 and 1 edit, the two
 * materials, and the dialog 127 of one line. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include "C/care/LigneHisto.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/chart/StyleActe.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeLookups.h"
#include "res/ActsIds.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// Drives the act-style page and the one-line style dialog through real windows and checks what
// they leave behind. The current act and the frame's two chart colours are the input. The page
// copies them into one shared edit state, which clicks, typing and scroll messages change, and
// AppliqueStyleActeCourant or EnregistreStyleDansActe writes that state into a record. Tests
// therefore set the act first, then call Page, then edit, then apply to a copy and compare. The
// chart colours are changed as soon as they are edited, so tests that touch them put them back.
class StyleActeTest : public ChartTest {
protected:
  // The base set-up comes first, then the act gets values the tests count on: graphic code 4,
  // which edits the act's own colour, and tooth 16. The blue of clrDent, 0xC0 (192), is the start
  // of the 193 expected after one scroll step.
  void SetUp() override
  {
    ChartTest::SetUp();
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, "SC12  ", 6);
    a->codeGraphique = 4;
    a->dentDefaut = 16;
    FrameOptions &o = GetFrameState()->options;
    o.clrDent = RGB(0xFF, 0xFF, 0xC0);
    o.clrLact = RGB(0xFF, 0xFF, 0xFF);
    parent_ = CreateWindowExA(0, "STATIC", "hôte", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 420, NULL, NULL, NULL, NULL);
  }
  // page_ stays NULL in tests that never call Page. The page is closed before its parent, because
  // destroying the parent first would leave page_ naming a dead window.
  void TearDown() override
  {
    if (page_) GuiClose(page_);
    DestroyWindow(parent_);
    ChartTest::TearDown();
  }
  // The window is opened once and kept, but each call reloads it from the current act. A test can
  // change the act, call Page again and go on using the handle it already has.
  HWND Page(int existant = 0)
  {
    if (!page_) page_ = GuiOpenDialog(IDD_PAGE_STYLE, StyleActe_DlgProc, 0, parent_);
    EXPECT_TRUE(page_ != NULL);
    InitPageStyleActeCourant(page_, existant);
    return page_;
  }
  // Sends what a scroll bar control sends its parent: the request in the low word, the thumb
  // position in the high word, the control's handle in lParam. SendMessageA returns after the page
  // has handled it, so a check can follow at once.
  void Defile(HWND page, int id, int request, int pos = 0)
  {
    SendMessageA(page, WM_HSCROLL, MAKEWPARAM(request, pos), (LPARAM)GetDlgItem(page, id));
  }
  HWND parent_ = NULL, page_ = NULL;
};

TEST(StyleActeCalcul, TheScrollBarsAsPureFunctions)
{
  /* 133: the graphic code within 0 and the highest (24: a page is 9) */
  const struct {
    // Results are held within 0 and 24: 12 less a page of 9 gives 3, 5 less 9 stops at 0, 20 plus
    // 9 stops at 24, and a thumb dropped at 40 gives 24.
    int code, request, pos, attendu;
  } codes[] = {{5, SB_LINEUP, 0, 4},      {0, SB_LINEUP, 0, 0},      {24, SB_LINEDOWN, 0, 24}, {5, SB_PAGEUP, 0, 0},
               {12, SB_PAGEUP, 0, 3},     {20, SB_PAGEDOWN, 0, 24},  {5, SB_PAGEDOWN, 0, 14},  {7, SB_TOP, 0, 0},
               {7, SB_BOTTOM, 0, 24},     {7, SB_THUMBTRACK, 11, 11}, {7, SB_THUMBPOSITION, 40, 24}};
  for (const auto &c : codes) EXPECT_EQ(c.attendu, StyleDefileCode(c.code, 24, c.request, c.pos)) << c.code << " " << c.request;
  /* 134: the preview tooth as quadrant * 10 + position */
  const struct {
    // Positions run from 0 to 7, so values ending in 8 or 9 are no tooth. A line up from 10 skips
    // to 7 and a line down from 7 to 10. A page moves one quadrant and does nothing when there is
    // none beyond: 25 gives 15, 5 stays 5. A thumb at 18 is refused and 14 is kept.
    int depart, request, pos, attendu;
  } dents[] = {{3, SB_LINEUP, 0, 2},        {10, SB_LINEUP, 0, 7},     {0, SB_LINEUP, 0, 0},     {7, SB_LINEDOWN, 0, 10},
               {37, SB_LINEDOWN, 0, 37},    {25, SB_PAGEUP, 0, 15},    {5, SB_PAGEUP, 0, 5},     {35, SB_PAGEDOWN, 0, 35},
               {14, SB_TOP, 0, 0},          {14, SB_BOTTOM, 0, 37},    {14, SB_THUMBTRACK, 26, 26}, {14, SB_THUMBTRACK, 18, 14},
               {14, SB_THUMBTRACK, 36, 36}};
  for (const auto &c : dents) {
    int q = c.depart / 10, t = c.depart % 10;
    // The quadrant and position are changed in place, so each row starts from its own fresh pair.
    StyleDefileDent(&q, &t, c.request, c.pos);
    EXPECT_EQ(c.attendu, q * 10 + t) << c.depart << " " << c.request << " " << c.pos;
  }
  /* 147-149: one component */
  EXPECT_EQ(0, StyleDefileComposante(0, SB_LINEUP, 0));
  // A page is 16 here and the result stays within 0 and 255: 250 + 16 is cut to 255, and 100 - 16
  // gives 84.
  EXPECT_EQ(255, StyleDefileComposante(250, SB_PAGEDOWN, 0));
  EXPECT_EQ(84, StyleDefileComposante(100, SB_PAGEUP, 0));
  EXPECT_EQ(255, StyleDefileComposante(3, SB_BOTTOM, 0));
  EXPECT_EQ(255, StyleDefileComposante(3, SB_THUMBTRACK, 300));
}

/* The page shows the act's style: faces, flags, counts, element code,
 * descriptor, the preview tooth (53 shows 13, a bad one 47) and the code's
 * name; written back it gives the act the same fields. */
TEST_F(StyleActeTest, ThePageShowsTheActsStyleAndWritesItBack)
{
  NactePara *a = GetNactePara();
  a->styleDessin = 0x001 | 0x080 | 0x200;
  a->flagsDessin = STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI | STYLE_FLAG_ELEMENT | STYLE_FLAG_162;
  a->nbDents = 5;
  memcpy(a->zonesDefaut, "PB", 2);
  // Arch asked in bit 0, 3 faces from bit 1, group 2 from bit 4, kind 5 from bit 10: 1 + 6 + 32 +
  // 5120 = 0x1427. The arch question and the counts are set together on purpose, as loading shows
  // both checked.
  a->styleMot = (uint16_t)(1 | (3 << 1) | (2 << 4) | (5 << 10));
  a->octet76 = 'O';
  a->couleur = RGB(10, 20, 30);
  a->dentDefaut = 53;
  HWND p = Page();
  const struct {
    int id, coche;
  } cases[] = {{IDC_STYLE_FACE_MESIALE, 1},  {IDC_STYLE_FACE_LINGUALE, 0}, {IDC_STYLE_RACINE_MESIALE, 1},
               {IDC_STYLE_APEX_MESIAL, 1},   {IDC_STYLE_APEX_DISTAL, 0},   {IDC_STYLE_NB_SAISI, 1},
               {IDC_STYLE_NB_COMPTE, 1},     {IDC_STYLE_SANS_DENT, 1},     {IDC_STYLE_FLAG2, 1},
               {IDC_STYLE_MARQUE, 1},        {IDC_STYLE_ARCADE, 1},        {IDC_STYLE_FACES, 1}};
  for (const auto &c : cases) EXPECT_EQ(c.coche, GuiIsChecked(p, c.id)) << c.id;
  EXPECT_EQ("5", GuiText(p, IDC_STYLE_NB_DENTS));
  EXPECT_EQ("PB", GuiText(p, IDC_STYLE_CODE_DENTS));
  EXPECT_TRUE(GuiIsVisible(p, IDC_STYLE_CODE_DENTS));
  EXPECT_EQ("3", GuiText(p, IDC_STYLE_NB_FACES));
  EXPECT_EQ(2, (int)SendDlgItemMessageA(p, IDC_STYLE_GROUPE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(5, (int)SendDlgItemMessageA(p, IDC_STYLE_GENRE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(7, GuiItemCount(p, IDC_STYLE_GENRE));
  EXPECT_EQ("Obturation", GuiText(p, IDC_STYLE_NOM_CODE));
  // Loading the page also corrects the act itself: deciduous 53 becomes its permanent counterpart
  // 13. The scroll bar holds quadrant * 10 + position, both from 0, so 13 is at 2.
  EXPECT_EQ(13, a->dentDefaut);
  EXPECT_EQ(2, GetScrollPos(GetDlgItem(p, IDC_STYLE_DENT), SB_CTL));
  EXPECT_FALSE(GuiIsVisible(p, IDC_STYLE_MATERIAU));

  /* edited, then written into a copy of the act */
  GuiClick(p, IDC_STYLE_FACE_LINGUALE);
  Defile(p, IDC_STYLE_CODE, SB_LINEDOWN);
  EXPECT_EQ("Prothèse amovible", GuiText(p, IDC_STYLE_NOM_CODE));
  Defile(p, IDC_STYLE_DENT, SB_LINEDOWN);
  // Applying writes into the record it is given, so a copy lets the edited values be compared with
  // the act still in memory. One step down took the code from 4 to 5 and the tooth from 13 to 14,
  // and the click added face bit 0x002.
  NactePara ecrit = *a;
  AppliqueStyleActeCourant(&ecrit);
  EXPECT_EQ(5, ecrit.codeGraphique);
  EXPECT_EQ(0x001 | 0x002 | 0x080 | 0x200, ecrit.styleDessin);
  EXPECT_EQ(14, ecrit.dentDefaut);
  EXPECT_EQ(5, ecrit.nbDents);
  EXPECT_EQ(0, memcmp(ecrit.zonesDefaut, "PB", 2));
  EXPECT_EQ(a->styleMot, ecrit.styleMot);
  EXPECT_EQ('O', ecrit.octet76);
  EXPECT_EQ(RGB(10, 20, 30), (COLORREF)ecrit.couleur);

  /* a tooth that is none shows 47; a code above the highest, no name */
  a->dentDefaut = 99;
  a->codeGraphique = 200;
  Page();
  // Tooth 47 is quadrant 3, position 6, hence 36. The page falls back to it because 99 is no
  // tooth.
  EXPECT_EQ(36, GetScrollPos(GetDlgItem(p, IDC_STYLE_DENT), SB_CTL));
  EXPECT_EQ("", GuiText(p, IDC_STYLE_NOM_CODE));
}

/* Checking 400 takes off the element code and the counts; checking one of
 * them, or typing a count, takes 400 off. The element flag goes with 164. */
TEST_F(StyleActeTest, TheArchQuestionExcludesTheCountsAndTheElementCode)
{
  NactePara *a = GetNactePara();
  a->flagsDessin = STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI | STYLE_FLAG_ELEMENT;
  a->nbDents = 4;
  memcpy(a->zonesDefaut, "PB", 2);
  HWND p = Page();
  GuiClick(p, IDC_STYLE_ARCADE);
  // The pointer is taken once and read after each click, since the page keeps changing the same
  // edit state.
  const StyleActeEdite *s = GetStyleActeEdite();
  EXPECT_EQ(1, s->descripteur & 1);
  EXPECT_EQ(0, s->flags & (STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI | STYLE_FLAG_ELEMENT));
  EXPECT_EQ(0, s->nbDents);
  for (int id : {IDC_STYLE_NB_SAISI, IDC_STYLE_NB_COMPTE, IDC_STYLE_SANS_DENT}) EXPECT_EQ(0, GuiIsChecked(p, id)) << id;
  EXPECT_FALSE(GuiIsVisible(p, IDC_STYLE_CODE_DENTS));
  for (int id : {IDC_STYLE_NB_COMPTE, IDC_STYLE_NB_SAISI, IDC_STYLE_SANS_DENT}) {
    // The box may be on or off here depending on the previous round. One click flips it, and a
    // second is made if that turned it off, so 400 is always checked before the exclusion is
    // tried.
    GuiClick(p, IDC_STYLE_ARCADE);
    if (!GuiIsChecked(p, IDC_STYLE_ARCADE)) GuiClick(p, IDC_STYLE_ARCADE);
    ASSERT_EQ(1, GuiIsChecked(p, IDC_STYLE_ARCADE));
    // A box already checked is cleared first, so that the next click is a real check and not an
    // uncheck.
    if (GuiIsChecked(p, id)) GuiClick(p, id);
    GuiClick(p, id);
    EXPECT_EQ(0, GuiIsChecked(p, IDC_STYLE_ARCADE)) << id;
    EXPECT_EQ(0, s->descripteur & 1) << id;
  }
  GuiClick(p, IDC_STYLE_ARCADE);
  // Typing a count acts like checking the boxes: it stores 6, sets both count flags and takes the
  // arch question off.
  GuiSetText(p, IDC_STYLE_NB_DENTS, "6");
  EXPECT_EQ(6, s->nbDents);
  EXPECT_EQ(0, GuiIsChecked(p, IDC_STYLE_ARCADE));
  EXPECT_EQ(STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI, s->flags & (STYLE_FLAG_NB_DENTS | STYLE_FLAG_NB_SAISI));
  /* the element code written with its flag; none without */
  GuiClick(p, IDC_STYLE_SANS_DENT);
  GuiSetText(p, IDC_STYLE_CODE_DENTS, "XY");
  NactePara ecrit = *a;
  AppliqueStyleActeCourant(&ecrit);
  EXPECT_EQ(0, memcmp(ecrit.zonesDefaut, "XY", 2));
  // The same copy is written again, so the two zero bytes prove that the earlier "XY" is erased
  // when the flag is off, not just left unwritten.
  GuiClick(p, IDC_STYLE_SANS_DENT);
  AppliqueStyleActeCourant(&ecrit);
  EXPECT_EQ(0, ecrit.zonesDefaut[0]);
  EXPECT_EQ(0, ecrit.zonesDefaut[1]);
}

/* Code 0 edits the permanent-tooth colour, code 1 the deciduous-tooth
 * colour, any other code the act's; the chart colours are saved with the act. */
TEST_F(StyleActeTest, CodesZeroAndOneEditTheChartColours)
{
  HWND p = Page();
  FrameOptions &o = GetFrameState()->options;
  // These options are shared by the whole frame, so the values are kept here and put back at the
  // end.
  const COLORREF dent = o.clrDent, lactee = o.clrLact;
  Defile(p, IDC_STYLE_CODE, SB_TOP);
  Defile(p, IDC_STYLE_BLEU, SB_LINEDOWN);
  EXPECT_EQ(RGB(0xFF, 0xFF, 0xC1), o.clrDent);
  EXPECT_EQ("193", GuiText(p, IDC_STYLE_VAL_BLEU));
  Defile(p, IDC_STYLE_CODE, SB_LINEDOWN);
  EXPECT_EQ("255", GuiText(p, IDC_STYLE_VAL_BLEU).substr(0, 3));
  Defile(p, IDC_STYLE_ROUGE, SB_TOP);
  EXPECT_EQ(RGB(0, 0xFF, 0xFF), o.clrLact);
  // A third step reaches code 2, where the scroll bars edit the act's colour and leave both chart
  // colours alone.
  Defile(p, IDC_STYLE_CODE, SB_LINEDOWN);
  Defile(p, IDC_STYLE_VERT, SB_BOTTOM);
  EXPECT_EQ(RGB(0, 255, 0), GetStyleActeEdite()->courante);
  NactePara ecrit = *GetNactePara();
  AppliqueStyleActeCourant(&ecrit);
  EXPECT_EQ(RGB(0, 255, 0), (COLORREF)ecrit.couleur);
  char texte[32];
  ReadProfileString("BoucheMain", "ClrDent", texte, sizeof texte);
  // A COLORREF keeps red in its lowest byte, so RGB(0xFF, 0xFF, 0xC1) is stored as 0xc1ffff and
  // RGB(0, 0xFF, 0xFF) as 0xffff00.
  EXPECT_STREQ("0xc1ffff", texte);
  ReadProfileString("BoucheMain", "ClrLact", texte, sizeof texte);
  EXPECT_STREQ("0xffff00", texte);
  o.clrDent = dent;
  o.clrLact = lactee;
}

/* An act whose CCAM code passes both material tests shows code 3 and two
 * colours ("HBLD043": Céramique first); switching 1052 swaps the colour
 * edited; both are written (the second into the complement). A code that
 * passes only the first test keeps 1052 hidden, code 3, 133 disabled. */
TEST_F(StyleActeTest, TwoMaterialsHaveTwoColours)
{
  NactePara *a = GetNactePara();
  memcpy(a->codeCCAM, "HBLD043", 8);
  a->couleur = RGB(200, 0, 0);
  a->cabinet = 1;
  // The second colour lives in the act's complement record, stored under the same cabinet and code
  // as the act. The memory copy is cleared after the write, so the blue 200 shown later can only
  // come from the file.
  ActeParact2Rec *c = GetActeParact2();
  memset(c, 0, sizeof *c);
  c->cabinet = 1;
  memcpy(c->code, a->code, 6);
  c->valeurSoin3 = RGB(0, 0, 200);
  ASSERT_EQ(1, WriteActeParact2(1, a));
  memset(c, 0, sizeof *c);
  HWND p = Page();
  EXPECT_EQ(QSCHM_CODE_INTERMEDIAIRE, GetStyleActeEdite()->code);
  EXPECT_FALSE(GuiIsEnabled(p, IDC_STYLE_CODE));
  ASSERT_TRUE(GuiIsVisible(p, IDC_STYLE_MATERIAU));
  const auto items = GuiComboItems(GetDlgItem(p, IDC_STYLE_MATERIAU));
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ("Céramique", items[0]);
  EXPECT_EQ("Métal", items[1]);
  EXPECT_EQ("200", GuiText(p, IDC_STYLE_VAL_ROUGE));
  GuiSelect(p, IDC_STYLE_MATERIAU, 1);
  EXPECT_EQ("000", GuiText(p, IDC_STYLE_VAL_ROUGE));
  EXPECT_EQ("200", GuiText(p, IDC_STYLE_VAL_BLEU));
  // Only the second colour is edited, from (0, 0, 200) to (0, 255, 200). Going back to the first
  // material must still show red 200, which proves that each colour is kept through the switch.
  Defile(p, IDC_STYLE_VERT, SB_BOTTOM);
  GuiSelect(p, IDC_STYLE_MATERIAU, 0);
  EXPECT_EQ("200", GuiText(p, IDC_STYLE_VAL_ROUGE));
  EXPECT_FALSE(GuiIsEnabled(p, IDC_STYLE_CODE));
  NactePara ecrit = *a;
  AppliqueStyleActeCourant(&ecrit);
  EXPECT_EQ(RGB(200, 0, 0), (COLORREF)ecrit.couleur);
  EXPECT_EQ(RGB(0, 255, 200), (COLORREF)GetActeParact2()->valeurSoin3);
  EXPECT_EQ(3, ecrit.codeGraphique);

  memcpy(a->codeCCAM, "HBLD038", 8);
  Page();
  EXPECT_EQ("Métal", GuiComboItems(GetDlgItem(p, IDC_STYLE_MATERIAU))[0]);
  memcpy(a->codeCCAM, "LBLD015", 8);
  // Code 7 is set to show that the CCAM code wins: the page still edits code 3.
  a->codeGraphique = 7;
  Page();
  EXPECT_FALSE(GuiIsVisible(p, IDC_STYLE_MATERIAU));
  EXPECT_EQ(QSCHM_CODE_INTERMEDIAIRE, GetStyleActeEdite()->code);
  EXPECT_FALSE(GuiIsEnabled(p, IDC_STYLE_CODE));
  GuiSaveScreenshot(p, "style-page-353");
}

/* A line's style, read only; written back into a line with its element code. */
TEST_F(StyleActeTest, ALinesStyleIsReadAndWrittenBack)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  l.soin = Ligne(JOUR, 1, {53});
  l.soin.styleDessin = 0x20;
  l.soin.couleur = RGB(1, 2, 3);
  l.soin.flags = STYLE_FLAG_ELEMENT;
  // The zones hold either tooth numbers or, with the element flag, a two-letter element code. The
  // same bytes are read both ways in this test.
  l.soin.zones[0] = 'Z';
  l.soin.zones[1] = 'B';
  HWND p = Page();
  InitPageStyleActe(p, &l);
  const StyleActeEdite *s = GetStyleActeEdite();
  EXPECT_EQ(0, memcmp(s->element, "ZB", 2));
  EXPECT_EQ(3 * 10 + 6, s->q * 10 + s->t); /* 'Z' (90) is no tooth: 47 */
  EXPECT_EQ(1, GuiIsChecked(p, IDC_STYLE_FACE_OCCLUSALE));
  for (int id : {IDC_STYLE_NB_SAISI, IDC_STYLE_NB_COMPTE, IDC_STYLE_SANS_DENT, IDC_STYLE_ARCADE, IDC_STYLE_GENRE})
    EXPECT_FALSE(GuiIsEnabled(p, id)) << id;
  EXPECT_FALSE(GuiIsVisible(p, IDC_STYLE_MARQUE));
  l.soin.zones[0] = 53;
  l.soin.flags = 0;
  InitPageStyleActe(p, &l);
  EXPECT_EQ(2, s->q * 10 + s->t); /* 53: the deciduous 13 */
  GetStyleActeEdite()->element[0] = 'C';
  GetStyleActeEdite()->element[1] = 'D';
  LigneHisto ecrite = l;
  // Without the element flag the edited "CD" is held back and zone 0 keeps tooth 53. With the
  // flag, the next call puts the two letters over the zones.
  EnregistreStyleDansActe(&ecrite);
  EXPECT_EQ(53, ecrite.soin.zones[0]); /* no element flag: the tooth stays */
  GetStyleActeEdite()->flags |= STYLE_FLAG_ELEMENT;
  EnregistreStyleDansActe(&ecrite);
  EXPECT_EQ('C', ecrite.soin.zones[0]);
  EXPECT_EQ('D', ecrite.soin.zones[1]);
  EXPECT_EQ(0x20, ecrite.soin.styleDessin);
  EXPECT_EQ(RGB(1, 2, 3), (COLORREF)ecrite.soin.couleur);
}

/* Dialog 127: placed under the owner's control, the tooth given; OK writes
 * the act, Cancel gives both chart colours back and leaves the act. */
TEST_F(StyleActeTest, TheLineDialogIsPlacedAppliesOrRestores)
{
  HWND bouton = CreateWindowExA(0, "BUTTON", "style", WS_CHILD | WS_VISIBLE, 40, 30, 80, 20, parent_, (HMENU)77, NULL, NULL);
  ASSERT_TRUE(bouton != NULL);
  FrameOptions &o = GetFrameState()->options;
  const COLORREF dent = o.clrDent, lactee = o.clrLact;
  // Cancel is tried first because it restores the chart colours, so the OK round starts from the
  // same values. OK keeps its changes, which is why the colours are put back after the loop.
  for (int ok : {0, 1}) {
    GetNactePara()->codeGraphique = 0;
    // The parameter packs the tooth, 25, in its low word and the identifier of the control to sit
    // under, 77, in its high word. Tooth 25 is quadrant 1, position 4, so the scroll bar stands at
    // 14.
    HWND dlg = GuiOpenDialog(IDD_STYLE_ACTE, StyleActe_Dialog, MAKELPARAM(25, 77), parent_);
    ASSERT_TRUE(dlg != NULL);
    RECT rb, rd;
    GetWindowRect(bouton, &rb);
    GetWindowRect(dlg, &rd);
    EXPECT_EQ(rb.left, rd.left);
    EXPECT_EQ(rb.bottom, rd.top);
    EXPECT_EQ(14, GetScrollPos(GetDlgItem(dlg, IDC_STYLE_DENT), SB_CTL));
    EXPECT_FALSE(GuiIsVisible(dlg, IDC_STYLE_MARQUE));
    // Starting at code 0, the first red edit falls on the permanent-tooth colour. One step to code
    // 1 sends the second to the deciduous one. Both options change before OK or Cancel is clicked.
    Defile(dlg, IDC_STYLE_ROUGE, SB_TOP);
    Defile(dlg, IDC_STYLE_CODE, SB_LINEDOWN);
    Defile(dlg, IDC_STYLE_ROUGE, SB_TOP);
    EXPECT_EQ(0, GetRValue(o.clrDent));
    EXPECT_EQ(0, GetRValue(o.clrLact));
    if (!ok) GuiSaveScreenshot(dlg, "style-dialog-127");
    GuiClick(dlg, ok ? IDC_STYLE_OK : IDCANCEL);
    if (ok) {
      EXPECT_EQ(1, GetNactePara()->codeGraphique);
      EXPECT_EQ(25, GetNactePara()->dentDefaut);
      EXPECT_EQ(0, GetRValue(o.clrDent));
    } else {
      EXPECT_EQ(0, GetNactePara()->codeGraphique);
      EXPECT_EQ(dent, o.clrDent);
      EXPECT_EQ(lactee, o.clrLact);
    }
    GuiClose(dlg);
  }
  o.clrDent = dent;
  o.clrLact = lactee;
}

}  // namespace
