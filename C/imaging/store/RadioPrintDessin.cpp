/* The annotation layer over a printed single image: the objects painted as
 * the image pane paints them, their points scaled into the printed image's
 * rectangle. */
#include "C/imaging/store/RadioPrint.h"

#include "C/frame/Scoped.h"
#include "C/imaging/core/DessinPaint.h"

namespace {

// Draws a record's annotation objects over its printed image. PrintAnnotationLayer hands the
// shared painter this context and the callbacks below, which turn working-image coordinates into
// printer pixels while the painter walks each object. The context lives on that function's stack,
// so the painter must not be used after it returns.
struct PrintContext {
  RECT r;
  int w, h;
  int code;
};

POINT PrintToDevice(const void *context, POINT p)
{
  const PrintContext *c = (const PrintContext *)context;
  // The product is taken in 64 bits because printer widths times image coordinates can exceed 32.
  // With left 100, right 2100 and w 500, x 125 gives 100 + 2000 * 125 / 500 = 600.
  POINT out = {c->r.left + (LONG)((int64_t)(c->r.right - c->r.left) * p.x / c->w),
               c->r.top + (LONG)((int64_t)(c->r.bottom - c->r.top) * p.y / c->h)};
  return out;
}

void PrintBoxToDevice(const void *context, RECT *box)
{
  POINT a = PrintToDevice(context, POINT{box->left, box->top});
  POINT b = PrintToDevice(context, POINT{box->right, box->bottom});
  *box = RECT{a.x, a.y, b.x, b.y};
}

/* Implants are printed only on an image shown upright or mirrored. */
void PrintImplant(const void *context, HDC dc, const uint8_t *implant, int size)
{
  const PrintContext *c = (const PrintContext *)context;
  const int code = c->code & 0xFF;
  if (code == 0 || code == 2 || code == 3 || code == 8 || code == 9) PrintImplantObject(dc, &c->r, c->code, c->w, c->h, implant, size);
}

HFONT SymbolFont(void)
{
  LOGFONTA lf = {};
  // A negative height sets the character size without internal leading; a 32-pixel icon gives -64.
  lf.lfHeight = -2 * GetSystemMetrics(SM_CYICON);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SYMBOL_CHARSET;
  lstrcpynA(lf.lfFaceName, "WingDings", LF_FACESIZE);
  return CreateFontIndirectA(&lf);
}

}  // namespace

void PrintAnnotationLayer(HDC dc, const RECT *imageRect, const RadioInfo *record, HGLOBAL annotations, int w, int h)
{
  if (!dc || !imageRect || !record || !annotations || w <= 0 || h <= 0) return;
  PrintContext context = {*imageRect, w, h, record->orientation};
  ScopedGdiObject text(CreatePrintLineFont(dc, 9, 0)), symbol(SymbolFont());
  const DessinPainter painter = {record->orientation, w, h, PrintToDevice, PrintBoxToDevice, PrintImplant, &context,
                                 (HFONT)text.Get(), (HFONT)symbol.Get(), RGB(255, 255, 255)};
  // The caller goes on using this context, so its drawing mode and colours are kept here and put
  // back after the loop.
  const int rop = SetROP2(dc, R2_COPYPEN), bk = GetBkMode(dc);
  const COLORREF fore = GetTextColor(dc), back = GetBkColor(dc);
  const int n = GetDessinCount(annotations);
  // Objects are numbered from 1; one that cannot be viewed is skipped and the rest are still
  // drawn.
  for (int i = 1; i <= n; ++i) {
    ScopedGlobalLock lock(GetDessinObject(annotations, i));
    DessinView v;
    if (ViewDessinObject(lock.Get(), lock.Size(), &v)) PaintDessinObject(dc, painter, v);
  }
  SetROP2(dc, rop);
  SetBkMode(dc, bk);
  SetTextColor(dc, fore);
  SetBkColor(dc, back);
}
