/* The workspace host "XBKGND" (a full-monitor background showing the
 * patient's photo blended into it, taking dropped image files) and the
 * patient name overlay "XPatientNameAge". */
#include "C/imaging/viewer/RadioHost.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/Profile.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/core/RadioState.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "res/ImagingIds.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Paints the patient's photo translucently behind the imaging windows and shows a small popup with
// the patient's name, birth date and filter state. The host's window procedure first erases its
// client area, then has the photo fitted to it and blended over what was just painted, by mixing
// the bytes of 32-bit sections directly. The opacity is shared state: read when the host is
// created, changed by dragging the mouse and written back when the host is destroyed. RadioHostWnd
// holds either the tooth-chart pane or the separate host, and goes back to the pane before that
// host is destroyed.
const char kHostClass[] = "XBKGND";
const char kOverlayClass[] = "XPatientNameAge";
const char kOpacityKey[] = "XBKGNDPhotoPatientTransparency";
const int kDefaultOpacity = 32;

/* The host window's state while it lives (one host at a time). */
int gOpacity = kDefaultOpacity;
bool gDragging = false;
int gDragX = 0;

// Classes are registered, unregistered and instantiated with this same handle; Windows finds a
// class by name and instance together, so these uses must agree.
HINSTANCE ProgramInstance(void)
{
  return GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
}

HWND ChartPane(void) { return GetAppHandles()->hPanes[APP_PANE_SCHEMA]; }

/* The work area of the monitor nearest the workspace's top-left corner,
 * else the whole primary screen. */
RECT HostArea(void)
{
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RadioModuleState *s = GetRadioModuleState();
  if (s && s->workspaceWnd && IsWindow(s->workspaceWnd)) {
    RECT w;
    GetWindowRect(s->workspaceWnd, &w);
    POINT corner = {w.left, w.top};
    // The first member is the structure's size, which GetMonitorInfoA requires; if the call fails,
    // the primary screen set above stays.
    MONITORINFO info = {sizeof info, {0, 0, 0, 0}, {0, 0, 0, 0}, 0};
    if (GetMonitorInfoA(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &info)) area = info.rcWork;
  }
  return area;
}

/* A 32-bit top-down DIB section of w × h selected into a new memory dc. */
struct Section {
  HDC dc = NULL;
  HBITMAP bitmap = NULL;
  HGDIOBJ old = NULL;
  uint8_t *bits = NULL;
  bool Make(HDC like, int w, int h)
  {
    void *p = NULL;
    bitmap = CreateDib32(like, w, h, &p);
    dc = bitmap ? CreateCompatibleDC(like) : NULL;
    // A bitmap made before this failure is still deleted by the destructor.
    if (!dc) return false;
    old = SelectObject(dc, bitmap);
    bits = (uint8_t *)p;
    return bits != NULL;
  }
  ~Section()
  {
    if (dc) {
      // The bitmap has to leave the dc before it is deleted, so the old one is selected back
      // first.
      SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (bitmap) DeleteObject(bitmap);
  }
};

/* C = (A × α + B × (255 − α)) / 256 per channel, the fourth byte from A;
 * the three sections must be 32-bit, one plane, of one size. */
bool Blend(const Section &a, const Section &b, Section &c, int w, int h, DWORD mode)
{
  BITMAP ba, bb, bc;
  if (!GetObjectA(a.bitmap, sizeof ba, &ba) || !GetObjectA(b.bitmap, sizeof bb, &bb) || !GetObjectA(c.bitmap, sizeof bc, &bc))
    return false;
  // The loop below walks w × h pixels of 4 bytes in all three buffers, so a section of another
  // size or depth would be read or written out of bounds.
  for (const BITMAP *m : {&ba, &bb, &bc})
    if (m->bmBitsPixel != 32 || m->bmPlanes != 1 || m->bmWidth != w || m->bmHeight != h) return false;
  bool perPixel = (mode >> 24) == 1;
  int constant = (int)((mode >> 16) & 0xFF);
  for (long i = 0; i < (long)w * h; ++i) {
    const uint8_t *pa = a.bits + 4 * i, *pb = b.bits + 4 * i;
    uint8_t *pc = c.bits + 4 * i;
    int alpha = perPixel ? pa[3] : constant;
    // With A = 200, B = 100 and α = 32: (6400 + 22300) / 256 = 112. Dividing by 256 while the
    // weights add up to 255 makes the result slightly darker: two whites give 254.
    for (int k = 0; k < 3; ++k) pc[k] = (uint8_t)((pa[k] * alpha + pb[k] * (255 - alpha)) / 256);
    pc[3] = pa[3];
  }
  return true;
}

}  // namespace

int AlphaBlendFromDC(HDC dc, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, DWORD mode)
{
  if (!dc || !source || w <= 0 || h <= 0) return 0;
  Section a, b, c;
  if (!a.Make(dc, w, h) || !b.Make(dc, w, h) || !c.Make(dc, w, h)) return 0;
  // COLORONCOLOR drops surplus rows and columns instead of merging them, so the stretched pixels
  // keep values found in the source.
  SetStretchBltMode(a.dc, COLORONCOLOR);
  StretchBlt(a.dc, 0, 0, w, h, source, sx, sy, sw, sh, SRCCOPY);
  // b takes what the target already shows, so the background has to be painted before this
  // function is called.
  BitBlt(b.dc, 0, 0, w, h, dc, x, y, SRCCOPY);
  // GDI may still hold the two copies in its batch; without the flush, Blend could read the
  // sections' memory before they arrive.
  GdiFlush();
  if (!Blend(a, b, c, w, h, mode)) return 0;
  BitBlt(dc, x, y, w, h, c.dc, 0, 0, SRCCOPY);
  return 1;
}

int PaintPhotoBlended(HDC dc, RECT *rect, HDIB photo, int opacity)
{
  int pw = DibWidth(photo), ph = DibHeight(photo);
  if (!dc || !rect || pw <= 0 || ph <= 0) return 0;
  int rw = rect->right - rect->left, rh = rect->bottom - rect->top;
  if (rw <= 0 || rh <= 0) return 0;
  /* fitted keeping its proportions, centred */
  int w = rw, h = (int)((long long)ph * rw / pw);
  if (h > rh) {
    h = rh;
    w = (int)((long long)pw * rh / ph);
  }
  // An extremely long or flat photo can round down to a side of 0.
  if (w <= 0 || h <= 0) return 0;
  RECT drawn = {rect->left + (rw - w) / 2, rect->top + (rh - h) / 2, 0, 0};
  drawn.right = drawn.left + w;
  drawn.bottom = drawn.top + h;
  Section picture;
  if (!picture.Make(dc, pw, ph)) return 0;
  // The photo is drawn at its own size here; the stretch to w × h happens in AlphaBlendFromDC.
  DrawDibScaled(picture.dc, photo, 0, 0, pw, ph, 0, 0, pw, ph);
  AlphaBlendFromDC(dc, drawn.left, drawn.top, w, h, picture.dc, 0, 0, pw, ph, RadioBlendConstant(opacity));
  *rect = drawn;
  return 1;
}

int PaintPatientPhotoBackground(HDC dc, RECT *rect)
{
  HDIB photo = (HDIB)GetPhotoPatientImage();
  if (!photo || IsPhotoPatientDefaut()) return 0;
  return PaintPhotoBlended(dc, rect, photo, gOpacity);
}

int GetHostPhotoOpacity(void) { return gOpacity; }

LRESULT CALLBACK RadioHostWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  switch (m) {
  case WM_CREATE: {
    DragAcceptFiles(w, TRUE);
    gDragging = false;
    char text[32];
    // A failed read gives -1, which the range check below turns into the default, just like a
    // stored value outside 0..255.
    gOpacity = ReadProfileString("Radios", kOpacityKey, text, sizeof text) ? ProfileTextToInt(text) : -1;
    if (gOpacity < 0 || gOpacity > 255) gOpacity = kDefaultOpacity;
    break;
  }
  case WM_DESTROY: {
    char text[16];
    snprintf(text, sizeof text, "%d", gOpacity);
    WriteProfileSetting("Radios", kOpacityKey, text);
    FreeDialogBackground(w);
    break;
  }
  case WM_SETFOCUS:
    // wp is the window that lost the focus; handing it straight back keeps the background from
    // holding the keyboard.
    if (wp && IsWindow((HWND)wp)) SetFocus((HWND)wp);
    break;
  case WM_ERASEBKGND: {
    HDC dc = (HDC)wp;
    RECT client;
    GetClientRect(w, &client);
    // Fewer than 9 bits per pixel means a palette screen, which gets plain black instead of the
    // dialog background.
    if (GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) < 9)
      FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
    else
      PaintDialogBackground(w, dc, 42);
    // Comes after the fill because the photo is mixed with the pixels already in dc. It also
    // shrinks client to the drawn rectangle, so client no longer describes the window afterwards.
    PaintPatientPhotoBackground(dc, &client);
    // The class has no background brush, so the default handling does not paint over the photo;
    // the 1 returned tells Windows that erasing is done.
    DefWindowProcA(w, m, wp, lp);
    return 1;
  }
  case WM_LBUTTONDOWN:
    gDragging = true;
    gDragX = (short)LOWORD(lp);
    break;
  case WM_MOUSEMOVE:
    // Both tests are needed: the mouse is not captured, so a release outside the window may not
    // arrive here and leaves gDragging set, while a button pressed elsewhere must not start a
    // change.
    if ((wp & MK_LBUTTON) && gDragging) {
      // The cast to short keeps the sign, as client coordinates can be negative. d is positive
      // when the pointer moved left.
      int d = gDragX - (short)LOWORD(lp);
      if (d < 1 && gOpacity < 255) ++gOpacity;
      if (d > 1 && gOpacity > 0) --gOpacity;
      // A single pixel to the left changes nothing but keeps the old reference, so the next one
      // gives d = 2 and lowers the opacity. Each message changes it by one step at most, whatever
      // the distance.
      if (d != 1) gDragX = (short)LOWORD(lp);
    }
    break;
  case WM_LBUTTONUP:
    gDragging = false;
    // The drag itself repaints nothing; the new opacity shows once the button is released.
    InvalidateRect(w, NULL, TRUE);
    break;
  case WM_RBUTTONDOWN: {
    RadioModuleState *s = GetRadioModuleState();
    if (s && s->acquisitionWnd && IsWindow(s->acquisitionWnd)) SendMessageA(s->acquisitionWnd, WM_COMMAND, IDC_ACQ_PICKER, 0);
    break;
  }
  case WM_DROPFILES: {
    HDROP drop = (HDROP)wp;
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[MAX_PATH];
      if (DragQueryFileA(drop, i, path, sizeof path)) ImportRadioFile(path);
    }
    // Frees the memory Windows allocated for the drop, so the handle must not be used after it.
    DragFinish(drop);
    break;
  }
  default: break;
  }
  return DefWindowProcA(w, m, wp, lp);
}

HWND CreateRadioHostWindow(int flag)
{
  HWND chart = ChartPane();
  if (!flag) {
    HWND separate = RadioHostWnd;
    if (separate && separate != chart && IsWindow(separate)) {
      // The chart becomes host before the window goes, so code that runs during DestroyWindow does
      // not find the dying handle. The class can be unregistered only once its window is gone.
      RadioHostWnd = chart;
      DestroyWindow(separate);
      UnregisterClassA(kHostClass, ProgramInstance());
    }
    return RadioHostWnd;
  }
  if (RadioHostWnd && RadioHostWnd != chart && IsWindow(RadioHostWnd)) return RadioHostWnd;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = RadioHostWndProc;
  wc.hInstance = ProgramInstance();
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.lpszClassName = kHostClass;
  RegisterClassA(&wc);   /* already registered: the class stays as it is */
  RECT area = HostArea();
  HWND host = CreateWindowExA(0, kHostClass, "", WS_POPUP | WS_CLIPCHILDREN, area.left, area.top, area.right - area.left,
                              area.bottom - area.top, chart, NULL, ProgramInstance(), NULL);
  // When creation fails the previous host stays, so the caller still gets the earlier handle.
  if (host) RadioHostWnd = host;
  return RadioHostWnd;
}

/* ---- The patient name overlay ---- */

void FormatPatientNameAge(char *out, int size)
{
  if (!out || size <= 0) return;
  char name[256] = "";
  GetNomPrenomPatient(name);
  std::string text = " " + std::string(name) + " ";
  PackedDate birth = ClientCourant()->dateNaissance;
  // A date of 0 means none is known, and the whole birth line is left out.
  if (birth) {
    char date[16], age[64];
    snprintf(date, sizeof date, "%s", PackedDateText(birth));
    // FormatAgeTexte rewrites its buffer in place, so it works on a copy and date stays intact for
    // the text below.
    snprintf(age, sizeof age, "%s", date);
    FormatAgeTexte(age);
    // Line breaks inside the age would add lines to the overlay, whose own lines are separated by
    // \n.
    for (char *p = age; *p; ++p)
      if (*p == '\n' || *p == '\r') *p = ' ';
    text += "\n Né(e) le " + std::string(date) + " (" + age + ") ";
  }
  RadioModuleState *s = GetRadioModuleState();
  text += s && s->nameOverlayFiltered ? "\n Filtrée " : "\n Non filtrée ";
  snprintf(out, size, "%s", text.c_str());
}

namespace {

HFONT MakeOverlayFont(HDC dc)
{
  LOGFONTA lf = {};
  HFONT caption = GetAppHandles()->hFonts[1];
  if (!caption || !GetObjectA(caption, sizeof lf, &lf)) strcpy(lf.lfFaceName, "MS Shell Dlg");
  // Eighteen points at the device's resolution: at 96 dpi, 18 × 96 / 72 = 24. The negative sign
  // asks for character height rather than cell height. The caller deletes the font.
  lf.lfHeight = -MulDiv(18, GetDeviceCaps(dc, LOGPIXELSY), 72);
  lf.lfWidth = 0;
  lf.lfWeight = FW_SEMIBOLD;
  return CreateFontIndirectA(&lf);
}

}  // namespace

LRESULT CALLBACK PatientNameAgeProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  switch (m) {
  case WM_CREATE: {
    char text[512];
    FormatPatientNameAge(text, sizeof text);
    HDC dc = GetDC(w);
    HFONT font = MakeOverlayFont(dc);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and grows r to the size of the text, which becomes the window's
    // size below.
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_CENTER);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(w, dc);
    RECT now;
    GetWindowRect(w, &now);
    // The measured text must fit the client area, so one border width is added for each side.
    int border = 2 * GetSystemMetrics(SM_CXBORDER);
    SetWindowPos(w, NULL, (GetSystemMetrics(SM_CXSCREEN) - r.right) / 2, now.top, r.right + border, r.bottom + border,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    break;
  }
  // WM_PAINT fills the whole client area itself, so erasing first would only cause flicker.
  case WM_ERASEBKGND: return 1;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT client;
    GetClientRect(w, &client);
    FillRect(dc, &client, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    char text[512];
    // The text is built again at each paint, but the window keeps the size measured at its
    // creation.
    FormatPatientNameAge(text, sizeof text);
    HFONT font = MakeOverlayFont(dc);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, text, -1, &client, DT_CENTER);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(w, &ps);
    return 0;
  }
  default: break;
  }
  return CommonWindowProc(w, m, wp, lp);
}

HWND ShowPatientNameAge(int flag, HWND owner)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return RadioHostWnd;
  if (!flag) {
    if (s->nameOverlayWnd && IsWindow(s->nameOverlayWnd)) DestroyWindow(s->nameOverlayWnd);
    s->nameOverlayWnd = NULL;
    UnregisterClassA(kOverlayClass, ProgramInstance());
    return RadioHostWnd;
  }
  if (s->nameOverlayWnd && IsWindow(s->nameOverlayWnd)) return RadioHostWnd;
  WNDCLASSA wc = {};
  wc.style = CS_DROPSHADOW | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PatientNameAgeProc;
  wc.hInstance = ProgramInstance();
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.lpszClassName = kOverlayClass;
  RegisterClassA(&wc);
  RECT area = HostArea();
  // Created hidden with height 0: WM_CREATE, which runs inside this call and before the handle is
  // stored, measures the text, sizes the window and shows it without activating it.
  s->nameOverlayWnd = CreateWindowExA(0, kOverlayClass, "", WS_POPUP | WS_CLIPCHILDREN | WS_BORDER, area.left, area.top,
                                      area.right - area.left, 0, owner, NULL, ProgramInstance(), NULL);
  return RadioHostWnd;
}
