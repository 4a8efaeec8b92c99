/* What the image browser, the marked-images dialog and the patient form's
 * photo chooser share: the resizing, colours and palette of the dialog, the
 * owner-drawn colour-image item, and the keep / archive / delete marks. */
#include "C/imaging/store/ImageDialogs.h"

#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <ctype.h>
#include <string.h>

#include <string>

/* ---- the marks ---- */

int MarkStatusControl(const RadioInfo *r)
{
  // The delete mark is tested first, so it hides an archive request. The result is the id of the
  // control whose caption serves as status word, which DrawPhotoListItem fetches through MarkWord.
  if (r->deleteMark) return IDC_MARKS_DELETE;
  // A request on a record already archived means taking it out of the archive, hence the choice
  // between two labels.
  if (r->archiveRequest) return r->archived ? IDC_MARKS_UNARCHIVE_LABEL : IDC_MARKS_ARCHIVE_LABEL;
  // Zero stands for an archived record without marks: DrawPhotoListItem then leaves the status
  // line out.
  return r->archived ? 0 : IDC_MARKS_KEEP;
}

void ShowRecordMarks(HWND dialog, const RadioInfo *r)
{
  char label[64] = {};
  // The archive button has one id but two meanings, so its caption is copied from one of two label
  // controls before the buttons are set.
  GetDlgItemTextA(dialog, r->archived ? IDC_MARKS_UNARCHIVE_LABEL : IDC_MARKS_ARCHIVE_LABEL, label, sizeof label);
  SetDlgItemTextA(dialog, IDC_MARKS_ARCHIVE, label);
  int on = r->deleteMark ? IDC_MARKS_DELETE : r->archiveRequest ? IDC_MARKS_ARCHIVE : IDC_MARKS_KEEP;
  // CheckRadioButton clears the id range and checks one button, so the archive id has to lie
  // between the keep and delete ids.
  CheckRadioButton(dialog, IDC_MARKS_KEEP, IDC_MARKS_DELETE, on);
}

// The cases that change a record write both fields together, so a delete mark and an archive
// request set here exclude each other. Ids of other buttons fall through to the default, which
// lets MarkSelectedItem pass one id to both Apply functions.
void ApplyMarkButton(RadioInfo *r, int button)
{
  switch (button) {
  case IDC_MARKS_KEEP:
    r->deleteMark = 0;
    r->archiveRequest = 0;
    break;
  case IDC_MARKS_ARCHIVE:
    // A 3D record ignores the archive button and keeps the marks it had.
    if (r->is3D) break;
    r->deleteMark = 0;
    r->archiveRequest = 1;
    break;
  case IDC_MARKS_DELETE:
    r->deleteMark = 1;
    r->archiveRequest = 0;
    break;
  default:
    break;
  }
}

void ApplyActButton(RadioInfo *r, int button)
{
  // The early return leaves the act fields as they were: a 3D record takes no act button at all, a
  // panoramic one refuses just the second act.
  if (r->is3D || (button == IDC_MARKS_ACT2 && r->panoramic)) return;
  if (button == IDC_MARKS_ACT1 || button == IDC_MARKS_ACT2) {
    r->actMark = 1;
    r->actType = button == IDC_MARKS_ACT1 ? 1 : 2;
  } else if (button == IDC_MARKS_NO_ACT) {
    r->actMark = 0;
    r->actType = 0;
  }
}

HGLOBAL ListItemArray(HWND list, int item, int *index)
{
  HGLOBAL array = NULL;
  *index = -1;
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, (WPARAM)item, 0);
  // LB_ERR is -1, which is also what LB_GETCURSEL gives without a selection; the caller then gets
  // NULL and index -1.
  if (item < 0 || data == LB_ERR) return NULL;
  GetRadioRef((LPARAM)data, &array, index);
  return array;
}

void MarkSelectedItem(HWND dialog, int button)
{
  HWND list = GetDlgItem(dialog, IDC_MARKS_LIST);
  int item = (int)SendMessageA(list, LB_GETCURSEL, 0, 0), index;
  HGLOBAL array = ListItemArray(list, item, &index);
  {
    // The inner block ends the record lock before the list is told to repaint; DrawPhotoListItem
    // takes a lock of its own when it draws.
    RadioRecordLock lock(array, index);
    if (RadioInfo *r = lock.Get()) {
      ApplyMarkButton(r, button);
      ApplyActButton(r, button);
    }
  }
  SendMessageA(list, LB_SETCARETINDEX, (WPARAM)item, 0);
  InvalidateRect(list, NULL, TRUE);
}

int DialogTextHeight(HWND dialog)
{
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
  SIZE size = {};
  // One digit is enough, because the height comes from the font and not from the character
  // measured.
  GetTextExtentPoint32A(dc, "1", 1, &size);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return size.cy;
}

/* ---- the dialog's frame ---- */

INT_PTR PhotoChooserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_SIZE: {
    HWND list = GetDlgItem(window, IDC_MARKS_LIST);
    RECT place;
    if (!list || !GetChildRect(list, window, &place)) return 0;
    // The list keeps its place and width and ends 5 pixels above the client's bottom: client
    // height 400 and top 60 give 335. A very low window would give a negative height, which
    // becomes 0.
    int height = HIWORD(lParam) - 5 - place.top;
    MoveWindow(list, place.left, place.top, place.right - place.left, height > 0 ? height : 0, TRUE);
    return 1;
  }
  case WM_GETMINMAXINFO: {
    HWND list = GetDlgItem(window, IDC_MARKS_LIST);
    RECT place;
    if (!list || !GetChildRect(list, window, &place)) return 0;
    ((MINMAXINFO *)lParam)->ptMinTrackSize.x = place.right + 2 * GetSystemMetrics(SM_CYFRAME);
    return 1;
  }
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORDLG:
    return (INT_PTR)ProgramBrush(18);
  case WM_ERASEBKGND:
    return PaintDialogBackground(window, (HDC)wParam, 47);
  case WM_QUERYNEWPALETTE:
  case WM_PALETTECHANGED:
    return ViewerRadioRealizePalette(window, wParam, message);
  default:
    return 0;
  }
}

/* ---- the colour-image item ---- */

std::string MarkWord(HWND dialog, int control, bool upper)
{
  char text[64] = {};
  if (dialog && control) GetDlgItemTextA(dialog, control, text, sizeof text);
  std::string word;
  // The '&' that marks a caption's shortcut key is dropped, so "&Keep" gives "KEEP" in upper case.
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters can be.
  for (const char *p = text; *p; ++p)
    if (*p != '&') word += upper ? (char)toupper((unsigned char)*p) : *p;
  return word;
}

void CrossOutItem(HDC dc, const RECT *item)
{
  HGDIOBJ old = SelectPen(dc, 12);
  MoveToEx(dc, item->left, item->top, NULL);
  LineTo(dc, item->right, item->bottom);
  MoveToEx(dc, item->right, item->top, NULL);
  LineTo(dc, item->left, item->bottom);
  SelectObject(dc, old);
}

static void FrameBox(HDC dc, const RECT &box, int pen)
{
  HGDIOBJ oldPen = SelectPen(dc, pen);
  // The null brush makes Rectangle draw the outline alone, leaving the picture inside untouched.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

int DrawItemFocusOnly(const DRAWITEMSTRUCT *di)
{
  // Item -1 is an empty list that has the focus. DrawFocusRect inverts pixels, so a second focus
  // call removes the first rectangle without a full redraw.
  if ((int)di->itemID != -1 && di->itemAction != ODA_FOCUS) return 0;
  DrawFocusRect(di->hDC, &di->rcItem);
  return 1;
}

void DrawPhotoListItem(const DRAWITEMSTRUCT *di)
{
  if (!di) return;
  HDC dc = di->hDC;
  RECT item = di->rcItem;
  if (DrawItemFocusOnly(di)) return;
  HGLOBAL array = NULL;
  int index = -1;
  GetRadioRef((LPARAM)di->itemData, &array, &index);
  RadioRecordLock lock(array, index);
  RadioInfo *r = lock.Get();
  RadioHandles *h = lock.Handles();
  if (!r) return;
  // The thumbnail is loaded when the item is first drawn; if there is still none below, a hatched
  // box takes its place.
  if (h && !h->thumbnail) LoadRadioThumb(r, h);
  RadioModuleState *s = GetRadioModuleState();
  bool current = s && s->imageSelArray == array && s->imageSelIndex == index;
  bool selected = (di->itemState & ODS_SELECTED) != 0;
  int frameA = 15, frameB = 8;
  // The two frame colours change places when the item is either current or selected, but not both;
  // with both or neither they stay 15 and 8.
  if (current != selected) {
    frameA = 8;
    frameB = 15;
  }
  if (GetScreenBitsPixel() > 8)
    Qctrl_GradientFill(dc, &item, 0xEBEBEB, 0xCDC8C8);
  else
    FillRect(dc, &item, ProgramBrush(18));

  HGDIOBJ oldFont = SelectFont(dc, 2);
  DWORD size = Zeruda_CharSizeDC(dc, NULL);
  int ch = HIWORD(size);
  /* the picture column: 140 × 100 at most, 8 pixels in, a text line free above and below */
  RECT box = {item.left + 8, item.top + ch, item.left + 8 + 140, item.bottom - ch};
  if (box.bottom - box.top > 100) box.bottom = box.top + 100;
  HDIB thumb = h ? (HDIB)h->thumbnail : NULL;
  int tw = DibWidth(thumb), th = DibHeight(thumb);
  if (thumb && tw > 0 && th > 0) {
    int bw = box.right - box.left, bh = box.bottom - box.top;
    // The picture is fitted by width first, then by height if it is too tall. A 200 × 200
    // thumbnail in a 140 × 100 box gets dh 140, so it becomes 100 × 100 and starts 20 pixels in.
    int dw = bw, dh = th * bw / tw;
    if (dh > bh) {
      dh = bh;
      dw = tw * bh / th;
    }
    int x = box.left + (bw - dw) / 2, y = box.top + (bh - dh) / 2;
    HRGN clip = CreateRoundRectRgn(x, y, x + dw + 1, y + dh + 1, 16, 16);
    // The DC works with a copy of the region, so it can be deleted afterwards. The clip must be
    // lifted before the frame and texts, which lie outside it.
    SelectClipRgn(dc, clip);
    ViewerDrawDibScaled(dc, thumb, 0, 0, tw, th, x, y, dw, dh);
    SelectClipRgn(dc, NULL);
    DeleteObject(clip);
  } else {
    ViewerFillHatchRect(dc, &box);
  }
  if (r->archived) {
    RECT frame = box;
    InflateRect(&frame, 1, 1);
    FrameBox(dc, frame, 14);
  }

  char zone[4] = "", date[12] = "", comment[96] = "", name[12] = "";
  GetRadioInfoTexts(array, index, zone, date, comment, name);
  date[10] = 0;
  RECT text = {box.right + 4, item.top + 2, item.right - 4, item.top + 2 + ch};
  const UINT centre = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  const char *lines[] = {date, zone, name};
  for (const char *line : lines) {
    DrawTextShadow(dc, line, -1, &text, centre, 0, 15);
    OffsetRect(&text, 0, ch);
  }
  RECT bottom = {text.left, item.bottom - 2 - ch, text.right, item.bottom - 2};
  DrawTextShadow(dc, comment, -1, &bottom, centre, 0, 15);
  int control = MarkStatusControl(r);
  if (control) {
    std::string upper = MarkWord(GetParent(di->hwndItem), control, true);
    int colour = r->deleteMark ? 12 : r->archiveRequest ? 14 : 15;
    OffsetRect(&bottom, 0, -ch);
    DrawTextShadow(dc, upper.c_str(), -1, &bottom, centre, colour, 0);
  }
  SelectObject(dc, oldFont);
  // The cross comes after picture and texts so that it lies over them.
  if (r->deleteMark) CrossOutItem(dc, &item);
  RECT frame = {item.left, item.top, item.right - 1, item.bottom - 1};
  DrawFrame3DColors(dc, &frame, frameA, frameB);
}
