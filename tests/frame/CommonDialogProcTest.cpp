/* CommonDialogProc and CommonWindowProc: colours, background, dragging from
 * the client area unless the windows are locked, the caption-drag cursor,
 * and the clean-up of window properties on WM_DESTROY. */
#include <gtest/gtest.h>

#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/FrameIds.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

// -1 means no WM_DESTROY has been counted yet, so a 0 can only come from PropsProc having run its
// count.
int g_propsLeftAtDestroy = -1;

// Called once per property. The address of the caller's int travels as the extra parameter, and
// returning TRUE keeps the enumeration going to the end.
BOOL CALLBACK CountProp(HWND, LPSTR, HANDLE, ULONG_PTR count)
{
  ++*(int *)count;
  return TRUE;
}

/* Sets properties of both kinds and counts what CommonDialogProc leaves. */
INT_PTR CALLBACK PropsProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    SetPropA(dlg, "FichePage", (HANDLE)0x1234);
    // An integer atom is a key with no string behind it, so the clean-up has to cope with both
    // string names and bare atoms.
    SetPropA(dlg, MAKEINTATOM(106), (HANDLE)0x5678);
    SetPropA(dlg, MAKEINTATOM(0x1011), (HANDLE)1);
    return TRUE;
  case WM_DESTROY: {
    // The common handling runs first and the count after it. The window still exists during
    // WM_DESTROY, so what is left on it can still be enumerated.
    INT_PTR r = CommonDialogProc(dlg, msg, wp, lp);
    int n = 0;
    EnumPropsExA(dlg, CountProp, (LPARAM)&n);
    g_propsLeftAtDestroy = n;
    return r;
  }
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

// Opens the test form anew for each test. The lock option and the skin outlive a dialog, so they
// are reset both before it opens and after it closes, and a test may change them freely.
class CommonDialogProcTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    GetFrameState()->options.lockWin = 0;
    Qctrl_ResetSkin();
    dlg = GuiOpenDialog(IDD_TEST_FORM);
    ASSERT_TRUE(dlg != NULL);
  }
  void TearDown() override
  {
    GuiClose(dlg);
    GetFrameState()->options.lockWin = 0;
    Qctrl_ResetSkin();
    ScriptedTest::TearDown();
  }
  /* A screen point inside the window at (x, y) of its client area. */
  LPARAM ClientPoint(int x, int y)
  {
    POINT pt = {x, y};
    ClientToScreen(dlg, &pt);
    // WM_NCHITTEST takes screen coordinates packed in two 16-bit halves, hence the conversion from
    // client coordinates first.
    return MAKELPARAM(pt.x, pt.y);
  }
  // Takes the middle of the window's width and half the height between its top edge and the top of
  // its client area. With the window at 100 and the client area at 130, y is 100 + 15 + 1 = 116.
  LPARAM CaptionPoint()
  {
    RECT wr, cr;
    GetWindowRect(dlg, &wr);
    GetClientRect(dlg, &cr);
    POINT top = {0, 0};
    ClientToScreen(dlg, &top);
    return MAKELPARAM(wr.left + (wr.right - wr.left) / 2, wr.top + (top.y - wr.top) / 2 + 1);
  }
  HWND dlg = NULL;
};

}  // namespace

TEST_F(CommonDialogProcTest, ControlColours)
{
  HDC dc = CreateCompatibleDC(NULL);
  HWND label = GetDlgItem(dlg, IDC_TEST_LIBELLE);
  // The mode is made opaque first, so finding it transparent afterwards proves that the handler
  // changed it.
  SetBkMode(dc, OPAQUE);
  EXPECT_EQ((LRESULT)ProgramBrush(18), SendMessageA(dlg, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)label));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  EXPECT_EQ((LRESULT)ProgramBrush(18), SendMessageA(dlg, WM_CTLCOLORDLG, (WPARAM)dc, (LPARAM)dlg));

  /* Lists take the skin's brush and text colour; unskinned lists keep the system's. */
  HWND list = GetDlgItem(dlg, IDC_TEST_LISTE);
  Qctrl_SetSkinColour(QCTRL_SKIN_LIST_TEXT, RGB(0, 0, 128));
  SetBkMode(dc, OPAQUE);
  // Called directly, the procedure shows its own answer. Through SendMessageA, a 0 would be
  // replaced by the brush of the default handling.
  EXPECT_EQ((INT_PTR)Qctrl_ListBrush(list), CommonDialogProc(dlg, WM_CTLCOLORLISTBOX, (WPARAM)dc, (LPARAM)list));
  EXPECT_EQ(RGB(0, 0, 128), GetTextColor(dc));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  Qctrl_SetSkinColour(QCTRL_SKIN_LIST, CLR_INVALID);
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_CTLCOLORLISTBOX, (WPARAM)dc, (LPARAM)list));

  EXPECT_EQ(1, CommonDialogProc(dlg, 0x0019 /* WM_CTLCOLOR */, (WPARAM)dc, 0));
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_CTLCOLORBTN, (WPARAM)dc, 0));
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_CTLCOLORSCROLLBAR, (WPARAM)dc, 0));
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)GetDlgItem(dlg, IDC_TEST_NOM)));
  DeleteDC(dc);
}

TEST_F(CommonDialogProcTest, TheBackgroundIsPaintedInTheSkinColour)
{
  RECT rc;
  GetClientRect(dlg, &rc);
  HDC screen = GetDC(NULL);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, because a fresh memory DC holds a monochrome bitmap and the
  // skin colour could not be read back from it.
  HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
  ReleaseDC(NULL, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  EXPECT_EQ(1, SendMessageA(dlg, WM_ERASEBKGND, (WPARAM)dc, 0));
  EXPECT_EQ(Qctrl_SkinColour(QCTRL_SKIN_DIALOG), GetPixel(dc, rc.right / 2, rc.bottom - 2));
  // A bitmap cannot be deleted while it is selected in a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
}

TEST_F(CommonDialogProcTest, DraggedFromTheClientAreaUnlessLocked)
{
  /* A point of the background, off every control, and a point of the caption. */
  LPARAM client = ClientPoint(3, 3);
  LPARAM caption = CaptionPoint();
  // Checks the computed point against the system's own hit test, otherwise the caption cases below
  // could pass on a point that is not on the caption.
  ASSERT_EQ(HTCAPTION, DefWindowProcA(dlg, WM_NCHITTEST, 0, caption));
  struct Case { int locked; LPARAM where; LRESULT hit; } cases[] = {
    {0, client, HTCAPTION},  /* moved by its background */
    {0, caption, HTCAPTION},
    {1, client, HTCLIENT},   /* locked: neither moves it */
    {1, caption, HTNOWHERE},
  };
  for (const Case &c : cases) {
    GetFrameState()->options.lockWin = c.locked;
    EXPECT_EQ(c.hit, SendMessageA(dlg, WM_NCHITTEST, 0, c.where)) << "locked " << c.locked;
  }
}

TEST_F(CommonDialogProcTest, TheCaptionDragCursorIsShownAndTheOldOneComesBack)
{
  HCURSOR arrow = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  HCURSOR drag = LoadCursorA(PictureLibrary(), MAKEINTRESOURCEA(IDC_DEPLACE));
  ASSERT_TRUE(drag != NULL) << "cursor 15001 is in the resource library";
  // The press keeps whatever cursor is current, so the test starts from a known one.
  SetCursor(arrow);
  /* Called directly: through the dialog, the default handling would start a real move. */
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_NCLBUTTONDOWN, HTCAPTION, CaptionPoint()));
  EXPECT_EQ(drag, GetCursor());
  EXPECT_EQ(arrow, GetDialogLayerState()->keptCursor);
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_NCLBUTTONUP, HTCAPTION, CaptionPoint()));
  EXPECT_EQ(arrow, GetCursor());
  EXPECT_TRUE(GetDialogLayerState()->keptCursor == NULL);

  /* Elsewhere than on the caption the cursor stays, and a release forgets what was kept. */
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_NCLBUTTONDOWN, HTBORDER, 0));
  EXPECT_EQ(arrow, GetCursor());
  CommonDialogProc(dlg, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  CommonDialogProc(dlg, WM_NCLBUTTONUP, HTBORDER, 0);
  EXPECT_TRUE(GetDialogLayerState()->keptCursor == NULL);
  // After a release off the caption only the kept cursor is checked, so the arrow is set by hand
  // for whatever runs next.
  SetCursor(arrow);
}

TEST_F(CommonDialogProcTest, WmActivateRecordsTheActiveDialog)
{
  // Stands for the window taking over; only its handle matters. On WA_INACTIVE the lParam names
  // the window being activated, and that one is recorded, or NULL if there is none.
  HWND other = GetDlgItem(dlg, IDOK);
  EXPECT_EQ(1, CommonDialogProc(dlg, WM_ACTIVATE, WA_CLICKACTIVE, 0));
  EXPECT_EQ(dlg, ActiveDialog());
  EXPECT_EQ(1, CommonDialogProc(dlg, WM_ACTIVATE, WA_INACTIVE, (LPARAM)other));
  EXPECT_EQ(other, ActiveDialog());
  EXPECT_EQ(1, CommonDialogProc(dlg, WM_ACTIVATE, WA_INACTIVE, 0));
  EXPECT_TRUE(ActiveDialog() == NULL);
}

TEST_F(CommonDialogProcTest, EveryWindowPropertyIsGoneAfterWmDestroy)
{
  HWND d = GuiOpenDialog(IDD_TEST_FORM, PropsProc);
  ASSERT_TRUE(d != NULL);
  /* The shaded background keeps a bitmap for the window until it goes. */
  HDC dc = GetDC(d);
  PaintDialogBackground(d, dc, 1);
  ReleaseDC(d, dc);
  // The handle is read before the window goes, since the property that holds it is removed on
  // destruction.
  HBITMAP panel = (HBITMAP)GetPropA(d, "QctrlPanelBitmap");
  ASSERT_TRUE(panel != NULL);
  g_propsLeftAtDestroy = -1;
  // WM_DESTROY is sent before this call returns, so the count is ready for the next line.
  DestroyWindow(d);
  EXPECT_EQ(0, g_propsLeftAtDestroy);
  // GetObjectType answers 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(0u, GetObjectType(panel)) << "the background bitmap was freed";
}

TEST_F(CommonDialogProcTest, NonClientPaintingIsLeftToTheSystemOnNt)
{
  // 0 tells the dialog manager that the message was not handled, so the default painting of the
  // frame follows.
  EXPECT_EQ(0, CommonDialogProc(dlg, WM_NCPAINT, 1, 0));
}

TEST_F(CommonDialogProcTest, CommonWindowProcDragsFromTheClientAreaEvenWhenLocked)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CommonWindowProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "TalvoTestCommonWindow";
  RegisterClassA(&wc);
  HWND w = CreateWindowA(wc.lpszClassName, "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 120, NULL, NULL,
                         wc.hInstance, NULL);
  ASSERT_TRUE(w != NULL);
  POINT pt = {10, 10};
  ClientToScreen(w, &pt);
  // The same lock makes the dialog procedure answer HTCLIENT for a client point; here the answer
  // stays HTCAPTION. TearDown clears the option.
  GetFrameState()->options.lockWin = 1;
  EXPECT_EQ(HTCAPTION, SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
  HDC dc = CreateCompatibleDC(NULL);
  EXPECT_EQ((LRESULT)ProgramBrush(15), SendMessageA(w, WM_CTLCOLORLISTBOX, (WPARAM)dc, (LPARAM)w));
  EXPECT_EQ((LRESULT)ProgramBrush(18), SendMessageA(w, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)w));
  DeleteDC(dc);
  DestroyWindow(w);
  // A class can be unregistered only once its last window is destroyed. Removing it lets the test
  // register the same name again in one process.
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
}
