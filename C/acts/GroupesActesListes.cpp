/* The group acts' data in dialog 150: the group list (its 256-byte item
 * copies, drawing and height), the ordinary acts' codes, one group loaded
 * into the fields, its acts added and removed, the input checked, the group
 * written, renamed and deleted under the one key form of CleGroupeActe. */
#include "C/acts/GroupesActes.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

namespace {

// Feeds the group dialog from the act table and writes its fields back. The table is reached
// through a single current act, so loops and lookups that load others hold a ScopedActeCourant to
// put it back. The group list owns a copy of each record it shows; loading a group reads that
// copy, then looks up the sub-acts one by one. Saving rebuilds the record from the fields and the
// act list, and creating, renaming and deleting go through the key made by CleGroupeActe. The five
// M's measure the width of the code column.
const char MMMMM[] = "MMMMM";
// The number of M's that MeasureGroupeItem wraps to find the height of an item.
enum { M_HAUTEUR = 247 };

HWND Ctl(HWND dlg, int id) { return GetDlgItem(dlg, id); }

/* A movable, locked copy of the current act for an item of 113; null when none. */
NactePara *NouveauBlocGroupe(void)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(NactePara));
  NactePara *p = h ? (NactePara *)GlobalLock(h) : NULL;
  if (!p) {
    if (h) GlobalFree(h);
    return NULL;
  }
  *p = *GetNactePara();
  return p;
}

void LibereBlocGroupe(void *p)
{
  // The item keeps just the locked pointer; the handle needed to unlock and free it is found again
  // from that.
  HGLOBAL h = p ? GlobalHandle(p) : NULL;
  if (!h) return;
  GlobalUnlock(h);
  GlobalFree(h);
}

const NactePara *GroupeSelectionne(HWND dlg)
{
  HWND l = Ctl(dlg, IDC_GROUPES_LISTE);
  const int sel = (int)SendMessageA(l, LB_GETCURSEL, 0, 0);
  if (sel < 0) return NULL;
  // The pointer belongs to the list and is dead once the list is refilled, so a caller copies what
  // it needs beyond that.
  const LRESULT d = SendMessageA(l, LB_GETITEMDATA, (WPARAM)sel, 0);
  return d == LB_ERR ? NULL : (const NactePara *)d;
}

/* The typed text of `id`, trimmed. */
void Texte(HWND dlg, int id, char *out, int size)
{
  out[0] = 0;
  GetDlgItemTextA(dlg, id, out, size);
  Qctrl_Trim(out);
}

/* 1 when the practice has an act stored under `code` (6 bytes) other than
 * the one stored as `sauf` (null: any); the current act kept. */
int ActeExiste(const char *code, const char *sauf = NULL)
{
  ScopedActeCourant garde;
  // The exception lets a group find itself: a code stored with zero bytes differs from its
  // blank-padded key, yet the key can lead to that same record.
  return LoadActeParaByCode(code) == B_OK && !(sauf && !memcmp(GetNactePara()->code, sauf, 6));
}

/* The group's sub-act text for the list (" - CODE01 - CODE02 ..."). */
int TexteSousActes(const NactePara *g, char *out, int size)
{
  return FormatListeSousActes(out, size, (const char *)g + GROUPE_SOUS_ACTES_AT);
}

int LargeurMMMMM(HDC dc)
{
  SIZE s = {0, 0};
  GetTextExtentPoint32A(dc, MMMMM, 5, &s);
  return s.cx;
}

}  // namespace

void CleGroupeActe(const char *saisie, char *out)
{
  out[0] = (char)ACTE_GROUPE_MARQUE;
  const size_t n = saisie ? strnlen(saisie, GROUPE_CODE_SAISI) : 0;
  for (size_t i = 0; i < GROUPE_CODE_SAISI; i++) {
    // Typed "AB" gives the mark, A, B and three blanks. The unsigned type matters: as signed
    // values, accented characters would be negative and turn into blanks.
    const unsigned char c = i < n ? (unsigned char)saisie[i] : ' ';
    out[1 + i] = c < ' ' ? ' ' : (char)c;
  }
  out[6] = 0;
}

int FillGroupesList(HWND, HWND liste)
{
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  if (!OpenBtrActePara()) return 0;
  ScopedActeCourant garde;
  HCURSOR curseur = SetWaitCursor();
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  const int16_t cabinet = CabinetCourant();
  SetActeParaKey(cabinet, NULL);
  const char *garde150 = GetParmActeEtat()->groupe.code;
  int nombre = 0, choisi = -1;
  for (int st = BtrActeParaOperation(B_GET_GE, 0); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 0)) {
    const NactePara *a = GetNactePara();
    // The walk stops at the first record that is of another practice or not a group, so it relies
    // on the groups standing together in key order.
    if (a->cabinet != cabinet || !IsActeGroupe(a) || Zeruda_InterruptionDemandee()) break;
    // Counted as read, even when its copy cannot be allocated or added.
    nombre++;
    NactePara *bloc = NouveauBlocGroupe();
    if (!bloc) continue;
    const int i = (int)SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)bloc);
    if (i < 0) {
      // The list did not take this copy, so no WM_DELETEITEM will come to free it.
      LibereBlocGroupe(bloc);
      continue;
    }
    if (garde150[0] && !memcmp(a->code, garde150, 6)) choisi = i;
  }
  BtrActeParaOperation(B_CLOSE, 0);
  // Falls back on the first group when the kept code is empty or was not met.
  SendMessageA(liste, LB_SETCURSEL, (WPARAM)(choisi >= 0 ? choisi : 0), 0);
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  SetCursor(curseur);
  return nombre;
}

int FillCodesActesList(HWND liste)
{
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  if (!OpenBtrActePara()) return 0;
  ScopedActeCourant garde;
  const int16_t cabinet = CabinetCourant();
  // Six blanks sort after the byte 7 that opens a group's code, so the walk begins past the
  // groups.
  SetActeParaKey(cabinet, "      ");
  int nombre = 0;
  for (int st = BtrActeParaOperation(B_GET_GE, 0); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 0)) {
    const NactePara *a = GetNactePara();
    if (a->cabinet != cabinet || IsActeGroupe(a) || Zeruda_InterruptionDemandee()) break;
    char texte[8];
    // Padded to six characters, the text can serve as a key when AjouteActeAuGroupe reads it back.
    snprintf(texte, sizeof texte, "%-6.6s", a->code);
    SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)texte);
    nombre++;
  }
  BtrActeParaOperation(B_CLOSE, 0);
  SendMessageA(liste, LB_SETCURSEL, 0, 0);
  InvalidateRect(liste, NULL, TRUE);
  return nombre;
}

void ChargeGroupe(HWND dlg)
{
  const NactePara *g = GroupeSelectionne(dlg);
  if (!g) return;
  // A copy of its own, so that the rest does not depend on the list's block.
  const NactePara groupe = *g;
  HCURSOR curseur = SetWaitCursor();
  // The family is stored as two digits: "07" gives 0 * 10 + 7 = 7, and "12" gives 12.
  const int famille = (groupe.famille[0] - '0') * 10 + (groupe.famille[1] - '0');
  SendDlgItemMessageA(dlg, IDC_GROUPES_FAMILLE, CB_SETCURSEL,
                      (WPARAM)FindListItemByNum(Ctl(dlg, IDC_GROUPES_FAMILLE), famille, 1), 0);
  char code[GROUPE_CODE_SAISI + 1];
  // Skips the group mark, which is not shown to the user.
  memcpy(code, groupe.code + 1, GROUPE_CODE_SAISI);
  code[GROUPE_CODE_SAISI] = 0;
  SetDlgItemTextA(dlg, IDC_GROUPES_CODE, code);
  char libelle[sizeof groupe.libelle + 1];
  memcpy(libelle, groupe.libelle, sizeof groupe.libelle);
  libelle[sizeof groupe.libelle] = 0;
  SetDlgItemTextA(dlg, IDC_GROUPES_LIBELLE, libelle);

  HWND actes = Ctl(dlg, IDC_GROUPES_ACTES);
  SendMessageA(actes, LB_RESETCONTENT, 0, 0);
  const char *zone = (const char *)&groupe + GROUPE_SOUS_ACTES_AT;
  ScopedActeCourant garde;
  // Codes follow one another every 6 bytes, and the first byte not above the blank ends them. The
  // last full code in 160 bytes starts at 150; the unsigned cast keeps a code with a high first
  // character from ending the loop.
  for (int i = 0; i + 6 <= GROUPE_SOUS_ACTES_LEN && (unsigned char)zone[i] > ' '; i += 6) {
    char sous[7];
    memcpy(sous, zone + i, 6);
    sous[6] = 0;
    // An act left out here also leaves the group at the next save, as EcritGroupe rewrites the
    // codes from this list.
    if (LoadActeParaByCode(sous) == B_OK) AjouteActeDansListe(actes, -1, 1);
  }
  SetCursor(curseur);
}

void AjouteActeAuGroupe(HWND dlg)
{
  HWND actes = Ctl(dlg, IDC_GROUPES_ACTES), codes = Ctl(dlg, IDC_GROUPES_CODES);
  const int sel = (int)SendMessageA(codes, LB_GETCURSEL, 0, 0);
  if (SendMessageA(actes, LB_GETCOUNT, 0, 0) < GROUPE_SOUS_ACTES_MAX && sel >= 0) {
    char code[16] = "";
    SendMessageA(codes, LB_GETTEXT, (WPARAM)sel, (LPARAM)code);
    ScopedActeCourant garde;
    if (LoadActeParaByCode(code) == B_OK) AjouteActeDansListe(actes, -1, 1);
  }
  SendMessageA(actes, LB_SETCURSEL, (WPARAM)-1, 0);
}

void RetireActeDuGroupe(HWND dlg)
{
  HWND actes = Ctl(dlg, IDC_GROUPES_ACTES);
  const int sel = (int)SendMessageA(actes, LB_GETCURSEL, 0, 0);
  if (sel < 0) return;
  SendMessageA(actes, LB_DELETESTRING, (WPARAM)sel, 0);
  const int n = (int)SendMessageA(actes, LB_GETCOUNT, 0, 0);
  // Of three acts, removing index 2 leaves two and selects index 1; removing index 0 selects the
  // act that moved into its place.
  if (n > 0) SendMessageA(actes, LB_SETCURSEL, (WPARAM)(sel < n ? sel : n - 1), 0);
}

int VerifieSaisieGroupe(HWND dlg, int modif)
{
  char code[16], libelle[32];
  Texte(dlg, IDC_GROUPES_CODE, code, sizeof code);
  if (!code[0]) {
    ShowMessageId(dlg, IDS_FICHE_CODE_VIDE);
    return IDC_GROUPES_CODE;
  }
  // A modified group may keep its code, so the check for a taken one is left to EcritGroupe, which
  // knows the old code.
  if (!modif) {
    char cle[7], ordinaire[7];
    CleGroupeActe(code, cle);
    // A group must not share its code with an ordinary act either: the five characters plus a
    // blank make the ordinary form, so "AB" is also looked up as "AB" and four blanks.
    memcpy(ordinaire, cle + 1, GROUPE_CODE_SAISI);
    ordinaire[5] = ' ';
    ordinaire[6] = 0;
    if (ActeExiste(cle) || ActeExiste(ordinaire)) {
      ShowMessageId(dlg, IDS_FICHE_CODE_EXISTE);
      return IDC_GROUPES_CODE;
    }
  }
  Texte(dlg, IDC_GROUPES_LIBELLE, libelle, sizeof libelle);
  if (!libelle[0]) {
    ShowMessageId(dlg, IDS_FICHE_LIBELLE_VIDE);
    return IDC_GROUPES_LIBELLE;
  }
  if (SendDlgItemMessageA(dlg, IDC_GROUPES_FAMILLE, CB_GETCURSEL, 0, 0) < 0) {
    ShowMessageId(dlg, IDS_FICHE_FAMILLE_VIDE);
    return IDC_GROUPES_FAMILLE;
  }
  return 0;
}

int EcritGroupe(HWND dlg, int modif)
{
  char saisi[16], cle[7];
  GetDlgItemTextA(dlg, IDC_GROUPES_CODE, saisi, sizeof saisi);
  CleGroupeActe(saisi, cle);
  const NactePara *selection = modif ? GroupeSelectionne(dlg) : NULL;
  if (modif && !selection) return 0;
  char ancien[7] = "";
  if (selection) {
    // The stored code is kept as it is, zero bytes included, for the comparison and the update
    // below.
    memcpy(ancien, selection->code, 6);
    ancien[6] = 0;
  }
  if (modif && memcmp(ancien, cle, 6) && ActeExiste(cle, ancien)) {
    ShowMessageId(dlg, IDS_FICHE_CODE_EXISTE);
    return 0;
  }

  // The group is built in the current act itself, and no guard puts the former one back
  // afterwards.
  NactePara *a = GetNactePara();
  InitNactePara(a);
  uint8_t *zone = (uint8_t *)a + GROUPE_SOUS_ACTES_AT;
  memset(zone, 0, GROUPE_SOUS_ACTES_LEN);
  HWND actes = Ctl(dlg, IDC_GROUPES_ACTES);
  const int n = (int)SendMessageA(actes, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n && i < GROUPE_SOUS_ACTES_MAX; i++) {
    const ActeListeItem *item = GetActeListeItem(actes, i);
    // The third act goes to 77 + 12 = 89. Twenty codes fill 120 of the 160 bytes, and the zeros
    // after them are what stops ChargeGroupe.
    if (item) memcpy(zone + 6 * i, item->acte.code, 6);
  }
  a->cabinet = CabinetCourant();
  char libelle[sizeof a->libelle + 1] = "";
  GetDlgItemTextA(dlg, IDC_GROUPES_LIBELLE, libelle, sizeof libelle);
  // The label is padded with blanks and has no terminator; the edit buffer is one byte longer for
  // its own.
  memset(a->libelle, ' ', sizeof a->libelle);
  memcpy(a->libelle, libelle, strnlen(libelle, sizeof a->libelle));
  char famille[4];
  // The remainder keeps the code to the two digits the record holds: 7 is written "07", as
  // ChargeGroupe reads it.
  snprintf(famille, sizeof famille, "%02d", GetSelFamilleCode(Ctl(dlg, IDC_GROUPES_FAMILLE), 1) % 100);
  memcpy(a->famille, famille, 2);
  if (!modif) {
    memcpy(a->code, cle, 6);
    return WriteActePara(cle, 0) == B_OK;
  }
  // The record still bears its old code while the typed key is passed beside it, which is how a
  // rename differs from a creation.
  memcpy(a->code, ancien, 6);
  return WriteActePara(cle, 3) == B_OK;
}

int SupprimeGroupe(HWND dlg)
{
  char saisi[16], cle[7];
  GetDlgItemTextA(dlg, IDC_GROUPES_CODE, saisi, sizeof saisi);
  CleGroupeActe(saisi, cle);
  /* The stored form of the code (a group written with zero bytes is found too). */
  char stocke[7];
  {
    // The guard ends with this block and restores the former act, hence the copy of the code for
    // the deletion that follows.
    ScopedActeCourant garde;
    if (LoadActeParaByCode(cle) != B_OK) return 0;
    memcpy(stocke, GetNactePara()->code, 6);
    stocke[6] = 0;
  }
  if (DeleteActePara(stocke) != B_OK) return 0;
  SetDlgItemTextA(dlg, IDC_GROUPES_CODE, "");
  SetDlgItemTextA(dlg, IDC_GROUPES_LIBELLE, "");
  return 1;
}

void DrawGroupeItem(const DRAWITEMSTRUCT *dis)
{
  // An empty list asks for item -1, which has no data: just the focus is drawn.
  if (dis->itemID == (UINT)-1) {
    DrawFocusRect(dis->hDC, &dis->rcItem);
    return;
  }
  const NactePara *g = (const NactePara *)dis->itemData;
  HDC dc = dis->hDC;
  RECT r = dis->rcItem;
  const int choisi = (dis->itemState & ODS_SELECTED) != 0;
  COLORREF fond, texte;
  if (choisi) {
    fond = GetSysColor(COLOR_HIGHLIGHT);
    texte = (dis->itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    fond = GetSysColor(COLOR_WINDOW);
    texte = Qctrl_ControlTextColour(dis->hwndItem);
  }
  HBRUSH b = CreateSolidBrush(fond);
  FillRect(dc, &r, b);
  DeleteObject(b);
  if (!g) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, texte);
  const int colonne = LargeurMMMMM(dc);
  RECT rc = {r.left + 2, r.top + 2, r.left + colonne, r.bottom};
  // The code has no terminator, so its length is given; DT_NOPREFIX keeps an ampersand from
  // becoming an underline.
  DrawTextA(dc, g->code + 1, GROUPE_CODE_SAISI, &rc, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  // With its separator a 6-byte code takes 9 characters, so the 26 codes that fit in the zone need
  // 234 of these 320 bytes.
  char sous[GROUPE_SOUS_ACTES_LEN * 2];
  TexteSousActes(g, sous, sizeof sous);
  // The text opens with a separator; dropping three characters turns " - CODE01 - CODE02" into
  // "CODE01 - CODE02".
  const char *t = sous[0] == ' ' && sous[1] == '-' ? sous + 3 : sous;
  RECT rt = {r.left + colonne + 4, r.top + 2, r.right - 2, r.bottom - 1};
  DrawTextA(dc, t, -1, &rt, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  HPEN p = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ ancien = SelectObject(dc, p);
  MoveToEx(dc, r.left + colonne + 1, r.top, NULL);
  LineTo(dc, r.left + colonne + 1, r.bottom);
  MoveToEx(dc, r.left, r.bottom - 1, NULL);
  LineTo(dc, r.right, r.bottom - 1);
  // The former pen goes back first, because a pen still selected in a device context must not be
  // deleted.
  SelectObject(dc, ancien);
  DeleteObject(p);
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

void MeasureGroupeItem(HWND liste, MEASUREITEMSTRUCT *mis)
{
  HDC dc = GetDC(liste);
  if (!dc) return;
  // A context from GetDC starts with the default font; without the list's own, both the column and
  // the height would be measured wrongly.
  HGDIOBJ ancienne = SelectObject(dc, (HGDIOBJ)SendMessageA(liste, WM_GETFONT, 0, 0));
  char m[M_HAUTEUR + 1];
  memset(m, 'M', M_HAUTEUR);
  m[M_HAUTEUR] = 0;
  RECT client;
  GetClientRect(liste, &client);
  // The width left beside the code column: a client width of 300 and a column of 50 leave 250.
  RECT r = {0, 0, client.right - LargeurMMMMM(dc), 0};
  // The run of M's has no blank to break at; DT_EDITCONTROL lets it wrap between characters, so
  // the height covers several lines.
  DrawTextA(dc, m, M_HAUTEUR, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  mis->itemHeight = (UINT)(r.bottom - r.top + 4);
  SelectObject(dc, ancienne);
  ReleaseDC(liste, dc);
}

void LibereGroupeListeItem(const DELETEITEMSTRUCT *dis) { LibereBlocGroupe((void *)dis->itemData); }
