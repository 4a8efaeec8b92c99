/* The act editor's pages: creation and placement, tabs, the help line, the
 * page of a control to correct, refresh and re-validation, and the
 * accessors the tooth chart's panel uses. */
#include "C/acts/FicheActe.h"
#include "C/acts/FicheActeInterne.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patientfile/FicheDialogs.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

/* The page of each tab: template, procedure (null: the chart's hook). */
struct PageOnglet {
  // The number in onglet does double duty: it is the control id of the tab button on the host and
  // the key under which GetPageFicheActe finds the page.
  int onglet, gabarit;
  DLGPROC proc;
};

HWND CreePage(HWND host, int onglet, int gabarit, DLGPROC proc)
{
  // The style and majorations procedures come from the chart's link and may be null; the page is
  // then skipped and FinitPages disables its tab.
  if (!proc) return NULL;
  /* Only the pages whose templates exist are made; a missing page is left
   * out as single-act use leaves the teeth and modifiers pages out. */
  HINSTANCE res = ResInstance();
  if (!FindResourceA(res, MAKEINTRESOURCEA(gabarit), (LPCSTR)RT_DIALOG)) return NULL;
  return Qctrl_CreatePage(res, host, gabarit, proc, onglet);
}

/* Every page at the same top-left corner: the left edge of tab 1000 less an
 * eighth of its width, the top of page 351 as placed under its tab. */
void FinitPages(HWND host);

// Works only once the pages exist, since the top comes from where the coding page was created.
// Without tab 1000 nothing is moved.
void PlacePages(HWND host)
{
  HWND tab = GetDlgItem(host, IDC_ONGLET_TARIF), tarif = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  if (!tab) return;
  RECT r;
  GetChildRect(tab, host, &r);
  // A tab from 80 to 160 gives x = 80 - 80 / 8 = 70. The y two pixels under the tab serves only
  // when there is no coding page to take the top from.
  int x = r.left - (r.right - r.left) / 8, y = r.bottom + 2;
  if (tarif) {
    RECT p;
    GetChildRect(tarif, host, &p);
    y = p.top;
  }
  // A tab near the edge would push the pages out of the host: from 4 to 84, x = 4 - 10 = -6,
  // brought back to 0.
  if (x < 0) x = 0;
  for (int o = IDC_ONGLET_TARIF; o < IDC_ONGLET_TARIF + FICHE_NB_ONGLETS; o++) {
    HWND page = GetPageFicheActe(host, o);
    // SWP_NOSIZE makes the two zeros ignored, so each page keeps the size of its template.
    if (page) SetWindowPos(page, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void ShowPage(HWND host, int onglet)
{
  // The page is looked up before anything changes, so asking for a missing page leaves the current
  // page and the checked tab as they are.
  HWND page = GetPageFicheActe(host, onglet);
  if (!page) return;
  for (int o = IDC_ONGLET_TARIF; o < IDC_ONGLET_TARIF + FICHE_NB_ONGLETS; o++) {
    HWND autre = GetPageFicheActe(host, o);
    if (autre && autre != page) ShowWindow(autre, SW_HIDE);
    // The tabs are checked by hand like radio buttons. The loop relies on their ids being
    // consecutive from IDC_ONGLET_TARIF, as do the other loops over the pages here.
    CheckDlgButton(host, o, o == onglet ? BST_CHECKED : BST_UNCHECKED);
  }
  ShowWindow(page, SW_SHOW);
}

/* Presses tab `onglet` as the keyboard does (its page shown), then focuses
 * `controle` on that page. */
void PresseEtFocus(HWND host, int onglet, int controle)
{
  /* A page that was not created has nothing to show. */
  if (!GetPageFicheActe(host, onglet)) return;
  // The click goes through the host's own handling; the ShowPage after it makes sure the page is
  // visible whatever the host did, because a control on a hidden page is no place for the focus.
  ClickDlgButton(host, onglet);
  ShowPage(host, onglet);
  HWND page = GetPageFicheActe(host, onglet);
  HWND c = page ? GetDlgItem(page, controle) : NULL;
  if (c) SetFocus(c);
}

void Message(HWND host, UINT id)
{
  char texte[256] = "";
  LoadResString(id, texte, sizeof texte);
  MessageTexte(host, texte, MB_OK | MB_ICONEXCLAMATION);
}

/* Tabs of the pages that the tooth chart switches on and off. */
void EnableOnglet(HWND host, int onglet, int on)
{
  HWND tab = GetDlgItem(host, onglet);
  if (!on) {
    HWND page = GetPageFicheActe(host, onglet);
    // Hiding the tab of the page on screen would leave that page without a button, so the coding
    // page is shown first.
    if (page && IsWindowVisible(page)) ClickOngletFicheActe(host, IDC_ONGLET_TARIF);
  }
  if (tab) {
    ShowWindow(tab, on ? SW_SHOW : SW_HIDE);
    EnableWindow(tab, on);
  }
}

// The property holds the field's previous window procedure and also marks the field as already
// subclassed.
const char PROP_PROC_CHAMP[] = "FicheActeProcChamp";

/* Alt with Up or Down on the key field 122 or the CCAM field 170 opens
 * their list: command 155 or 171 is posted to page 1000. */
LRESULT CALLBACK ChampListeProc(HWND champ, UINT msg, WPARAM wp, LPARAM lp)
{
  // Read before the message is examined: WM_NCDESTROY removes the property below, yet the message
  // must still reach the previous procedure.
  WNDPROC ancien = (WNDPROC)GetPropA(champ, PROP_PROC_CHAMP);
  // With Alt held, the arrows arrive as WM_SYSKEYDOWN and not WM_KEYDOWN. Returning 0 keeps the
  // key from the edit control.
  if (msg == WM_SYSKEYDOWN && (wp == VK_UP || wp == VK_DOWN)) {
    const int id = GetDlgCtrlID(champ);
    // Posted and not sent, so the key message is finished before the list opens. A field other
    // than 122 gets the CCAM command, which suits the two fields subclassed by FinitPages.
    PostMessageA(GetParent(champ), WM_COMMAND, id == IDC_TARIF_LETTRE ? IDC_TARIF_LISTE_LETTRES : IDC_TARIF_CHOIX_CCAM, 0);
    return 0;
  }
  // The last message a window receives: the property is removed and the previous procedure put
  // back, so nothing stays attached to the dying field.
  if (msg == WM_NCDESTROY) {
    RemovePropA(champ, PROP_PROC_CHAMP);
    SetWindowLongPtrA(champ, GWLP_WNDPROC, (LONG_PTR)ancien);
  }
  return ancien ? CallWindowProcA(ancien, champ, msg, wp, lp) : DefWindowProcA(champ, msg, wp, lp);
}

void SousClasseChampListe(HWND page, int id)
{
  HWND champ = GetDlgItem(page, id);
  // Subclassing twice would store ChampListeProc as its own predecessor, and the first forwarded
  // message would then call itself without end.
  if (!champ || GetPropA(champ, PROP_PROC_CHAMP)) return;
  // The property must be set before the procedure is replaced, otherwise ChampListeProc could run
  // without knowing where to forward.
  SetPropA(champ, PROP_PROC_CHAMP, (HANDLE)GetWindowLongPtrA(champ, GWLP_WNDPROC));
  SetWindowLongPtrA(champ, GWLP_WNDPROC, (LONG_PTR)ChampListeProc);
}

HWND Observation(HWND host)
{
  HWND page = GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS);
  return page ? GetDlgItem(page, IDC_COMPL_OBSERVATION) : NULL;
}

}  // namespace

// Each page is a property of the host, named by the tab number as an integer atom. Null means the
// page was not created, a normal case that callers have to test.
HWND GetPageFicheActe(HWND host, int onglet) { return host ? (HWND)GetPropA(host, MAKEINTATOM(onglet)) : NULL; }

// The first page visible, or 0. IsWindowVisible also requires the parents to be visible, so a host
// not yet on screen answers 0 even when one of its pages has been shown.
int GetOngletVisible(HWND host)
{
  for (int o = IDC_ONGLET_TARIF; o < IDC_ONGLET_TARIF + FICHE_NB_ONGLETS; o++) {
    HWND page = GetPageFicheActe(host, o);
    if (page && IsWindowVisible(page)) return o;
  }
  return 0;
}

// The help line is cleared even when the page does not change. A tab already shown, or one without
// a page, does nothing more.
void ClickOngletFicheActe(HWND host, int onglet)
{
  SetTexteAideActe(host, 0);
  const int visible = GetOngletVisible(host);
  if (GetPageFicheActe(host, onglet) && onglet != visible) ShowPage(host, onglet);
}

/* Pages 351, 355, 353, 352 and 356, then (outside single-act use) 357 and
 * 354, all at one place. */
void CreePagesOngletsFicheActe(HWND host, int unitaire)
{
  // The table is built at each call because two of its procedures are read from the chart's link,
  // which must therefore be filled before the editor opens.
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  const PageOnglet pages[] = {
      {IDC_ONGLET_TARIF, IDD_PAGE_TARIF, PageTarif_DlgProc},
      {IDC_ONGLET_COMPLEMENTS, IDD_PAGE_COMPLEMENTS, PageComplements_DlgProc},
      {IDC_ONGLET_STYLE, IDD_PAGE_STYLE, l->styleActeDlgProc},
      {IDC_ONGLET_CHARGES, IDD_PAGE_CHARGES, PageCharges_DlgProc},
      {IDC_ONGLET_MAJORATIONS, IDD_PAGE_MAJORATIONS, l->majorationsDlgProc},
  };
  for (const PageOnglet &p : pages) CreePage(host, p.onglet, p.gabarit, p.proc);
  if (!unitaire) {
    CreePage(host, IDC_ONGLET_MODIFICATEURS, IDD_PAGE_MODIFICATEURS, PageModificateurs_DlgProc);
    CreePage(host, IDC_ONGLET_DENTS, IDD_PAGE_DENTS, PageDents_DlgProc);
  }
  // Comes after the last creation: in single-act use the modifiers and teeth pages are missing by
  // now, and their tabs get disabled.
  FinitPages(host);
}

// The same mechanism for a care line, with the teeth and modifiers pages in every case but without
// the charges page; FinitPages disables that tab if the host has one.
void CreePagesOngletsLigneActe(HWND host)
{
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  const PageOnglet pages[] = {
      {IDC_ONGLET_TARIF, IDD_PAGE_TARIF, PageTarif_DlgProc},
      {IDC_ONGLET_COMPLEMENTS, IDD_PAGE_COMPLEMENTS, PageComplements_DlgProc},
      {IDC_ONGLET_STYLE, IDD_PAGE_STYLE, l->styleActeDlgProc},
      {IDC_ONGLET_DENTS, IDD_PAGE_DENTS, PageDents_DlgProc},
      {IDC_ONGLET_MAJORATIONS, IDD_PAGE_MAJORATIONS, l->majorationsDlgProc},
      {IDC_ONGLET_MODIFICATEURS, IDD_PAGE_MODIFICATEURS, PageModificateurs_DlgProc},
  };
  for (const PageOnglet &p : pages) CreePage(host, p.onglet, p.gabarit, p.proc);
  FinitPages(host);
}

namespace {

/* The pages made: placed, the coding page's list fields subclassed, hidden;
 * a tab without its page disabled. */
void FinitPages(HWND host)
{
  // Placed before being hidden and before the tabs are sorted out.
  PlacePages(host);
  HWND tarif = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  if (tarif) {
    SousClasseChampListe(tarif, IDC_TARIF_LETTRE);
    SousClasseChampListe(tarif, IDC_TARIF_CCAM);
  }
  /* A tab without its page has nothing to show. */
  for (int o = IDC_ONGLET_TARIF; o < IDC_ONGLET_TARIF + FICHE_NB_ONGLETS; o++) {
    HWND page = GetPageFicheActe(host, o);
    if (page) ShowWindow(page, SW_HIDE);
    else EnableWindow(GetDlgItem(host, o), FALSE);
  }
}

}  // namespace

// An id of 0 blanks the line; otherwise id is an offset from IDS_AIDE_ACTE_BASE, so the help
// strings must follow the numbering of the ids passed here.
void SetTexteAideActe(HWND window, int id)
{
  char texte[256] = "";
  if (id) LoadResString((UINT)(IDS_AIDE_ACTE_BASE + id), texte, sizeof texte);
  SetDlgItemTextA(window, IDC_FICHE_AIDE, texte);
}

// Takes a control id such as RecalculeLigneActe returns, 0 meaning nothing to correct. Some cases
// answer the caller's flag, which lets the caller decide whether they count as refusals; the
// others answer 1. Where there is a message it comes before the focus is set, since the message
// box takes the focus itself.
int ShowPageDuChamp(HWND host, int controle, int flag)
{
  switch (controle) {
  case 0:
    return 0;
  case IDC_MAJ_DATE_ENTENTE:
  case IDC_MAJ_SORTE_ENTENTE:
    Message(host, IDS_FICHE_MAJORATION);
    PresseEtFocus(host, IDC_ONGLET_MAJORATIONS, controle);
    return flag;
  case IDC_TARIF_QUALIF1:
  case IDC_TARIF_QUALIF2:
  case IDC_TARIF_QUALIF3:
  case IDC_TARIF_QUALIF4:
    PresseEtFocus(host, IDC_ONGLET_TARIF, controle);
    return 1;
  case IDC_TARIF_MONTANT2:
    Message(host, IDS_FICHE_MONTANT_MAJ);
    PresseEtFocus(host, IDC_ONGLET_MAJORATIONS, controle);
    return flag;
  case IDC_TARIF_CCAM:
    PresseEtFocus(host, IDC_ONGLET_TARIF, IDC_TARIF_CCAM);
    return flag;
  case IDC_COMPL_DATE_PRESCRIPTION:
    Message(host, IDS_FICHE_DATE_PRESCRIPTION);
    PresseEtFocus(host, IDC_ONGLET_COMPLEMENTS, controle);
    return 1;
  case IDC_TARIF_TYPE_CCAM:
    PresseEtFocus(host, IDC_ONGLET_TARIF, IDC_TARIF_CCAM);
    return 1;
  case IDC_DENTS_COCHE_800:
    PresseEtFocus(host, IDC_ONGLET_DENTS, controle);
    return 1;
  default:
    // An id not listed above is taken for a control of the majorations page.
    PresseEtFocus(host, IDC_ONGLET_MAJORATIONS, controle);
    return 1;
  }
}

/* Page 1001's observation (OBSACTP.DAT) and its two flags (+239). */
void AfficheObservationActe(HWND host)
{
  AfficheObservationPage(GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS), FICHE_GENRE_ACTE);
}

// With a null line the modifiers and majorations pages are left as they are, for they can only be
// filled from a line.
int RefreshPagesFicheActe(HWND host, uint8_t *ligne)
{
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  HWND p;
  if ((p = GetPageFicheActe(host, IDC_ONGLET_TARIF))) AffichePageTarifActe(p);
  AfficheObservationActe(host);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_STYLE)) && l->initPageStyleActeCourant) l->initPageStyleActeCourant(p);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_CHARGES))) InitPageCharges(p);
  if (ligne) {
    if ((p = GetPageFicheActe(host, IDC_ONGLET_MODIFICATEURS))) {
      FillListeModificateurs(p, ligne, NULL);
      FillPageModificateurs(p, ligne);
    }
    if ((p = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS)) && l->prepareVoletMajorations)
      l->prepareVoletMajorations(p, ligne);
  }
  if ((p = GetPageFicheActe(host, IDC_ONGLET_DENTS))) {
    CocheDentsLigne(p, ligne);
    RefreshDentsAutorisees(p);
  }
  return 1;
}

// With a line, the recalculation writes it back and the control it returns is brought forward. If
// the teeth check refuses, RecalculeLigneActe returns IDC_DENTS_COCHE_800 before its write, so the
// line is unchanged and the teeth tab opens. Without a line, the whole dialog is read and the
// coding page redisplayed. The answer is 0 either way.
int RevalideFicheActe(HWND host, int famille, int genre, uint8_t *ligne)
{
  if (ligne) {
    ShowPageDuChamp(host, RecalculeLigneActe(host, ligne, 1), 1);
    return 0;
  }
  LitDlgFicheActe(host, famille, genre);
  HWND tarif = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  if (tarif) AffichePageTarifActe(tarif);
  return 0;
}

/* ---- Accessors ---- */

int GetLongueurObsActe(HWND host)
{
  // A length of 0 means an empty text or no complements page; the two are not told apart.
  HWND e = Observation(host);
  return e ? GetWindowTextLengthA(e) : 0;
}

int IsObsActeModifiee(HWND host)
{
  HWND e = Observation(host);
  return e ? (int)SendMessageA(e, EM_GETMODIFY, 0, 0) : 0;
}

// The handle belongs to the caller, who frees it with GlobalFree. NULL stands for no page, no
// memory, or a text left unmodified when siModifiee asks for changes only.
HGLOBAL GetObsActeTexte(HWND host, int siModifiee)
{
  HWND e = Observation(host);
  if (!e || (siModifiee && !SendMessageA(e, EM_GETMODIFY, 0, 0))) return NULL;
  const int n = GetWindowTextLengthA(e);
  // A text of 10 characters gets 12 zeroed bytes: the text, its terminator and one spare zero.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)n + 2);
  if (!h) return NULL;
  char *p = (char *)GlobalLock(h);
  GetWindowTextA(e, p, n + 1);
  GlobalUnlock(h);
  return h;
}

int SetObsActeTexte(HWND host, const char *texte)
{
  HWND e = Observation(host);
  if (e) SetWindowTextA(e, texte ? texte : "");
  return 1;
}

void EnableOngletModificateurs(HWND host, int on) { EnableOnglet(host, IDC_ONGLET_MODIFICATEURS, on); }
void EnableOngletDents(HWND host, int on) { EnableOnglet(host, IDC_ONGLET_DENTS, on); }

int EnableOngletMajorations(HWND host, int on)
{
  EnableOnglet(host, IDC_ONGLET_MAJORATIONS, on);
  HWND page = GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS);
  // The complements page has controls that go with the majorations; they are shown or hidden
  // together with the tab, over a range of consecutive ids.
  if (page)
    for (int id = IDC_COMPL_PREMIER_MAJ; id <= IDC_COMPL_DERNIER_MAJ; id++)
      ShowWindow(GetDlgItem(page, id), on ? SW_SHOW : SW_HIDE);
  return on;
}

int GetEtatMajorations(HWND host)
{
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  HWND page = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS);
  // A missing page or hook gives 0, the same as a state of 0.
  return page && l->etatMajorations ? l->etatMajorations(page) : 0;
}

int SavePageModificateurs(HWND host)
{
  HWND page = GetPageFicheActe(host, IDC_ONGLET_MODIFICATEURS);
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  uint8_t *ligne = l->ligneHistoCourante ? l->ligneHistoCourante() : NULL;
  return page ? ReadPageModificateurs(page, ligne) : 0;
}

int GetDlgModif(HWND host)
{
  HWND page = GetPageFicheActe(host, IDC_ONGLET_MODIFICATEURS);
  // The property holds a plain number, not a handle; without the page or the property it reads as
  // 0.
  return page ? (int)(INT_PTR)GetPropA(page, "DLGMODIF") : 0;
}
