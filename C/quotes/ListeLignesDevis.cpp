/* List 127 of a proposition window: its filling from the quote files, the
 * drawing of a line in the columns of the window's headings, the owner-draw
 * handlers, the deletion of the selected lines and the moving of a line. */
#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/frame/ConstW.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/care/HistoTotaux.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/QuotesIds.h"

namespace {

const COLORREF GRIS = 0x808080, VERT = 0x008000, VERT_CLAIR = 0x00FF00, NOIR = 0x000000, BLANC = 0xFFFFFF;
const COLORREF SEPARATEUR = 0xC0C0C0, SEPARATEUR_VIDE = 0x4080FF;

/* The headings of the separators of an empty list, in this order. */
const int ENTETES_VIDES[] = {IDC_COL_DENTS, IDC_COL_ACTE, IDC_COL_LIBELLE, IDC_COL_CODE, IDC_COL_SORTE,
                             IDC_COL_HONORAIRES, IDC_COL_BASE, IDC_COL_SECU, IDC_COL_MUT, IDC_COL_ACOMPTE};

/* A heading's left and right edges in the list's coordinates, measured from
 * the left edge of heading 820. 0 when the window has no such heading. */
int BordsEntete(HWND fenetre, int id, int *gauche, int *droite)
{
  // Both rectangles are in screen coordinates and only their differences are used, so the window's
  // own position cancels out. With heading 820 starting at 20 and another heading spanning 120 to
  // 200, the result is 100 and 180. On 0 the outputs are left unset.
  HWND h = GetDlgItem(fenetre, id), ref = GetDlgItem(fenetre, IDC_COL_DENTS);
  RECT r, r0;
  if (!h || !ref || !GetWindowRect(h, &r) || !GetWindowRect(ref, &r0)) return 0;
  *gauche = r.left - r0.left;
  *droite = r.right - r0.left;
  return 1;
}

// Tests bytes 76 and 77 of the care part for "NR", or bit 0x20 of octet74. The "NNNNR" that
// PrepareComposants copies at byte 73 puts 'N' at 76 and 'R' at 77, so such a line answers 1 here.
int NonRemboursable(const LigneDevis *l)
{
  const char *p = (const char *)&l->soin;
  return (p[76] == 'N' && p[77] == 'R') || (l->soin2.octet74 & 0x20);
}

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a label
// from being taken as an underline mark. The text must be null-terminated, since its length is
// passed as -1.
void Cellule(HDC dc, const RECT &cellule, const char *texte, UINT format)
{
  RECT r = cellule;
  DrawTextA(dc, texte, -1, &r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

// An amount already in the wanted currency comes back unchanged; only a mismatch between the
// line's currency and the display goes through a conversion.
int32_t EnDevise(int32_t montant, int ligneEuro, int enEuros)
{
  if (enEuros && !ligneEuro) return Zeruda_FrancsEnEuros(montant);
  if (!enEuros && ligneEuro) return Zeruda_EurosEnFrancs(montant);
  return montant;
}

// Reads a fixed-width label at byte 333 of the current practice record for 'A', at byte 348 for
// any other sort. out needs longueur + 1 bytes, because the terminator is written before the trim.
void LibelleSortePratique(char sorte, int longueur, char *out)
{
  out[0] = 0;
  const char *c = (const char *)&GetFrameState()->cabinets.current;
  memcpy(out, c + (sorte == 'A' ? 333 : 348), (size_t)longueur);
  out[longueur] = 0;
  Qctrl_Trim(out);
}

// The base comes from prixUnitaire on a CCAM line and from duree on the others. A zero base prints
// as NR just as a non-refundable line does. out must hold at least the 12 characters of that text
// and its terminator.
void TexteBaseLigneDevis(const LigneDevis *l, int enEuros, char *out)
{
  const int32_t base = (l->soin2.flags & SOIN2_FLAG_CCAM) ? l->soin2.prixUnitaire : l->soin.duree;
  if (NonRemboursable(l) || base == 0) strcpy(out, "     NR     ");
  else strcpy(out, FormatMontant(EnDevise(base, l->soin.euro == 'O', enEuros), 12, 1));
}

// Each tooth has a slot of three characters, two digits and a blank, at 3 * i. A code of 0 or less
// leaves its slot blank instead of closing the gap: 11, 0, 26 gives "11", four blanks, "26". out
// must hold 97 bytes.
void TexteDentsLigneDevis(const LigneDevis *l, char *out)
{
  memset(out, ' ', 96);
  out[96] = 0;
  // Dedod_ListeDentsLigne takes one flat buffer: the care part, then 430 bytes of the second part
  // directly behind it. The rest stays zero.
  uint8_t brut[DEDOD_LIGNE_SOIN_SIZE];
  memset(brut, 0, sizeof brut);
  memcpy(brut, &l->soin, sizeof l->soin);
  memcpy(brut + sizeof l->soin, &l->soin2, 430);
  int16_t dents[DEDOD_DENTS_MAX];
  int n = Dedod_ListeDentsLigne(brut, dents);
  for (int i = 0; i < n && i < DEDOD_DENTS_MAX; i++) {
    if (dents[i] <= 0) continue;
    char d[4];
    snprintf(d, sizeof d, "%2.2d", dents[i] % 100);
    memcpy(out + 3 * i, d, 2);
  }
}

/* Gives a line its share of what is left of the deposit (in the deposit's
 * currency): its whole fee while the rest covers it, else the rest. */
static void PartAcompte(LigneDevis *l, int32_t *reste, int acompteEuro)
{
  const int32_t fee = HonoraireLigne(&l->soin);
  const int32_t feeAcompte = EnDevise(fee, l->soin.euro == 'O', acompteEuro);
  // With a rest of 100 and fees of 60, 60 and 30 in one currency, the shares are 60, 40 and 0. The
  // comparison is made in the deposit's currency, while the share is stored in the line's own,
  // hence the conversion back in the other branch.
  if (feeAcompte < *reste) {
    l->acompte = fee;
    *reste -= feeAcompte;
  } else {
    l->acompte = EnDevise(*reste, acompteEuro, l->soin.euro == 'O');
    *reste = 0;
  }
}

// Rebuilds the list in one walk of DEVIS.DAT, fetching each line's detail and text on the way,
// then settles the deposit shares and has the amounts computed. Returns 0 only when the window has
// no list.
int RemplitListeProposition(HWND fenetre, int16_t numDevis, int16_t proposition)
{
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  if (!liste) return 0;
  HCURSOR ancien = SetWaitCursor();
  const int enEuros = IsDlgButtonChecked(fenetre, IDC_DEVIS_EURO) == BST_CHECKED;
  // Redrawing stays off until the end of the function. There is no return in between, and one
  // added there would have to turn it on again and restore the cursor.
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  int32_t acompte = 0, reste = 0;
  int acompteEuro = 0, manque = 0, reparti = 0, valide = 0;
  char calculeDerniere = 'O';
  std::vector<HGLOBAL> lignes;
  const int16_t cab = CabinetCourant();
  const int32_t pat = NumPatientCourant();
  DevisKey k = CleDevis(cab, pat, numDevis, proposition, 0, 0);
  DevisRec r;
  DebutLecturesObsDevis();
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, proposition)) {
    // The deposit record does not become a list line. It supplies the amount to share, its
    // currency and the window's deposit field.
    if (r.soin.type == DEVIS_STATUT_REPRISE) {
      acompte = r.soin.montantS;
      acompteEuro = r.soin.euro == 'O';
      SetDlgItemMontantFmt(fenetre, IDC_DEVIS_ACOMPTES, EnDevise(acompte, acompteEuro, enEuros), 1);
      reste = acompte;
    } else {
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
      LigneDevis *l = h ? (LigneDevis *)GlobalLock(h) : NULL;
      if (!l) {
        if (h) GlobalFree(h);
        LOG(ERROR) << "RemplitListeProposition : out of memory, the list stops at " << lignes.size() << " line(s)";
        break;
      }
      // This must come before LigneDepuisDevis2, because it clears the whole line and would wipe
      // the detail.
      LigneDepuisDevis(&r, l);
      Devis2Rec r2;
      // The detail is read with a copy of the key, so that k stays as the walk left it for the
      // next B_GET_NEXT.
      DevisKey k2 = r.key;
      if (BtrDevis2Operation(B_GET_EQUAL, &r2, &k2) == B_OK) {
        LigneDepuisDevis2(&r2, l);
      } else {
        manque = 1;
        if (reste > 0) {
          PartAcompte(l, &reste, acompteEuro);
          reparti = 1;
        }
      }
      calculeDerniere = l->calcule;
      // The text has to be in place before LB_ADDSTRING: adding the item can make the list ask for
      // its height, and MesureLigneDevis counts the text in it.
      l->obs = LitObsDevis(&r.key);
      if (l->soin.type == DEVIS_STATUT_VALIDE) valide = 1;
      GlobalUnlock(h);
      LigneDevisRef *item = CreeItemLigneDevis(h, 0);
      // Once added, the item and its block belong to the list and are freed by
      // LibereLigneDevisListe. If the add fails they are freed here, the text before the block
      // because its handle is stored in the block.
      if (!item || SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)item) < 0) {
        if (item) LibereItemLigneDevis(item);
        l = (LigneDevis *)GlobalLock(h);
        if (l && l->obs) GlobalFree(l->obs);
        GlobalUnlock(h);
        GlobalFree(h);
      } else {
        lignes.push_back(h);
      }
    }
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  FinLecturesObsDevis();
  if (st != B_OK && st != B_END_OF_FILE && st != B_KEY_NOT_FOUND)
    LOG(WARNING) << "RemplitListeProposition : the walk stopped with status " << st;

  /* Lines of a quote made before DEVIS2.DAT existed carry no deposit share:
   * the deposit is shared over them in list order. */
  if (manque && acompte > 0) {
    // reparti is still 0 when the deposit record was read after the lines that lack a detail
    // record: nothing was left to share when they went by. The deposit is then shared from the
    // first list line on.
    if (!reparti) {
      reste = acompte;
      int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
      for (int i = 0; i < n; i++) {
        const LigneDevisRef *ref = (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
        LigneDevis *l = ref && ref->bloc ? (LigneDevis *)GlobalLock(ref->bloc) : NULL;
        if (!l) continue;
        l += ref->index;
        PartAcompte(l, &reste, acompteEuro);
        GlobalUnlock(ref->bloc);
      }
    }
    char texte[512];
    if (LoadResString(IDS_DEVIS_ACOMPTE_REPARTI, texte, sizeof texte))
      QxMsg_Box(fenetre, texte, "Talvo", MB_OK | MB_ICONINFORMATION, 0);
  }

  SetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_VALIDEE), (HANDLE)(INT_PTR)valide);
  /* A proposition is computed again unless every one of its lines is: the
   * mark of the last line alone would leave earlier lines uncomputed. */
  int tousCalcules = 1;
  int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    LigneDevis l;
    // A line without a DEVIS2.DAT record keeps the 'N' set by LigneDepuisDevis, so it alone is
    // enough to have the proposition computed again.
    if (LitItemLigneDevis((const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), &l) &&
        l.calcule != 'O')
      tousCalcules = 0;
  }
  (void)calculeDerniere;
  /* Computed lines are computed again for display only; a validated
   * proposition is never rewritten. */
  CalculMontantsProposition(fenetre, 1, !tousCalcules && !valide, NULL, 0);
  // On a validated proposition the button takes the caption held ready in another control, cut to
  // 16 characters by the buffer.
  if (valide) {
    char t[17] = "";
    GetDlgItemTextA(fenetre, IDC_PROP_TEXTE_DEVALIDER, t, sizeof t);
    SetDlgItemTextA(fenetre, IDC_PROP_VALIDER, t);
    InvalidateRect(GetDlgItem(fenetre, IDC_PROP_VALIDER), NULL, TRUE);
  }
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  if (n > 0) {
    SendMessageA(liste, LB_SETCARETINDEX, 0, FALSE);
    SendMessageA(liste, LB_SETSEL, TRUE, 0);
  }
  SetCursor(ancien);
  return 1;
}

// The loop stops at the first heading whose right edge reaches past the list, which relies on
// ENTETES_VIDES running from left to right. A heading the window lacks is passed over.
void DessineSeparateursColonnes(HWND liste, HDC dc)
{
  HWND fenetre = GetParent(liste);
  RECT client;
  GetClientRect(liste, &client);
  for (int id : ENTETES_VIDES) {
    int g, d;
    if (!BordsEntete(fenetre, id, &g, &d)) continue;
    if (d >= client.right) break;
    Qctrl_DrawLine(dc, d, 0, client.bottom, SEPARATEUR_VIDE, 1);
  }
}

void DessineLigneDevis(HWND fenetre, const DRAWITEMSTRUCT *d)
{
  RECT item = d->rcItem;
  RECT focus = item;
  // The focus rectangle is one pixel smaller at the right and bottom, which keeps it off the
  // separator drawn on the item's last pixel row.
  focus.right--;
  focus.bottom--;
  if (d->itemID == (UINT)-1) {
    DessineSeparateursColonnes(d->hwndItem, d->hDC);
    DrawFocusRect(d->hDC, &focus);
    return;
  }
  // DrawFocusRect inverts pixels, so the same call draws the rectangle when focus arrives and
  // erases it when focus leaves; the row itself need not be painted again.
  if (d->itemAction == ODA_FOCUS) {
    DrawFocusRect(d->hDC, &focus);
    return;
  }
  LigneDevis l;
  if (!LitItemLigneDevis((const LigneDevisRef *)d->itemData, &l)) return;
  const int selectionne = (d->itemState & ODS_SELECTED) != 0;
  const int actif = IsWindowEnabled(d->hwndItem);
  const int inactif = (d->itemState & ODS_DISABLED) || !actif;
  const int valide = l.soin.type == DEVIS_STATUT_VALIDE;
  COLORREF fond, texte;
  if (selectionne) {
    fond = actif ? GetSysColor(COLOR_HIGHLIGHT) : Qctrl_ListBackColour(d->hwndItem);
    // Grey for a disabled list or item wins over the green of a validated line, which wins over
    // the ordinary text colour.
    texte = inactif ? GRIS : valide ? VERT_CLAIR : GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (texte == BLANC) texte = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    fond = Qctrl_ListBackColour(d->hwndItem);
    texte = inactif ? GRIS : valide ? VERT : Qctrl_ListTextColour(d->hwndItem, NULL, NULL);
    if (texte == NOIR) texte = Qctrl_ListTextColour(d->hwndItem, NULL, NULL);
  }
  HDC dc = d->hDC;
  ScopedGdiObject pinceau(CreateSolidBrush(fond));
  FillRect(dc, &item, (HBRUSH)pinceau.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, texte);
  HFONT police = (HFONT)SendMessageA(fenetre, WM_GETFONT, 0, 0);
  ScopedSelect sel(dc, police);

  SIZE x;
  GetTextExtentPoint32A(dc, "X", 1, &x);
  const int h = x.cy / 2;
  const int avecObs = l.obs != NULL;
  RECT rang = item;
  // With a character height of 16, h is 8: the columns take 23 pixels, the rule lies at 23 and the
  // text starts at 24. MesureLigneDevis reserves the same 3 * 16 / 2 = 24 pixels above the text,
  // so the two formulas must change together.
  if (avecObs) rang.bottom = item.top + 3 * h - 1;

  const int enEuros = IsDlgButtonChecked(fenetre, IDC_DEVIS_EURO) == BST_CHECKED;
  const int euro = l.soin.euro == 'O';
  const int ccam = (l.soin2.flags & SOIN2_FLAG_CCAM) != 0;
  const int nr = NonRemboursable(&l);
  char t[128];
  // Gives a column's rectangle, two pixels inside its heading, and draws its separator. An ecart
  // of 2 puts the separator on the heading's right edge, 4 two pixels beyond it. Without the
  // heading it returns 0 and the column is not drawn. toutLaHauteur carries the separator down
  // beside the observation.
  auto cellule = [&](int id, int ecart, int toutLaHauteur, RECT *out) -> int {
    int g, dr;
    if (!BordsEntete(fenetre, id, &g, &dr)) return 0;
    out->left = item.left + g + 2;
    out->right = item.left + dr - 2;
    out->top = rang.top;
    out->bottom = rang.bottom;
    int hauteur = toutLaHauteur ? item.bottom - item.top : rang.bottom - rang.top;
    Qctrl_DrawLine(dc, out->right + ecart, item.top, hauteur, SEPARATEUR, 1);
    return 1;
  };
  RECT c;
  if (cellule(IDC_COL_DENTS, 2, 1, &c)) {
    TexteDentsLigneDevis(&l, t);
    Cellule(dc, c, t, DT_LEFT);
  }
  if (cellule(IDC_COL_ACTE, 3, 0, &c)) {
    // The record's text fields have a fixed width, so each is copied and terminated here before
    // drawing.
    memcpy(t, l.soin.codeActe, 6);
    t[6] = 0;
    Cellule(dc, c, t, DT_CENTER);
  }
  if (cellule(IDC_COL_LIBELLE, 4, 0, &c)) {
    memcpy(t, l.soin.libelle, 20);
    t[20] = 0;
    Cellule(dc, c, t, DT_LEFT);
  }
  if (cellule(IDC_COL_CODE, 4, 0, &c)) {
    if (ccam) {
      // Drawing code 255 means no background colour, and a selected line keeps its highlight.
      if (l.soin3.codeDessin != 255 && !selectionne) {
        ScopedGdiObject b(CreateSolidBrush(GetCouleurTypeLigne(l.soin3.codeDessin)));
        FillRect(dc, &c, (HBRUSH)b.Get());
      }
      memcpy(t, l.soin2.codeCCAM, 7);
      t[7] = 0;
      Cellule(dc, c, t, DT_LEFT);
    } else {
      memcpy(t, l.soin.lettreCle, 5);
      t[5] = 0;
      Cellule(dc, c, t, DT_LEFT);
      Cellule(dc, c, FormatMontantLargeur(l.soin.coef, 8), DT_RIGHT);
    }
  }
  if (cellule(IDC_COL_SORTE, 4, 0, &c)) {
    if (l.soin.type == DEVIS_STATUT_REPRISE) strcpy(t, "Acompte");
    else if (l.soin.colonne == 'A' || l.soin.colonne == 'C') LibelleSortePratique(l.soin.colonne, 15, t);
    else strcpy(t, "Soin");
    Cellule(dc, c, t, DT_LEFT);
  }
  // Amounts stay in the line's currency in memory and are converted only for display, following
  // the window's euro box.
  auto montant = [&](int id, int32_t v) {
    if (cellule(id, 4, 0, &c)) Cellule(dc, c, FormatMontant(EnDevise(v, euro, enEuros), 12, 1), DT_RIGHT);
  };
  montant(IDC_COL_HONORAIRES, HonoraireLigne(&l.soin));
  if (cellule(IDC_COL_BASE, 4, 0, &c)) {
    TexteBaseLigneDevis(&l, enEuros, t);
    Cellule(dc, c, t, DT_RIGHT);
  }
  // A non-refundable line shows its fixed amounts in these two columns instead of the computed
  // refunds.
  montant(IDC_COL_SECU, nr ? l.fixeSecu : l.rembSecu);
  montant(IDC_COL_MUT, nr ? l.fixeMut : l.rembMut);
  montant(IDC_COL_ACOMPTE, l.acompte);
  if (cellule(IDC_COL_PANNEAU, 4, 0, &c)) Cellule(dc, c, FormatEntierLargeur(l.numPanneau, 3), DT_RIGHT);
  if (cellule(IDC_COL_CLASSE, 4, 0, &c)) {
    t[0] = ccam && l.soin2.association >= '1' && l.soin2.association <= '5' ? l.soin2.association : ' ';
    t[1] = 0;
    Cellule(dc, c, t, DT_CENTER);
  }

  if (avecObs) {
    int g, dr;
    if (BordsEntete(fenetre, IDC_COL_DENTS, &g, &dr)) {
      Qctrl_DrawLine(dc, item.left + dr, rang.bottom, item.right - (item.left + dr), SEPARATEUR, 0);
      const char *obs = (const char *)GlobalLock(l.obs);
      if (obs) {
        RECT r = {item.left + dr + 4, rang.bottom + 1, item.right - 4, item.bottom};
        DrawTextA(dc, obs, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        GlobalUnlock(l.obs);
      }
    }
  }
  Qctrl_DrawLine(dc, item.left, item.bottom - 1, item.right - item.left, SEPARATEUR, 0);
  if (d->itemState & ODS_FOCUS) DrawFocusRect(dc, &focus);
}

// A line without a text returns early and keeps the height already in the structure.
void MesureLigneDevis(HWND fenetre, MEASUREITEMSTRUCT *m)
{
  LigneDevis l;
  if (!LitItemLigneDevis((const LigneDevisRef *)m->itemData, &l) || !l.obs) return;
  HWND liste = GetDlgItem(fenetre, (int)m->CtlID);
  HDC dc = GetDC(liste ? liste : fenetre);
  if (!dc) return;
  HFONT police = (HFONT)SendMessageA(fenetre, WM_GETFONT, 0, 0);
  HGDIOBJ ancienne = SelectObject(dc, police);
  SIZE x;
  GetTextExtentPoint32A(dc, "X", 1, &x);
  RECT r = {0, 0, 0, 0};
  if (liste) GetClientRect(liste, &r);
  const char *obs = (const char *)GlobalLock(l.obs);
  RECT calc = {0, 0, r.right, 0};
  if (obs) {
    DrawTextA(dc, obs, -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    GlobalUnlock(l.obs);
  }
  SelectObject(dc, ancienne);
  ReleaseDC(liste ? liste : fenetre, dc);
  m->itemHeight = (UINT)(3 * x.cy / 2 + (calc.bottom - calc.top));
}

// Orders by numSoin, the number DeplaceLigneDevis rewrites after a move. Lines that cannot be read
// count as equal, and a control other than the list or 9876 gets 0.
int CompareLignesDevis(const COMPAREITEMSTRUCT *c)
{
  if (c->CtlID != IDC_DEVIS_LISTE && c->CtlID != 9876) return 0;
  LigneDevis a, b;
  if (!LitItemLigneDevis((const LigneDevisRef *)c->itemData1, &a) ||
      !LitItemLigneDevis((const LigneDevisRef *)c->itemData2, &b))
    return 0;
  return a.soin.numSoin < b.soin.numSoin ? -1 : a.soin.numSoin > b.soin.numSoin ? 1 : 0;
}

// Frees what an item owns: the text, the line block, then the reference. Null item data returns at
// once, which DeplaceLigneDevis relies on to delete a row without freeing the line it has moved.
int LibereLigneDevisListe(const DELETEITEMSTRUCT *d)
{
  LigneDevisRef *ref = (LigneDevisRef *)d->itemData;
  if (!ref || (LRESULT)ref == LB_ERR) return 1;
  if (ref->bloc) {
    LigneDevis *l = (LigneDevis *)GlobalLock(ref->bloc);
    if (l && l[ref->index].obs) GlobalFree(l[ref->index].obs);
    if (l) GlobalUnlock(ref->bloc);
    GlobalFree(ref->bloc);
  }
  LibereItemLigneDevis(ref);
  return 1;
}

int EffaceLignesDevisChoisies(HWND fenetre)
{
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  int n = liste ? (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) : 0;
  if (n < 1 || SendMessageA(liste, LB_GETSELCOUNT, 0, 0) < 1) return 0;
  if (!AskQuestionId(fenetre, IDS_DEVIS_SUPPRIMER_LIGNES, 0)) return 0;
  if (!OpenDevisFiles()) return 0;
  HCURSOR ancien = SetWaitCursor();
  const int numDevis = (int)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_NUMERO));
  const int proposition = (int)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_PROPOSITION));
  // Going from the last row to the first keeps the indexes still to be visited valid after each
  // deletion.
  for (int i = n - 1; i >= 0; i--) {
    if (SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) <= 0) continue;
    LigneDevis l;
    if (!LitItemLigneDevis((const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), &l)) continue;
    DevisKey k = CleDevis(l.soin.cabinet, l.soin.numPatient, numDevis, proposition, l.date, l.numLigne);
    // The record goes first and the row only after success, so on a failure the rows still shown
    // are those not deleted from the file.
    int st = EffaceLigneDevisCle(&k, l.obs != NULL);
    if (st != B_OK) {
      ErrBtrv(st, DEVIS_FILE);
      CloseDevisFiles();
      SetCursor(ancien);
      return 0;
    }
    // Deleting the row has the list release the line and its text, so the handle in the local copy
    // l must not be used after this.
    SendMessageA(liste, LB_DELETESTRING, (WPARAM)i, 0);
  }
  CloseDevisFiles();
  if (SendMessageA(liste, LB_GETCOUNT, 0, 0) > 0) {
    SendMessageA(liste, LB_SETCARETINDEX, 0, FALSE);
    SendMessageA(liste, LB_SETSEL, TRUE, 0);
  }
  CalculMontantsProposition(fenetre, 1, 1, NULL, 0);
  SetCursor(ancien);
  return 1;
}

void DeplaceLigneDevis(HWND liste, int de, int a)
{
  int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (de < 0 || a < 0 || de >= n || a >= n || de == a) return;
  HWND fenetre = GetParent(liste);
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  LRESULT donnee = SendMessageA(liste, LB_GETITEMDATA, (WPARAM)de, 0);
  LRESULT hauteur = SendMessageA(liste, LB_GETITEMHEIGHT, (WPARAM)de, 0);
  // The line is inserted before its old row is removed, so a downward move aims one further. From
  // 1 to 3: inserted at 4, old row 1 removed, the line ends at 3. From 3 to 1: inserted at 1, old
  // row now at 4, the line stays at 1.
  int place = de < a ? a + 1 : a;
  int nouvelle = (int)SendMessageA(liste, LB_INSERTSTRING, (WPARAM)place, donnee);
  if (nouvelle >= 0) {
    SendMessageA(liste, LB_SETITEMHEIGHT, (WPARAM)nouvelle, hauteur);
    int ancienne = de < a ? de : de + 1;
    // Both rows hold the same item data at this point. Clearing the old one keeps
    // LibereLigneDevisListe from freeing the line the new row uses.
    SendMessageA(liste, LB_SETITEMDATA, (WPARAM)ancienne, 0);
    SendMessageA(liste, LB_DELETESTRING, (WPARAM)ancienne, 0);
    int finale = de < a ? a : a;
    // Index -1 clears the selection of every row, leaving the moved line as the only one selected.
    SendMessageA(liste, LB_SETSEL, FALSE, -1);
    SendMessageA(liste, LB_SETSEL, TRUE, finale);
    SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)finale, FALSE);
  }
  HCURSOR ancien = SetWaitCursor();
  const short numDevis = (short)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_NUMERO));
  const short proposition = (short)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_PROPOSITION));
  n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    const LigneDevisRef *ref = (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
    if (!ref || (LRESULT)ref == LB_ERR || !ref->bloc) continue;
    LigneDevis *l = (LigneDevis *)GlobalLock(ref->bloc);
    if (!l) continue;
    // Only the display number changes, counted from 1. numLigne is part of the record's key and
    // stays, so mode 101 finds the stored line again.
    l[ref->index].soin.numSoin = i + 1;
    GlobalUnlock(ref->bloc);
    // The block is unlocked first because EcritLigneDevis locks it itself. With withObs at 0 the
    // stored text is not written, and each line goes in a transaction of its own.
    EcritLigneDevis(numDevis, proposition, ref->bloc, (short)ref->index, MODE_LIGNE_MODIFIEE, 0);
  }
  SetCursor(ancien);
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
}
