/* Items of a dialog: enabling, redrawing and state pictures. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include "maker/QCTRL32/QCTRL32.h"

namespace {
ZerudaPictureCallFn g_pictureCall;
}

void Zeruda_SetPictureCallFn(ZerudaPictureCallFn fn) { g_pictureCall = fn; }

int Zeruda_EnableItem(HWND dialog, int item, int enable)
{
  HWND ctl = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!ctl) return 0;
  EnableWindow(ctl, enable != 0);
  return 1;
}

int Zeruda_InvalidateItem(HWND dialog, int item)
{
  HWND ctl = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!ctl) return 0;
  InvalidateRect(ctl, NULL, TRUE);
  return 1;
}

int Zeruda_SetItemPicture(HWND dialog, int item, int state, int picture, HINSTANCE library)
{
  if (g_pictureCall) g_pictureCall(item, state, picture, library);
  HWND ctl = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!ctl || !library || state < 0 || state > 3) return 0;
  HBITMAP bmp = LoadBitmapA(library, MAKEINTRESOURCEA(picture));
  if (!bmp) return 0;
  if (!Qctrl_SetControlBitmap(ctl, bmp, state)) {
    DeleteObject(bmp);
    return 0;
  }
  return 1;
}
