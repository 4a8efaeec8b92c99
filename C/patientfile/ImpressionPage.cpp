/* The page model of the patient file's text print-outs: the print context
 * and the live handles beside it, the grid primitives in text and line
 * mode, the page break, the footer and the framed box. */
#include "C/patientfile/ImpressionFiche.h"
#include "C/patientfile/ImpressionInterne.h"

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

namespace {

/* The live handles the context's 4-byte fields stand for. */
struct EtatContexte {
  // The movable block stays locked for as long as the context lives: ctx is its locked address,
  // and LibereContexteImpression unlocks and frees it.
  HGLOBAL bloc;
  ContexteImpression *ctx;
  // The handles the GDI calls use, indexed by style and owned here; the context keeps just their
  // low 32 bits.
  HFONT polices[STYLES_IMPRESSION];
  HPEN styloFin, styloEpais;
  // What the printer DC held before the page model's own pen and font; both go back in before ours
  // are deleted.
  HGDIOBJ styloAvant, policeAvant;
  // Null means plain StartPage. This hook and the text witness outlive a context: allocation and
  // release both carry them over.
  DebutPageFn debutPage;
  TexteImpressionFn temoin;
  int style;         /* the style selected last */
  int pageOuverte;   /* a page was started and not ended */
};
EtatContexte g_ctx;

uint32_t Bas32(const void *handle) { return (uint32_t)(uintptr_t)handle; }

// Clears both the live handle and the context's copy, so a second call finds nothing left to
// delete.
void SupprimePolices(void)
{
  for (int i = 0; i < STYLES_IMPRESSION; i++) {
    if (g_ctx.polices[i]) DeleteObject(g_ctx.polices[i]);
    g_ctx.polices[i] = NULL;
    if (g_ctx.ctx) g_ctx.ctx->polices[i] = 0;
  }
}

int DebutPage(HDC dc) { return g_ctx.debutPage ? g_ctx.debutPage(dc) : StartPage(dc); }

// A missing job counts as cancelled, so the retry loop and the page break stop when no print is
// running.
int Annule(void)
{
  TacheImpression *t = TacheImpressionCourante();
  return !t || t->annule;
}

/* One page call retried while the spooler is out of disk or memory and the
 * job runs; the abort procedure lets the cancel window answer in between. */
int AvecReprises(int (*appel)(HDC), HDC dc)
{
  int r = appel(dc);
  // Other errors leave the loop at once; after a cancel the last spooler error is returned, so
  // callers must test for a positive result.
  while ((r == SP_OUTOFDISK || r == SP_OUTOFMEMORY) && !Annule()) {
    AbortImpression(dc, 0);
    r = appel(dc);
  }
  return r;
}

// Gives EndPage the plain function type that AvecReprises takes.
int FinPageDC(HDC dc) { return EndPage(dc); }

/* Every text of the page model goes out here. */
void Ecrit(HDC dc, int x, int y, const char *text, int n)
{
  TextOutA(dc, x, y, text, n);
  // The witness sees the zero-based page, the style selected last and the device coordinates,
  // after the text is drawn.
  if (g_ctx.temoin) g_ctx.temoin(g_ctx.ctx ? g_ctx.ctx->page : 0, g_ctx.style, x, y, text, n);
}

// A column is one eightieth of the page width, a row one condensed line below ctx->y. With 4800
// pixels a column is 60, so column 70 starts at 4200. Both helpers need a live context.
int X(int col) { return col * g_ctx.ctx->colonne; }
int Y(int row) { return g_ctx.ctx->y + row * g_ctx.ctx->hauteurLigne; }

}  // namespace

ContexteImpression *ContexteImpressionCourant(void) { return g_ctx.ctx; }
HFONT PoliceFiche(int style) { return style >= 0 && style < STYLES_IMPRESSION ? g_ctx.polices[style] : NULL; }
void SetDebutPageFn(DebutPageFn fn) { g_ctx.debutPage = fn; }
void SetTexteImpressionFn(TexteImpressionFn fn) { g_ctx.temoin = fn; }

ContexteImpression *AlloueContexteImpression(HWND owner)
{
  // There is one context at a time: an earlier one is released before the new block is made.
  LibereContexteImpression();
  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ContexteImpression));
  ContexteImpression *ctx = bloc ? (ContexteImpression *)GlobalLock(bloc) : NULL;
  if (!ctx) {
    if (bloc) GlobalFree(bloc);
    MessageImpression(owner, IDS_IMPR_PAS_MEMOIRE, MB_ICONEXCLAMATION);
    return NULL;
  }
  // The state is reset as a whole, so the two hooks are saved first and put back.
  EtatContexte seams = g_ctx;
  g_ctx = EtatContexte();
  g_ctx.debutPage = seams.debutPage;
  g_ctx.temoin = seams.temoin;
  g_ctx.bloc = bloc;
  g_ctx.ctx = ctx;
  ctx->barre = '|';
  memset(ctx->tirets, '-', FICHE_TIRETS);
  return ctx;
}

void LibereContexteImpression(void)
{
  // Fonts go first because SupprimePolices also writes into the context, which must still be
  // locked.
  SupprimePolices();
  if (g_ctx.styloFin) DeleteObject(g_ctx.styloFin);
  if (g_ctx.styloEpais) DeleteObject(g_ctx.styloEpais);
  if (g_ctx.bloc) {
    GlobalUnlock(g_ctx.bloc);
    GlobalFree(g_ctx.bloc);
  }
  EtatContexte seams = g_ctx;
  g_ctx = EtatContexte();
  g_ctx.debutPage = seams.debutPage;
  g_ctx.temoin = seams.temoin;
}

int CreePolicesFiche(HWND owner)
{
  if (!g_ctx.ctx) return 0;
  SupprimePolices();
  static const int kOrdre[STYLES_IMPRESSION] = {STYLE_CONDENSE, STYLE_TABLEAU, STYLE_TITRE};
  for (int i = 0; i < STYLES_IMPRESSION; i++) {
    LOGFONTA lf;
    // The last argument selects the fixed-pitch row of the style table. One failing style drops
    // the fonts already made; PoliceStyle has shown its message by then.
    if (!PoliceStyle(owner, &lf, kOrdre[i], 1)) {
      SupprimePolices();
      return 0;
    }
    g_ctx.polices[kOrdre[i]] = CreateFontIndirectA(&lf);
    g_ctx.ctx->polices[kOrdre[i]] = Bas32(g_ctx.polices[kOrdre[i]]);
  }
  return 1;
}

int OuvreDialogueImpression(HWND dlg)
{
  ContexteImpression *ctx = AlloueContexteImpression(dlg);
  if (ctx && !ImprimanteParDefaut(ctx->imprimante)) {
    MessageImpression(dlg, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
    // This clears the local pointer alone; the block is still held in g_ctx and is freed by
    // LibereContexteImpression below.
    ctx = NULL;
  }
  if (ctx && CreePolicesFiche(dlg)) return 1;
  LibereContexteImpression();
  EndDialog(dlg, 0);
  return 0;
}

void PolicesDialogueImpression(HWND dlg)
{
  ModalAxDialog(NULL, IDD_IMPR_POLICES, dlg, PoliceImpression_DlgProc, 0);
  char triplet[IMPRIMANTE_TRIPLET];
  // The triplet just tests that a default printer exists. The fonts are then rebuilt whatever the
  // style dialog returned, so changed styles take effect.
  if (!ImprimanteParDefaut(triplet)) MessageImpression(dlg, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
  else CreePolicesFiche(dlg);
}

void ChoisitPoliceFiche(int style)
{
  HDC dc = ImpressionDC();
  HFONT f = PoliceFiche(style);
  if (dc && f) {
    g_ctx.style = style;
    HGDIOBJ old = SelectObject(dc, f);
    // Kept on the first selection alone: later calls get back one of our own fonts, which must not
    // be restored at the end.
    if (!g_ctx.policeAvant) g_ctx.policeAvant = old;
  }
}

int DebutImpressionFiche(HWND owner, int modeLignes)
{
  ContexteImpression *ctx = g_ctx.ctx;
  // The fonts must exist before the job is opened, since every measure below comes from them.
  if (!ctx || !g_ctx.polices[STYLE_CONDENSE]) return 0;
  TacheImpression *job = OuvreImpression(owner);
  if (!job) return 0;
  HDC dc = ImpressionDC();
  ctx->tache = Bas32(job);
  memcpy(ctx->imprimante, job->device, IMPRIMANTE_TRIPLET);
  if (DebutPage(dc) <= 0) {
    FermeImpression();
    return 0;
  }
  g_ctx.pageOuverte = 1;
  TEXTMETRICA tm;
  // Indexed by style: title, table, condensed. The condensed height becomes the grid's row height.
  int16_t *mesures[STYLES_IMPRESSION][2] = {{&ctx->hauteurTitre, &ctx->largeurTitre},
                                           {&ctx->hauteurTableau, &ctx->largeurTableau},
                                           {&ctx->hauteurLigne, &ctx->largeurCondense}};
  // Metrics describe the font selected in the DC, so each style is selected in turn. A width of at
  // least 1 keeps the later divisions valid.
  for (int s = 0; s < STYLES_IMPRESSION; s++) {
    ChoisitPoliceFiche(s);
    GetTextMetricsA(dc, &tm);
    *mesures[s][0] = (int16_t)tm.tmHeight;
    *mesures[s][1] = (int16_t)(tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1);
  }
  if (ctx->hauteurLigne <= 0) ctx->hauteurLigne = 1;
  ctx->colonne = (int16_t)(job->largeurPage / 80);
  // Leaves eight table lines at the foot: a page of 6600 with a table height of 100 gives 5800.
  ctx->limite = (int16_t)(job->hauteurPage - 8 * ctx->hauteurTableau);
  // Dashes needed to cover 79 columns: with columns of 60 and characters of 50, 4740 / 50 gives
  // 94, before the cap at the buffer's size.
  int n = (79 * ctx->colonne) / ctx->largeurCondense;
  if (n > FICHE_TIRETS) n = FICHE_TIRETS;
  if (n < 0) n = 0;
  memset(ctx->tirets, '-', FICHE_TIRETS);
  ctx->tirets[n] = 0;
  COLORREF couleur = ProgramColour(0);   /* black, the first standard colour */
  // A quarter of a condensed character, never under one pixel: a width of 50 gives 12.
  int epais = ctx->largeurCondense / 4;
  g_ctx.styloFin = CreatePen(PS_SOLID, 1, couleur);
  g_ctx.styloEpais = CreatePen(PS_SOLID, epais > 1 ? epais : 1, couleur);
  ctx->styloFin = Bas32(g_ctx.styloFin);
  ctx->styloEpais = Bas32(g_ctx.styloEpais);
  g_ctx.styloAvant = SelectObject(dc, g_ctx.styloFin);
  ctx->styloAvant = Bas32(g_ctx.styloAvant);
  ctx->modeLignes = modeLignes ? 1 : 0;
  ctx->page = 0;
  ctx->y = 0;
  SetBkMode(dc, TRANSPARENT);
  ChoisitPoliceFiche(STYLE_CONDENSE);
  return 1;
}

void FinImpressionFiche(void)
{
  HDC dc = ImpressionDC();
  if (!dc) return;
  // After a failed page change no page is open, and neither footer nor page end is sent.
  if (g_ctx.pageOuverte) {
    PiedPageImpression();
    FinPage();
  }
  g_ctx.pageOuverte = 0;
  // GDI does not delete a pen that is still selected, so the earlier objects return to the DC
  // before the deletions and before the job is closed.
  if (g_ctx.styloAvant) SelectObject(dc, g_ctx.styloAvant);
  if (g_ctx.policeAvant) SelectObject(dc, g_ctx.policeAvant);
  g_ctx.styloAvant = g_ctx.policeAvant = NULL;
  if (g_ctx.styloFin) DeleteObject(g_ctx.styloFin);
  if (g_ctx.styloEpais) DeleteObject(g_ctx.styloEpais);
  g_ctx.styloFin = g_ctx.styloEpais = NULL;
  if (g_ctx.ctx) g_ctx.ctx->styloFin = g_ctx.ctx->styloEpais = g_ctx.ctx->styloAvant = 0;
  FermeImpression();
  // The context and its fonts remain, so another print can start from the same dialog.
  if (g_ctx.ctx) g_ctx.ctx->tache = 0;
}

// Returns 1 with a fresh page ready for condensed text. ctx->y is not touched, so the caller sets
// the starting height itself.
int SautPageImpression(void)
{
  ContexteImpression *ctx = g_ctx.ctx;
  HDC dc = ImpressionDC();
  if (!ctx || !dc || Annule()) return 0;
  PiedPageImpression();
  int r = AvecReprises(FinPageDC, dc);
  // Cleared before the result is tested, so FinImpressionFiche does not end the same page again.
  g_ctx.pageOuverte = 0;
  if (r <= 0 || Annule()) return 0;
  SetMapMode(dc, MM_TEXT);
  r = AvecReprises(DebutPage, dc);
  /* Only a positive answer is a page: SP_ERROR and the others stop. */
  if (r <= 0) return 0;
  g_ctx.pageOuverte = 1;
  ctx->page++;
  // Background mode, pen and font are set again, so drawing does not depend on what StartPage
  // leaves in the DC.
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, g_ctx.styloFin);
  ChoisitPoliceFiche(STYLE_CONDENSE);
  return 1;
}

void PiedPageImpression(void)
{
  ContexteImpression *ctx = g_ctx.ctx;
  TacheImpression *job = TacheImpressionCourante();
  if (!ctx || !job) return;
  ChoisitPoliceFiche(STYLE_CONDENSE);
  int16_t y = ctx->y;
  // Rows count from ctx->y, so it is zeroed to place the footer from the top of the page, then
  // restored. A page of 6600 with lines of 80 gives row 82 - 6 = 76.
  ctx->y = 0;
  int row = job->hauteurPage / ctx->hauteurLigne - 6;
  ChaineCellule(IDS_IMPF_PIED, 0, row);
  char page[24];
  wsprintfA(page, "page %d", ctx->page + 1);
  TexteCellule(page, 70, row);
  ctx->y = y;
}

void EnteteInstallation(HDC dc)
{
  ContexteImpression *ctx = g_ctx.ctx;
  TacheImpression *job = TacheImpressionCourante();
  if (!ctx || !job) return;
  char nom[32] = "";
  Vizova_InstallationName(nom);
  ChoisitPoliceFiche(STYLE_TITRE);
  Ecrit(dc, 0, ctx->y, nom, lstrlenA(nom));
  ChoisitPoliceFiche(STYLE_CONDENSE);
  char date[16];
  lstrcpynA(date, PackedDateText(TodayPacked()), sizeof date);
  int n = lstrlenA(date);
  // Right-aligned with two characters to spare: ten characters of 50 on a page of 4800 start at
  // 4800 - 600 = 4200.
  Ecrit(dc, job->largeurPage - (n + 2) * ctx->largeurCondense, ctx->y, date, n);
  ctx->y = (int16_t)(ctx->y + 3 * ctx->hauteurLigne);
}

// The line count includes both rules: with 5, the top is row 0, the sides rows 1 to 3, the bottom
// row 4. ctx->y ends where it began, so the caller can then write inside the frame.
void CadreImpression(HDC, int lines)
{
  ContexteImpression *ctx = g_ctx.ctx;
  if (!ctx || lines < 1) return;
  int16_t y = ctx->y;
  RegleLigne(REGLE_HAUT);
  for (int r = 1; r < lines - 1; r++) {
    BordsLigne(r);
  }
  ctx->y = (int16_t)(y + (lines - 1) * ctx->hauteurLigne);
  RegleLigne(REGLE_BAS);
  ctx->y = y;
}

/* ---- Grid primitives ---- */

void TexteCelluleN(const char *text, int length, int col, int row)
{
  HDC dc = ImpressionDC();
  if (!dc || !g_ctx.ctx || !text) return;
  // Stops at the length or at a terminator, whichever comes first, so the single bar character
  // needs no terminator.
  int n = 0;
  while (n < length && text[n]) n++;
  if (n > 0) Ecrit(dc, X(col), Y(row), text, n);
}

void TexteCellule(const char *text, int col, int row) { TexteCelluleN(text, FICHE_TEXTE, col, row); }

void ChaineCellule(UINT id, int col, int row)
{
  char text[FICHE_TEXTE + 1];
  if (LoadResString(id, text, sizeof text) > 0) TexteCellule(text, col, row);
}

void NombreCellule(long value, int width, int col, int row)
{
  char text[40];
  // Right-aligned: 42 in width 6 gets four leading spaces. A longer number is not cut to the
  // width.
  snprintf(text, sizeof text, "%*ld", width, value);
  TexteCellule(text, col, row);
}

void MontantCellule(int32_t amount, int width, int col, int row)
{
  TexteCellule(FormatMontantLargeur(amount, width), col, row);
}

void MontantDeviseCellule(int32_t amount, int width, int col, int row, int mark, int petit, int)
{
  // With petit set, a balance below the threshold counts as zero and is printed as such.
  if (petit && SousSeuil(amount, SeuilSoldes())) amount = 0;
  char text[48];
  if (amount == 0 && petit) {
    /* The frame's layout leaves 0 blank; a total or a balance shows it. */
    char zero[8];
    snprintf(zero, sizeof zero, "0%c00", GetLocaleMontant()->separator ? GetLocaleMontant()->separator : ',');
    // Width 10 gives six spaces and 0,00. The cap leaves room in the buffer for the currency mark.
    snprintf(text, 40, "%*s", width < 39 ? width : 39, zero);
  } else {
    lstrcpynA(text, FormatMontantLargeur(amount, width), 40);
  }
  // The mark follows the padded amount, so the digits stay aligned with or without it; \x80 is the
  // euro sign in Windows-1252.
  if (mark == 1) lstrcatA(text, "F");
  else if (mark == 2) lstrcatA(text, "\x80");
  TexteCellule(text, col, row);
}

void DateCellule(int32_t date, int col, int row)
{
  char text[16];
  // At most ten characters are kept, and a zero date prints nothing.
  lstrcpynA(text, date ? PackedDateText(date) : "", 11);
  TexteCellule(text, col, row);
}

namespace {
/* A bar's segment in line mode: an inner column's half a column to the
 * right and half a line longer above and below. */
void SegmentBarre(int col, int row, POINT *seg)
{
  ContexteImpression *ctx = g_ctx.ctx;
  int x = X(col), top = Y(row), bottom = top + ctx->hauteurLigne;
  // The outer bars stay exact, to meet the ends of the rules. With columns of 60 and lines of 80,
  // column 40 at height 800 runs at x 2430 from 760 to 920, overlapping its neighbours so that
  // bars join across rows.
  if (col > 0 && col < 78) {
    x += ctx->colonne / 2;
    top -= ctx->hauteurLigne / 2;
    bottom += ctx->hauteurLigne / 2;
  }
  seg[0] = POINT{x, top};
  seg[1] = POINT{x, bottom};
}
}  // namespace

void BarreCellule(int col, int row) { BarresLigne(&col, 1, row); }

void BarresLigne(const int *cols, int n, int row)
{
  ContexteImpression *ctx = g_ctx.ctx;
  HDC dc = ImpressionDC();
  if (!ctx || !dc) return;
  for (int done = 0; done < n;) {
    // Batches match the arrays below: 20 bars go out as 16, then 4.
    int k = n - done > 16 ? 16 : n - done;
    if (!ctx->modeLignes) {
      for (int i = 0; i < k; i++) TexteCelluleN(&ctx->barre, 1, cols[done + i], row);
    } else {
      /* The row's bars in one call. */
      POINT points[32];
      DWORD counts[16];
      for (int i = 0; i < k; i++) {
        SegmentBarre(cols[done + i], row, points + 2 * i);
        counts[i] = 2;
      }
      PolyPolyline(dc, points, counts, (DWORD)k);
    }
    done += k;
  }
}

void BordsLigne(int row)
{
  static const int kBords[2] = {0, 78};
  BarresLigne(kBords, 2, row);
}

void RegleLigne(int where)
{
  ContexteImpression *ctx = g_ctx.ctx;
  HDC dc = ImpressionDC();
  if (!ctx || !dc) return;
  // In text mode a rule is a row of dashes at ctx->y, and its position within the row is ignored.
  if (!ctx->modeLignes) {
    TexteCellule(ctx->tirets, 0, 0);
    return;
  }
  // For a row at 800 with lines of 80, the rule lies at 800, 840 or 880.
  int y = ctx->y + (where == REGLE_HAUT ? 0 : where == REGLE_MILIEU ? ctx->hauteurLigne / 2 : ctx->hauteurLigne);
  MoveToEx(dc, 0, y, NULL);
  LineTo(dc, X(78), y);
}

// Does not test ctx->limite or change page; that takes a separate call to SautPageImpression.
void AvanceLignes(int rows)
{
  if (g_ctx.ctx) g_ctx.ctx->y = (int16_t)(g_ctx.ctx->y + rows * g_ctx.ctx->hauteurLigne);
}

int ColonnesTexte(void)
{
  ContexteImpression *ctx = g_ctx.ctx;
  // The same sum as for the dashes but without the cap; 0 until a print has measured the fonts.
  return ctx && ctx->largeurCondense ? (79 * ctx->colonne) / ctx->largeurCondense : 0;
}
