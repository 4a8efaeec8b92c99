/* The GUI test harness (see GuiHarness.h). */
#include "tests/support/GuiHarness.h"

#include <shlobj.h>

#include <stdio.h>

#include <vector>

#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives real windows from the test's own thread: it opens dialogs, plays user input on them,
// reads their state back and captures their pixels. Input is sent straight to the window
// procedure, so a handler has finished when the sending call returns; what it posted waits for
// GuiPump, which stands in for the program's message loop. Helpers that find their window through
// Control take id 0 as the dialog itself. A dialog opened with GuiOpenDialog is modeless and goes
// away through GuiClose or its own procedure.
HWND Control(HWND dlg, int id) { return id ? GetDlgItem(dlg, id) : dlg; }

// Chooses between the CB_ and LB_ messages for the callers, so whatever is not exactly of class
// ComboBox, case aside, is addressed as a list box.
int IsComboBox(HWND w)
{
  char cls[32] = "";
  GetClassNameA(w, cls, sizeof cls);
  return lstrcmpiA(cls, "ComboBox") == 0;
}

// What GuiFindWindow looks for and, in found, its result; a null caption accepts any title.
struct FindCtx {
  const char *cls;
  const char *caption;
  DWORD pid;
  HWND found;
};

// Returning TRUE continues the enumeration and FALSE ends it at the first match. The class is
// compared without case, the caption exactly; a title is cut at 511 characters, so a longer
// caption cannot match.
BOOL CALLBACK FindOne(HWND w, LPARAM lp)
{
  FindCtx *ctx = (FindCtx *)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != ctx->pid || !IsWindowVisible(w)) return TRUE;
  char cls[128] = "", text[512] = "";
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, text, sizeof text);
  if (lstrcmpiA(cls, ctx->cls) != 0) return TRUE;
  if (ctx->caption && strcmp(text, ctx->caption) != 0) return TRUE;
  ctx->found = w;
  return FALSE;
}

}  // namespace

// Stands in when a test passes no procedure. A DWLP_USER of 1, set by GuiOpenDialog, marks the
// dialog as modeless; without the mark, OK and Cancel end it with EndDialog.
INT_PTR CALLBACK GuiPlainDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
      /* A modeless dialog has no modal loop to end: it goes away. */
      if (GetWindowLongPtrA(dlg, DWLP_USER) == 1) DestroyWindow(dlg);
      else EndDialog(dlg, LOWORD(wp));
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

HWND GuiOpenDialog(UINT templ, DLGPROC proc, LPARAM param, HWND parent)
{
  // The template is looked up in these resources, so they must be loaded before the dialog is
  // created.
  LoadTestResources();
  UpdateSystemDrawColours();   /* as start-up does: the dialog brush is the button face */
  HWND dlg = CreateModelessDialogParam(NULL, templ, parent, proc ? proc : GuiPlainDialogProc, param);
  if (!dlg) return NULL;
  // Set for the plain procedure alone, since another procedure may keep data of its own in this
  // slot. The mark comes after creation, so it is not yet there during WM_INITDIALOG.
  if (!proc) SetWindowLongPtrA(dlg, DWLP_USER, 1);
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  GuiPump();
  return dlg;
}

void GuiClose(HWND dlg)
{
  // The dialog may already have destroyed itself on OK or Cancel.
  if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
  GuiPump();
}

// Empties the queue at least once, then keeps serving it until ms milliseconds have passed; zero
// or less means a single round.
void GuiPump(int ms)
{
  DWORD end = GetTickCount() + (DWORD)(ms > 0 ? ms : 0);
  for (;;) {
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      // The root window is offered the message first so that Tab, Enter and Escape work as in a
      // real dialog. A message it has handled must not be dispatched a second time.
      HWND top = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : NULL;
      if (top && IsDialogMessageA(top, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    // The signed difference survives the tick counter's wrap: with now 0xFFFFFFF0 and end 0x10 it
    // is -32, so the wait goes on.
    if (ms <= 0 || (int)(GetTickCount() - end) >= 0) break;
    Sleep(10);
  }
}

void GuiSetText(HWND dlg, int id, const char *text) { SetWindowTextA(Control(dlg, id), text ? text : ""); }

std::string GuiText(HWND dlg, int id)
{
  HWND w = Control(dlg, id);
  if (!w) return "";
  int n = GetWindowTextLengthA(w);
  std::string s((size_t)n + 1, '\0');
  // The length asked for beforehand may exceed the real one, so the string is cut to what was
  // actually copied.
  n = GetWindowTextA(w, &s[0], n + 1);
  s.resize(n > 0 ? (size_t)n : 0);
  return s;
}

// Answers 0 for a missing, hidden or disabled control, which a user could not click either. If the
// click opens a modal dialog, the call returns only once that dialog has ended.
int GuiClick(HWND dlg, int id)
{
  HWND w = Control(dlg, id);
  if (!w || !IsWindowVisible(w) || !IsWindowEnabled(w)) return 0;
  SendMessageA(w, BM_CLICK, 0, 0);
  return 1;
}

void GuiPressKey(HWND window, UINT vk)
{
  // The scan code sits in bits 16 to 23 and the repeat count of 1 in the low word; key-up adds
  // bits 30 and 31. Enter, scan code 0x1C, gives 0x1C0001 and then 0xC01C0001. Sent directly, the
  // key skips TranslateMessage and yields no WM_CHAR.
  const LPARAM scan = (LPARAM)MapVirtualKeyA(vk, 0 /* MAPVK_VK_TO_VSC */) << 16;
  SendMessageA(window, WM_KEYDOWN, vk, scan | 1);
  SendMessageA(window, WM_KEYUP, vk, scan | 1 | 0xC0000000);
}

void GuiDropFiles(HWND window, const std::vector<std::string> &paths)
{
  // The path list ends with an extra zero byte, counted here and supplied by GMEM_ZEROINIT. Paths
  // "a" and "bc" take 2 + 3 + 1 = 6 bytes after the header.
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string &p : paths) size += p.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  DROPFILES *d = (DROPFILES *)GlobalLock(block);
  d->pFiles = sizeof(DROPFILES);
  d->fWide = FALSE;
  char *at = (char *)(d + 1);
  for (const std::string &p : paths) {
    memcpy(at, p.c_str(), p.size() + 1);
    at += p.size() + 1;
  }
  GlobalUnlock(block);
  // The block is not freed here: by Windows convention the receiving window releases it with
  // DragFinish.
  SendMessageA(window, WM_DROPFILES, (WPARAM)block, 0);
  GuiPump();
}

// x and y are client coordinates and a nonzero droit means the right button. The pump between
// press and release lets work posted by the press run first.
int GuiPressRelease(HWND window, int x, int y, int droit)
{
  if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return 0;
  const LPARAM point = MAKELPARAM(x, y);
  SendMessageA(window, droit ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, droit ? MK_RBUTTON : MK_LBUTTON, point);
  GuiPump();
  SendMessageA(window, droit ? WM_RBUTTONUP : WM_LBUTTONUP, 0, point);
  GuiPump();
  return 1;
}

int GuiIsChecked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED ? 1 : 0; }

int GuiIsEnabled(HWND dlg, int id)
{
  HWND w = Control(dlg, id);
  return w && IsWindowEnabled(w) ? 1 : 0;
}

int GuiIsVisible(HWND dlg, int id)
{
  HWND w = Control(dlg, id);
  return w && IsWindowVisible(w) ? 1 : 0;
}

int GuiSelect(HWND dlg, int id, int index)
{
  HWND w = Control(dlg, id);
  if (!w) return 0;
  int combo = IsComboBox(w);
  LRESULT r = SendMessageA(w, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
  // Setting index -1 clears the selection and makes the control answer its error value even on
  // success, so that case is not a failure.
  if (r == (combo ? CB_ERR : LB_ERR) && index != -1) return 0;
  // The control does not notify its parent of a selection made by message, so the notification is
  // sent by hand; without it the dialog's handler would not run.
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), (LPARAM)w);
  return 1;
}

int GuiItemCount(HWND dlg, int id)
{
  HWND w = Control(dlg, id);
  if (!w) return 0;
  return (int)SendMessageA(w, IsComboBox(w) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
}

std::vector<std::string> GuiComboItems(HWND combo)
{
  std::vector<std::string> items;
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    const int length = (int)SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0);
    // The length leaves out the final zero, hence one more byte; c_str() below drops it again.
    std::string t(length > 0 ? (size_t)length + 1 : 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)&t[0]);
    items.push_back(t.c_str());
  }
  return items;
}

// Points into the list of shown boxes, so use it before another box is recorded.
const QxMsgShown *GuiLastBox(void)
{
  const std::vector<QxMsgShown> &shown = QxMsgScript_Shown();
  return shown.empty() ? NULL : &shown.back();
}

// A processId of 0 means this process. Top-level windows alone are searched, and hidden ones are
// passed over.
HWND GuiFindWindow(const char *className, const char *caption, DWORD processId)
{
  FindCtx ctx = {className, caption, processId ? processId : GetCurrentProcessId(), NULL};
  EnumWindows(FindOne, (LPARAM)&ctx);
  return ctx.found;
}

// Returns the path of the written .bmp, or an empty string when the window, the bitmap or the file
// fails.
std::string GuiSaveScreenshot(HWND hwnd, const char *name)
{
  RECT rc;
  if (!hwnd || !GetWindowRect(hwnd, &rc)) return "";
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return "";
  HDC screen = GetDC(NULL);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;   /* bottom-up, as a .bmp file stores it */
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void *bits = NULL;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
  std::string path;
  if (bmp) {
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    /* A shown window is taken from the screen, children included (WM_PRINT
     * does not draw every control); a hidden one is asked to print itself. */
    if (IsWindowVisible(hwnd)) {
      // The pixels are copied from the screen, so a window lying above would end up in the
      // picture; it is raised without taking the focus.
      SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      GuiPump(50);
      BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    } else {
      PrintWindow(hwnd, mem, 0);
    }
    // GDI may batch its drawing, so it must be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    std::string dir = BinDir() + "screenshots\\";
    CreateDirectoryA(dir.c_str(), NULL);
    path = dir + name + ".bmp";
    // Rows are padded to four bytes, in the file as in the bitmap's memory, so the image is
    // written in one go. A width of 101 gives 303 bytes, rounded up to 304.
    DWORD stride = ((DWORD)w * 3 + 3) & ~3u;
    DWORD image = stride * (DWORD)h;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + image;
    bi.bmiHeader.biSizeImage = image;
    FILE *f = fopen(path.c_str(), "wb");
    if (f && fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
        fwrite(bits, 1, image, f) == image) {
      fclose(f);
    } else {
      if (f) fclose(f);
      path.clear();
    }
    // A bitmap still selected in a device context cannot be deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
  }
  DeleteDC(mem);
  ReleaseDC(NULL, screen);
  return path;
}

// Pixel (x, y) is at y * width + x, from the top left of the whole window, frame included. The
// window is not raised first, so whatever covers it is read instead; an empty result means nothing
// could be read.
std::vector<uint32_t> GuiScreenPixels(HWND hwnd)
{
  std::vector<uint32_t> pixels;
  RECT rc;
  if (!hwnd || !IsWindowVisible(hwnd) || !GetWindowRect(hwnd, &rc)) return pixels;
  GuiPump(50);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return pixels;
  HDC screen = GetDC(NULL);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h; /* top-down */
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *bits = NULL;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
  if (bmp) {
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    GdiFlush();
    const uint32_t *p = (const uint32_t *)bits;
    pixels.assign(p, p + (size_t)w * h);
    // Drops the unused fourth byte, leaving 0xRRGGBB: pure red is 0xFF0000, the reverse of a
    // COLORREF.
    for (uint32_t &v : pixels) v &= 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(bmp);
  }
  DeleteDC(mem);
  ReleaseDC(NULL, screen);
  return pixels;
}
