/* The annotation layer of the picture a pane shows: the pane forms of the
 * list operations, the mapping between client area and picture, drawing,
 * selection and deletion. */
#include "C/imaging/viewer/DessinLayer.h"

#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Scoped.h"
#include "C/imaging/core/DessinPaint.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/DessinTool.h"
#include "C/imaging/viewer/ImplantTool.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "res/DessinIds.h"

#include <string.h>
#include <vector>

namespace {

/* The pane's record locked, with its layer as the list operations take it. */
class PaneLayer {
public:
  // The target starts zeroed and is filled only when the pane has a record and handles, so Ok() is
  // false for other panes.
  explicit PaneLayer(HWND pane) : lock_(pane), t_()
  {
    RadioHandles *h = lock_.Handles();
    if (!lock_.Get() || !h) return;
    int w = 0, hh = 0;
    GetImageWindowDibSize(pane, &w, &hh);
    const DessinToolState *tool = GetDessinToolState();
    // This points into the locked record, so the target must not be used after the PaneLayer is
    // gone.
    t_.list = &h->annotations;
    t_.orientation = lock_.Get()->orientation;
    t_.width = w;
    t_.height = hh;
    t_.tool = tool->tool;
    // A width of 0, none chosen yet, is taken as 1.
    t_.penWidth = tool->penWidth ? tool->penWidth : 1;
    t_.colour = DessinToolColour();
  }
  // The list pointer is tested, not the list: a pane without annotations is Ok(), and callers that
  // need objects also test *list.
  bool Ok() const { return t_.list && t_.width > 0 && t_.height > 0; }
  const DessinTarget &Target() const { return t_; }
  RadioInfo *Record() const { return lock_.Get(); }

private:
  // Held as long as the PaneLayer lives, so the record stays locked during the whole list
  // operation. Declared before t_, as the constructor fills t_ from it.
  PaneRecordLock lock_;
  DessinTarget t_;
};

/* The reference area of the mapping: the client rectangle, or the
 * small-image rectangle of a narrow picture in the single-pane workspace. */
RECT ReferenceArea(HWND pane, int w, bool *small)
{
  RECT area = {};
  GetClientRect(pane, &area);
  RadioModuleState *s = GetRadioModuleState();
  *small = s && w <= 260 && s->displayMode == 0;
  // The small-image rectangle need not start at 0,0, so the caller must add its left and top after
  // scaling.
  if (*small) area = RECT{s->smallImageRect.left, s->smallImageRect.top, s->smallImageRect.right, s->smallImageRect.bottom};
  return area;
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

int GetPaneOrientation(HWND pane)
{
  PaneRecordLock lock(pane);
  return lock.Get() ? lock.Get()->orientation : 0;
}

void DessinWindowToImage(HWND pane, POINT *point)
{
  if (!point || !pane || !IsWindow(pane)) return;
  int w = 0, h = 0;
  if (!GetImageWindowDibSize(pane, &w, &h)) return;
  PaneToImagePoint(pane, w, h, point);
  // A click beside the picture is moved to its nearest edge pixel: with a width of 800, x = 805
  // becomes 799.
  point->x = Clamp(point->x, 0, w - 1);
  point->y = Clamp(point->y, 0, h - 1);
}

// The two unnamed sizes are ignored; the area is measured afresh, because a narrow picture may use
// the small-image rectangle and not the client area.
void DessinImagePointToWindow(HWND pane, int, int, int w, int h, POINT *point)
{
  if (!point || !pane || !IsWindow(pane) || w <= 0 || h <= 0) return;
  bool small = false;
  RECT area = ReferenceArea(pane, w, &small);
  RadioModuleState *s = GetRadioModuleState();
  int aw = area.right - area.left, ah = area.bottom - area.top;
  if (s && s->fitToPane) {
    // Multiplied in 64 bits before dividing, which keeps precision and avoids overflow: x = 800 of
    // a 1600 wide picture in a 400 wide area gives 200.
    point->x = (LONG)((long long)aw * point->x / w);
    point->y = (LONG)((long long)ah * point->y / h);
  } else {
    // Without fitting, one picture pixel is one screen pixel and only the scroll position is taken
    // off.
    point->x -= GetScrollPos(pane, SB_HORZ);
    point->y -= GetScrollPos(pane, SB_VERT);
  }
  if (small) {
    point->x += area.left;
    point->y += area.top;
  }
  // Points scrolled out of sight are held at the border of the area; MapImagePointToPane leaves
  // them outside.
  point->x = Clamp(point->x, area.left, area.right - 1);
  point->y = Clamp(point->y, area.top, area.bottom - 1);
}

void DessinImageRectToWindow(HWND pane, RECT *rect)
{
  if (!rect) return;
  int w = 0, h = 0;
  if (!GetImageWindowDibSize(pane, &w, &h)) return;
  RECT client = {};
  GetClientRect(pane, &client);
  POINT a = {rect->left, rect->top}, b = {rect->right, rect->bottom};
  // Each corner is mapped and clamped by itself, so a box wholly out of sight shrinks to the
  // border.
  DessinImagePointToWindow(pane, client.right, client.bottom, w, h, &a);
  DessinImagePointToWindow(pane, client.right, client.bottom, w, h, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

// Maps to the client area without clamping and without the small-image rectangle. Scrolled by 300,
// x = 100 gives -200, so a shape partly out of sight keeps its true form.
void MapImagePointToPane(HWND pane, int w, int h, POINT *point)
{
  if (!point || !pane || !IsWindow(pane) || w <= 0 || h <= 0) return;
  RECT client = {};
  GetClientRect(pane, &client);
  RadioModuleState *s = GetRadioModuleState();
  if (s && s->fitToPane) {
    point->x = (LONG)((long long)client.right * point->x / w);
    point->y = (LONG)((long long)client.bottom * point->y / h);
  } else {
    point->x -= GetScrollPos(pane, SB_HORZ);
    point->y -= GetScrollPos(pane, SB_VERT);
  }
}

void MapImageRectToPane(HWND pane, int w, int h, RECT *rect)
{
  if (!rect) return;
  POINT a = {rect->left, rect->top}, b = {rect->right, rect->bottom};
  MapImagePointToPane(pane, w, h, &a);
  MapImagePointToPane(pane, w, h, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

HGLOBAL NewDessinObject(HWND pane)
{
  // This and the following pane forms lock the record for one call and hand over to the list
  // operation of the same name; a pane without a usable picture answers NULL or 0.
  PaneLayer l(pane);
  return l.Ok() ? NewDessinObject(l.Target()) : NULL;
}

int AddDessinPoint(HWND pane, int x, int y)
{
  PaneLayer l(pane);
  return l.Ok() ? AddDessinPoint(l.Target(), x, y) : 0;
}

int AddDessinSymbol(HWND pane, int character, int x, int y, int width, int height)
{
  PaneLayer l(pane);
  return l.Ok() ? AddDessinSymbol(l.Target(), character, x, y, width, height) : 0;
}

int AddDessinRect(HWND pane, int x1, int y1, int x2, int y2)
{
  PaneLayer l(pane);
  return l.Ok() ? AddDessinRect(l.Target(), x1, y1, x2, y2) : 0;
}

int AddDessinText(HWND edit, HWND pane, int x, int y)
{
  int length = edit ? GetWindowTextLengthA(edit) : 0;
  if (length <= 0) return 0;
  // One more than the length, as GetWindowTextA also writes the terminator.
  std::vector<char> text((size_t)length + 1);
  GetWindowTextA(edit, text.data(), length + 1);
  PaneLayer l(pane);
  return l.Ok() ? AddDessinText(l.Target(), text.data(), x, y) : 0;
}

int DeleteDessinObject(int index, HWND pane)
{
  PaneLayer l(pane);
  // Marked modified only when an object was really removed.
  if (!l.Ok() || !DeleteDessinObject(l.Target().list, index)) return 0;
  GetDessinLayerState()->modified = 1;
  return 1;
}

int DeleteAllDessin(HWND pane)
{
  PaneLayer l(pane);
  if (!l.Ok()) return 0;
  const DessinTarget &t = l.Target();
  int n = GetDessinCount(*t.list);
  {
    ScopedWindowDC dc(pane);
    // Objects count from 1, which leaves 0 free to mean no selection and no hit. Their boxes are
    // invalidated before the list is freed, since they are measured from the objects.
    for (int i = 1; i <= n; ++i) {
      RECT r;
      if (!GetDessinObjectRect(t, dc.Get(), i, &r)) continue;
      DessinImageRectToWindow(pane, &r);
      InflateRect(&r, 1, 1);
      InvalidateRect(pane, &r, FALSE);
      GetDessinLayerState()->modified = 1;
    }
  }
  // The record's list handle is cleared right after, so that later drawing finds an empty list and
  // not freed memory.
  FreeDessinList(*t.list);
  *t.list = NULL;
  GetDessinLayerState()->modified = 1;
  return 1;
}

int GetDessinObjectRect(HWND pane, HDC dc, int index, RECT *rect)
{
  PaneLayer l(pane);
  return l.Ok() ? GetDessinObjectRect(l.Target(), dc, index, rect) : 0;
}

int HitTestDessin(HWND pane, HDC dc, int x, int y, int after, RECT *rect)
{
  PaneLayer l(pane);
  return l.Ok() ? HitTestDessin(l.Target(), dc, x, y, after, rect) : 0;
}

void UnselectDessin(HWND pane)
{
  DessinLayerState *s = GetDessinLayerState();
  PaneLayer l(pane);
  // The old box is measured while the selection is still known. It is invalidated with 2 pixels
  // around it, so the focus frame goes too.
  if (s->selection && l.Ok()) {
    ScopedWindowDC dc(pane);
    RECT r;
    if (GetDessinObjectRect(l.Target(), dc.Get(), s->selection, &r)) {
      DessinImageRectToWindow(pane, &r);
      InflateRect(&r, 2, 2);
      InvalidateRect(pane, &r, FALSE);
    }
  }
  // Cleared even when the pane has no picture, so no index stays behind from another layer.
  s->selection = 0;
  HWND tool = GetDessinToolState()->window;
  if (tool && IsWindow(tool)) {
    EnableWindow(GetDlgItem(tool, IDC_DESSIN_DELETE_ONE), FALSE);
    // Deleting all stays possible as long as the list holds something, while deleting one needs a
    // selection.
    EnableWindow(GetDlgItem(tool, IDC_DESSIN_DELETE_ALL), l.Ok() && *l.Target().list ? TRUE : FALSE);
  }
}

void DeleteDessinAt(HWND pane, int x, int y)
{
  POINT p = {x, y};
  DessinWindowToImage(pane, &p);
  DessinLayerState *s = GetDessinLayerState();
  int hit;
  {
    ScopedWindowDC dc(pane);
    hit = HitTestDessin(pane, dc.Get(), p.x, p.y, 0, NULL);
  }
  // Only the object already selected is deleted; a point on another one changes nothing.
  if (!hit || hit != s->selection) return;
  // Unselecting comes first: it needs the object to repaint its place, and the index would name
  // another object or none after the deletion.
  UnselectDessin(pane);
  DeleteDessinObject(hit, pane);
}

namespace {

/* The pane's view of the painter: shown points and boxes into its client
 * area, implants through the implant tool. */
struct PaneContext {
  // Handed to the painter as an untyped pointer which the three callbacks below cast back, so it
  // must outlive the painting.
  HWND pane;
  RECT client;
  int width, height;
  bool selected;
};

POINT PaneToDevice(const void *context, POINT shown)
{
  const PaneContext *c = (const PaneContext *)context;
  DessinImagePointToWindow(c->pane, c->client.right, c->client.bottom, c->width, c->height, &shown);
  return shown;
}

void PaneBoxToDevice(const void *context, RECT *box) { DessinImageRectToWindow(((const PaneContext *)context)->pane, box); }

void PaneImplant(const void *context, HDC dc, const uint8_t *implant, int size)
{
  const PaneContext *c = (const PaneContext *)context;
  // The implant tool is told about the selection through the context, since the painter's callback
  // has no argument for it.
  DrawImplantObject(c->pane, dc, implant, size, c->selected ? 1 : 0);
}

}  // namespace

void DrawDessinLayer(HWND pane, HDC dc)
{
  PaneLayer l(pane);
  if (!dc || !l.Ok() || !*l.Target().list) return;
  RECT client = {};
  GetClientRect(pane, &client);
  if (IsRectEmpty(&client)) return;
  const DessinTarget &t = l.Target();
  int selection = GetDessinLayerState()->selection;
  PaneContext context = {pane, client, t.width, t.height, false};
  DessinPainter painter = {t.orientation, t.width,       t.height,  PaneToDevice, PaneBoxToDevice, PaneImplant, &context,
                           GetAppHandles()->hFonts[2], GetDessinSymbolFont(), ProgramColour(7)};
  // The DC belongs to the caller, so its drawing mode and colours are noted here and put back at
  // the end.
  int rop = GetROP2(dc), bk = GetBkMode(dc);
  COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
  int n = GetDessinCount(*t.list);
  for (int i = 1; i <= n; ++i) {
    // Each object is locked only for its own pass; one that cannot be read as an object is skipped
    // and the rest still drawn.
    ScopedGlobalLock lock(GetDessinObject(*t.list, i));
    DessinView v;
    if (!ViewDessinObject(lock.Get(), lock.Size(), &v)) continue;
    // The selected object is drawn with the inverted pen colour, so a black line appears white.
    SetROP2(dc, i == selection ? R2_NOTCOPYPEN : R2_COPYPEN);
    // The painter holds a pointer to this context, so changing it here takes effect for the object
    // about to be painted.
    context.selected = i == selection;
    PaintDessinObject(dc, painter, v);
  }
  SetROP2(dc, R2_COPYPEN);
  RECT r;
  if (selection && GetDessinObjectRect(t, dc, selection, &r)) {
    DessinImageRectToWindow(pane, &r);
    // One pixel inside the box, so the frame lies within the area that UnselectDessin invalidates.
    InflateRect(&r, -1, -1);
    DrawFocusRect(dc, &r);
  }
  SetROP2(dc, rop);
  SetBkMode(dc, bk);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}
