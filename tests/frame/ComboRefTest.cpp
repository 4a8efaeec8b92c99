/* Reference combo boxes on real owner-drawn combos of a plain test window,
 * filled with the reference-list library's own items: the fillers, selection
 * by code with its blank-label fallback, the two searches by key and their
 * wrap, the comparisons that sort the combos, the fund and centre combos of
 * the insurance page, "Non renseigné" on combo 122 and the drawing. */
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/ImpModule.h"
#include "tests/support/TestCanvas.h"

namespace {

/* An item as the libraries lay it out: length-prefixed code, label, flag field. */
std::string Item(const std::string &code, const std::string &label, const std::string &extra = "")
{
  std::string s;
  for (const std::string *f : {&code, &label, &extra}) s += (char)f->size() + *f;
  return s;
}

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *mi = (MEASUREITEMSTRUCT *)lp;
    mi->itemHeight = mi->CtlID == IDC_DROITS_CODES ? 40 : 18;
    return TRUE;
  }
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *d = (const DRAWITEMSTRUCT *)lp;
    DrawComboRefItem(d, d->CtlID == IDC_AMO_CAISSE, d->CtlID == IDC_DROITS_CODES);
    return TRUE;
  }
  case WM_COMPAREITEM: {
    const COMPAREITEMSTRUCT *c = (const COMPAREITEMSTRUCT *)lp;
    return c->CtlID == IDC_ORGANISMES ? ComboCompareLibelle140(c) : ComboCompareField(c, 2);
  }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

const DWORD kOwnerDrawn = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED;

/* The compulsory-insurance page in small: a plain window holding the
 * reference combos with their ids. */
class ComboRefTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    static ATOM atom = 0;
    if (!atom) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = PageProc;
      wc.hInstance = GetModuleHandleA(NULL);
      wc.lpszClassName = "ComboRefTestPage";
      atom = RegisterClassA(&wc);
    }
    page_ = CreateWindowExA(0, "ComboRefTestPage", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 300, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(page_);
    Combo(IDC_AMO_REGIME, kOwnerDrawn);
    Combo(IDC_AMO_CAISSE, kOwnerDrawn);
    Combo(IDC_AMO_CENTRE, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN);
    Combo(IDC_DROITS_CODES, kOwnerDrawn);
    Combo(IDC_ORGANISMES, kOwnerDrawn | CBS_SORT);
    Combo(141, kOwnerDrawn | CBS_SORT);
    Combo(40, kOwnerDrawn);
  }
  void TearDown() override
  {
    DestroyWindow(page_);
    if (form_) DestroyWindow(form_);
    ResetAppHandles();
    ResetImpModuleState();
    ResetComboRefDbgSwitch();
  }
  HWND Combo(int id, DWORD style)
  {
    return CreateWindowExA(0, "COMBOBOX", "", style, 10 + 100 * (id % 7), 10, 220, 200, page_, (HMENU)(INT_PTR)id,
                           NULL, NULL);
  }
  HWND C(int id) const { return GetDlgItem(page_, id); }
  int Selected(int id) const { return (int)SendMessageA(C(id), CB_GETCURSEL, 0, 0); }
  void Select(int id, int index) const { SendMessageA(C(id), CB_SETCURSEL, (WPARAM)index, 0); }
  int Count(int id) const { return (int)SendMessageA(C(id), CB_GETCOUNT, 0, 0); }
  std::string Label(int id, int index) const
  {
    ComboRefField f;
    return ComboRefGetField(ComboRefItemAt(C(id), index), 2, &f) ? std::string(f.text, (size_t)f.length) : "?";
  }
  std::string Text(int id) const
  {
    char t[64] = "";
    GetWindowTextA(C(id), t, sizeof t);
    return t;
  }
  /* The patient form, whose rights page (property 108) is this page. */
  void MakeForm()
  {
    form_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    SetPropA(form_, MAKEINTATOM(108), page_);
    GetAppHandles()->hPanes[APP_PANE_FICHE] = form_;
  }

  HWND page_ = NULL, form_ = NULL;
};

TEST_F(ComboRefTest, FillersEmptyTheComboAndAddTheLibrarysItems)
{
  HWND combo = C(IDC_AMO_REGIME);
  struct Case {
    const char *name;
    std::function<int()> fill;
    int answer;  /* -1: the number of items */
  } cases[] = {
      {"23", [&] { return FillComboCbt23(combo); }, -1},
      {"25", [&] { return FillComboCbt25(combo, "01", 0); }, -1},
      {"27", [&] { return FillComboCbt27(combo); }, -1},
      {"29", [&] { return FillComboCbt29(combo); }, -1},
      {"36", [&] { return FillComboCbt36(combo); }, -1},
      {"40", [&] { return FillComboCbt40(combo); }, -1},
      {"53", [&] { return FillComboCbt53(combo); }, -1},
      {"47", [&] { return FillComboCbt47(combo); }, -1},
      {"48", [&] { return FillComboCbt48(combo); }, -1},
      {"51", [&] { return FillComboCbt51(combo); }, -1},
      {"52", [&] { return FillComboCbt52(combo); }, -1},
      {"54", [&] { return FillComboCbt54(combo); }, -1},
      {"31 all", [&] { return FillComboCbt31(combo, 2, ""); }, -1},
      {"31 D", [&] { return FillComboCbt31(combo, 1, "D"); }, -1},
      {"50", [&] { return FillComboCbt50(combo, "H"); }, -1},
      {"2", [&] { return FillComboCbt2(combo, 1, "0"); }, -1},
      {"124", [&] { return FillComboCtr124(combo); }, 1},
  };
  for (const Case &c : cases) {
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)"left over");
    const int answer = c.fill();
    const int n = Count(IDC_AMO_REGIME);
    EXPECT_GT(n, 0) << c.name;
    EXPECT_EQ(c.answer < 0 ? n : c.answer, answer) << c.name;
    for (int i = 0; i < n; i++) {
      ComboRefField code, label, flag;
      const void *item = ComboRefItemAt(combo, i);
      ASSERT_TRUE(ComboRefGetField(item, 1, &code) && ComboRefGetField(item, 2, &label) &&
                  ComboRefGetField(item, 3, &flag))
          << c.name << " item " << i;
      EXPECT_GT(code.length, 0) << c.name << " item " << i;
      EXPECT_GT(flag.length, 0) << c.name << " item " << i << ": a flag letter";
    }
  }
  EXPECT_EQ(1, FillComboCbt31(combo, 1, "D")) << "filtered by group and class";
  EXPECT_EQ(7, FillComboCbt36(combo)) << "the exonerations are the digits 0 to 6";
}

TEST_F(ComboRefTest, SelectByCodeFallsBackToABlankLabel)
{
  FillComboCbt25(C(IDC_AMO_CAISSE), "01", 123);  /* fund 123 is unknown: added last, no centre */
  ASSERT_EQ(13, Count(IDC_AMO_CAISSE));
  const struct {
    const char *code, *label;
    int expected;
  } cases[] = {
      {"751", NULL, 0},      /* any label: the first of the fund */
      {"751", "7502", 1},
      {"691", "6902", 7},
      {"123", "7501", 12},   /* no item carries the label: the fund's blank one */
      {"751", "9999", -1},   /* fund 751 has no blank item */
      {"999", NULL, -1},
  };
  for (const auto &c : cases) {
    Select(IDC_AMO_CAISSE, 5);
    EXPECT_EQ(1, ComboSelectByCode(page_, IDC_AMO_CAISSE, c.code, c.label));
    EXPECT_EQ(c.expected, Selected(IDC_AMO_CAISSE)) << c.code << "/" << (c.label ? c.label : "-");
  }
  Select(IDC_AMO_CAISSE, 5);
  EXPECT_EQ(0, ComboSelectByCode(page_, IDC_AMO_CAISSE, NULL, NULL));
  EXPECT_EQ(5, Selected(IDC_AMO_CAISSE)) << "no code: nothing changes";
}

TEST_F(ComboRefTest, SelectCodeOrFirstAndTheSelectedCode)
{
  FillComboCbt25(C(IDC_AMO_CAISSE), "01", 0);
  EXPECT_EQ(1, ComboSelectCodeOrFirst(page_, IDC_AMO_CAISSE, "921"));
  EXPECT_EQ(2, Selected(IDC_AMO_CAISSE));
  char out[8] = "xxxxxxx";
  EXPECT_EQ(1, ComboGetSelCode(page_, IDC_AMO_CAISSE, out));
  EXPECT_STREQ("921xxxx", out) << "the code's bytes, no terminator";
  EXPECT_EQ(1, ComboSelectCodeOrFirst(page_, IDC_AMO_CAISSE, "999"));
  EXPECT_EQ(0, Selected(IDC_AMO_CAISSE));
  EXPECT_EQ(0, ComboSelectCodeOrFirst(page_, IDC_AMO_CAISSE, NULL));

  FillComboCbt40(C(40));
  EXPECT_EQ(0, ComboGetSelCode(page_, 40, out)) << "nothing selected";
  const struct {
    const char *code, *expected;
  } cases[] = {{"00", ""}, {"11", "11"}, {"41", "41"}};
  for (const auto &c : cases) {
    char num[8] = {0};
    ComboSelectCodeOrFirst(page_, 40, c.code);
    EXPECT_EQ(1, ComboGetSelCodeNum(page_, 40, num));
    EXPECT_STREQ(c.expected, num) << c.code;
  }
}

TEST_F(ComboRefTest, IncrementalSearchWrapsFromTheLastItem)
{
  /* Régime général, Régime agricole, Travailleurs indépendants, SNCF, RATP,
   * Marins, Mines, Clercs et employés de notaire. */
  FillComboCbt23(C(IDC_AMO_REGIME));
  const struct {
    int selected;
    const char *typed;
    int expected;
  } cases[] = {
      {-1, "r", 0}, {0, "r", 1}, {1, "r", 4},
      {4, "r", 0},   /* past the last R: back from the top */
      {7, "ré", 0},  /* the last item selected: wraps to the first */
      {7, "c", 7},   /* the only match is the selected item itself */
      {2, "x", 2},   /* no match leaves the selection */
      {3, "ma", 5},
  };
  for (const auto &c : cases) {
    Select(IDC_AMO_REGIME, c.selected);
    char typed[8];
    strcpy(typed, c.typed);
    EXPECT_EQ(1, ComboIncrementalSearch(page_, IDC_AMO_REGIME, typed));
    EXPECT_EQ(c.expected, Selected(IDC_AMO_REGIME)) << c.selected << " " << c.typed;
    char upper[8];
    strcpy(upper, c.typed);
    CharUpperA(upper);
    EXPECT_STREQ(upper, typed) << "the typed text is upper-cased in place";
  }
  EXPECT_EQ(0, ComboIncrementalSearch(page_, IDC_AMO_REGIME, NULL));

  /* A combo with stored strings is searched on its strings. */
  HWND stored = Combo(105, kOwnerDrawn | CBS_HASSTRINGS);
  FillComboCbt23(stored);
  char typed[] = "sn";
  ComboIncrementalSearch(page_, 105, typed);
  EXPECT_EQ(3, Selected(105));
}

TEST_F(ComboRefTest, FlagSearchSecondPassStartsAtItemSix)
{
  /* Flags of scheme 01's funds: P P N B C V | L L M B L S (items 0-5 | 6-11). */
  FillComboCbt25(C(IDC_AMO_CAISSE), "01", 0);
  const struct {
    int selected;
    char key;
    int expected;
  } cases[] = {
      {-1, 'P', 0}, {0, 'P', 1},
      {1, 'P', 1},   /* item 0 is never reached again */
      {5, 'N', 5},   /* nor item 2 */
      {8, 'C', 8},   /* nor item 4 */
      {7, 'L', 10}, {10, 'L', 6}, {11, 'B', 9}, {3, 'B', 9},
  };
  for (const auto &c : cases) {
    Select(IDC_AMO_CAISSE, c.selected);
    EXPECT_EQ(1, ComboSelectNextByFlag(page_, IDC_AMO_CAISSE, c.key));
    EXPECT_EQ(c.expected, Selected(IDC_AMO_CAISSE)) << c.selected << " " << c.key;
  }
  EXPECT_EQ(0, ComboSelectNextByFlag(page_, IDC_AMO_CAISSE, 0));
}

TEST_F(ComboRefTest, CompareOverTheShorterLength)
{
  const std::string abc = Item("1", "ABC"), mutA = Item("9", "Mutuelle A"), mutB = Item("2", "Mutuelle B"),
                    accent = Item("3", "\xC9tudiants"), zed = Item("4", "Z");
  const struct {
    UINT ctl;
    UINT id1;
    const char *data1;
    const std::string *data2;
    int field, expected;
  } cases[] = {
      {140, (UINT)-1, "AB", &abc, 2, 0},   /* a common prefix compares equal */
      {140, (UINT)-1, "ABD", &abc, 2, 1},
      {140, (UINT)-1, "AA", &abc, 2, -1},
      {140, 0, mutA.c_str(), &mutB, 2, -1},
      {140, 0, accent.c_str(), &zed, 2, 1},  /* bytes compare unsigned */
      {140, 0, mutA.c_str(), NULL, 2, 0},    /* an item missing */
      {141, (UINT)-1, "AA", &abc, 2, 0},     /* not combo 140 */
      {116, 0, mutA.c_str(), &mutB, 1, 1},   /* the codes "9" and "2" */
  };
  for (const auto &c : cases) {
    COMPAREITEMSTRUCT cis = {};
    cis.CtlType = ODT_COMBOBOX;
    cis.CtlID = c.ctl;
    cis.itemID1 = c.id1;
    cis.itemData1 = (ULONG_PTR)c.data1;
    cis.itemID2 = 1;
    cis.itemData2 = c.data2 ? (ULONG_PTR)c.data2->c_str() : 0;
    const int got = c.ctl == 140 || c.ctl == 141 ? ComboCompareLibelle140(&cis) : ComboCompareField(&cis, c.field);
    EXPECT_EQ(c.expected, got) << c.ctl << " " << c.data1;
  }

  /* The comparisons sort real combos: the schemes by label, the organisations of 140. */
  FillComboCbt23(C(141));
  FillComboCtr124(C(IDC_ORGANISMES));
  for (int id : {141, (int)IDC_ORGANISMES}) {
    ASSERT_GT(Count(id), 3);
    for (int i = 1; i < Count(id); i++) EXPECT_LT(Label(id, i - 1), Label(id, i)) << id << " item " << i;
  }
  EXPECT_EQ("Clercs et employés de notaire", Label(141, 0));
}

TEST_F(ComboRefTest, CaissesAndCentresFollowTheScheme)
{
  FillComboCbt23(C(IDC_AMO_REGIME));
  ComboSelectCodeOrFirst(page_, IDC_AMO_REGIME, "01");
  FillComboCbt25(C(IDC_AMO_CAISSE), "01", 0);
  EXPECT_EQ(12, CopyComboLibellesDistincts(page_));
  EXPECT_EQ(12, Count(IDC_AMO_CENTRE));

  /* An empty centre takes the selected fund's. */
  Select(IDC_AMO_CAISSE, 7);
  SetWindowTextA(C(IDC_AMO_CENTRE), "");
  ComboCopyCentre(page_);
  EXPECT_EQ("6902", Text(IDC_AMO_CENTRE));
  EXPECT_EQ("6902", Label(IDC_AMO_CAISSE, 7));
  SetWindowTextA(C(IDC_AMO_CENTRE), "abc");
  ComboCopyCentre(page_);
  EXPECT_EQ("abc", Text(IDC_AMO_CENTRE)) << "a centre typed stays";

  /* Same scheme: the fund and its centre are found again. */
  SetWindowTextA(C(IDC_AMO_CENTRE), "6902");
  RefreshComboCaisses(page_);
  EXPECT_EQ(7, Selected(IDC_AMO_CAISSE));
  EXPECT_EQ(12, Count(IDC_AMO_CENTRE));
  EXPECT_EQ("6902", Text(IDC_AMO_CENTRE));

  /* Another scheme: its funds; fund 691 there has another centre. */
  ComboSelectCodeOrFirst(page_, IDC_AMO_REGIME, "02");
  SetWindowTextA(C(IDC_AMO_CENTRE), "690212");
  RefreshComboCaisses(page_);
  EXPECT_EQ(3, Count(IDC_AMO_CAISSE));
  EXPECT_EQ(-1, Selected(IDC_AMO_CAISSE));
  EXPECT_EQ(3, Count(IDC_AMO_CENTRE));
  EXPECT_EQ("69021", Text(IDC_AMO_CENTRE)) << "the former text, 5 characters";

  /* A fund the library does not list stays, with its blank centre. */
  ComboSelectCodeOrFirst(page_, IDC_AMO_REGIME, "01");
  FillComboCbt25(C(IDC_AMO_CAISSE), "01", 123);
  Select(IDC_AMO_CAISSE, 12);
  SetWindowTextA(C(IDC_AMO_CENTRE), "");
  RefreshComboCaisses(page_);
  EXPECT_EQ(13, Count(IDC_AMO_CAISSE));
  EXPECT_EQ(12, Selected(IDC_AMO_CAISSE));
}

TEST_F(ComboRefTest, CardReadingLookups)
{
  const struct {
    const char *centre, *cle;
  } cases[] = {{"6901", "69016"}, {" 12 ", "00123"}, {"1234567", "45672"}, {"abc", NULL}};
  for (const auto &c : cases) {
    char cle[8] = "-";
    EXPECT_EQ(c.cle ? 1 : 0, CbtCall60(c.centre, cle, sizeof cle)) << c.centre;
    EXPECT_STREQ(c.cle ? c.cle : "-", cle) << c.centre;
  }
  char text[230];
  const int n = CbtCall24(NULL, "01", "691", "6902", text, sizeof text);
  const std::string expected = "Caisse primaire du Rhône\r\nCentre de Villeurbanne\r\n";
  EXPECT_EQ(expected, std::string(text, (size_t)n).substr(0, expected.size()));
  EXPECT_EQ(0, CbtCall24(NULL, "01", "999", "0000", text, sizeof text));
  DezodOrganisme org;
  EXPECT_EQ(1, CbtCall30(NULL, 19, "30100", 0, "6901", &org));
  EXPECT_STREQ("Caisse primaire du Rhône", org.textes[0]);
  EXPECT_STREQ("Lyon", org.textes[4]);
  EXPECT_EQ(0, CbtCall30(NULL, 19, "30100", 0, "0000", &org));
  EXPECT_EQ(0, org.trouve);
}

/* ---- Drawing ---- */

const int kW = 240, kH = 40;

/* The pixels of one item drawn as the combo `combo` draws it. */
std::vector<DWORD> Drawn(HWND combo, const void *data, int codeAndLabel, int twoLines, UINT state = 0)
{
  Canvas canvas(kW, kH);
  DRAWITEMSTRUCT d = {};
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = (UINT)GetDlgCtrlID(combo);
  d.itemAction = ODA_DRAWENTIRE;
  d.itemState = state;
  d.hwndItem = combo;
  d.hDC = canvas.dc();
  d.rcItem = {0, 0, kW, kH};
  d.itemData = (ULONG_PTR)data;
  DrawComboRefItem(&d, codeAndLabel, twoLines);
  return canvas.Pixels();
}

/* A pixel of the background, outside the text and the focus rectangle. */
COLORREF Background(const std::vector<DWORD> &pixels)
{
  const DWORD p = pixels[2 * kW + 3];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST_F(ComboRefTest, NonRenseigneIsAddedToTheRightsPageCombo122AndDrawnAsItsText)
{
  HWND codes = C(IDC_DROITS_CODES);
  const int library = FillComboCbt2(codes, 1, "0");
  EXPECT_EQ(library, Count(IDC_DROITS_CODES)) << "no patient form: the library's codes only";

  MakeForm();
  EXPECT_EQ(library, FillComboCbt2(codes, 1, "0"));
  ASSERT_EQ(library + 1, Count(IDC_DROITS_CODES));
  EXPECT_EQ((LRESULT)ComboRefNonRenseigne, SendMessageA(codes, CB_GETITEMDATA, (WPARAM)library, 0)) << "added last";
  EXPECT_FALSE(ComboRefItemAt(codes, library)) << "not a reference item";
  HWND other = CreateWindowExA(0, "COMBOBOX", "", kOwnerDrawn, 0, 0, 100, 100, form_, (HMENU)IDC_DROITS_CODES, NULL,
                               NULL);  /* a 122 of another window */
  FillComboCbt2(other, 1, "0");
  EXPECT_EQ(library, (int)SendMessageA(other, CB_GETCOUNT, 0, 0));

  const std::string asLabel = Item("", "Non renseigné"), blank = Item("", "");
  static const char shouted[] = "NON RENSEIGNÉ";
  const std::vector<DWORD> expected = Drawn(codes, asLabel.c_str(), 0, 1);
  EXPECT_NE(Drawn(codes, blank.c_str(), 0, 1), expected);
  EXPECT_EQ(expected, Drawn(codes, ComboRefNonRenseigne, 0, 1));
  EXPECT_EQ(expected, Drawn(codes, shouted, 0, 1)) << "case ignored";
  EXPECT_EQ(Drawn(C(IDC_AMO_REGIME), blank.c_str(), 0, 0), Drawn(C(IDC_AMO_REGIME), ComboRefNonRenseigne, 0, 0))
      << "another combo does not read the text as an item";
}

TEST_F(ComboRefTest, DrawingCodeAndLabelColoursAndTheRawItem)
{
  HWND caisses = C(IDC_AMO_CAISSE);
  const std::string lyon = Item("691", "6901", "LLyon");
  const std::string both = Item("x", "691 - 6901", "L"), label = Item("zz", "6901", "L");
  EXPECT_EQ(Drawn(caisses, both.c_str(), 0, 0), Drawn(caisses, lyon.c_str(), 1, 0));
  EXPECT_EQ(Drawn(caisses, label.c_str(), 0, 0), Drawn(caisses, lyon.c_str(), 0, 0));
  EXPECT_NE(Drawn(caisses, label.c_str(), 0, 0), Drawn(caisses, lyon.c_str(), 1, 0));

  /* Background: highlight when selected, pale yellow with the focus in the combo. */
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Background(Drawn(caisses, lyon.c_str(), 1, 0, ODS_SELECTED)));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), Background(Drawn(caisses, lyon.c_str(), 1, 0, ODS_FOCUS)))
      << "the focus is elsewhere";
  SetForegroundWindow(page_);
  SetFocus(caisses);
  ASSERT_TRUE(GetFocus() == caisses || IsChild(caisses, GetFocus()));
  EXPECT_EQ(RGB(255, 255, 192), Background(Drawn(caisses, lyon.c_str(), 1, 0, ODS_FOCUS)));

  /* [DBG]: the raw item, read at the first draw after the switch is read again. */
  const std::string raw = Item("q", lyon);
  const std::vector<DWORD> rawAsLabel = Drawn(caisses, raw.c_str(), 0, 0);
  WriteProfileStringA("DBG", "DBG", "1");
  ResetComboRefDbgSwitch();
  EXPECT_EQ(rawAsLabel, Drawn(caisses, lyon.c_str(), 1, 0));
  WriteProfileStringA("DBG", "DBG", NULL);
  EXPECT_EQ(rawAsLabel, Drawn(caisses, lyon.c_str(), 1, 0)) << "kept for the process";
  ResetComboRefDbgSwitch();
  EXPECT_EQ(Drawn(caisses, both.c_str(), 0, 0), Drawn(caisses, lyon.c_str(), 1, 0));
}

}  // namespace
