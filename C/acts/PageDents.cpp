/* The teeth page (template 354, tab 1003): its procedure, the marks of the
 * teeth the CCAM reference allows for the code of page 1000, the buttons
 * checked from a care line, and the tooth rules that turn the buttons into
 * the line's tooth codes (TestDentsActeCCAM). The choice itself is the pure
 * code of DentsBoutons.cpp. */
#include "C/acts/FicheActe.h"
#include "C/acts/ActesListe.h"
#include "C/acts/PageDents.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/RecSoin.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"

namespace {

/* The history line (618 bytes): the care line at 0, its CCAM detail at 120. */
enum { LIGNE_DETAIL = 120, RECORD_CALCUL_LEN = 679 };

// Zeroed at start, which means no service is installed. Each use in this file tests the member for
// null and falls back to a default answer.
FicheActeSoinsLink g_liens;
int g_force;
// Filled by RefreshDentsAutorisees and read again at each button paint, so the marks follow the
// table without a copy per button.
uint16_t g_autorisees[DENTS_AUTORISEES_MAX];
int g_nbAutorisees;

const char PROP_PROC_BOUTON[] = "DentsProcBouton";

soinW *Soin(uint8_t *ligne) { return (soinW *)ligne; }
// The libraries' records hold the detail right after the soinW, while the history line holds it at
// 120. This is why the callers rebuild a record with two memcpy instead of passing the line
// itself.
soinW2 *Detail(uint8_t *ligne) { return (soinW2 *)(ligne + LIGNE_DETAIL); }

HWND Hote(HWND page) { return GetParent(page); }

/* The page's buttons as a set. */
void LitPage(HWND page, BoutonsDents *b)
{
  EffaceBoutonsDents(b);
  // The range stops before 800, so the rules box never enters the set. The two id tests skip the
  // gaps in the numbering, such as 519 or 709.
  for (int id = DENTS_BOUTON_PREMIER; id < DENTS_BOUTON_DERNIER; id++)
    if ((EstBoutonDent(id) || EstBoutonZone(id)) && IsDlgButtonChecked(page, id) == BST_CHECKED) Coche(b, id, 1);
}
void EcritPage(HWND page, const BoutonsDents *b)
{
  for (int id = DENTS_BOUTON_PREMIER; id < DENTS_BOUTON_DERNIER; id++) {
    if (!EstBoutonDent(id) && !EstBoutonZone(id)) continue;
    const UINT etat = EstCoche(b, id) ? BST_CHECKED : BST_UNCHECKED;
    // Writing just the states that differ spares the unchanged buttons a BM_SETCHECK and the
    // repaint it causes.
    if (IsDlgButtonChecked(page, id) != etat) CheckDlgButton(page, id, etat);
  }
}

/* The drawing-style page's no-tooth box 164 follows `etat`, its command sent. */
void SuitStyle164(HWND page, int etat)
{
  HWND style = GetPageFicheActe(Hote(page), IDC_ONGLET_STYLE);
  if (!style || !GetDlgItem(style, IDC_STYLE_SANS_DENT)) return;
  CheckDlgButton(style, IDC_STYLE_SANS_DENT, etat ? BST_CHECKED : BST_UNCHECKED);
  // CheckDlgButton sends no click notification, so the command is sent by hand for the style page
  // to react as it would to the user.
  SendMessageA(style, WM_COMMAND, MAKEWPARAM(IDC_STYLE_SANS_DENT, BN_CLICKED),
               (LPARAM)GetDlgItem(style, IDC_STYLE_SANS_DENT));
}

void Clique(HWND page, int id)
{
  BoutonsDents b;
  LitPage(page, &b);
  // -1 means the click left box 164 alone. CliqueBoutonDents replaces it with 0 or 1 when the
  // style page must follow.
  int style164 = -1;
  CliqueBoutonDents(&b, id, &style164);
  EcritPage(page, &b);
  if (style164 >= 0) SuitStyle164(page, style164);
  if (EstBoutonZone(id)) {
    SetTexteAideActe(Hote(page), 0);
    SetFocus(GetDlgItem(page, DENTS_BOUCHE));
  }
  InvalidateRect(page, NULL, TRUE);
}

/* ---- The allowed-teeth marks ---- */

/* The square of a mark on button `bouton` (its client coordinates). */
RECT CarreMarque(HWND bouton, int zone)
{
  RECT rc;
  GetClientRect(bouton, &rc);
  // The square's side is the button's height, placed on the side where the check box stands: right
  // with BS_LEFTTEXT, left otherwise. A 60 x 16 button gives left 44 to 60 or 0 to 16; for a zone
  // without BS_LEFTTEXT the trimming then leaves 0 to 11 across and 2 to 13 down.
  const int h = rc.bottom - rc.top;
  RECT c = rc;
  if (GetWindowLongA(bouton, GWL_STYLE) & BS_LEFTTEXT) c.left = rc.right - h;
  else c.right = rc.left + h;
  if (zone) {
    c.top += 2;
    c.right -= 5;
    c.bottom -= 3;
  }
  return c;
}

void DessineMarque(HWND bouton, HDC dc)
{
  const int id = GetDlgCtrlID(bouton);
  int autorise = 0;
  // Table entries are tooth numbers or zone codes, so each is converted to a button id before the
  // comparison: entry 36 marks button 536. An entry with no button converts to 0 and matches none.
  for (int i = 0; i < g_nbAutorisees && i < DENTS_AUTORISEES_MAX - 1 && !autorise; i++)
    autorise = BoutonDentAutorisee(g_autorisees[i]) == id;
  if (!autorise) return;
  RECT c = CarreMarque(bouton, EstBoutonZone(id));
  FillRect(dc, &c, GetSysColorBrush(COLOR_HIGHLIGHT));
  // The fill has just covered the button's own check mark, so a checked button needs its cross
  // drawn again on top.
  if (SendMessageA(bouton, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  InflateRect(&c, -2, -3);
  HGDIOBJ ancien = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, c.left, c.top, NULL);
  LineTo(dc, c.right, c.bottom);
  MoveToEx(dc, c.left, c.bottom - 1, NULL);
  // LineTo leaves out its end point, hence the rows just outside the square. The white strokes
  // repeat the black ones one pixel to the right, so the cross stands out on the highlight colour.
  LineTo(dc, c.right, c.top - 1);
  SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, c.left + 1, c.top, NULL);
  LineTo(dc, c.right + 1, c.bottom);
  MoveToEx(dc, c.left + 1, c.bottom - 1, NULL);
  LineTo(dc, c.right + 1, c.top - 1);
  // The device context must get its first pen back before the caller releases it. The stock pens
  // need no deletion.
  SelectObject(dc, ancien);
}

/* The buttons draw themselves over the page's background: each mark is
 * drawn once its button has painted. */
LRESULT CALLBACK BoutonProc(HWND bouton, UINT msg, WPARAM wp, LPARAM lp)
{
  WNDPROC proc = (WNDPROC)GetPropA(bouton, PROP_PROC_BOUTON);
  if (!proc) return DefWindowProcA(bouton, msg, wp, lp);
  // This is the last message a window receives. The old procedure is put back and the property
  // removed before forwarding, using the copy already read into proc.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(bouton, GWLP_WNDPROC, (LONG_PTR)proc);
    RemovePropA(bouton, PROP_PROC_BOUTON);
    return CallWindowProcA(proc, bouton, msg, wp, lp);
  }
  const LRESULT r = CallWindowProcA(proc, bouton, msg, wp, lp);
  // A standard button also repaints itself directly on these state messages, without a WM_PAINT,
  // which would wipe the mark. GetDC is used because the button's own painting has already
  // validated its update region.
  if (msg == WM_PAINT || msg == BM_SETCHECK || msg == BM_SETSTATE || msg == WM_ENABLE) {
    HDC dc = GetDC(bouton);
    DessineMarque(bouton, dc);
    ReleaseDC(bouton, dc);
  }
  return r;
}

void SousClasseBoutons(HWND page)
{
  for (int id = DENTS_BOUTON_PREMIER; id < DENTS_BOUTON_DERNIER; id++) {
    HWND b = (EstBoutonDent(id) || EstBoutonZone(id)) ? GetDlgItem(page, id) : NULL;
    // A button that already has the property is skipped. Subclassing it twice would store
    // BoutonProc as its own predecessor, and each message would then recurse without end.
    if (!b || GetPropA(b, PROP_PROC_BOUTON)) continue;
    // The property is set before the procedure is swapped, since BoutonProc finds the old
    // procedure through it from its first message on.
    SetPropA(b, PROP_PROC_BOUTON, (HANDLE)GetWindowLongPtrA(b, GWLP_WNDPROC));
    SetWindowLongPtrA(b, GWLP_WNDPROC, (LONG_PTR)BoutonProc);
  }
}

void Ouvre(HWND page)
{
  // Caller 1 gets box 800 hidden and disabled. TestDentsActeCCAM tests the enabled state, so the
  // force state is then 0.
  const int chart = GetFicheActeEtat()->appelant != 1;
  HWND b800 = GetDlgItem(page, IDC_DENTS_COCHE_800);
  EnableWindow(b800, chart);
  ShowWindow(b800, chart ? SW_SHOW : SW_HIDE);
  SousClasseBoutons(page);
  RefreshDentsAutorisees(page);
}

/* ---- The tooth rules ---- */

/* A box of string `id` formatted with up to two numbers. */
int Question(HWND owner, UINT id, UINT flags, int a, int b = 0)
{
  char format[512], texte[640];
  LoadResString(id, format, sizeof format);
  // The resource text is the format itself, so it may hold at most two integer conversions, in the
  // order a, b. A longer result is cut to fit texte.
  snprintf(texte, sizeof texte, format, a, b);
  return MessageTexteAvecTitre(owner, texte, flags);
}

// Passed as the void pointer of DentsQuestions, so the callbacks below know which window owns
// their boxes.
struct ContexteQuestions {
  HWND owner;
};
int DecalageLactee(void *, int q, int t) { return g_liens.decalageDentLactee ? g_liens.decalageDentLactee(q, t) : 0; }
void AvertitPermanente(void *c, int dent)
{
  Question(((ContexteQuestions *)c)->owner, IDS_DENT_PERMANENTE_NON_LACTEALE, MB_OK | MB_ICONEXCLAMATION, dent);
}
int AjouteLactee(void *c, int dent, uint32_t *masque)
{
  if (Question(((ContexteQuestions *)c)->owner, IDS_DENT_LACTEE_NON_PRECISEE, MB_YESNO | MB_ICONQUESTION, dent) != IDYES)
    return 0;
  // Deciduous numbers run from 51 to 85, and the services take 0-based indexes: 63 gives q = 1 and
  // t = 2.
  const int q = dent / 10 - 5, t = dent % 10 - 1;
  if (g_liens.setDentLactee) g_liens.setDentLactee(q, t);
  if (g_liens.ecritSoinInitialLactee) g_liens.ecritSoinInitialLactee(q, t);
  // The mask is read back after the tooth has been added, so that the caller's mask includes it.
  // Without this service the mask stays as it was.
  if (g_liens.masqueDentsLactees && masque) *masque = g_liens.masqueDentsLactees();
  return 1;
}

/* The count rules of a CCAM line: the minimum number of teeth and the
 * compatibility of the teeth, each forced only by Yes. `arcade`: the count
 * of the arch question, whose minimum is asked only above 1. */
int ReglesNombreCCAM(HWND page, uint8_t *ligne, int nombre, int premiere, int arcade)
{
  uint8_t record[RECORD_CALCUL_LEN] = {};
  memcpy(record, ligne, sizeof(soinW));
  memcpy(record + sizeof(soinW), ligne + LIGNE_DETAIL, sizeof(soinW2));
  // The first tooth goes into the copy alone. For a choice of single teeth the line receives its
  // codes after these rules have passed, so its own zone byte cannot serve here yet.
  if (nombre >= 1 && premiere) record[offsetof(soinW, zones)] = (uint8_t)premiere;
  const soinW2 *d = Detail(ligne);
  char code[8] = {};
  memcpy(code, d->codeCCAM, 7);
  HWND owner = GetPageFicheActe(Hote(page), IDC_ONGLET_STYLE);
  if (!owner) owner = Hote(page);
  int32_t minimum = 0, valeur = 0;
  const int refus = Qxbtt_NombreDentsCCAM(page, code, (unsigned char)d->activite, (unsigned char)d->phase,
                                          Soin(ligne)->date, &minimum, &valeur);
  const UINT style = MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION;
  // With a minimum of 3 and 2 teeth counted the question appears, and No is the default button. A
  // non-zero result from the minimum lookup skips this test.
  if (!refus && minimum > 0 && minimum > nombre && (!arcade || minimum > 1) &&
      Question(owner, IDS_DENTS_MINIMUM_CCAM, style, minimum) != IDYES)
    return 0;
  int32_t force = 0;
  // The question needs three things together: teeth reported incompatible, a minimum above 0, and
  // force left at 0 by the call.
  if (!Qxbtt_DentsCompatiblesCCAM(page, record, 1, &force) && minimum > 0 && force == 0 &&
      Question(owner, IDS_DENTS_FORCER_CCAM, style, 0) != IDYES)
    return 0;
  return 1;
}

/* The expected-number warning of an NGAP act (it never refuses). */
void AvertitNombreNgap(HWND page, const char *codeActe, int nombre)
{
  char code[7] = {};
  memcpy(code, codeActe, 6);
  ScopedActeCourant garde;
  if (LoadActeParaByCode(code) != 0) return;
  const int attendu = GetNactePara()->nbDents;
  // An act with no expected number gives no warning. Otherwise the text depends on the count
  // found: 2 expected and 1 checked picks the text for one tooth.
  if (attendu <= 0 || attendu == nombre) return;
  HWND owner = GetPageFicheActe(Hote(page), IDC_ONGLET_STYLE);
  const UINT id = nombre == 0 ? IDS_DENTS_NGAP_AUCUNE : nombre == 1 ? IDS_DENTS_NGAP_UNE : IDS_DENTS_NGAP_N;
  Question(owner ? owner : Hote(page), id, MB_OK | MB_ICONSTOP, attendu, nombre);
}

void EcritCodes(uint8_t *ligne, const CodesDentsLigne &c)
{
  soinW *s = Soin(ligne);
  memcpy(s->zones, c.zones, 4);
  s->flags = c.flags;
  s->masqueDents = c.masque;
}

}  // namespace

void SetFicheActeSoinsLink(const FicheActeSoinsLink *l)
{
  // The structure is copied, so the caller's own need not outlive the call, but the functions it
  // points to must stay valid.
  if (l) g_liens = *l;
  else memset(&g_liens, 0, sizeof g_liens);
}
const FicheActeSoinsLink *GetFicheActeSoinsLink(void) { return &g_liens; }
int GetForceReglesDents(void) { return g_force; }
const uint16_t *GetDentsAutorisees(int *nombre)
{
  // The pointer returned is the live table, which the next RefreshDentsAutorisees overwrites.
  if (nombre) *nombre = g_nbAutorisees;
  return g_autorisees;
}

void GetDentsActeCCAM(const char *codeCCAM, int32_t date, uint16_t *dents, int capacite, int *nb)
{
  *nb = 0;
  if (!codeCCAM || !dents || capacite <= 0) return;
  char code[16] = {};
  strncpy(code, codeCCAM, sizeof code - 1);
  Qctrl_Trim(code);
  code[7] = 0;
  if (!code[0] || !Dadodor_IsCodeCCAMALaDate(NULL, code, date)) return;
  int n = 0;
  // The reported count may exceed the room given, so it is capped to keep callers inside their
  // table. On a failure *nb keeps the 0 set at the start.
  if (Qxbtt_DentsActeCCAM(code, date, dents, capacite, &n) != 0 || n < 1) return;
  *nb = n > capacite ? capacite : n;
}

int RefreshDentsAutorisees(HWND page)
{
  if (!page) return 0;
  char code[16] = "";
  HWND tarif = GetPageFicheActe(Hote(page), IDC_ONGLET_TARIF);
  if (tarif) GetDlgItemTrimmed(tarif, IDC_TARIF_CCAM, code, 8);
  memset(g_autorisees, 0, sizeof g_autorisees);
  // A missing tariff page or an empty code gives a count of 0, which removes the marks.
  GetDentsActeCCAM(code, GetDateActeCourant(), g_autorisees, DENTS_AUTORISEES_MAX, &g_nbAutorisees);
  InvalidateRect(page, NULL, TRUE);
  // The marks are painted in the buttons' own windows, so the children are invalidated as well as
  // the page.
  for (HWND b = GetWindow(page, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) InvalidateRect(b, NULL, TRUE);
  return 1;
}

int CocheDentsLigne(HWND page, uint8_t *ligne)
{
  BoutonsDents b;
  EffaceBoutonsDents(&b);
  if (!ligne) {
    // The buttons are written directly, not through Clique, so no cascade runs and box 164 is not
    // touched.
    EcritPage(page, &b);
    return 0;
  }
  uint8_t record[DEDOD_LIGNE_SOIN_SIZE] = {};
  memcpy(record, ligne, sizeof(soinW));
  memcpy(record + sizeof(soinW), ligne + LIGNE_DETAIL, sizeof(soinW2));
  int16_t liste[DEDOD_DENTS_MAX];
  const int n = Dedod_ListeDentsZonesLigne(record, liste);
  BoutonsDeLigne(Soin(ligne)->zones, Soin(ligne)->flags, liste, n, &b);
  EcritPage(page, &b);
  InvalidateRect(page, NULL, TRUE);
  return 1;
}

// Answers 1 when the line is accepted and 0 when the user declines to force a rule. The cases are
// tried in order: whole mouth, arch question, checked zones, then single teeth.
int TestDentsActeCCAM(HWND page, uint8_t *ligne)
{
  HWND host = Hote(page);
  HWND tarif = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  char code170[16] = "";
  if (tarif) GetDlgItemTrimmed(tarif, IDC_TARIF_CCAM, code170, 8);
  const int connu = code170[0] && Dadodor_IsCodeCCAMALaDate(page, code170, GetDateActeCourant());
  HWND b800 = GetDlgItem(page, IDC_DENTS_COCHE_800);
  // Set before the return for a missing line, so GetForceReglesDents reflects this call even when
  // there is nothing to code.
  g_force = b800 && IsWindowEnabled(b800) && IsDlgButtonChecked(page, IDC_DENTS_COCHE_800) == BST_CHECKED;
  if (!ligne) {
    const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
    ligne = l->ligneHistoCourante ? l->ligneHistoCourante() : NULL;
  }
  if (!ligne) return 1;
  soinW *s = Soin(ligne);
  soinW2 *d = Detail(ligne);
  BoutonsDents b;
  LitPage(page, &b);

  // The whole mouth wins over the other buttons and skips the count rules. The zone bytes take the
  // first two characters of the style page's code, or four spaces when it has fewer than two.
  if (EstCoche(&b, DENTS_BOUCHE)) {
    s->flags = (uint8_t)((s->flags | LIGNE_DENTS_BOUCHE) & ~(LIGNE_DENTS_PLUSIEURS | LIGNE_DENTS_DISJOINTES));
    s->masqueDents = 0;
    char style[8] = "";
    HWND pageStyle = GetPageFicheActe(host, IDC_ONGLET_STYLE);
    if (pageStyle) GetDlgItemTextA(pageStyle, IDC_STYLE_CODE_DENTS, style, sizeof style);
    if (style[0] && style[1]) memcpy(s->zones, style, 2);
    else memset(s->zones, ' ', 4);
    return 1;
  }
  s->flags &= (uint8_t)~LIGNE_DENTS_BOUCHE;

  const int ccamLigne = (d->flags & SOIN2_FLAG_CCAM) != 0;
  const int appelant = GetFicheActeEtat()->appelant;
  // The CCAM rules apply for caller 1, and for caller 2 just when box 800 forces them. Either the
  // line carries the CCAM flag or the code of the tariff page is known at the act's date.
  const int condition = (ccamLigne || connu) && (appelant == 1 || (appelant == 2 && g_force));
  int arcade = 0;
  if (condition) {
    char code[7] = {};
    memcpy(code, s->codeActe, 6);
    ScopedActeCourant garde;
    if (LoadActeParaByCode(code) == 0 && !EstCoche(&b, DENTS_ARCADE_HAUT) && !EstCoche(&b, DENTS_ARCADE_BAS) &&
        (GetNactePara()->styleMot & 1)) {
      // Without the service the answer is the upper arch. The zone bytes become 1,0,0,0 for the
      // upper arch or 2,0,0,0 for the lower.
      const int haut = g_liens.askMaxillaire ? g_liens.askMaxillaire(page, s->date) : 1;
      memset(s->zones, 0, 4);
      s->zones[0] = haut ? 1 : 2;
      s->flags &= (uint8_t)~(LIGNE_DENTS_PLUSIEURS | LIGNE_DENTS_DISJOINTES);
      s->masqueDents = 0;
      arcade = 1;
      if (ccamLigne && !ReglesNombreCCAM(page, ligne, 1, 0, 1)) return 0;
    }
  }

  ContexteQuestions cq = {GetAncestor(host, GA_ROOT)};
  const DentsQuestions questions = {&cq, DecalageLactee, AvertitPermanente, AjouteLactee};
  int zone = 0;
  // The scan starts after the whole mouth, already handled above, and ends at 740, the last zone
  // button.
  for (int id = DENTS_ARCADE_HAUT; id <= 740 && !zone; id++) zone = EstBoutonZone(id) && EstCoche(&b, id);
  // Checked zones take precedence over the arch answer: EcritCodes replaces the zone byte written
  // above.
  if (zone) {
    CodesDentsLigne c = {};
    c.flags = s->flags;
    int nombre = 0;
    CodeZonesLigne(&b, &c, &nombre);
    LectureDents lu;
    LitBoutonsDents(&b, &questions, &d->masqueLactees, &lu);
    c.masque = lu.masque;
    nombre += lu.nombre;
    // The codes must be in the line before the record is copied from it, because the CCAM count
    // comes from expanding those codes, not from nombre.
    EcritCodes(ligne, c);
    if (ccamLigne && condition) {
      uint8_t record[DEDOD_LIGNE_SOIN_SIZE] = {};
      memcpy(record, ligne, sizeof(soinW));
      memcpy(record + sizeof(soinW), ligne + LIGNE_DETAIL, sizeof(soinW2));
      int16_t liste[DEDOD_DENTS_MAX];
      Dedod_ListeDentsZonesLigne(record, liste);
      int compte = 0;
      while (compte < DEDOD_DENTS_MAX && liste[compte] > 0) compte++;
      // The first tooth is passed as 0 so the record keeps the zone bytes just written.
      return ReglesNombreCCAM(page, ligne, compte, 0, 0);
    }
    if (!ccamLigne) AvertitNombreNgap(page, s->codeActe, nombre);
    return 1;
  }

  s->masqueDents = 0;
  // The arch answer already stands as the line's code, so the tooth buttons are not read.
  if (arcade) {
    s->flags &= (uint8_t)~(LIGNE_DENTS_PLUSIEURS | LIGNE_DENTS_DISJOINTES);
    return 1;
  }
  LectureDents lu;
  // Must come before the rules and the coding: the user may add a deciduous tooth here, which
  // changes the detail's mask that both of them use.
  LitBoutonsDents(&b, &questions, &d->masqueLactees, &lu);
  if (ccamLigne && condition) {
    if (!ReglesNombreCCAM(page, ligne, lu.nombre, lu.premiere, 0)) return 0;
  } else if (!ccamLigne) {
    AvertitNombreNgap(page, s->codeActe, lu.nombre);
  }
  CodesDentsLigne c = {};
  memcpy(c.zones, s->zones, 4);
  // Starting from the line's present flags carries its other bits through to EcritCodes, which
  // stores the whole byte.
  c.flags = s->flags;
  c.masque = s->masqueDents;
  CodeDentsLigne(&b, &lu, d->masqueLactees, &c);
  EcritCodes(ligne, c);
  return 1;
}

INT_PTR CALLBACK PageDents_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(page);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(page, (HDC)wp, 112);
    // A dialog procedure returns TRUE merely to say it handled the message. The answer itself, 1
    // for background erased, goes through DWLP_MSGRESULT.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND: {
    const int id = LOWORD(wp);
    // Other commands, box 800 included, fall through to CommonDialogProc.
    if (HIWORD(wp) == BN_CLICKED && (EstBoutonDent(id) || EstBoutonZone(id))) {
      Clique(page, id);
      return TRUE;
    }
    break;
  }
  }
  return CommonDialogProc(page, msg, wp, lp);
}
