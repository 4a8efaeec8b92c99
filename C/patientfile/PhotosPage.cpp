/* The photo page of the documents (template 206): up to four pictures of
 * the current patient's PHOTOS2.DAT record in 1, 2 or 4 cells. The page's
 * window text holds the record's 1040-character path block; properties
 * 3838-3841 cache the pictures loaded for slots 0-3. */
#include "C/patientfile/Photos2.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FileSystem.h"
#include "C/frame/Profile.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"

namespace {
// Shows and edits a patient's picture slots, cell n standing for slot n. RechargePhotosPage reads
// the record, puts its block into the page's text and settles the cell count; erasing and painting
// then load a slot's picture on first need and keep it as a window property. Choosing or blanking
// a picture goes through the record, and the page is reloaded from it. The cell count and the
// selected slot are process-wide, not kept per page.
const int kCellules[3] = {1, 2, 4};
int g_cellules = 1;
// Has to stay below g_cellules, or the selection would lie in a cell that is not shown; code that
// lowers the count puts it back to 0.
int g_slot = 0;

int EnEdition(void) { return GetModeFiche() == 1; }

// RemovePropA hands back the handle, so a picture is detached from the page before it is freed and
// ImageSlot cannot find it again.
void LibereCache(HWND page)
{
  for (int i = 0; i < PHOTO_SLOTS; i++) {
    HGLOBAL h = (HGLOBAL)RemovePropA(page, MAKEINTATOM(PROP_PHOTO_SLOT0 + i));
    if (h) GlobalFree(h);
  }
}

// Returns all 1045 bytes, zeros included, so that CheminSlotPhoto can look at offset 780 for slot
// 3 even when the page's text is empty.
std::string Bloc(HWND page)
{
  char block[PHOTO_BLOCK_ALLOC] = "";
  GetWindowTextA(page, block, sizeof block);
  return std::string(block, PHOTO_BLOCK_ALLOC);
}

// The page keeps ownership of the handle, so callers must not free it. A picture that fails to
// load is not cached: the next call tries the file again.
HGLOBAL ImageSlot(HWND page, int slot)
{
  HGLOBAL h = (HGLOBAL)GetPropA(page, MAKEINTATOM(PROP_PHOTO_SLOT0 + slot));
  if (h) return h;
  const std::string path = CheminSlotPhoto(Bloc(page).c_str(), slot);
  if (path.empty()) return NULL;
  h = LitImagePhoto(path.c_str());
  if (h) SetPropA(page, MAKEINTATOM(PROP_PHOTO_SLOT0 + slot), h);
  return h;
}

// The area starts two pixels right of the panel. A row is half the panel's height, so a grid of
// four cells is about as tall as the panel.
RECT Zone(HWND page, int *rowHeight)
{
  RECT cadre, client;
  GetChildRect(GetDlgItem(page, IDC_PHOTO_CADRE), page, &cadre);
  GetClientRect(page, &client);
  *rowHeight = (cadre.bottom - cadre.top) / 2;
  RECT z = {cadre.right + 2, cadre.top, client.right - 2, client.bottom};
  return z;
}

/* The picture's rectangle in a cell: fitted in the cell shrunk by one
 * pixel, pushed towards the centre of the grid. */
int RectImage(HWND page, int cell, const RECT *c, RECT *out)
{
  HGLOBAL h = ImageSlot(page, cell);
  if (!h) return 0;
  ScopedGlobalLock lock(h);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi) return 0;
  RECT in = {c->left + 1, c->top + 1, c->right - 1, c->bottom - 1};
  // A top-down bitmap has a negative biHeight, hence abs.
  RECT r = AjustePhotoRect(&in, bi->biWidth, abs(bi->biHeight));
  // The fitted picture arrives centred. The left column is moved right, and with four cells the
  // top row is moved down, until the picture touches the inner edge. A 200 x 100 picture in a 98 x
  // 98 interior is 98 x 49: in cell 0 of four it drops by about 24 pixels.
  if (g_cellules > 1 && (cell == 0 || cell == 2)) OffsetRect(&r, in.right - r.right, 0);
  if (g_cellules == 4 && (cell == 0 || cell == 1)) OffsetRect(&r, 0, in.bottom - r.bottom);
  *out = r;
  return 1;
}

void DessineImage(HWND page, HDC dc, int cell, const RECT *r)
{
  HGLOBAL h = ImageSlot(page, cell);
  ScopedGlobalLock lock(h);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (bi) DessineImagePhoto(dc, bi, r);
}

void Peint(HWND page)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  int rowHeight = 0;
  const RECT zone = Zone(page, &rowHeight);
  for (int cell = 0; cell < g_cellules; cell++) {
    const RECT c = CellulePhoto(&zone, g_cellules, cell, rowHeight);
    RECT r;
    const int image = RectImage(page, cell, &c, &r);
    if (image) DessineImage(page, dc, cell, &r);
    // Outside edit mode an empty cell gets no frame. In edit mode it is framed, so that it can be
    // seen and clicked.
    if (!EnEdition() && !image) continue;
    const int choisie = EnEdition() && cell == g_slot;
    DrawFrame3DPens(dc, &c, choisie ? 2 : 7, choisie ? 10 : 15);
    RECT in = {c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
    DrawFrame3DPens(dc, &in, 8, 7);
  }
  EndPaint(page, &ps);
}

/* The background erased around the pictures, which are painted over. */
void EffaceFond(HWND page, HDC dc)
{
  // Takes the same rectangles as Peint, so the area left out is the one the pictures cover. The
  // clipping stays on dc after the return: the caller has to save and restore it.
  int rowHeight = 0;
  const RECT zone = Zone(page, &rowHeight);
  for (int cell = 0; cell < g_cellules; cell++) {
    const RECT c = CellulePhoto(&zone, g_cellules, cell, rowHeight);
    RECT r;
    if (RectImage(page, cell, &c, &r)) ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

void CocheCellules(HWND page)
{
  for (int i = 0; i < 3; i++)
    CheckDlgButton(page, IDC_PHOTO_CELLULES1 + i, kCellules[i] == g_cellules ? BST_CHECKED : BST_UNCHECKED);
}

void AfficheCommentaires(HWND page)
{
  // A checked box hides the labels. Their id may read as -1 or as its 16-bit form 0xFFFF; the
  // second counts only for a Static control.
  const int cache = IsDlgButtonChecked(page, IDC_PHOTO_COMMENT) == BST_CHECKED;
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = "";
    GetClassNameA(c, cls, sizeof cls);
    if (GetDlgCtrlID(c) == -1 || (GetDlgCtrlID(c) == 0xFFFF && lstrcmpiA(cls, "Static") == 0))
      ShowWindow(c, cache ? SW_HIDE : SW_SHOW);
  }
}

void Init(HWND page)
{
  Qctrl_RegisterClasses();
  RECT cadre, client;
  GetChildRect(GetDlgItem(page, IDC_PHOTO_CADRE), page, &cadre);
  GetClientRect(page, &client);
  /* The panel stands at the page's left edge: the buttons share its width
   * (a quarter each, from an eighth in). */
  const int largeur = cadre.right - cadre.left;
  // For a panel 160 wide, w is 40 and x0 is 20 from its left edge: the three buttons run from 20
  // to 140, leaving 20 on each side.
  const int w = largeur / 4, h = (client.bottom - cadre.bottom) / 2;
  const int x0 = cadre.left + largeur / 8;
  for (int i = 0; i < 3; i++) {
    char text[40];
    snprintf(text, sizeof text, "BB:&%d^%d photo(s)", kCellules[i], kCellules[i]);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    CreateWindowExA(0, "bouton", text, style, x0 + i * w, cadre.bottom + 2, w, h > 12 ? h : 12, page,
                    (HMENU)(INT_PTR)(IDC_PHOTO_CELLULES1 + i), GetModuleHandleA(NULL), NULL);
  }
  InitDlgLayout(page);
  LibereCache(page);
  CheckDlgButton(page, IDC_PHOTO_COMMENT, ReadProfileInt("Photo", "Comment") ? BST_CHECKED : BST_UNCHECKED);
  AfficheCommentaires(page);
  g_cellules = 1;
  // The buttons are checked before the reload because, in edit mode, RechargePhotosPage reads the
  // cell count back from them.
  CocheCellules(page);
  RechargePhotosPage(page);
}

void Choisit(HWND page, int radio)
{
  const int32_t numero = NumPatientCourant();
  if (numero <= 0) return;
  std::string folder = radio ? DossierRadioPatient(numero) : DossierImagePatient(numero);
  if (radio && !DirectoryExists(folder.c_str())) {
    const char *root = Vizova_XRayRoot();
    folder = root ? root : "";
  }
  char path[MAX_PATH];
  int stocke = 0;
  // path holds nothing until the dialog reports a choice, so the result is tested first. A file
  // already in the patient's IMAGE or X-ray folder is stored where it lies; another goes through
  // ImportePhotoPatient, whose shared buffer is copied at once into choisi.
  if (ChoisitFichierPhoto(page, folder.c_str(), path) && path[0]) {
    std::string choisi = path;
    if (!MarqueCheminPhoto(path, numero)) choisi = ImportePhotoPatient(path, numero);
    stocke = EcritPhoto2(numero, choisi.c_str(), g_slot);
    const size_t slash = choisi.find_last_of('\\');
    if (slash != std::string::npos) WriteProfileSetting("Photo", "Dir", choisi.substr(0, slash).c_str());
  }
  // The X-ray button reloads the page even when the dialog is cancelled; the image button does so
  // only after a successful write.
  if (stocke || radio) RechargePhotosPage(page);
}

void Commande(HWND page, int id)
{
  switch (id) {
  case IDC_PHOTO_IMAGE:
  case IDC_PHOTO_RADIO:
    Choisit(page, id == IDC_PHOTO_RADIO);
    break;
  case IDC_PHOTO_EFFACE:
    if (NumPatientCourant() > 0) EffacePhoto2(NumPatientCourant(), g_slot);
    RechargePhotosPage(page);
    break;
  case IDC_PHOTO_COMMENT:
    WriteProfileSetting("Photo", "Comment", IsDlgButtonChecked(page, IDC_PHOTO_COMMENT) == BST_CHECKED ? "1" : "0");
    AfficheCommentaires(page);
    break;
  case IDC_PHOTO_CELLULES1:
  case IDC_PHOTO_CELLULES2:
  case IDC_PHOTO_CELLULES4:
    // Needs the three button ids to be consecutive and in the order of kCellules. Going from four
    // cells to two with slot 3 selected brings the selection back to slot 0; the paths of the
    // hidden slots stay in the record.
    g_cellules = kCellules[id - IDC_PHOTO_CELLULES1];
    if (g_slot >= g_cellules) g_slot = 0;
    CocheCellules(page);
    InvalidateRect(page, NULL, TRUE);
    break;
  case IDOK:
    // Enter moves the focus to the next control instead of closing anything.
    SendMessageA(page, WM_NEXTDLGCTL, 0, FALSE);
    break;
  default:
    break;
  }
}

void Clic(HWND page, LPARAM lp)
{
  if (!EnEdition()) return;
  // Mouse coordinates are signed, so each half is cast to short before it is widened.
  const POINT pt = {(short)LOWORD(lp), (short)HIWORD(lp)};
  int rowHeight = 0;
  const RECT zone = Zone(page, &rowHeight);
  for (int cell = 0; cell < g_cellules; cell++) {
    const RECT c = CellulePhoto(&zone, g_cellules, cell, rowHeight);
    if (!PtInRect(&c, pt)) continue;
    g_slot = cell;
    InvalidateRect(page, NULL, TRUE);
    return;
  }
}
}  // namespace

int NbCellulesPhotos(void) { return g_cellules; }
int SlotPhotoSelectionne(void) { return g_slot; }

// The highest used slot decides: paths in slots 0 and 3 give four cells, with 1 and 2 empty. Slot
// 0 needs no test, one cell being the minimum.
int CellulesPourBlocPhotos(const char *block)
{
  if (!CheminSlotPhoto(block, 2).empty() || !CheminSlotPhoto(block, 3).empty()) return 4;
  return CheminSlotPhoto(block, 1).empty() ? 1 : 2;
}

// With area {100, 0, 500, 400}, four cells and rowHeight 150, cell 3 is {300, 150, 500, 300}. With
// one or two cells rowHeight is unused and the area's full height is kept.
RECT CellulePhoto(const RECT *area, int count, int cell, int rowHeight)
{
  RECT r = *area;
  const int mid = area->left + (area->right - area->left) / 2;
  if (count >= 2) {
    if (cell % 2 == 0) r.right = mid;
    else r.left = mid;
  }
  if (count == 4) {
    r.top = area->top + (cell / 2) * rowHeight;
    r.bottom = r.top + rowHeight;
  }
  return r;
}

int RechargePhotosPage(HWND page)
{
  if (!page) return 0;
  // The cached pictures are known by slot only, so they must go before the text names other files,
  // or the previous patient's pictures would be shown.
  LibereCache(page);
  SetWindowTextA(page, "");
  const int32_t numero = NumPatientCourant();
  char *block = numero > 0 ? LitPhotos2(numero) : NULL;
  /* The block kept in the page's text while it belongs to the patient shown. */
  if (block && GetModeFiche() != 2) SetWindowTextA(page, block);
  // Edit mode keeps the count chosen with the buttons, so an empty cell stays available for a new
  // picture. Otherwise the count follows the record, and mode 2 shows one empty cell.
  if (EnEdition()) {
    for (int i = 0; i < 3; i++)
      if (IsDlgButtonChecked(page, IDC_PHOTO_CELLULES1 + i) == BST_CHECKED) g_cellules = kCellules[i];
  } else {
    g_cellules = block && GetModeFiche() != 2 ? CellulesPourBlocPhotos(block) : 1;
  }
  CocheCellules(page);
  if (g_slot >= g_cellules) g_slot = 0;
  for (int id : {IDC_PHOTO_IMAGE, IDC_PHOTO_RADIO, IDC_PHOTO_EFFACE})
    EnableWindow(GetDlgItem(page, id), EnEdition() && numero > 0);
  InvalidateRect(page, NULL, TRUE);
  // Tells whether a record was read, even in mode 2 where its block is not shown.
  const int found = block != NULL;
  free(block);
  return found;
}

INT_PTR CALLBACK PhotosPageDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Init(page);
    return TRUE;
  case WM_COMMAND:
    Commande(page, LOWORD(wp));
    return TRUE;
  case WM_LBUTTONDOWN:
    Clic(page, lp);
    return TRUE;
  case WM_PAINT:
    Peint(page);
    return TRUE;
  case WM_SIZE:
    ResizeDlgLayout(page);
    InvalidateRect(page, NULL, TRUE);
    return FALSE;
  case WM_ERASEBKGND: {
    /* The paint's own dc: its clipping is given back for the pictures. */
    const int saved = SaveDC((HDC)wp);
    // The pictures must be clipped out before FichePageMessage handles the erase.
    EffaceFond(page, (HDC)wp);
    int handled = 0;
    const INT_PTR r = FichePageMessage(page, msg, wp, lp, 7, 0, &handled);
    RestoreDC((HDC)wp, saved);
    return handled ? r : FALSE;
  }
  // The cached pictures are released while the window still has its properties; the message then
  // goes on to FichePageMessage.
  case WM_DESTROY:
    LibereCache(page);
    break;
  default:
    break;
  }
  int handled = 0;
  const INT_PTR r = FichePageMessage(page, msg, wp, lp, 7, 0, &handled);
  return handled ? r : FALSE;
}
