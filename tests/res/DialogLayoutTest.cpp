/* The dialog templates of the resource library as the system lays them out.
 *
 * Every DIALOG and DIALOGEX resource of qxres32.dll is created hidden, with a
 * procedure that does nothing (no program code runs), in the prefix's real
 * fonts (fonts-wine: "MS Shell Dlg" is Tahoma 8), and its controls are
 * walked:
 *   - the text of a static, a push button, a check box, a radio button and
 *     a tab (a push-like radio button) fits its control: measured with the
 *     control's own font against its client rectangle, less what the system
 *     draws besides the text (the check box or radio circle and its gap, a
 *     push button's DLG_BUTTON_PAD, a group box's indent); a static or a
 *     button that wraps its text is measured with DrawText over its width
 *     against its height. Hidden controls count too: the program shows them.
 *   - no two visible sibling controls overlap, unless one of them is a group
 *     box or a frame (an etched line or frame, a black, grey or white frame
 *     or rectangle).
 * Owner-drawn controls, pictures and controls of the program's own classes
 * (stand-in classes here, registered for the check) carry no text the
 * system draws: only their place counts. A control the program places or
 * sizes itself, or one it never shows, is left out only through kExceptions. */
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "res/FrameIds.h"
#include "res/ActsIds.h"
#include "res/ImagingIds.h"
#include "res/Layout.h"
#include "res/QuotesIds.h"
#include "tests/support/TestSupport.h"

namespace {

/* ---- Controls the check leaves out, and why ---- */

enum { SKIP_TEXT = 1, SKIP_OVERLAP = 2 };
/* Stands for every hidden static of the template: texts the program reads
 * and never shows. */
const int kHiddenStatics = 0x10000;
/* Stands for every control of the template. */
const int kEveryControl = 0x10001;

struct Exception {
  int templ;
  int id;
  int skip;
  const char *reason;
};

const Exception kExceptions[] = {
  {IDD_HISTO, IDC_HISTO_DENT1, SKIP_OVERLAP,
   "hidden by the program at start; with 314 in the place of the tooth sequence 316 while a line is edited"},
  {IDD_HISTO, IDC_HISTO_DENT2, SKIP_OVERLAP, "as 313"},
  {IDD_BOUCHE_MAIN, kHiddenStatics, SKIP_TEXT, "the pick-count format 105, which the program reads"},
  {IDD_BOUCHE_MAIN_VARIANTE, kHiddenStatics, SKIP_TEXT, "as template 123"},
  {IDD_DEVIS_PROPOSITION, kHiddenStatics, SKIP_TEXT,
   "the two captions of button 203 (\"Valider\", \"Dévalider\"), which the program copies into it"},
  {IDD_PARM_ACTE, kHiddenStatics, SKIP_TEXT, "the two captions of the default button, which the program copies into it"},
  {IDD_XRAY_CONFIG, kHiddenStatics, SKIP_TEXT, "the names the device lists are built from; 115 also marks the cut"},
  {IDD_HEURAMO, IDC_MAJ_ACCOMPAGNE, SKIP_OVERLAP,
   "shown only for an accompanying act, when the program hides the controls under it"},
  {IDD_PAGE_MAJORATIONS, IDC_MAJ_ACCOMPAGNE, SKIP_OVERLAP, "as template 163, whose controls the page holds"},
  {IDD_DEMANDE_ACTE_DENT, kHiddenStatics, SKIP_TEXT, "the questions and names the program copies into texts 140 and 141"},
  {IDD_PAGE_TARIF, kHiddenStatics, SKIP_TEXT, "the entries of the page's combos, which the program reads"},
  {IDD_RADIO_WORKSPACE, kEveryControl, SKIP_OVERLAP,
   "laid out at run time for each display mode: rows B to D and the series panes start in the places of row A "
   "and the single pane"},
};

bool HiddenStatic(const std::string &cls, DWORD style) { return !lstrcmpiA(cls.c_str(), "Static") && !(style & WS_VISIBLE); }

/* Whether the check leaves out `skip` for control `id` of template `templ`. */
bool Excepted(int templ, int id, const std::string &cls, DWORD style, int skip)
{
  for (const Exception &e : kExceptions)
    if (e.templ == templ && (e.skip & skip) &&
        (e.id == id || e.id == kEveryControl || (e.id == kHiddenStatics && HiddenStatic(cls, style))))
      return true;
  return false;
}

/* ---- The template's bytes ---- */

WORD WordAt(const std::vector<BYTE> &t, size_t at)
{
  WORD w;
  memcpy(&w, &t[at], 2);
  return w;
}

DWORD DwordAt(const std::vector<BYTE> &t, size_t at)
{
  DWORD d;
  memcpy(&d, &t[at], 4);
  return d;
}

/* Skips a sz_Or_Ord field at `at`: the offset after it, 0 when the template
 * ends inside it; a string into *text (an ordinal leaves it empty). */
size_t SkipSzOrOrd(const std::vector<BYTE> &t, size_t at, std::wstring *text)
{
  if (text) text->clear();
  if (at + 2 > t.size()) return 0;
  WORD first = WordAt(t, at);
  if (first == 0) return at + 2;
  if (first == 0xFFFF) return at + 4 <= t.size() ? at + 4 : 0;
  for (;; at += 2) {
    if (at + 2 > t.size()) return 0;
    WORD c = WordAt(t, at);
    if (!c) return at + 2;
    if (text) text->push_back((wchar_t)c);
  }
}

/* One control of a template: where its x, y, cx, cy are, its id, its class
 * when the template names it by a string, and its text. */
struct TemplateItem {
  size_t place;
  int id;
  std::wstring cls, text;
};

/* The dialog's style word, its window class when the template names one
 * ("" otherwise; may be null) and its controls, for a DIALOG or a DIALOGEX
 * template; false when the bytes are damaged. */
bool ReadTemplate(const std::vector<BYTE> &t, size_t *styleAt, std::vector<TemplateItem> *items,
                  std::wstring *dialogClass = NULL)
{
  items->clear();
  if (t.size() < 18) return false;
  bool ex = WordAt(t, 0) == 1 && WordAt(t, 2) == 0xFFFF;
  if (ex && t.size() < 26) return false;
  *styleAt = ex ? 12 : 0;
  DWORD style = DwordAt(t, *styleAt);
  WORD count = WordAt(t, ex ? 16 : 8);
  size_t p = ex ? 26 : 18;
  if ((p = SkipSzOrOrd(t, p, NULL))) p = SkipSzOrOrd(t, p, dialogClass);   /* the menu, the class */
  if (p) p = SkipSzOrOrd(t, p, NULL);                                       /* the caption */
  if (p && (style & (DS_SETFONT | DS_SHELLFONT))) p = SkipSzOrOrd(t, p + (ex ? 6 : 2), NULL);
  if (!p) return false;
  for (WORD i = 0; i < count; i++) {
    p = (p + 3) & ~(size_t)3;
    size_t head = ex ? 24 : 18;
    if (p + head > t.size()) return false;
    TemplateItem item;
    item.place = p + (ex ? 12 : 8);
    item.id = ex ? (int)DwordAt(t, p + 20) : (int)(short)WordAt(t, p + 16);
    if (!(p = SkipSzOrOrd(t, p + head, &item.cls)) || !(p = SkipSzOrOrd(t, p, &item.text)) || p + 2 > t.size())
      return false;
    WORD extra = WordAt(t, p);
    p += 2 + extra;
    if (p > t.size()) return false;
    items->push_back(item);
  }
  return true;
}

std::vector<BYTE> TemplateBytes(HINSTANCE lib, int number)
{
  HRSRC found = FindResourceA(lib, MAKEINTRESOURCEA(number), (LPCSTR)RT_DIALOG);
  const BYTE *p = found ? (const BYTE *)LockResource(LoadResource(lib, found)) : NULL;
  return p ? std::vector<BYTE>(p, p + SizeofResource(lib, found)) : std::vector<BYTE>();
}

BOOL CALLBACK CollectNumber(HMODULE, LPCSTR, LPSTR name, LONG_PTR list)
{
  if (IS_INTRESOURCE(name)) ((std::vector<int> *)list)->push_back((int)(ULONG_PTR)name);
  return TRUE;
}

std::vector<int> DialogNumbers(HINSTANCE lib)
{
  std::vector<int> numbers;
  EnumResourceNamesA(lib, (LPCSTR)RT_DIALOG, CollectNumber, (LONG_PTR)&numbers);
  return numbers;
}

/* ---- Creating a template hidden ---- */

INT_PTR CALLBACK DoNothing(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

/* The program's own window classes (registered by its code, which does not
 * run here) as plain windows, or plain dialogs for a template's own class, so
 * that the dialog manager creates them. Answers whether `cls` is one of them. */
bool StandInClass(HINSTANCE lib, const std::wstring &cls, bool dialog)
{
  static std::vector<std::string> standIns;
  char name[256];
  WideCharToMultiByte(CP_ACP, 0, cls.c_str(), -1, name, sizeof name, NULL, NULL);
  for (const std::string &s : standIns)
    if (!lstrcmpiA(s.c_str(), name)) return true;
  WNDCLASSEXA info = {sizeof info};
  if (GetClassInfoExA(NULL, name, &info) || GetClassInfoExA(lib, name, &info)) return false;
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = dialog ? DefDlgProcA : DefWindowProcA;
  wc.cbWndExtra = dialog ? DLGWINDOWEXTRA : 0;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = name;
  if (RegisterClassExA(&wc)) standIns.push_back(name);
  return true;
}

HWND HiddenHost(void)
{
  static HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1000, 800, NULL, NULL, NULL, NULL);
  return host;
}

/* ---- What a control must hold ---- */

struct Control {
  HWND hwnd;
  int id;
  std::string cls, text;
  DWORD style;
  RECT place;   /* in the dialog's client coordinates */
};

bool IsFrame(const Control &c)
{
  DWORD type = c.style & SS_TYPEMASK;
  if (!lstrcmpiA(c.cls.c_str(), "Button")) return (c.style & BS_TYPEMASK) == BS_GROUPBOX;
  if (lstrcmpiA(c.cls.c_str(), "Static")) return false;
  return (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT ||
         type == SS_ETCHEDFRAME;
}

/* The text as drawn: a prefix "&" removed ("&&" stays one "&"). */
std::string WithoutPrefix(const std::string &text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '&' && i + 1 < text.size()) i++;
    out += text[i];
  }
  return out;
}

/* How the system draws the control's text: the room it leaves for it, the
 * DrawText flags, false when it draws none (a picture, an owner-drawn or
 * stand-in control, an edit, a list). */
bool TextRoom(const Control &c, HDC dc, HWND dlg, RECT *room, UINT *flags)
{
  GetClientRect(c.hwnd, room);
  *flags = 0;
  if (!lstrcmpiA(c.cls.c_str(), "Static")) {
    DWORD type = c.style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
      return false;
    if (type == SS_SIMPLE || (c.style & SS_CENTERIMAGE)) *flags = DT_SINGLELINE;
    else if (type != SS_LEFTNOWORDWRAP) *flags = DT_WORDBREAK | DT_EXPANDTABS;
    if (c.style & SS_NOPREFIX) *flags |= DT_NOPREFIX;
    return true;
  }
  if (lstrcmpiA(c.cls.c_str(), "Button")) return false;
  DWORD type = c.style & BS_TYPEMASK;
  if (c.style & (BS_BITMAP | BS_ICON)) return false;
  if (c.style & BS_MULTILINE) *flags = DT_WORDBREAK;
  bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
               type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (check && (c.style & BS_PUSHLIKE))) {
    /* The 3-D edge and the focus rectangle: DLG_BUTTON_PAD units across;
     * up and down the label may cover the edge's inner line, not its outer one. */
    RECT pad = {0, 0, DLG_BUTTON_PAD, 0};
    MapDialogRect(dlg, &pad);
    room->right -= pad.right;
    InflateRect(room, 0, -1);
    return true;
  }
  if (check) {
    /* The box (13 pixels at 96 dpi), half a digit's width, the label's one-pixel shift. */
    int digit = 0;
    GetCharWidth32A(dc, '0', '0', &digit);
    room->right -= 12 * GetDeviceCaps(dc, LOGPIXELSX) / 96 + 1 + digit / 2 + 1;
    return true;
  }
  if (type == BS_GROUPBOX) {
    room->right -= 2 * 7 + 1;   /* the label's indent from each side, and its one-pixel shift */
    *flags = DT_SINGLELINE;
    return true;
  }
  return false;
}

/* The problem of the control's text, "" when it fits. */
std::string TextProblem(const Control &c, HWND dlg)
{
  if (c.text.empty()) return "";
  HDC dc = GetDC(c.hwnd);
  HFONT font = (HFONT)SendMessageA(c.hwnd, WM_GETFONT, 0, 0);
  HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
  RECT room;
  UINT flags;
  std::string problem;
  if (TextRoom(c, dc, dlg, &room, &flags)) {
    int roomW = room.right - room.left, roomH = room.bottom - room.top;
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    std::string drawn = (flags & DT_NOPREFIX) ? c.text : WithoutPrefix(c.text);
    SIZE one = {0, 0};
    GetTextExtentPoint32A(dc, drawn.c_str(), (int)drawn.size(), &one);
    if (!(flags & DT_WORDBREAK) || roomH < 2 * tm.tmHeight) {
      /* One line of room (or a single-line control): the text must fit across, and its line in the height. */
      if (one.cx > roomW)
        problem = "text " + std::to_string(one.cx) + " px wide, room " + std::to_string(roomW) + " px";
      else if (tm.tmHeight > roomH)
        problem = "text " + std::to_string(tm.tmHeight) + " px high, room " + std::to_string(roomH) + " px";
    } else {
      RECT need = {0, 0, roomW, 0};
      DrawTextA(dc, c.text.c_str(), -1, &need, flags | DT_CALCRECT);
      if (need.right > roomW)
        problem = "a word " + std::to_string(need.right) + " px wide, room " + std::to_string(roomW) + " px";
      else if (need.bottom > roomH)
        problem = "text " + std::to_string(need.bottom / tm.tmHeight) + " lines, " + std::to_string(need.bottom) +
                  " px high at " + std::to_string(roomW) + " px wide, room " + std::to_string(roomH) + " px high";
    }
  }
  SelectObject(dc, old);
  ReleaseDC(c.hwnd, dc);
  return problem;
}

std::string Named(int templ, const Control &c)
{
  return "template " + std::to_string(templ) + ", control " + std::to_string(c.id) + " \"" + c.text + "\"";
}

/* Creates the template (its bytes, number `templ` of `lib`) hidden and
 * walks its controls into *controls; null when it cannot, the reason in *problem. */
HWND CreateHidden(HINSTANCE lib, int templ, std::vector<BYTE> bytes, std::vector<Control> *controls, std::string *problem)
{
  size_t styleAt = 0;
  std::vector<TemplateItem> items;
  std::wstring dialogClass;
  if (!ReadTemplate(bytes, &styleAt, &items, &dialogClass)) {
    *problem = "template " + std::to_string(templ) + ": damaged";
    return NULL;
  }
  if (!dialogClass.empty()) StandInClass(lib, dialogClass, true);
  DWORD style = DwordAt(bytes, styleAt) & ~WS_VISIBLE;
  memcpy(&bytes[styleAt], &style, 4);
  std::vector<int> standInIds;
  for (const TemplateItem &item : items)
    if (!item.cls.empty() && StandInClass(lib, item.cls, false)) standInIds.push_back(item.id);

  HWND dlg = CreateDialogIndirectParamA(lib, (LPCDLGTEMPLATEA)bytes.data(), HiddenHost(), DoNothing, 0);
  if (!dlg) {
    *problem = "template " + std::to_string(templ) + ": not created, " + SystemErrorText(GetLastError());
    return NULL;
  }
  controls->clear();
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    Control c;
    c.hwnd = h;
    c.id = (int)(short)GetDlgCtrlID(h);
    char buf[1024] = "";
    GetClassNameA(h, buf, sizeof buf);
    c.cls = buf;
    buf[0] = 0;
    GetWindowTextA(h, buf, sizeof buf);
    c.text = buf;
    c.style = (DWORD)GetWindowLongA(h, GWL_STYLE);
    GetWindowRect(h, &c.place);
    MapWindowPoints(NULL, dlg, (POINT *)&c.place, 2);
    bool standIn = false;
    for (int id : standInIds) standIn = standIn || id == c.id;
    if (standIn) c.text.clear();   /* its text is the program's to draw */
    controls->push_back(c);
  }
  return dlg;
}

/* Every problem of the template's layout, one line each; `walked` (may be
 * null) counts the controls. */
std::vector<std::string> LayoutProblems(HINSTANCE lib, int templ, const std::vector<BYTE> &bytes, int *walked = NULL)
{
  std::vector<std::string> problems;
  std::vector<Control> controls;
  std::string failure;
  HWND dlg = CreateHidden(lib, templ, bytes, &controls, &failure);
  if (!dlg) return {failure};
  if (walked) *walked += (int)controls.size();

  for (const Control &c : controls) {
    if (Excepted(templ, c.id, c.cls, c.style, SKIP_TEXT)) continue;
    std::string problem = TextProblem(c, dlg);
    if (!problem.empty()) problems.push_back(Named(templ, c) + ": " + problem);
  }
  for (size_t i = 0; i < controls.size(); i++) {
    const Control &a = controls[i];
    if (!(a.style & WS_VISIBLE) || IsFrame(a) || Excepted(templ, a.id, a.cls, a.style, SKIP_OVERLAP)) continue;
    for (size_t j = i + 1; j < controls.size(); j++) {
      const Control &b = controls[j];
      RECT both;
      if (!(b.style & WS_VISIBLE) || IsFrame(b) || Excepted(templ, b.id, b.cls, b.style, SKIP_OVERLAP)) continue;
      /* Controls that meet in dialog units may share a pixel once rounded. */
      if (IntersectRect(&both, &a.place, &b.place) && both.right - both.left > 1 && both.bottom - both.top > 1)
        problems.push_back(Named(templ, a) + " and control " + std::to_string(b.id) + " \"" + b.text +
                           "\" overlap by " + std::to_string(both.right - both.left) + " x " +
                           std::to_string(both.bottom - both.top) + " px");
    }
  }
  DestroyWindow(dlg);
  return problems;
}

std::string Lines(const std::vector<std::string> &lines)
{
  std::string all;
  for (const std::string &l : lines) all += l + "\n";
  return all;
}

HINSTANCE ResourceLibrary(void)
{
  static HINSTANCE lib = LoadLibraryA((BinDir() + "qxres32.dll").c_str());
  return lib;
}

/* A copy of template `templ` with the control whose text is `text` moved
 * and sized (dialog units; -1 keeps a value). */
std::vector<BYTE> ChangedCopy(int templ, const wchar_t *text, int x, int y, int cx, int cy, int *id)
{
  std::vector<BYTE> bytes = TemplateBytes(ResourceLibrary(), templ);
  size_t styleAt;
  std::vector<TemplateItem> items;
  if (!ReadTemplate(bytes, &styleAt, &items)) return {};
  for (const TemplateItem &item : items) {
    if (item.text != text) continue;
    short v[4] = {(short)x, (short)y, (short)cx, (short)cy};
    for (int k = 0; k < 4; k++)
      if (v[k] >= 0) memcpy(&bytes[item.place + 2 * k], &v[k], 2);
    *id = item.id;
    return bytes;
  }
  return {};
}

}  // namespace

TEST(DialogLayout, EveryTemplateHoldsItsTextsWithoutOverlaps)
{
  HINSTANCE lib = ResourceLibrary();
  ASSERT_TRUE(lib) << SystemErrorText(GetLastError());
  std::vector<int> numbers = DialogNumbers(lib);
  ASSERT_FALSE(numbers.empty());
  std::vector<std::string> problems;
  int walked = 0;
  for (int n : numbers) {
    std::vector<std::string> p = LayoutProblems(lib, n, TemplateBytes(lib, n), &walked);
    problems.insert(problems.end(), p.begin(), p.end());
  }
  printf("%d templates, %d controls walked\n", (int)numbers.size(), walked);
  EXPECT_EQ("", Lines(problems));
}

/* The check finds a fault made on purpose in a copy of a real template, and
 * names the template, the control, its text and the sizes. */
TEST(DialogLayout, ANarrowedOrMovedControlIsReported)
{
  struct Case {
    const wchar_t *control;
    int x, y, cx, cy;
    const char *expected;   /* besides the template, the control and its text */
  };
  const Case kCases[] = {
    {L"(hh:mm)", -1, -1, 16, -1, "\"(hh:mm)\": text "},                 /* a label too narrow */
    {L"(hh:mm)", -1, -1, -1, 5, "px high, room "},                      /* and too low */
    {L"&Départ / Pause", -1, -1, 44, -1, "\"&Départ / Pause\": text "},  /* wider than 44 less the margins */
    {L"&Zéro", DLG_MARGIN + 40, -1, -1, -1, "overlap by "},             /* over the start button */
  };
  ASSERT_TRUE(ResourceLibrary());
  EXPECT_EQ("", Lines(LayoutProblems(ResourceLibrary(), IDD_CHRONOMETRE,
                                     TemplateBytes(ResourceLibrary(), IDD_CHRONOMETRE))));
  for (const Case &k : kCases) {
    int id = 0;
    std::vector<BYTE> copy = ChangedCopy(IDD_CHRONOMETRE, k.control, k.x, k.y, k.cx, k.cy, &id);
    ASSERT_FALSE(copy.empty());
    std::vector<std::string> problems = LayoutProblems(ResourceLibrary(), IDD_CHRONOMETRE, copy);
    ASSERT_EQ(1u, problems.size()) << Lines(problems);
    EXPECT_EQ(0u, problems[0].find("template " + std::to_string(IDD_CHRONOMETRE) + ", control ")) << problems[0];
    EXPECT_NE(std::string::npos, problems[0].find("control " + std::to_string(id) + " ")) << problems[0];
    EXPECT_NE(std::string::npos, problems[0].find(k.expected)) << problems[0];
  }
}

/* Every exception names a control that is still there. */
TEST(DialogLayout, EveryExceptionNamesAControlOfTheLibrary)
{
  for (const Exception &e : kExceptions) {
    std::vector<Control> controls;
    std::string failure;
    HWND dlg = CreateHidden(ResourceLibrary(), e.templ, TemplateBytes(ResourceLibrary(), e.templ), &controls, &failure);
    bool found = false;
    for (const Control &c : controls)
      found = found || e.id == kEveryControl || c.id == e.id ||
              (e.id == kHiddenStatics && HiddenStatic(c.cls, c.style) && !c.text.empty());
    if (dlg) DestroyWindow(dlg);
    EXPECT_TRUE(found) << "template " << e.templ << ", control " << e.id << ": " << e.reason << failure;
  }
}
