/* The quote on the chart: loading a proposition (deposit shares of lines
 * without detail), placing lines and their copies on the teeth they cover,
 * line numbers, moves, the refusals on a validated proposition, the tooth
 * list and the drawing on a window of the test's own. */
#include <gtest/gtest.h>

#include <set>

#include "C/chart/ChartWindows.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinTables.h"
#include "C/quotes/LignesDevis.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/QuotesIds.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

/* A window that shows a bitmap drawn beforehand (for the screenshot). */
HBITMAP g_image;
// Paints the top left 800 x 260 pixels of g_image at every WM_PAINT, so the picture also survives
// a repaint. The bitmap belongs to the caller and has to exist for as long as the window does.
LRESULT CALLBACK ImageProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ ancien = SelectObject(mem, g_image);
    BitBlt(dc, 0, 0, 800, 260, mem, 0, 0, SRCCOPY);
    // Windows lets a bitmap be selected into only one DC at a time. Putting the old one back frees
    // g_image for the next paint and lets its owner delete it.
    SelectObject(mem, ancien);
    DeleteDC(mem);
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// Shows the bitmap in a borderless window for the length of one screenshot. The pump between
// creation and capture lets WM_PAINT reach ImageProc. The window is destroyed before returning, so
// the caller may delete the bitmap afterwards, but must have deselected it from its own DC before
// the call.
void Capture(HBITMAP image, const char *nom)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ImageProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "DevisTestImage";
  RegisterClassA(&wc);
  g_image = image;
  HWND w = CreateWindowA("DevisTestImage", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 260, NULL, NULL, wc.hInstance, NULL);
  GuiPump(50);
  GuiSaveScreenshot(w, nom);
  DestroyWindow(w);
}

class DevisSchemaTest : public DevisTest {
protected:
  void SetUp() override
  {
    DevisTest::SetUp();
    // The schema is the in-memory chart that the placement functions fill and Position reads back.
    // If the allocation fails here, gtest does not run the test body.
    ASSERT_EQ(1, AllocDevisSchema());
  }
  /* The positions (8q + t) that hold a line of proposition 1, hidden or not. */
  static std::set<int> Positions(int *visibles = NULL)
  {
    // The set keeps a tooth once however many lines it holds, while v counts the lines themselves:
    // two visible lines on 16 give one position and a count of 2.
    std::set<int> out;
    int v = 0;
    for (int pos = 0; pos < 32; pos++)
      for (const LigneDevis &l : Position(1, pos / 8, pos % 8)) {
        out.insert(pos);
        if (!(l.soin.flags & DEVIS_FLAG_CACHEE)) v++;
      }
    if (visibles) *visibles = v;
    return out;
  }
  // Turns an FDI number into 0 to 31, the bit number also used in masqueDents. Quadrants 5 to 8
  // fold onto 1 to 4, so 52 gives 1 just like 12, and 36 gives 8 * 2 + 5 = 21. The last digit has
  // to be 1 to 8.
  static int Pos(int fdi) { return 8 * ((fdi / 10 >= 5 ? fdi / 10 - 4 : fdi / 10) - 1) + fdi % 10 - 1; }
};

TEST_F(DevisSchemaTest, PlacementCoversTheTeethOfTheLine)
{
  struct Cas {
    const char *nom;
    int zones[4];
    uint8_t flags;
    // Bit n stands for position n, so 0x07 sets bits 0, 1 and 2, which are teeth 11, 12 and 13.
    uint32_t masque;
    uint16_t flags2;
    std::set<int> dents;  /* FDI numbers holding the line */
  } cas[] = {
      {"mask {11, 12, 13} on 11", {11, 0, 0, 0}, 0x14, 0x07, 0, {11, 12, 13}},
      {"one-bit mask", {11, 0, 0, 0}, 0x14, 0x01, 0, {11}},
      {"range 13 to 16", {13, 0, 16, 0}, 0x04, 0, 0, {13, 14, 15, 16}},
      {"range 53 to 55 walked as 13 to 15", {53, 0, 55, 0}, 0x04, 0, 0, {13, 14, 15}},
      {"bridge span, upper arch", {14, 0, 0, 0}, 0x08, 0, 0x4000, {17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27}},
      {"bridge span, lower arch", {36, 0, 0, 0}, 0x08, 0, 0x4000, {47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37}},
      {"sextant 4", {4, 0, 0, 0}, 0, 0, 0, {13, 12, 11, 21, 22, 23}},
      {"deciduous 52", {52, 0, 0, 0}, 0, 0, 0, {12}},
      {"zone 46", {46, 0, 0, 0}, 0, 0, 0, {46}},
  };
  for (const Cas &c : cas) {
    // Empties the proposition before each case; otherwise the teeth of the previous case would
    // still be in the set and the counts would add up.
    VideDevisSchemaProposition(1);
    LigneDevis l = Ligne(c.zones[0], 100);
    for (int i = 0; i < 4; i++) l.soin.zones[i] = (uint8_t)c.zones[i];
    l.soin.flags = c.flags;
    l.soin.masqueDents = c.masque;
    l.soin2.flags = c.flags2;
    int q, t;
    // A code that names no tooth is passed on as -1, -1. The line itself then lies outside the 32
    // teeth and what they hold are hidden copies, so 0 visible lines are expected on the teeth
    // while the proposition still counts 1.
    if (!PositionZoneDevis(c.zones[0], &q, &t)) q = t = -1;
    EtendLigneDevisSchema(&l, 1, (short)q, (short)t);
    std::set<int> attendu;
    for (int d : c.dents) attendu.insert(Pos(d));
    int visibles;
    EXPECT_EQ(attendu, Positions(&visibles)) << c.nom;
    EXPECT_EQ(q >= 0 ? 1 : 0, visibles) << c.nom << ": one line listed, the copies hidden";
    EXPECT_EQ(1, CompteLignesVisiblesProposition(1)) << c.nom;
  }
  /* zone codes that are no tooth: the no-tooth block */
  for (int z : {0, 91}) {
    VideDevisSchemaProposition(1);
    LigneDevis l = Ligne(z, 100);
    int q, t;
    EXPECT_FALSE(PositionZoneDevis(z, &q, &t)) << z;
    EtendLigneDevisSchema(&l, 1, -1, -1);
    EXPECT_TRUE(Positions().empty()) << z;
    EXPECT_EQ(1u, Position(1, -1, -1).size()) << z;
  }
}

TEST_F(DevisSchemaTest, GroupLineUsesItsOwnMask)
{
  // Sets all 32 bits in the shared working line. A placement that took its mask from there instead
  // of from the line it was given would fill every tooth, not the seven expected.
  GetSoinW()->masqueDents = 0xFFFFFFFF; /* a working line of someone else */
  LigneDevis l = Ligne(4, 100);
  // Tooth 31 is position 16, in the lower arch and outside sextant 4, so it can come only from the
  // mask. The expected set is the six teeth of the sextant plus this one.
  l.soin.masqueDents = 1u << Pos(31);
  EtendLigneDevisSchema(&l, 1, -1, -1);
  std::set<int> attendu;
  for (int d : {13, 12, 11, 21, 22, 23, 31}) attendu.insert(Pos(d));
  EXPECT_EQ(attendu, Positions());
}

TEST_F(DevisSchemaTest, LineNumbersFollowTheLastLine)
{
  LigneDevis w;
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1, 0, &w));
  EXPECT_EQ(1, w.numLigne) << "empty proposition";
  // With the line written above, proposition 1 now ends at number 4. Counting all the records of
  // the quote, including the one for proposition 2 below, would give 6 instead of 5.
  for (int i = 0; i < 3; i++) ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1));
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 2)); /* another proposition does not count */
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1, 0, &w));
  EXPECT_EQ(5, w.numLigne) << "last 4 gives 5";
  LigneDevis avant = Ligne(11, 100);
  // The search for the last number stops at the date of the new line, so the lines dated JOUR are
  // not seen and numbering starts again at 1. A line number is therefore unique only together with
  // its date, which is part of the key.
  avant.date = JOUR - 1;
  ASSERT_EQ(1, Ecrit(avant, 1, 1, 0, &w));
  EXPECT_EQ(1, w.numLigne) << "nothing on or before that date";
}

TEST_F(DevisSchemaTest, LoadingSharesTheDepositOverLinesWithoutDetail)
{
  // Amounts are in cents, and 'O' means euro, 'N' franc. The deposit goes to the lines in order,
  // each taking at most its fee, and a share is expressed in the currency of its line. Second
  // case: 39357 franc cents / 6.55957 is about 6000 euro cents, so 4000 of the 10000 remain for
  // the next line. Third case: 65596 / 6.55957 is about 10000, which the first line absorbs whole.
  struct Cas {
    const char *nom;
    int32_t depot;
    char deviseDepot;
    int32_t fees[2];
    char devises[2];
    int32_t parts[2];
  } cas[] = {
      {"100.00 over 60.00 and 70.00", 10000, 'O', {6000, 7000}, {'O', 'O'}, {6000, 4000}},
      {"euro deposit, franc line then euro line", 10000, 'O', {39357, 7000}, {'N', 'O'}, {39357, 4000}},
      {"franc deposit over a euro line", 65596, 'N', {15000, 0}, {'O', 'O'}, {10000, 0}},
  };
  int devis = 0;
  for (const Cas &c : cas) {
    // Each case gets a quote number of its own, because the records of the earlier cases stay in
    // the table.
    devis++;
    for (int i = 0; i < 2; i++) {
      DevisRec r;
      memset(&r, 0, sizeof r);
      LigneDevis l = Ligne(11 + i, c.fees[i], 'S', c.devises[i]);
      DevisKey k = CleDevis(1, PATIENT, devis, 1, JOUR, i + 1);
      DevisDepuisLigne(&l, &k, &r);
      // Only the line record is inserted, with no Devis2Rec beside it; that is what makes this a
      // line without detail, the kind that receives a share of the deposit.
      Insere(r);
    }
    ASSERT_EQ(c.depot, AcompteProposition(devis, 1, c.depot, 1, c.deviseDepot == 'O'));
    ASSERT_EQ(1, OpenDevisFiles());
    ASSERT_EQ(1, ChargePropositionSchema((int16_t)devis, 1));
    CloseDevisFiles();
    EXPECT_EQ(c.depot, GetDevisSchema()->acompte[0]) << c.nom;
    for (int i = 0; i < 2; i++) {
      std::vector<LigneDevis> v = Position(1, 0, i);
      ASSERT_EQ(1u, v.size()) << c.nom;
      // One cent of tolerance covers the rounding of the franc conversion: 6000 euro cents are
      // 39357.42 franc cents.
      EXPECT_NEAR(c.parts[i], v[0].acompte, 1) << c.nom << " line " << i;
      EXPECT_EQ(0, v[0].soin2.flags) << "no detail: a zero detail";
      EXPECT_EQ(std::string(430, '\0'), std::string((const char *)&v[0].soin2, 430));
    }
  }
}

TEST_F(DevisSchemaTest, MultipleActOfThreeComponentsOn36)
{
  struct Composant { const char *code; } composants[] = {{"INL1  "}, {"INL2  "}, {"INL3  "}};
  for (const Composant &c : composants) {
    // GetNactePara gives access to one shared record: it is filled here and WriteActePara then
    // stores it under the code passed. The code is padded with blanks to six characters.
    NactePara *a = GetNactePara();
    memset(a, 0, sizeof *a);
    memcpy(a->code, c.code, 6);
    memcpy(a->famille, "01", 2);
    a->cabinet = 1;
    memset(a->libelle, ' ', 20);
    memcpy(a->libelle, c.code, 4);
    a->colonne = 'S';
    ASSERT_EQ(0, WriteActePara(c.code, 0));
  }
  /* two lines already listed in the proposition */
  LigneDevis l = Ligne(11, 100);
  EtendLigneDevisSchema(&l, 1, 0, 0);
  EtendLigneDevisSchema(&l, 1, 0, 1);
  NactePara *m = GetNactePara();
  memset(m, 0, sizeof *m);
  // The multiple act is set up only in the shared record and is not written to the table, so the
  // function below has to work from the current act. The component codes follow one another from
  // byte 77 in slots of six, here 18 bytes for three.
  m->code[0] = 7;
  memcpy(m->code + 1, "MULT ", 5);
  memcpy((char *)m + 77, "INL1  INL2  INL3  ", 18);
  EXPECT_EQ(1, EcritActeMultipleDansDevis(2, 1, JOUR, 36, 36, 0));
  std::vector<std::string> d = Records<BtrDevis>();
  ASSERT_EQ(3u, d.size());
  for (int i = 0; i < 3; i++) {
    DevisRec r = RecDevisBrut(d[i]);
    // Two separate counts: numLigne starts at 1 because no line was stored before, while numSoin
    // goes on from the two lines that exist only in the chart, giving 3, 4 and 5.
    EXPECT_EQ(i + 1, r.key.numLigne);
    EXPECT_EQ(3 + i, r.soin.numSoin) << "consecutive ordinals after the two listed lines";
    EXPECT_EQ(JOUR, r.key.date);
  }
  EXPECT_EQ(3u, Records<BtrDevis2>().size());
  EXPECT_EQ(3u, Position(1, 2, 5).size()) << "placed on 36";
  EXPECT_EQ(7, (unsigned char)GetNactePara()->code[0]) << "the multiple act stays current";
}

TEST_F(DevisSchemaTest, MoveLineToAnotherTooth)
{
  ASSERT_EQ(1, Ecrit(Ligne(11, 100), 1, 1));
  LigneDevis masque = Ligne(21, 100);
  masque.soin.flags = 0x14;
  // Teeth 21 and 22 are positions 8 and 9, so the mask is 0x300. The line is shown on 21 and has a
  // hidden copy on 22.
  masque.soin.masqueDents = (1u << Pos(21)) | (1u << Pos(22));
  ASSERT_EQ(1, Ecrit(masque, 1, 1));
  LigneDevis plage = Ligne(13, 100);
  plage.soin.flags = 0x04;
  plage.soin.zones[2] = 15;
  ASSERT_EQ(1, Ecrit(plage, 1, 1));
  ASSERT_EQ(1, OpenDevisFiles());
  ASSERT_EQ(1, ChargePropositionSchema(1, 1));
  CloseDevisFiles();

  // The arguments are the proposition, the index among the lines of the tooth, then the old and
  // the new quadrant and tooth, counted from 0. Here 0, 0 is tooth 11 and 1, 5 is tooth 26.
  EXPECT_EQ(1, ChangeNumDentDevis(1, 0, 0, 0, 1, 5)) << "plain line 11 to 26";
  /* the mask's copy on 22 moves to 24 */
  EXPECT_EQ(1, ChangeNumDentDevis(1, 0, 1, 1, 1, 3));
  /* a range copy on 14 does not name 14 in its third zone byte */
  EXPECT_EQ(0, ChangeNumDentDevis(1, 0, 0, 3, 0, 6));
  EXPECT_EQ(0, ChangeNumDentDevis(1, 5, 0, 0, 0, 1)) << "index beyond the tooth's lines";

  std::vector<std::string> d = Records<BtrDevis>();
  ASSERT_EQ(3u, d.size());
  EXPECT_EQ(26, RecDevisBrut(d[0]).soin.zones[0]);
  // Moving the copy swaps one bit and leaves the other alone: bit 9 (22) goes, bit 11 (24) comes,
  // bit 8 (21) stays, so 0x300 becomes 0x900.
  EXPECT_EQ((1u << Pos(21)) | (1u << Pos(24)), RecDevisBrut(d[1]).soin.masqueDents);
  EXPECT_EQ(0, RecDevisBrut(d[1]).soin.flags & DEVIS_FLAG_CACHEE) << "the copy's hidden bit is not stored";
  EXPECT_EQ(15, RecDevisBrut(d[2]).soin.zones[2]);
}

TEST_F(DevisSchemaTest, ValidatedPropositionRefusesChartChanges)
{
  LigneDevis l = Ligne(16, 100);
  // One line of this type is enough for loading to mark the whole proposition as validated, as the
  // check after the load shows.
  l.soin.type = 'V';
  ASSERT_EQ(1, Ecrit(l, 3, 2));
  ASSERT_EQ(1, OpenDevisFiles());
  ASSERT_EQ(1, ChargePropositionSchema(3, 2));
  CloseDevisFiles();
  ASSERT_EQ(1, GetPropositionValidee(2));
  // Each refusal opens a message box, so an answer is queued before each of the three calls. The
  // count of three boxes further down proves that none was refused silently.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, EffaceLignesDevisDent(2, 0, 0, 0, 5));
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ChangeNumDentDevis(2, 0, 0, 5, 0, 4));
  QxMsgScript_Answer(IDOK);
  HGLOBAL b;
  int n;
  GetDevisSchemaDent(2, 0, 5, &b, &n);
  EXPECT_EQ(0, EditeStyleLigneDevis(NULL, 3, 2, b, 0));
  const std::vector<QxMsgShown> &boxes = QxMsgScript_Shown();
  ASSERT_EQ(3u, boxes.size());
  char texte[256];
  LoadResString(IDS_DEVIS_PROPOSITION_VALIDEE, texte, sizeof texte);
  for (const QxMsgShown &box : boxes) EXPECT_EQ(std::string(texte), box.text);
  // The check reads the table and not the chart in memory, so a refusal shown after the record had
  // already been changed would fail here.
  ASSERT_EQ(1u, Records<BtrDevis>().size()) << "nothing deleted";
  EXPECT_EQ(16, RecDevisBrut(Records<BtrDevis>()[0]).soin.zones[0]) << "nothing moved";

  /* not validated: the line goes */
  ASSERT_EQ(1, Ecrit(Ligne(17, 100), 3, 1));
  ASSERT_EQ(1, OpenDevisFiles());
  ASSERT_EQ(1, ChargePropositionSchema(3, 1));
  CloseDevisFiles();
  // Validation belongs to the proposition, not to the quote: proposition 1 of the same quote 3
  // still accepts the deletion of its line on 17, and the record left over is the validated one.
  EXPECT_EQ(1, EffaceLignesDevisDent(1, 0, 0, 0, 6));
  EXPECT_EQ(1u, Records<BtrDevis>().size());
}

TEST_F(DevisSchemaTest, ToothListAndDrawingOnATestWindow)
{
  LoadTestResources();
  LigneDevis a = Ligne(16, 100, 'S', 'O', "INL1");
  // The two acts on 16 get different pure colours so that each can be recognised by counting
  // pixels after the drawing.
  a.soin.codeGraphique = 5;
  a.soin.couleur = RGB(255, 0, 0);
  ASSERT_EQ(1, Ecrit(a, 3, 2));
  LigneDevis b = Ligne(16, 200, 'S', 'O', "COU1");
  b.soin.codeGraphique = 6;
  b.soin.couleur = RGB(0, 0, 255);
  ASSERT_EQ(1, Ecrit(b, 3, 2));
  LigneDevis plage = Ligne(14, 300, 'S', 'O', "BRI1");
  plage.soin.flags = 0x04;
  // The range 14 to 16 is listed on 14 and leaves hidden copies on 15 and 16. The list of tooth 16
  // therefore shows two lines, while the proposition counts three visible ones.
  plage.soin.zones[2] = 16;
  ASSERT_EQ(1, Ecrit(plage, 3, 2));
  ASSERT_EQ(1, Ecrit(Ligne(21, 50), 3, 1));

  HWND w = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
  HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, w, (HMENU)112, NULL, NULL);
  EXPECT_EQ(2, FillDevisCombo(w, 112)) << "NOUVEAU DEVIS and quote 3";
  char t[128];
  SendMessageA(combo, CB_GETLBTEXT, 0, (LPARAM)t);
  EXPECT_STREQ("NOUVEAU DEVIS", t);
  // The item data holds the number of propositions in the high word and the quote number in the
  // low word, so 2 and 3 give 0x20003.
  EXPECT_EQ(0x20003, (int)SendMessageA(combo, CB_GETITEMDATA, 1, 0)) << "two propositions, quote 3";
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(1, LoadDevisDansSchema(w, 112)) << "first proposition with content";
  EXPECT_EQ(3, GetNumDevisCourant());
  EXPECT_TRUE(PropositionHasContent(2));
  EXPECT_FALSE(PropositionHasContent(3));

  HWND liste = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 200, 100, w, (HMENU)127, NULL, NULL);
  ASSERT_EQ(1, RemplitListeDevisDent(liste, 0, 5, 2));
  GetWindowTextA(w, t, sizeof t);
  EXPECT_STREQ("DEVIS 3 - Prop 2: DENT 16", t);
  EXPECT_EQ(2, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0)) << "the range's hidden copy on 16 is not listed";
  EXPECT_EQ(3, CompteLignesVisiblesProposition(2));
  // The item data are references that have to be released one by one before the next fill, which
  // empties the list and with it the pointers.
  for (int i = 0; i < 2; i++) LibereItemLigneDevis((LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, i, 0));
  EXPECT_EQ(0, RemplitListeDevisDent(liste, 0, 5, 5));
  EXPECT_EQ(0, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));

  /* drawing proposition 2 tooth by tooth with counters, on a bitmap */
  HDC ecran = GetDC(w);
  HDC dc = CreateCompatibleDC(ecran);
  // The bitmap is made from the window's DC because a new memory DC holds a monochrome bitmap, and
  // one made to match it would lose the colours counted below.
  HBITMAP bmp = CreateCompatibleBitmap(ecran, 800, 360);
  HGDIOBJ ancien = SelectObject(dc, bmp);
  RECT r = {0, 0, 800, 360};
  FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
  // The extents take effect only in this mapping mode, so it is set first. 1600 x 520 logical
  // units go onto 800 x 260 pixels, two units to a pixel.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1600, 520, NULL);
  SetViewportExtEx(dc, 800, 260, NULL);
  // The display mode and the chart option are shared state and not arguments of DessineDevisDent,
  // so they have to be set before the loop.
  GetEtatSchema()->ModeSchemaDouble = 1;
  GetFrameState()->options.chartDisplayMask |= CHART_OPTION_SCHEMA;
  for (int q = 0; q < 4; q++)
    for (int tt = 0; tt < 8; tt++) DessineDevisDent(dc, q, tt, 2, 0);
  // GetPixel takes logical coordinates. Without the return to MM_TEXT, x = 799 would read about
  // pixel 399 and half of the drawing would go unseen.
  SetMapMode(dc, MM_TEXT);
  int rouge = 0, bleu = 0, violet = 0;
  for (int y = 0; y < 260; y += 1)
    for (int x = 0; x < 800; x += 1) {
      COLORREF c = GetPixel(dc, x, y);
      rouge += c == RGB(255, 0, 0);
      bleu += c == RGB(0, 0, 255);
      violet += c == RGB(128, 0, 128);
    }
  EXPECT_GT(rouge, 0) << "the first act of 16";
  EXPECT_GT(bleu, 0) << "the second act of 16";
  EXPECT_GT(violet, 0) << "the counters' brush of an unvalidated proposition";
  // The bitmap has to leave this DC before Capture, because ImageProc selects it into another one.
  SelectObject(dc, ancien);
  Capture(bmp, "devis-proposition-2");
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(w, ecran);
  DestroyWindow(w);
}

}  // namespace
