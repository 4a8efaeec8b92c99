/* The day agenda strip (class "fagjour"): a popup beside the main window
 * showing one chair's appointments of one day, the morning on the left and
 * the afternoon on the right, each row on a time scale; a click on a
 * patient's appointment makes that patient current and closes the strip. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/RdvPatient.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"

namespace {
// A popup shows one day of one chair and turns clicks into navigation or a patient choice.
// Creation stores a Bandeau in the window's user data, then ChargeJourAgenda reads settings and
// appointments and Recalcule builds the row layout that painting and hit-testing both use. The
// layout holds indices into the strip's day buffer, so a change of either one must be followed by
// a new layout. Keyboard navigation goes through the same click function as the mouse. Destroying
// the window frees the Bandeau and the day buffer.
enum {
  AGENDA_CMD_RECHARGE = 1201,
  CTL_MAIN_GAUCHE = 101,     /* the main window's control the strip opens beside */
  BOUTON_AUCUN = -1, BOUTON_PRECEDENT = 0, BOUTON_AUJOURDHUI = 1, BOUTON_SUIVANT = 2
};

/* What the strip's window keeps: the settings of the day shown, the chair
 * and day shown, the layout. */
struct Bandeau {
  int horaires[4];
  int fauteuils;
  int fauteuil;   /* 1-based */
  // Negative for past days.
  int decalage;   /* days after today */
  int presse;     /* the navigation button held down */
  AgendaLignes lignes;
};

// Null until WM_CREATE has stored the structure and again after WM_DESTROY, so message handlers
// test it.
Bandeau *LeBandeau(HWND w) { return (Bandeau *)GetWindowLongPtrA(w, GWLP_USERDATA); }

// One and a half times the system dialog font's height; with 16 pixels the unit is 24. Buttons,
// tabs, the header band and the rows are scaled from it.
int UniteLigne(void) { return HIWORD(GetDialogBaseUnits()) * 3 / 2; }

RECT Demi(HWND w, int aprem)
{
  RECT rc;
  GetClientRect(w, &rc);
  // With an odd width the right half gets the extra pixel: 401 splits into 0-200 and 200-401.
  const int milieu = rc.right / 2;
  if (aprem) rc.left = milieu;
  else rc.right = milieu;
  return rc;
}

RECT Bouton(HWND w, int b)
{
  RECT rc;
  GetClientRect(w, &rc);
  const int h = UniteLigne();
  // Buttons are placed from the right edge. With a width of 400 and h of 24 they start at 318, 344
  // and 370, and the last ends at 394.
  RECT r = {rc.right - (3 - b) * (h + 2) - 4, 2, 0, h};
  r.right = r.left + h;
  return r;
}

RECT Onglet(int fauteuil)
{
  const int h = UniteLigne();
  // Tabs run from the left edge: with h at 24, chair 1 starts at 4 and chair 2 at 30.
  RECT r = {4 + (fauteuil - 1) * (h + 2), 2, 0, h};
  r.right = r.left + h;
  return r;
}

void Recalcule(HWND w, Bandeau *b)
{
  RECT rc;
  GetClientRect(w, &rc);
  AgendaGeometrie g = {};
  g.fauteuil = b->fauteuil;
  memcpy(g.horaires, b->horaires, sizeof g.horaires);
  g.rdvMidiPM = GetAgendaJourEtat()->rdvMidiPM;
  g.hauteur = rc.bottom;
  g.h = UniteLigne();
  // The day may be null when its buffer could not be allocated; the layout is then that of an
  // empty day.
  CalculeLignesAgenda(JourAgenda(AGENDA_TAMPON_BANDEAU), &g, &b->lignes);
}

}  // namespace

int ChargeJourAgenda(HWND w)
{
  Bandeau *b = LeBandeau(w);
  if (!b) return 0;
  b->fauteuils = LitParametresJour(b->decalage, b->horaires);
  // The chair shown may exceed the number now configured; it then goes back to 1. A count of 0 or
  // less is treated as one chair.
  if (b->fauteuil > (b->fauteuils > 0 ? b->fauteuils : 1)) b->fauteuil = 1;
  int trouve = 0;
  if (OuvreAgendaJour(AGENDA_TAMPON_BANDEAU, Vizova_CurrentPractice())) {
    trouve = LitJourAgenda(AGENDA_TAMPON_BANDEAU, NumeroJourAgenda(b->decalage, NULL));
    /* The day stays in the buffer for painting; the table goes. */
    AgendaJour *copie = (AgendaJour *)malloc(sizeof(AgendaJour));
    if (copie) memcpy(copie, JourAgenda(AGENDA_TAMPON_BANDEAU), sizeof *copie);
    // Closing frees the buffer along with the table, which is why the day was copied out first. A
    // new zeroed buffer then takes the copy back; if the copy could not be made, the day shows as
    // empty.
    FermeAgendaJour(AGENDA_TAMPON_BANDEAU);
    AgendaJour *j = AlloueJourAgenda(AGENDA_TAMPON_BANDEAU);
    if (j && copie) memcpy(j, copie, sizeof *j);
    free(copie);
  } else {
    // The failed open has released the buffer, so an empty one is allocated and the strip shows a
    // day without appointments.
    AlloueJourAgenda(AGENDA_TAMPON_BANDEAU);
  }
  // This comes last, since the rows refer to appointments by their index in the buffer just
  // filled.
  Recalcule(w, b);
  return trouve;
}

namespace {

void Degrade(HDC dc, int l, int t, int r, int bas, COLORREF de, COLORREF a, int vertical)
{
  RECT rc = {l, t, r, bas};
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  if (vertical) Qctrl_GradientFillV(dc, &rc, de, a);
  else Qctrl_GradientFill(dc, &rc, de, a);
}

void Texte(HDC dc, const char *t, RECT rc, UINT format, COLORREF c)
{
  SetTextColor(dc, c);
  DrawTextA(dc, t, -1, &rc, format | DT_NOPREFIX);
}

/* Minutes -> y by interpolation between the row boundaries of a half. */
int YDeMinutes(const AgendaDemiJour &d, int m)
{
  // -1 tells callers to draw nothing: the half has no rows, or the minute lies outside its hours.
  if (d.n <= 0) return -1;
  if (m < d.t[0] || m > d.t[d.n]) return -1;
  for (int k = 0; k < d.n; k++) {
    if (m <= d.t[k + 1]) {
      const int dt = d.t[k + 1] - d.t[k];
      // For a row from 540 to 600 minutes drawn between y 100 and 160, minute 555 gives 100 + 60 *
      // 15 / 60 = 115. A row whose two times are equal gives its top and avoids a division by
      // zero.
      return d.y[k] + (dt > 0 ? (d.y[k + 1] - d.y[k]) * (m - d.t[k]) / dt : 0);
    }
  }
  return d.y[d.n];
}

void TexteHeure(int minutes, char *out) { sprintf(out, "%d:%02d", minutes / 60, minutes % 60); }
}  // namespace

void DessineLigneHeure(HDC dc, const RECT *demi, const AgendaDemiJour *d, int minutes)
{
  const int y = YDeMinutes(*d, minutes);
  if (y < 0) return;
  // The pen is declared before the selection so that it is destroyed after it; a pen still
  // selected in a DC must not be deleted.
  ScopedGdiObject pen(CreatePen(PS_SOLID, 1, RGB(191, 0, 96)));
  ScopedSelect s(dc, pen.Get());
  MoveToEx(dc, demi->left + 1, y, NULL);
  LineTo(dc, demi->right - 1, y);
}

void DessineEchelleAgenda(HDC dc, const RECT *demi, const AgendaDemiJour *d)
{
  if (d->n <= 0) return;
  const int x = demi->left + 28;
  ScopedSelect p(dc, ProgramPen(8));
  SetBkMode(dc, TRANSPARENT);
  // Rounds the opening up to a quarter hour: 425 (7:05) starts the marks at 435 (7:15).
  const int premier = (d->t[0] + 14) / 15 * 15;
  for (int m = premier; m <= d->t[d->n]; m += 15) {
    const int y = YDeMinutes(*d, m);
    if (y < 0) continue;
    // Marks are longest on the hour, medium on the half hour and short on the quarters; only the
    // hours get a number.
    const int long_ = m % 60 == 0 ? 8 : m % 30 == 0 ? 5 : 3;
    MoveToEx(dc, x - long_, y, NULL);
    LineTo(dc, x, y);
    if (m % 60 == 0) {
      char t[8];
      sprintf(t, "%d", m / 60);
      const int haut = y - 7 < d->y[0] ? d->y[0] : y - 7;  /* never into the header band */
      RECT r = {demi->left + 2, haut, x - 9, haut + 15};
      Texte(dc, t, r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, ProgramColour(9));
    }
  }
}

void DessineRdvAgenda(HDC dc, const RECT *ligne, const AgendaRdv *r)
{
  // Two mirrored gradients meet at the middle, so the row is lightest along its centre.
  const int milieu = (ligne->top + ligne->bottom) / 2;
  Degrade(dc, ligne->left, ligne->top, ligne->right, milieu, RGB(200, 200, 196), RGB(230, 230, 225), 1);
  Degrade(dc, ligne->left, milieu, ligne->right, ligne->bottom, RGB(230, 230, 225), RGB(200, 200, 196), 1);
  DrawFrame3DPens(dc, ligne, 8, 0);
  RECT in = {ligne->left + 1, ligne->top + 1, ligne->right - 1, ligne->bottom - 1};
  DrawFrame3DPens(dc, &in, 15, 8);
  SetBkMode(dc, TRANSPARENT);

  const int hauteur = ligne->bottom - ligne->top;
  RECT t = {ligne->left + 4, ligne->top + 1, ligne->right - 4, ligne->bottom - 1};
  const int debut = Zeruda_HeureEnMinutes(r->heure);
  char heure[16];
  // A start time that converts to a negative number is shown as 0:00.
  TexteHeure(debut < 0 ? 0 : debut, heure);
  const UINT une = DT_SINGLELINE | DT_TOP | DT_END_ELLIPSIS;
  Texte(dc, heure, t, une, RGB(0, 0, 0));
  SIZE sz;
  // The width of a fixed sample, not of the actual time, sets where the name starts, so names line
  // up from row to row.
  GetTextExtentPoint32A(dc, "00:00 ", 6, &sz);
  t.left += sz.cx + 4;

  /* The duration and the markers, right-aligned. */
  char duree[16];
  // From one hour up the duration is written as hours and minutes, 90 as "1:30"; below that as
  // bare minutes, "45".
  if (r->duree >= 60) TexteHeure(r->duree, duree);
  else sprintf(duree, "%d", r->duree);
  GetTextExtentPoint32A(dc, duree, (int)strlen(duree), &sz);
  Texte(dc, duree, t, DT_SINGLELINE | DT_TOP | DT_RIGHT, ProgramColour(4));
  // Markers are laid out leftwards from the duration, 7 pixels wide in steps of 9. Bits go from 15
  // down to 0, so the lowest bit set ends up leftmost.
  int droite = t.right - sz.cx - 4;
  static const int kCouleur[16] = {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};
  for (int bit = 15; bit >= 0; bit--) {
    if (!(r->marqueurs & (1u << bit))) continue;
    ScopedSelect b(dc, ProgramBrush(kCouleur[bit]));
    ScopedSelect p(dc, ProgramPen(kCouleur[bit]));
    Rectangle(dc, droite - 7, t.top + 3, droite, t.top + 10);
    droite -= 9;
  }
  // The name is limited to what the markers left free, and is cut with an ellipsis there.
  t.right = droite;

  char nom[256];
  JoinNomPrenom(r->nom, AGENDA_NOM_LEN, r->prenom, AGENDA_NOM_LEN, nom);
  if (r->flags & AGENDA_RDV_ARRIVE) strcat(nom, " (ARRIVE)");
  char libelle[AGENDA_LIBELLE_LEN + 8] = "";
  uint32_t code;
  // The label field has two forms. A non-zero first byte means text over the whole field; a zero
  // first byte followed by a non-zero four-byte code means a shorter text from byte 5. The code is
  // copied out with memcpy because it is not aligned.
  memcpy(&code, r->libelle + 1, 4);
  if (r->libelle[0]) {
    snprintf(libelle, sizeof libelle, "%.*s", AGENDA_LIBELLE_LEN, r->libelle);
  } else if (code) {
    snprintf(libelle, sizeof libelle, "%.*s", AGENDA_LIBELLE_COURT, r->libelle + 5);
    const size_t n = strlen(libelle);
    // A short-form label of 17 to 43 characters gets dots; shorter and longer ones are left as
    // they are.
    if (n > 16 && n < 44) strcat(libelle, "...");
  }
  Qctrl_Trim(libelle);
  // The second line needs the option, a label of more than 4 characters and a row over 20 pixels
  // high; otherwise the label follows the name in brackets.
  const int deuxLignes = GetAgendaJourEtat()->apparence && strlen(libelle) > 4 && hauteur > 20;
  char ligne1[160];
  if (libelle[0] && !deuxLignes) snprintf(ligne1, sizeof ligne1, "%s (%s)", nom, libelle);
  else snprintf(ligne1, sizeof ligne1, "%s", nom);
  // An appointment without a patient number is drawn in another colour.
  Texte(dc, ligne1, t, une, r->patient ? ProgramColour(9) : ProgramColour(4));
  if (deuxLignes) {
    char l2[64];
    snprintf(l2, sizeof l2, "(%s)", libelle);
    RECT t2 = t;
    t2.top += sz.cy;
    Texte(dc, l2, t2, une, RGB(0, 0, 0));
  }
  // Both diagonals are drawn across the row; the second flag only changes their colour and has no
  // effect without the first.
  if (r->flags & AGENDA_RDV_BARRE) {
    ScopedSelect p(dc, ProgramPen(r->flags & AGENDA_RDV_BARRE2 ? 12 : 0));
    MoveToEx(dc, ligne->left, ligne->top, NULL);
    LineTo(dc, ligne->right, ligne->bottom);
    MoveToEx(dc, ligne->right, ligne->top, NULL);
    LineTo(dc, ligne->left, ligne->bottom);
  }
}

void DessineBoutonAgenda(HDC dc, const RECT *r, int bouton, int presse)
{
  // The pressed look swaps the two frame colours and shifts the arrow by one pixel. The button
  // number indexes kSens and must be 0 to 2.
  FillRect(dc, r, ProgramBrush(18));
  if (presse) DrawFrame3DPens(dc, r, 8, 15);
  else DrawFrame3DPens(dc, r, 15, 8);
  RECT f = {r->left + 4, r->top + 4, r->right - 4, r->bottom - 4};
  if (presse) OffsetRect(&f, 1, 1);
  static const int kSens[3] = {3, 0, 2};  /* left, down, right */
  DrawArrow(dc, kSens[bouton], &f, 0, 0);
}

namespace {
enum { ICONE_SMS_TAILLE = 12 };

/* The SMS module, when it is ready, told of the strip's appointments. */
const FicheModulesLink *SmsPret(void)
{
  const FicheModulesLink *l = GetFicheModulesLink();
  // The function pointers are optional, so they are tested before the availability call. On null,
  // painting goes on without SMS marks.
  return l && l->isSmsApiAvailable && l->smsApi38 && l->isSmsApiAvailable() ? l : NULL;
}

/* The SMS icon on an appointment row with reminders, 5 row units left of
 * its right edge, on rows taller than the icon. */
void MarqueSmsRdv(HWND w, HDC dc, const FicheModulesLink *l, const RECT &ligne, const AgendaJour *jour,
                  const AgendaRdv &r, int h)
{
  if (!r.patient) return;
  const int cabinet = Vizova_CurrentPractice();
  RdvSmsQuery q = {r.patient, (int16_t)cabinet, jour->jour, r.heure, r.fauteuil};
  // The module is asked before the row height is tested, so it also receives the appointments
  // whose rows are too low for the icon. smsIsActifCabinet is tested here because SmsPret does not
  // check it.
  if (l->smsApi38(w, &q, 0) != 1 || !l->smsIsActifCabinet || !l->smsIsActifCabinet(cabinet)) return;
  if (ligne.bottom - ligne.top <= ICONE_SMS_TAILLE) return;
  HICON i = (HICON)LoadImageA(PictureLibrary(), MAKEINTRESOURCEA(QXBMP_ICONE_SMS), IMAGE_ICON, ICONE_SMS_TAILLE,
                              ICONE_SMS_TAILLE, 0);
  if (!i) return;
  DrawIconEx(dc, ligne.right - 5 * h, ligne.top, i, ICONE_SMS_TAILLE, ICONE_SMS_TAILLE, 0, NULL, DI_NORMAL);
  // The icon was loaded without LR_SHARED, so it belongs to this function and must be destroyed
  // after drawing, or one would leak per marked row and repaint.
  DestroyIcon(i);
}
}  // namespace

void PeintAgendaJour(HWND w, HDC dc)
{
  Bandeau *b = LeBandeau(w);
  if (!b) return;
  const AgendaJourEtat *e = GetAgendaJourEtat();
  const int h = UniteLigne();
  RECT rc;
  GetClientRect(w, &rc);
  FillRect(dc, &rc, ProgramBrush(18));
  ScopedSelect font(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);

  const AgendaJour *jour = JourAgenda(AGENDA_TAMPON_BANDEAU);
  const FicheModulesLink *sms = SmsPret();
  for (int aprem = 0; aprem < 2; aprem++) {
    RECT d = Demi(w, aprem);
    InflateRect(&d, -2, -2);
    {
      // The inner block ends the brush and pen selections before the half's contents are drawn.
      ScopedSelect br(dc, ProgramBrush(15));
      ScopedSelect pe(dc, ProgramPen(8));
      RoundRect(dc, d.left, d.top, d.right, d.bottom, 16, 16);
    }
    const int ferme = aprem ? e->apremFerme : e->matinFerme;
    // Gradients and the coloured backgrounds need more than 8 bits per pixel; on lesser displays
    // the state appears only as text.
    if (GetScreenBitsPixel() > 8) {
      const int l = d.left, r = d.right, large = r - l;
      /* The header band: across, then down to the first row. */
      const int bande = d.top + (h - d.top) * 2 / 3;
      Degrade(dc, l + 1, d.top + 1, l + large * 3 / 8, bande, RGB(245, 245, 242), RGB(255, 255, 255), 0);
      Degrade(dc, l + large * 3 / 8, d.top + 1, l + large * 7 / 8, bande, RGB(255, 255, 255), RGB(240, 240, 237), 0);
      Degrade(dc, l + large * 7 / 8, d.top + 1, r - 1, bande, RGB(240, 240, 237), RGB(245, 245, 242), 0);
      Degrade(dc, l + 1, bande, r - 1, h, RGB(240, 240, 237), RGB(225, 225, 222), 1);
      if (e->conge) Degrade(dc, l + 1, h, r - 1, d.bottom - 2, RGB(155, 255, 155), RGB(206, 255, 206), 1);
      else if (e->ferie) Degrade(dc, l + 1, h, r - 1, d.bottom - 2, RGB(255, 166, 210), RGB(255, 210, 233), 1);
      else if (ferme) {
        RECT f = {l + 1, h, r - 1, d.bottom - 2};
        ScopedGdiObject bleu(CreateSolidBrush(RGB(140, 140, 255)));
        FillRect(dc, &f, (HBRUSH)bleu.Get());
      }
    }
    // Same precedence as the backgrounds: holiday, then public holiday, then closed half.
    const char *etat = e->conge ? "CONGE" : e->ferie ? "FERIE" : ferme ? "Fermé" : NULL;
    if (etat) {
      /* The right half's header holds the date and the buttons on its right. */
      RECT t = {d.left + 8, d.top, d.right, h};
      Texte(dc, etat, t, (aprem ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE, ProgramColour(4));
    }
    const AgendaDemiJour &dj = aprem ? b->lignes.aprem : b->lignes.matin;
    DessineEchelleAgenda(dc, &d, &dj);
    for (int k = 0; k < dj.n; k++) {
      // Free spans carry -1 and show only the scale behind them.
      if (dj.rdv[k] < 0 || !jour) continue;
      RECT ligne = {d.left + 32, dj.y[k], d.right - 6, dj.y[k + 1]};
      DessineRdvAgenda(dc, &ligne, &jour->rdv[dj.rdv[k]]);
      if (sms) MarqueSmsRdv(w, dc, sms, ligne, jour, jour->rdv[dj.rdv[k]], h);
    }
    // Drawn after the rows so that it stays visible over them, and only when the strip shows
    // today.
    if (b->decalage == 0 && e->ligneRouge) {
      SYSTEMTIME now;
      ClockLocalTime(&now);
      DessineLigneHeure(dc, &d, &dj, now.wHour * 60 + now.wMinute);
    }
  }
  if (sms) {
    // After both halves, one more call is made with a zeroed query and 1 as its last argument,
    // where the calls for the rows pass 0.
    RdvSmsQuery fin;
    memset(&fin, 0, sizeof fin);
    sms->smsApi38(w, &fin, 1);
  }

  /* The long date, the chair tabs and the three buttons. */
  SYSTEMTIME date;
  NumeroJourAgenda(b->decalage, &date);
  char texte[16], libelle[160] = "";
  sprintf(texte, "%02d/%02d/%04d", date.wDay, date.wMonth, date.wYear);
  DateVersLibelleLong(texte, 2, libelle);
  // The date ends 6 pixels left of the first button.
  RECT t = {rc.left, 2, Bouton(w, BOUTON_PRECEDENT).left - 6, h};
  Texte(dc, libelle, t, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, ProgramColour(4));
  if (b->fauteuils > 1) {
    for (int f = 1; f <= b->fauteuils; f++) {
      RECT o = Onglet(f);
      // A tab reuses the button's frame; the fill that follows covers the arrow, and the chair
      // number is written over it. The chair shown looks pressed.
      DessineBoutonAgenda(dc, &o, BOUTON_AUJOURDHUI, f == b->fauteuil);
      RECT fond = {o.left + 2, o.top + 2, o.right - 2, o.bottom - 2};
      FillRect(dc, &fond, ProgramBrush(f == b->fauteuil ? 15 : 18));
      char n[8];
      sprintf(n, "%d", f);
      Texte(dc, n, o, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(0, 0, 0));
    }
  }
  for (int i = 0; i < 3; i++) {
    RECT r = Bouton(w, i);
    DessineBoutonAgenda(dc, &r, i, b->presse == i);
  }
}

int CliqueAgendaJour(HWND w, int x, int y)
{
  Bandeau *b = LeBandeau(w);
  RECT rc;
  GetClientRect(w, &rc);
  const POINT pt = {x, y};
  // This test comes first because the strip captures the mouse and also receives clicks made
  // outside it.
  if (!b || !PtInRect(&rc, pt)) return -1;
  for (int i = 0; i < 3; i++) {
    RECT r = Bouton(w, i);
    if (!PtInRect(&r, pt)) continue;
    // The middle button returns to today from whatever day is shown.
    b->decalage = i == BOUTON_PRECEDENT ? b->decalage - 1 : i == BOUTON_SUIVANT ? b->decalage + 1 : 0;
    ChargeJourAgenda(w);
    InvalidateRect(w, NULL, TRUE);
    return 0;
  }
  // With one chair no tabs are drawn, so none are tested and a click there falls through to the
  // rows.
  for (int f = 1; b->fauteuils > 1 && f <= b->fauteuils; f++) {
    RECT o = Onglet(f);
    if (!PtInRect(&o, pt)) continue;
    b->fauteuil = f;
    // The buffer holds the day's appointments for the chairs together, so a change of chair needs
    // a new layout but no new read.
    Recalcule(w, b);
    InvalidateRect(w, NULL, TRUE);
    return 0;
  }
  // The same midpoint as in Demi, so a click is looked up in the half that was painted there.
  const int aprem = x >= rc.right / 2;
  const AgendaDemiJour &d = aprem ? b->lignes.aprem : b->lignes.matin;
  const AgendaJour *jour = JourAgenda(AGENDA_TAMPON_BANDEAU);
  for (int k = 0; k < d.n && jour; k++) {
    // A row includes its top and excludes its bottom, so a click on a shared boundary belongs to
    // the lower row.
    if (y < d.y[k] || y >= d.y[k + 1] || d.rdv[k] < 0) continue;
    // An appointment without a patient gives 0, like an empty spot, and the strip stays open.
    return jour->rdv[d.rdv[k]].patient;
  }
  return 0;
}

namespace {
/* The patient of a clicked row becomes current (the previous one back when
 * the configuration library refuses). */
void ChoisitPatient(HWND w, int32_t patient)
{
  const int32_t avant = atol(Vizova_CurrentPatientText());
  // Nothing needs loading when the patient is already current; the caller still closes the strip.
  if (patient == avant) return;
  // Must run before the load, while the previous patient is still the current one.
  SaveObservIfModified();
  ShowWindow(w, SW_HIDE);
  // Success is recognised by the loader answering the number it was asked for.
  if (LoadPatientCourant(patient) != patient) {
    LOG(INFO) << "AgendaJour : patient " << patient << " not found";
    return;
  }
  if (!Vizova_SetCurrentPatient(GetAppHandles()->hMainWnd, patient)) {
    // The new patient is already loaded at this point, so the previous one is loaded again to
    // agree with the configuration library. With no previous patient there is nothing to go back
    // to.
    if (avant > 0) LoadPatientCourant(avant);
    return;
  }
  ReadClients2Record(patient);
  const FicheShellLink *shell = GetFicheState()->shell;
  // The shell is told last, once the patient and the Clients2 record are both in place.
  if (shell && shell->refreshPatientCourant) shell->refreshPatientCourant(1);
}

void Navigue(HWND w, int bouton)
{
  RECT r = Bouton(w, bouton);
  // A point one pixel inside the button makes a key press follow the same path as a click.
  CliqueAgendaJour(w, r.left + 1, r.top + 1);
}
}  // namespace

LRESULT CALLBACK AgendaJour_WndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_CREATE: {
    Bandeau *b = (Bandeau *)calloc(1, sizeof(Bandeau));
    // Returning -1 from WM_CREATE makes CreateWindowExA fail, and CreateAgendaJourWindow then logs
    // it.
    if (!b) return -1;
    b->fauteuil = 1;
    b->presse = BOUTON_AUCUN;
    // The pointer must be stored before ChargeJourAgenda, which fetches it from the window. The
    // display options are also read before it, since the layout uses rdvMidiPM.
    SetWindowLongPtrA(w, GWLP_USERDATA, (LONG_PTR)b);
    LitApparenceAgenda();
    ChargeJourAgenda(w);
    return 0;
  }
  case WM_DESTROY:
    if (GetCapture() == w) ReleaseCapture();
    free(LeBandeau(w));
    // Cleared after the free so that a later message finds null and not a dangling pointer.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    LibereJourAgenda(AGENDA_TAMPON_BANDEAU);
    return 0;
  case WM_SIZE:
    // A size message may arrive before the structure exists, and is then ignored.
    if (LeBandeau(w)) Recalcule(w, LeBandeau(w));
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    PeintAgendaJour(w, dc);
    EndPaint(w, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    // Painting fills the whole client area itself, so skipping the erase avoids flicker.
    return 1;
  case WM_LBUTTONDOWN: {
    Bandeau *b = LeBandeau(w);
    // The casts to short keep negative coordinates, which captured clicks left of or above the
    // strip produce: 0xFFFF becomes -1.
    const POINT pt = {(short)LOWORD(lp), (short)HIWORD(lp)};
    for (int i = 0; b && i < 3; i++) {
      RECT r = Bouton(w, i);
      if (PtInRect(&r, pt)) {
        b->presse = i;
        InvalidateRect(w, &r, FALSE);
      }
    }
    return 0;
  }
  case WM_LBUTTONUP: {
    Bandeau *b = LeBandeau(w);
    // Released before the click is handled, so that the repaint shows no button held down.
    if (b) b->presse = BOUTON_AUCUN;
    const int r = CliqueAgendaJour(w, (short)LOWORD(lp), (short)HIWORD(lp));
    if (r > 0) ChoisitPatient(w, r);
    // A patient or a click outside closes the strip; 0, from a button, a tab or an empty spot,
    // keeps it open and repaints it.
    if (r != 0) DestroyWindow(w);
    else InvalidateRect(w, NULL, FALSE);
    return 0;
  }
  case WM_RBUTTONUP:
    DestroyWindow(w);
    return 0;
  case WM_KEYDOWN:
    if (wp == VK_LEFT) Navigue(w, BOUTON_PRECEDENT);
    else if (wp == VK_DOWN) Navigue(w, BOUTON_AUJOURDHUI);
    else if (wp == VK_RIGHT) Navigue(w, BOUTON_SUIVANT);
    else if (wp == VK_ESCAPE) DestroyWindow(w);
    return 0;
  case WM_COMMAND:
    // Reloads the day on request, keeping the day offset and normally the chair.
    if (LOWORD(wp) == AGENDA_CMD_RECHARGE) {
      ChargeJourAgenda(w);
      InvalidateRect(w, NULL, FALSE);
      return 0;
    }
    break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

void CreateAgendaJourWindow(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  // The class name serves as the check that only one strip is open at a time.
  if (!main || FindWindowA("fagjour", NULL)) return;
  RECT client;
  GetClientRect(main, &client);
  POINT haut = {0, 0}, bas = {client.right, client.bottom};
  // A popup is placed in screen coordinates, so the main window's client corners are converted
  // first.
  ClientToScreen(main, &haut);
  ClientToScreen(main, &bas);
  int gauche = haut.x;
  HWND ctl = GetDlgItem(main, CTL_MAIN_GAUCHE);
  if (ctl) {
    RECT r;
    GetWindowRect(ctl, &r);
    // The strip starts at the control's right edge, or at the client's left edge when the control
    // does not exist.
    gauche = r.right;
  }
  int largeur = bas.x - gauche, hauteur = bas.y - haut.y;
  if (largeur < 200) largeur = 200;
  int x = gauche, y = haut.y;
  const int ecranL = GetSystemMetrics(SM_CXSCREEN), ecranH = GetSystemMetrics(SM_CYSCREEN);
  // Moves the strip back onto the primary screen: with a screen 1024 wide, x at 900 and a width of
  // 200, x becomes 824. The tests against 0 come afterwards, so a strip larger than the screen
  // keeps its top left corner visible.
  if (x + largeur > ecranL) x = ecranL - largeur;
  if (y + hauteur > ecranH) y = ecranH - hauteur;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  HWND w = CreateWindowExA(0, "fagjour", NULL, WS_POPUP | WS_BORDER, x, y, largeur, hauteur, main, NULL,
                           GetAppHandles()->hInst, NULL);
  if (!w) {
    LOG(INFO) << "CreateAgendaJourWindow : not created " << GetLastError();
    return;
  }
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  SetFocus(w);
  // With the capture, clicks beside the strip can reach its window procedure, which closes it.
  // WM_DESTROY releases the capture.
  SetCapture(w);
}

void DestroyAgendaJourWindow(void)
{
  HWND w = FindWindowA("fagjour", NULL);
  // DestroyWindow sends WM_DESTROY, where the strip's memory is released.
  if (w) DestroyWindow(w);
}
