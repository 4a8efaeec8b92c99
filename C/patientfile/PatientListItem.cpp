/* The result item of the patient lists: filling it from the current-patient
 * buffers, its memory block, and the owner drawing of the lists. */
#include "C/patientfile/PatientListItem.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/Scoped.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientSearchIds.h"

namespace {

/* Significant length of a fixed-width field: up to its NUL, trailing blanks cut. */
int Longueur(const char *field, int width)
{
  // The width is tested before the byte is read, so a field that fills its whole width needs no
  // terminator. A field of blanks alone gives 0.
  int n = 0;
  while (n < width && field[n]) n++;
  while (n > 0 && (unsigned char)field[n - 1] <= ' ') n--;
  return n;
}

/* The field copied into `dst` (width bytes), blank-padded; `trim` also drops
 * the leading blanks. */
void CopiePadded(char *dst, int width, const char *src, int srcWidth, int trim)
{
  // With `trim`, "  Mme" in a 30-byte field gives n = 5 and b = 2, so 3 characters are copied from
  // offset 2 and blanks fill the rest.
  int n = Longueur(src, srcWidth);
  int b = 0;
  if (trim)
    while (b < n && (unsigned char)src[b] <= ' ') b++;
  int len = n - b;
  // A source longer than the destination is cut here, which keeps the copy below inside `width`
  // bytes.
  if (len > width) len = width;
  memset(dst, ' ', width);
  memcpy(dst, src + b, len);
}

/* The file number trimmed and set right in its six places. */
void Dossier(PatientListItem *item, const char *dossier)
{
  int n = Longueur(dossier, 6);
  // " 123  " gives n = 4 and b = 1, so its 3 characters land at offset 6 - 3 = 3 as "   123". An
  // empty field leaves six blanks. n - b cannot exceed 6, so the copy stays inside the field.
  int b = 0;
  while (b < n && dossier[b] == ' ') b++;
  memset(item->dossier, ' ', 6);
  memcpy(item->dossier + 6 - (n - b), dossier + b, n - b);
}

/* What both engines take from the patient record. */
void ChampsDuDossier(PatientListItem *item, const CLIENTW *c)
{
  // The number has to be set before ChampsExtension runs, which compares it with the extension
  // record's own number.
  item->numero = c->numero;
  Dossier(item, c->dossier);
  // The low byte alone is used: practice 3 gives the character '3'.
  item->praticien = (char)('0' + (c->cabinet & 0xFF));
  // Without a birth date the field keeps the zero bytes of the caller's memset, so Longueur finds
  // 0 characters and the cell stays empty.
  if (c->dateNaissance) {
    char date[16];
    Zeruda_PackedDateText(c->dateNaissance, date);
    // Ten characters fill the field completely, so it carries no terminator and must be read with
    // its length.
    memcpy(item->naissance, date, sizeof item->naissance);
  }
  item->archive = EstPatientArchive(c) ? CLIENT_MARQUE_ARCHIVE : 0;
  memcpy(item->ville, c->ville, sizeof item->ville);
}

/* The bytes 61-87 and the text block 9 of the extension record in the buffer. */
void ChampsExtension(PatientListItem *item)
{
  const CLIENTW2 *c2 = Clients2Courant();
  // The extension buffer can hold another patient's record or a short one; both then stay zero
  // instead of showing someone else's data.
  if (!c2 || Clients2Taille() < CLIENTW2_HEADER_END || c2->numero != item->numero) return;
  memcpy(item->immat, c2->nom2, sizeof item->immat);
  const Clients2Variable *v = (const Clients2Variable *)((const char *)c2 + CLIENTW2_FIXED);
  // An older record stops here with `immat` already filled and `texte9` still empty.
  if (v->version < 10) return;
  /* Block 9 counts from 1: the pair at 748. */
  const Clients2Pair &p = v->pairs[C2_BLOC_TEXTE748];
  // The upper bound of 255 leaves room for the terminator in `text`; the offset check refuses a
  // block that would overlap the header.
  if (p.length < 1 || p.length > 255 || p.offset < CLIENTW2_HEADER_END) return;
  // The block must end inside the bytes really held in the buffer; the sum is made in size_t so
  // that it cannot wrap in a narrower type.
  if ((size_t)p.offset + (size_t)p.length > Clients2Taille()) return;
  char text[256];
  memcpy(text, (const char *)c2 + p.offset, p.length);
  text[p.length] = 0;
  Qctrl_Trim(text);
  // The block can hold 255 characters but the item takes 127 and a terminator, so longer text is
  // cut.
  snprintf(item->texte9, sizeof item->texte9, "%.127s", text);
}

int CommencePar(const char *field, int width, const char *prefix, int n)
{
  // An empty criterion matches nothing, which leaves the caller on the first phone.
  return n > 0 && n <= width && memcmp(field, prefix, n) == 0;
}

}  // namespace

void FillResultItemFromIndex(HWND, PatientListItem *item, const char *telephone, int telLen, int telPasse,
                             int lireExtension)
{
  memset(item, 0, sizeof *item);
  const CLIENTW *c = ClientCourant();
  const tag_clie3Indx *ix = IndexCourant();
  ChampsDuDossier(item, c);
  // The civility loses its leading blanks as well; the name and first name below keep theirs.
  CopiePadded(item->civilite, sizeof item->civilite, ix->civilite, sizeof ix->civilite, 1);
  CopiePadded(item->nom, sizeof item->nom, ix->nom, sizeof ix->nom, 0);
  CopiePadded(item->prenom, sizeof item->prenom, ix->prenom, sizeof ix->prenom, 0);
  const char *phones[3] = {ix->telephone1, ix->telephone2, ix->telephone3};
  const char *shown = phones[0];
  // With `telPasse` 2 and criterion "06", a second phone beginning with "06" is shown even if the
  // first one does too. If the second does not match, the three are tried in order, and with no
  // match at all the first phone stays.
  if (telPasse >= 1 && telPasse <= 3) {
    if (CommencePar(phones[telPasse - 1], 32, telephone, telLen)) {
      shown = phones[telPasse - 1];
    } else {
      for (const char *p : phones)
        if (CommencePar(p, 32, telephone, telLen)) {
          shown = p;
          break;
        }
    }
  }
  memcpy(item->telephone, shown, sizeof item->telephone);
  memcpy(item->champ458, ix->numSS, sizeof item->champ458);
  if (lireExtension) ChampsExtension(item);
  item->fin = 0;
}

void FillResultItemFromRecord(PatientListItem *item)
{
  // The phone, `champ458` and extension fields are not filled on this path and stay zero.
  memset(item, 0, sizeof *item);
  const CLIENTW *c = ClientCourant();
  ChampsDuDossier(item, c);
  CopiePadded(item->civilite, sizeof item->civilite, c->civilite, sizeof c->civilite, 1);
  CopiePadded(item->nom, sizeof item->nom, c->nom, sizeof c->nom, 0);
  CopiePadded(item->prenom, sizeof item->prenom, c->prenom, sizeof c->prenom, 0);
}

HGLOBAL NewPatientListItem(const PatientListItem *item)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PatientListItem));
  if (!h) return NULL;
  {
    // The inner scope ends the lock before the block is freed below, which is reached when the
    // lock gave no pointer.
    ScopedGlobalLock lock(h);
    if (lock.Get()) {
      memcpy(lock.Get(), item, sizeof *item);
      ((PatientListItem *)lock.Get())->fin = 0;
      return h;
    }
  }
  GlobalFree(h);
  return NULL;
}

void FreePatientListItem(HGLOBAL block)
{
  if (block) GlobalFree(block);
}

int AddPatientListItem(HWND list, const PatientListItem *item)
{
  HGLOBAL h = NewPatientListItem(item);
  if (!h) return 0;
  // Once accepted, the handle is the entry's item data and belongs to the list; it is freed when
  // WM_DELETEITEM arrives. A refused handle has no entry to do that, so it is freed here.
  LRESULT r = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)h);
  if (r == LB_ERR || r == LB_ERRSPACE) {
    FreePatientListItem(h);
    return 0;
  }
  return 1;
}

void MeasurePatientListItem(MEASUREITEMSTRUCT *mis)
{
  // Font 2 is also the one DrawPatientListItem selects, so the row height fits the text drawn in
  // it.
  HFONT font = GetAppHandles()->hFonts[2];
  ScopedWindowDC dc(NULL);
  TEXTMETRICA tm;
  {
    ScopedSelect sel(dc.Get(), font);
    GetTextMetricsA(dc.Get(), &tm);
  }
  mis->itemHeight = tm.tmHeight + 4;
}

static int LitBloc(HGLOBAL h, PatientListItem *out)
{
  ScopedGlobalLock lock(h);
  // A block smaller than an item is refused, so the copy never reads past its end.
  if (!lock.Get() || lock.Size() < sizeof *out) return 0;
  memcpy(out, lock.Get(), sizeof *out);
  return 1;
}

int GetPatientListItem(HWND list, int index, PatientListItem *out)
{
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, index, 0);
  if (data == LB_ERR) return 0;
  return LitBloc((HGLOBAL)data, out);
}

/* ---- Drawing ---- */

namespace {

const COLORREF kGrisClair = RGB(192, 192, 192);

/* The column of header `id`, in the list's coordinates; 0 when the header is missing. */
int Colonne(HWND dialog, HWND list, int id, int *left, int *right)
{
  HWND h = GetDlgItem(dialog, id);
  if (!h) return 0;
  RECT r;
  GetChildRect(h, list, &r);
  *left = r.left;
  *right = r.right;
  return 1;
}

void Cellule(HDC dc, HWND dialog, HWND list, const RECT &row, int id, const char *text, int len, UINT align)
{
  int left, right;
  if (!Colonne(dialog, list, id, &left, &right)) return;
  // A header from 100 to 200 gives text from 104 to 195 and the grey separator at 204.
  RECT r = {left + 4, row.top, right - 5, row.bottom};
  // `len` is passed because most item fields have no terminator; DT_NOPREFIX keeps an "&" in a
  // name from becoming an underline.
  DrawTextA(dc, text, len, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  Qctrl_DrawLine(dc, right + 4, row.top, row.bottom - row.top, kGrisClair, 1);
}

}  // namespace

int DrawPatientListItem(const DRAWITEMSTRUCT *dis, HWND dialog, int textMode)
{
  if (!dis || dis->CtlID == IDC_RECH_CACHEE) return 0;
  HDC dc = dis->hDC;
  const RECT &row = dis->rcItem;
  // Item -1 is the focus on an empty list, which has no data to read. DrawFocusRect inverts
  // pixels, so for a focus change one call draws or removes the rectangle without repainting the
  // row.
  if (dis->itemID == (UINT)-1 || dis->itemAction == ODA_FOCUS) {
    DrawFocusRect(dc, &row);
    return 1;
  }
  PatientListItem it;
  if (!LitBloc((HGLOBAL)dis->itemData, &it)) return 0;
  HWND list = dis->hwndItem;
  const int selected = (dis->itemState & ODS_SELECTED) != 0;
  COLORREF fond = GetSysColor(COLOR_HIGHLIGHT), texte = RGB(255, 255, 255);
  if (!selected) {
    fond = Qctrl_SkinColour(QCTRL_SKIN_LIST);
    // When the skin gives no list colour, the system window colour is used.
    if (fond == CLR_INVALID) fond = GetSysColor(COLOR_WINDOW);
    texte = Qctrl_ListTextColour(list, NULL, NULL);
  }
  {
    ScopedGdiObject brush(CreateSolidBrush(fond));
    FillRect(dc, &row, (HBRUSH)brush.Get());
  }
  HGDIOBJ oldFont = SelectFont(dc, 2);
  int oldMode = SetBkMode(dc, textMode);
  COLORREF oldColour = SetTextColor(dc, texte);

  char buf[256];
  // `buf` serves the number first and the display name afterwards, so each cell must be drawn
  // before the next text is built.
  snprintf(buf, sizeof buf, "%ld", (long)it.numero);
  Cellule(dc, dialog, list, row, IDC_RECH_ENTETE_NUMERO, buf, -1, DT_RIGHT);
  Cellule(dc, dialog, list, row, IDC_RECH_ENTETE_PRATICIEN, &it.praticien, 1, DT_CENTER);
  Dedod_NomAffichage(it.civilite, sizeof it.civilite, it.nom, sizeof it.nom, it.prenom, sizeof it.prenom, buf);
  Cellule(dc, dialog, list, row, IDC_RECH_ENTETE_NOM, buf, -1, DT_LEFT);
  Cellule(dc, dialog, list, row, IDC_RECH_ENTETE_VILLE, it.ville, Longueur(it.ville, sizeof it.ville), DT_LEFT);
  Cellule(dc, dialog, list, row, IDC_RECH_ENTETE_NAISSANCE, it.naissance, Longueur(it.naissance, 10), DT_LEFT);
  Cellule(dc, dialog, list, row, IDC_RECH_ENTETE_DOSSIER, it.dossier, 6, DT_RIGHT);
  Qctrl_DrawLine(dc, row.left, row.bottom - 1, row.right - row.left, kGrisClair, 0);
  // The fill above erased any focus rectangle; drawing it again keeps the next ODA_FOCUS inversion
  // in step.
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dc, &row);

  // The device context is the list's own, so its colour, mode and font are put back.
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  if (oldFont) SelectObject(dc, oldFont);
  return 1;
}

int PatientListDialogMessage(HWND dialog, UINT msg, LPARAM lp, int owningList)
{
  switch (msg) {
  case WM_MEASUREITEM:
    MeasurePatientListItem((MEASUREITEMSTRUCT *)lp);
    return 1;
  case WM_DRAWITEM:
    DrawPatientListItem((const DRAWITEMSTRUCT *)lp, dialog, TRANSPARENT);
    return 1;
  case WM_DELETEITEM: {
    const DELETEITEMSTRUCT *del = (const DELETEITEMSTRUCT *)lp;
    // Other lists may hold the same handles; freeing on their deletions too would free a block
    // twice.
    if ((int)del->CtlID == owningList) FreePatientListItem((HGLOBAL)del->itemData);
    return 1;
  }
  }
  return 0;
}
