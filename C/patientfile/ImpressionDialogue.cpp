/* The print-font dialog 8070: for each of the six styles (three styles, each
 * proportional and fixed-pitch) a face among the default printer's and a
 * size that keeps the style's line on the page; saving writes the six keys
 * of section "IMPRESSION". Face items are 33 characters: the kind letter and
 * the face padded with blanks to 32. */
#include "C/patientfile/Impression.h"
#include "C/patientfile/ImpressionInterne.h"
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

namespace {

// ITEM_POLICE does not count the terminator, hence the buffers of ITEM_POLICE + 1 bytes.
enum { ITEM_POLICE = 33, TAILLES_MAX = 32 };

/* The six face combos, in the order proportional then fixed-pitch. */
const int kFaces[2][STYLES_IMPRESSION] = {{IDC_IMPR_TITRE, IDC_IMPR_TABLEAU, IDC_IMPR_CONDENSE},
                                          {IDC_IMPR_TITRE_FIXE, IDC_IMPR_TABLEAU_FIXE, IDC_IMPR_CONDENSE_FIXE}};

// Handed to AjouteFace through the LPARAM of the font enumeration.
struct ListeFaces {
  HWND combo;
  int fixedOnly;
};

// 'T' and "Arial" give "TArial" followed by 27 blanks, 33 characters in all. The fixed padding
// lets ChargeChoix find a stored face again by exact text.
void FormatItemPolice(char kind, const char *face, char *out)
{
  snprintf(out, ITEM_POLICE + 1, "%c%-32.32s", kind, face);
}

// Answers 1 even for a face it skips, because 0 would end the enumeration.
int CALLBACK AjouteFace(const LOGFONTA *lf, const TEXTMETRICA *, DWORD type, LPARAM param)
{
  const ListeFaces *liste = (const ListeFaces *)param;
  // The two low bits of lfPitchAndFamily hold the pitch; the others hold the family.
  if (liste->fixedOnly && (lf->lfPitchAndFamily & 3) != FIXED_PITCH) return 1;
  if (lf->lfFaceName[0] == '@') return 1;   /* vertical variants */
  char item[ITEM_POLICE + 1];
  FormatItemPolice(TypePolice(type), lf->lfFaceName, item);
  /* Once per face: a face the printer and the system both offer keeps its first kind. */
  int count = (int)SendMessageA(liste->combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    char other[64] = "";
    if (SendMessageA(liste->combo, CB_GETLBTEXTLEN, i, 0) < (LRESULT)sizeof other)
      SendMessageA(liste->combo, CB_GETLBTEXT, i, (LPARAM)other);
    // Compared from the second character, so that the same face under another kind letter counts
    // as a duplicate.
    if (strcmp(other + 1, item + 1) == 0) return 1;
  }
  SendMessageA(liste->combo, CB_ADDSTRING, 0, (LPARAM)item);
  return 1;
}

/* The face item selected in a combo (34 bytes), "" when none. */
void ItemChoisi(HWND dlg, int combo, char *item)
{
  item[0] = 0;
  int sel = (int)SendDlgItemMessageA(dlg, combo, CB_GETCURSEL, 0, 0);
  // A longer text would overrun the caller's 34 bytes, so it is treated as no selection.
  if (sel < 0 || SendDlgItemMessageA(dlg, combo, CB_GETLBTEXTLEN, sel, 0) > ITEM_POLICE) return;
  SendDlgItemMessageA(dlg, combo, CB_GETLBTEXT, sel, (LPARAM)item);
}

/* Rebuilds the size list of a face combo from its selected face; the
 * largest size is selected. */
void RemplitTailles(HWND dlg, HDC printer, int combo, int caracteres)
{
  // The size combo of a face has the face combo's id plus 1; the resource ids must keep this
  // pairing. The list is emptied even when no face is selected, so that no sizes of an earlier
  // face remain.
  SendDlgItemMessageA(dlg, combo + 1, CB_RESETCONTENT, 0, 0);
  char item[ITEM_POLICE + 1];
  ItemChoisi(dlg, combo, item);
  if (!item[0]) return;
  char face[ITEM_POLICE + 1];
  strcpy(face, item + 1);
  Qctrl_Trim(face);
  int sizes[TAILLES_MAX];
  int n = TaillesPolice(printer, face, item[0], caracteres, sizes, TAILLES_MAX);
  for (int i = 0; i < n; i++) {
    char text[8];
    // Padded to three places, so that "  8" comes before " 12" in text order too. Whoever reads
    // the text back trims it.
    snprintf(text, sizeof text, "%3d", sizes[i]);
    SendDlgItemMessageA(dlg, combo + 1, CB_ADDSTRING, 0, (LPARAM)text);
  }
  // The sizes come in increasing order, so the last item is the largest.
  if (n > 0) SendDlgItemMessageA(dlg, combo + 1, CB_SETCURSEL, n - 1, 0);
}

/* Selects the stored choices of the six styles. */
void ChargeChoix(HWND dlg, HDC printer)
{
  for (int fixe = 0; fixe < 2; fixe++)
    for (int style = 0; style < STYLES_IMPRESSION; style++) {
      int combo = kFaces[fixe][style];
      char value[161], kind, face[32], size[16], item[ITEM_POLICE + 1];
      LitStyleImpression(style, fixe, value);
      // Drops the first-item selection made by RemplitPolices; a style whose stored value cannot
      // be used thus shows no face and no sizes.
      SendDlgItemMessageA(dlg, combo, CB_SETCURSEL, (WPARAM)-1, 0);
      SendDlgItemMessageA(dlg, combo + 1, CB_RESETCONTENT, 0, 0);
      if (!DecoupeStyleImpression(value, &kind, face, size)) continue;
      FormatItemPolice(kind, face, item);
      // The kind letter is part of the searched text. For "TArial,16" the item is 'T' and the
      // padded "Arial"; the same face listed under 'I' is not found.
      int found = (int)SendDlgItemMessageA(dlg, combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)item);
      if (found < 0) continue;   /* a face the printer does not offer: no selection */
      SendDlgItemMessageA(dlg, combo, CB_SETCURSEL, found, 0);
      // This selects the largest size, which stays selected when the stored size is not among
      // those offered.
      RemplitTailles(dlg, printer, combo, GetStyleImpression(style, fixe)->caracteresParLigne);
      Qctrl_Trim(size);
      int count = (int)SendDlgItemMessageA(dlg, combo + 1, CB_GETCOUNT, 0, 0);
      for (int i = 0; i < count; i++) {
        char text[8] = "";
        SendDlgItemMessageA(dlg, combo + 1, CB_GETLBTEXT, i, (LPARAM)text);
        Qctrl_Trim(text);
        // Both texts are trimmed, so a stored "16" matches the list's " 16".
        if (strcmp(text, size) == 0) SendDlgItemMessageA(dlg, combo + 1, CB_SETCURSEL, i, 0);
      }
    }
}

/* Fills the six face combos from the default printer, then the stored
 * choices. 0 (after message 8703, the dialog ended) without a printer. */
int RemplitPolices(HWND dlg)
{
  HDC printer = CreateDCImprimanteParDefaut();
  if (!printer) {
    MessageImpression(dlg, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
    EndDialog(dlg, 0);
    return 0;
  }
  for (int fixe = 0; fixe < 2; fixe++)
    for (int style = 0; style < STYLES_IMPRESSION; style++) {
      // The row index doubles as the filter: row 1 holds the fixed-pitch combos.
      ListeFaces liste = {GetDlgItem(dlg, kFaces[fixe][style]), fixe};
      SendMessageA(liste.combo, CB_RESETCONTENT, 0, 0);
      EnumFontFamiliesA(printer, NULL, AjouteFace, (LPARAM)&liste);
      SendMessageA(liste.combo, CB_SETCURSEL, 0, 0);
    }
  // Needs the filled combos to search in and the open context to compute the sizes, hence its
  // place between the enumeration and DeleteDC.
  ChargeChoix(dlg, printer);
  DeleteDC(printer);
  return 1;
}

void EnregistreChoix(HWND dlg)
{
  Vizova_PreparePrintProfile();
  for (int fixe = 0; fixe < 2; fixe++)
    for (int style = 0; style < STYLES_IMPRESSION; style++) {
      int combo = kFaces[fixe][style];
      char item[ITEM_POLICE + 1], size[8] = "";
      ItemChoisi(dlg, combo, item);
      int sel = (int)SendDlgItemMessageA(dlg, combo + 1, CB_GETCURSEL, 0, 0);
      // A style without a face or a size is passed over, and its stored value stays as it was.
      if (!item[0] || sel < 0) continue;
      SendDlgItemMessageA(dlg, combo + 1, CB_GETLBTEXT, sel, (LPARAM)size);
      Qctrl_Trim(size);
      char face[ITEM_POLICE + 1], value[80];
      strcpy(face, item + 1);
      Qctrl_Trim(face);
      // Face "Arial" of kind 'T' at size 16 becomes "TArial,16", the form DecoupeStyleImpression
      // splits at its last comma.
      snprintf(value, sizeof value, "%c%s,%s", item[0], face, size);
      Zeruda_WriteProfile("IMPRESSION", GetStyleImpression(style, fixe)->cle, value, ZERUDA_PROFILE_PRINT);
    }
}

void InitDialogue(HWND dlg)
{
  const AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  RECT r;
  GetWindowRect(GetDlgItem(dlg, IDC_IMPR_TITRE), &r);
  // Eleven twelfths of the combo's height, multiplied before dividing to keep the precision: 24
  // pixels give 22.
  int height = (r.bottom - r.top) * 11 / 12;
  for (int fixe = 0; fixe < 2; fixe++)
    for (int style = 0; style < STYLES_IMPRESSION; style++) {
      // Item -1 is the selection field, item 0 the rows of the list; both need the height.
      SendDlgItemMessageA(dlg, kFaces[fixe][style], CB_SETITEMHEIGHT, (WPARAM)-1, height);
      SendDlgItemMessageA(dlg, kFaces[fixe][style], CB_SETITEMHEIGHT, 0, height);
    }
  CentreFenetreEcran(dlg);
  // Comes last because it may end the dialog when there is no default printer.
  RemplitPolices(dlg);
}

/* A face item: its kind's picture at the left, the face in its own face. */
void DessineItem(const DRAWITEMSTRUCT *di)
{
  // An empty combo asks for item -1, which has no text to draw.
  if (di->itemID == (UINT)-1) return;
  char item[64] = "";
  if (SendMessageA(di->hwndItem, CB_GETLBTEXTLEN, di->itemID, 0) < (LRESULT)sizeof item)
    SendMessageA(di->hwndItem, CB_GETLBTEXT, di->itemID, (LPARAM)item);
  HDC dc = di->hDC;
  RECT r = di->rcItem;
  bool selected = (di->itemState & ODS_SELECTED) != 0;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // Other kinds have no picture, but their text starts at the same 18-pixel indent, so the faces
  // stay aligned.
  UINT picture = item[0] == 'I' ? IDB_IMPR_POLICE_IMPRIMANTE : item[0] == 'T' ? IDB_IMPR_POLICE_TRUETYPE : 0;
  if (picture) {
    HBITMAP bitmap = LoadBitmapA(ResInstance(), MAKEINTRESOURCEA(picture));
    if (bitmap) {
      BITMAP bm;
      GetObjectA(bitmap, sizeof bm, &bm);
      DrawBitmapTransparent(dc, bitmap, r.left + 1, r.top + (r.bottom - r.top - bm.bmHeight) / 2, RGB(255, 255, 255));
      DeleteObject(bitmap);
    }
  }
  char face[64];
  strcpy(face, item[0] ? item + 1 : "");
  Qctrl_Trim(face);
  LOGFONTA lf = {};
  // A positive height is that of the character cell, so the face fills the row without exceeding
  // it.
  lf.lfHeight = r.bottom - r.top;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEVICE_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT text = r;
  text.left += 18;
  DrawTextA(dc, face, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The font must be out of the context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// Answers 0 for a control that is not a face combo, which Commande uses to ignore it.
int CaracteresDuCombo(int combo)
{
  for (int fixe = 0; fixe < 2; fixe++)
    for (int style = 0; style < STYLES_IMPRESSION; style++)
      if (kFaces[fixe][style] == combo) return GetStyleImpression(style, fixe)->caracteresParLigne;
  return 0;
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDC_IMPR_ENREGISTRER:
    EnregistreChoix(dlg);
    EndDialog(dlg, 1);
    return;
  case IDCANCEL:
    EndDialog(dlg, 0);
    return;
  case IDC_IMPR_PROPRIETES:
    // Accepted properties may change the faces on offer, so the combos are rebuilt. This reloads
    // the stored choices, and selections not yet saved are lost.
    if (ProprietesImprimante(dlg)) RemplitPolices(dlg);
    return;
  case IDOK:
    // Enter moves the focus to the next control instead of closing the dialog.
    PostMessageA(dlg, WM_NEXTDLGCTL, 0, 0);
    return;
  }
  int caracteres = CaracteresDuCombo(id);
  if (caracteres && code == CBN_SELCHANGE) {
    // The dialog keeps no printer context open; one is created for each change of face and deleted
    // after the sizes are computed.
    HDC printer = CreateDCImprimanteParDefaut();
    if (printer) {
      RemplitTailles(dlg, printer, id, caracteres);
      DeleteDC(printer);
    }
  }
}

}  // namespace

INT_PTR CALLBACK PoliceImpression_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    InitDialogue(dlg);
    return TRUE;
  case WM_DRAWITEM:
    DessineItem((const DRAWITEMSTRUCT *)lp);
    return TRUE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 93);
  case WM_CLOSE:
    // Closing the window answers 0 like a cancel; only saving answers 1.
    EndDialog(dlg, 0);
    return TRUE;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
