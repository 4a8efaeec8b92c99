/* The status line: the next appointment's text and its painting. */
#include "C/shell/StatusPane.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/shell/Commands.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/MainIds.h"

namespace {

/* The sensor poll's status while the sensor is armed and awaits exposure:
 * the line shows the sensor's notice over the appointment. */
enum { SENSOR_STATUS_NOTICE = -2 };
enum { RDV_ARRIVE = 0x04, RDV_EXCUSE = 0x08, RDV_MANQUE = 0x02 };

StatusBeepFn g_beep;

/* A fixed-width field trimmed, into out (width + 1 bytes at least). */
void Field(const char *field, int width, char *out)
{
  // strnlen stops at the width, so a field that fills all its characters and has no terminator is
  // still read within bounds.
  int n = (int)strnlen(field, width);
  memcpy(out, field, n);
  out[n] = 0;
  Qctrl_Trim(out);
}

// Adds text at the end of out, cutting what does not fit. With size 129 and 126 characters
// present, snprintf gets 3 bytes: two more characters and the terminator. At 128 characters
// nothing more is added.
void Append(char *out, int size, const char *text)
{
  size_t n = strlen(out);
  if ((int)n < size - 1) snprintf(out + n, size - n, "%s", text);
}

void AppendString(char *out, int size, UINT id)
{
  char text[64];
  LoadResString(id, text, sizeof text);
  Append(out, size, text);
}

HWND StatusWindow(HWND mainWnd) { return mainWnd ? GetDlgItem(mainWnd, IDC_MAIN_STATUS) : NULL; }

void SetMarques(HWND status, uint16_t marques)
{
  // The 16 bits are stored in the handle value itself, so there is nothing to free.
  // PaintStatusPane reads them back with the same atom, and a property that was never set reads as
  // 0, meaning no squares.
  SetPropA(status, MAKEINTATOM(STATUS_PROP_MARQUES), (HANDLE)(UINT_PTR)marques);
}

}  // namespace

// Builds the line in a local buffer of STATUS_TEXT_MAX characters, then copies it to out, cut to
// size. Because out is emptied before the answer is looked at, a caller that gets 0 for a positive
// size still holds a valid empty text.
int TexteProchainRdv(int32_t answer, const RdvSuivant *rdv, int sansNom, char *out, int size)
{
  if (size <= 0) return 0;
  out[0] = 0;
  if (answer < 0 || !rdv) return 0;
  char text[STATUS_TEXT_MAX + 1] = "";
  const int n = sizeof text;
  AppendString(text, n, IDS_RDV_PROCHAIN);
  if (!sansNom) {
    char nom[21], prenom[21];
    Field(rdv->nom, 20, nom);
    Field(rdv->prenom, 20, prenom);
    Append(text, n, nom);
    // The blank goes in only between two non-empty names, so a patient with one name gets no stray
    // space.
    if (nom[0] && prenom[0]) Append(text, n, " ");
    Append(text, n, prenom);
  }
  AppendString(text, n, IDS_RDV_A);
  char heure[8];
  // BCD digits read correctly when printed as hexadecimal: 0x0930 splits into 0x09 and 0x30 and
  // gives "09h30".
  snprintf(heure, sizeof heure, "%02xh%02x", (rdv->heure >> 8) & 0xFF, rdv->heure & 0xFF);
  Append(text, n, heure);
  if (rdv->duree == 0) AppendString(text, n, IDS_RDV_URGENCE);
  char libelle[41];
  Field(rdv->libelle, 40, libelle);
  Append(text, n, " - ");
  Append(text, n, libelle);
  // Only one state is shown even when several bits are set: etat 0x06 has both the missed and
  // arrived bits and shows arrived.
  if (rdv->etat & RDV_ARRIVE) AppendString(text, n, IDS_RDV_ARRIVE);
  else if (rdv->etat & RDV_EXCUSE) AppendString(text, n, IDS_RDV_EXCUSE);
  else if (rdv->etat & RDV_MANQUE) AppendString(text, n, IDS_RDV_MANQUE);
  snprintf(out, size, "%s", text);
  return 1;
}

// Looks up the next appointment from the current time, then stores its text and markers on the
// status control, from which PaintStatusPane later reads both.
void AfficheTexteProchainRdv(HWND mainWnd)
{
  HWND status = StatusWindow(mainWnd);
  if (!status) return;
  const FrameOptions &o = GetFrameState()->options;
  if (o.prochainRdv) {
    /* Hidden: no squares of an appointment shown before either. */
    SetWindowTextA(status, "");
    SetMarques(status, 0);
    return;
  }
  char today[16];
  TodayText(1, today);
  SYSTEMTIME now;
  ClockLocalTime(&now);
  const uint8_t hourMinute[2] = {(uint8_t)now.wHour, (uint8_t)now.wMinute};
  RdvSuivant rdv = {};
  // The time goes in as the current hour and minute in BCD. The lookup gets the address of this
  // same field, which TexteProchainRdv then prints as the appointment's time.
  rdv.heure = HeureToBCD(hourMinute);
  // The lookup takes the address of a 16-bit value while the structure's duree has 32 bits, hence
  // the local variable and the copy afterwards.
  uint16_t duree = 0;
  int32_t answer = GetRdvSuivantDuJour(TRUE, DateTextToPacked(today), &rdv.heure, rdv.nom, rdv.prenom, rdv.libelle,
                                       &rdv.marques, &rdv.etat, &duree);
  rdv.duree = duree;
  char text[STATUS_TEXT_MAX + 1];
  // A nonzero nomProchainRdv leaves the name out, as it is passed on as sansNom.
  TexteProchainRdv(answer, &rdv, o.nomProchainRdv, text, sizeof text);
  SetWindowTextA(status, text);
  // Without an appointment the markers are cleared too, otherwise the squares of the previous one
  // would stay beside an empty text.
  SetMarques(status, answer < 0 ? 0 : rdv.marques);
  if (o.alerteSonoreProchainRdv) {
    if (g_beep) g_beep(MB_ICONWARNING);
    else MessageBeep(MB_ICONWARNING);
  }
}

void ResetTexteProchainRdv(void)
{
  HWND status = StatusWindow(GetAppHandles()->hMainWnd);
  if (!status) return;
  SetWindowTextA(status, "");
  SetMarques(status, 0);
}

void InitStatusCellPairs(uint8_t table[16])
{
  // The pairs are laid flat in order: pair 3, {3, 8}, fills entries 6 and 7. Each index from 0 to
  // 15 occurs once, so no two markers share a colour.
  static const uint8_t kPairs[8][2] = {{0, 4}, {2, 6}, {1, 5}, {3, 8}, {7, 12}, {10, 14}, {9, 13}, {11, 15}};
  for (int i = 0; i < 8; i++) {
    table[2 * i] = kPairs[i][0];
    table[2 * i + 1] = kPairs[i][1];
  }
}

void PaintStatusPane(HWND statusWnd, HDC dc)
{
  if (!statusWnd || !dc) return;
  uint16_t marques = (uint16_t)(UINT_PTR)GetPropA(statusWnd, MAKEINTATOM(STATUS_PROP_MARQUES));
  char text[STATUS_TEXT_MAX + 1] = "";
  GetWindowTextA(statusWnd, text, sizeof text);
  RECT client;
  GetClientRect(statusWnd, &client);
  RECT r = client;
  // The rectangle loses one pixel at the right and bottom before the frame is drawn; the later
  // InflateRect keeps text and squares inside that frame.
  r.right -= 1;
  r.bottom -= 1;
  int oldMode = SetBkMode(dc, TRANSPARENT);
  HFONT font = (HFONT)GetPropA(statusWnd, MAKEINTATOM(STATUS_PROP_FONT));
  ScopedSelect selected(dc, font);
  DrawFrame3DPens(dc, &r, 16, 17);
  InflateRect(&r, -2, -2);
  // DT_NOPREFIX keeps an ampersand in a name or label as a character instead of turning it into an
  // underline.
  DrawTextShadow(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX, 0, 15);
  if (marques) {
    uint8_t colours[16];
    InitStatusCellPairs(colours);
    // For a client height of 24, r runs from 2 to 21 here, so side is 15 and the cell spans 2 to
    // 17. A line too low for a positive side gets no squares.
    const int side = r.bottom - r.top - 4;
    RECT cell = {r.right - 2 - side, r.top, r.right - 2, r.bottom - 4};
    for (int bit = 15; bit >= 0 && side > 0; bit--) {
      // A clear bit takes no room, so the squares stay packed: markers 0x8001 put bit 15 at the
      // right end and bit 0 directly to its left.
      if (!(marques & (1u << bit))) continue;
      int c = colours[bit];
      FillRect(dc, &cell, ProgramBrush(c));
      // The frame's two colour indexes follow from the fill: 4 gives 12 and 0, while 12 gives 15
      // and 4.
      DrawFrame3DPens(dc, &cell, c < 8 ? (c | 8) : 15, c > 7 ? (c & 7) : 0);
      OffsetRect(&cell, -(side + 4), 0);
    }
  }
  // Drawn last and centred over the whole client area, so the notice lies on top of the
  // appointment's text and squares.
  if (GetXrayPollState().lastStatus == SENSOR_STATUS_NOTICE) {
    char notice[64];
    LoadResString(IDS_ERREUR_CCX, notice, sizeof notice);
    DrawTextShadow(dc, notice, -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, 12, 4);
  }
  SetBkMode(dc, oldMode);
}

// SendMessageA returns only after the pane has handled the message, so each pane is done before
// the next one receives it.
void BroadcastToMainPanes(UINT msg, WPARAM wp, LPARAM lp)
{
  AppHandlesT *app = GetAppHandles();
  const int panes[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
  for (int p : panes)
    if (app->hPanes[p]) SendMessageA(app->hPanes[p], msg, wp, lp);
}

void SetStatusBeepFn(StatusBeepFn fn) { g_beep = fn; }
