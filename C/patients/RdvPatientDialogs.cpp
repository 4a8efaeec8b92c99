/* The current patient's appointment dialogs: the list (8130), where an
 * appointment is marked or unmarked as missed, and the entry of a new one
 * (8140), stored in a slot of the patient record with an SMS reminder when
 * asked. */
#include "C/patients/RdvPatient.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "C/patients/TeinteAgenda.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/PatientsIds.h"

namespace {

// Optional functions of the SMS and care-history side, set through SetRdvPatientLink. It stays
// NULL until then, and single entries may be NULL too, so the table and the entry are tested
// before a call.
const RdvPatientLink *lien = NULL;
enum { STYLE_RDV = 91 };
const COLORREF kVert = RGB(0, 128, 0), kRougeFonce = RGB(128, 0, 0), kBleu = RGB(0, 0, 255);

#pragma pack(push, 1)
/* The dialogs' state block (40 bytes): the agenda object and its record's
 * 32-bit fields while a mark changes, the edges of the two column headers
 * in the list's coordinates. */
struct EtatRdv {
  uint32_t agenda;
  uint32_t enregistrement;
  // Left and right edge of each header, measured from the list's left edge; DessineLigne adds them
  // to the row's left to place its columns.
  int32_t entete1[2];
  int32_t entete2[2];
  uint8_t reserve[16];
};
#pragma pack(pop)
static_assert(sizeof(EtatRdv) == 40, "the appointment dialogs' state block is 40 bytes");

// A count outside 1 to 9 is taken as one practice: 0 or 12 gives 1. A list line holds the practice
// as a single digit, so 9 is the highest it can show.
int NbCabinets(void)
{
  const int n = GetFrameState()->cabinets.nbCabinets;
  return n >= 1 && n <= 9 ? n : 1;
}

bool SmsDisponible(void) { return lien && lien->isSmsApiAvailable && lien->isSmsApiAvailable(); }
bool SmsCabinet(int c) { return SmsDisponible() && lien->smsIsActifCabinet && lien->smsIsActifCabinet(c); }

/* The state block: allocated at WM_INITDIALOG (message 8706 and the dialog
 * ends when memory is short), freed at WM_DESTROY. */
int AlloueEtat(HWND dlg)
{
  // The block is movable, so DWLP_USER holds a handle and not a pointer: it must be locked for
  // each access. The zero fill leaves column edges that are not measured at 0.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(EtatRdv));
  if (!h) {
    ShowMessageId(dlg, IDS_RDV_PAS_MEMOIRE);
    EndDialog(dlg, 0);
    return 0;
  }
  SetWindowLongPtrA(dlg, DWLP_USER, (LONG_PTR)h);
  return 1;
}
void LibereEtat(HWND dlg)
{
  HGLOBAL h = (HGLOBAL)GetWindowLongPtrA(dlg, DWLP_USER);
  if (h) GlobalFree(h);
  // Cleared so that a later LitEtat finds no block instead of a freed handle.
  SetWindowLongPtrA(dlg, DWLP_USER, 0);
}
// Returns a copy, all zeros when there is no block or it can't be locked. A change to the copy is
// lost unless EcritEtat puts it back.
EtatRdv LitEtat(HWND dlg)
{
  EtatRdv e;
  memset(&e, 0, sizeof e);
  HGLOBAL h = (HGLOBAL)GetWindowLongPtrA(dlg, DWLP_USER);
  if (const void *p = h ? GlobalLock(h) : NULL) {
    memcpy(&e, p, sizeof e);
    GlobalUnlock(h);
  }
  return e;
}
void EcritEtat(HWND dlg, const EtatRdv &e)
{
  HGLOBAL h = (HGLOBAL)GetWindowLongPtrA(dlg, DWLP_USER);
  if (void *p = h ? GlobalLock(h) : NULL) {
    memcpy(p, &e, sizeof e);
    GlobalUnlock(h);
  }
}

/* A line of the list: its day number and time (0 when unreadable). */
struct LigneRdv {
  std::string texte;
  uint16_t jour = 0, heure = 0;
  int cabinet = 0;
  bool manque = false, present = false, sms = false;
};
// Cuts the line by fixed columns: 8-17 the date, 18-22 the time, 23 the practice digit, then the
// marks 'P' at 24, 'M' at 25 and 'O' at 26. Under 24 characters only the text is kept; each mark
// is read only when the line is long enough, so a line of 25 can be present but never missed.
LigneRdv LitLigne(const std::string &t)
{
  LigneRdv l;
  l.texte = t;
  if (t.size() < 24) return l;
  l.jour = Dadodor_NumeroJour(DateTextToPacked(t.substr(8, 10).c_str()));
  const uint16_t h = Zeruda_LitHeureTexte(t.substr(18, 5).c_str());
  // 0xFFFF is the reader's answer for an unreadable time; it becomes 0 here.
  l.heure = h == 0xFFFF ? 0 : h;
  l.cabinet = t[23] - '0';
  l.present = t.size() > 24 && t[24] == 'P';
  l.manque = t.size() > 25 && t[25] == 'M';
  l.sms = t.size() > 26 && t[26] == 'O';
  return l;
}

/* What both dialogs answer alike: the background in style 91, and the
 * state block and background freed at the end. 1 when handled. */
int MessageCommun(HWND dlg, UINT msg, WPARAM wp)
{
  if (msg == WM_ERASEBKGND) {
    // A dialog procedure passes the result of this message through DWLP_MSGRESULT; the TRUE it
    // returns only says that the message was handled.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, PaintDialogBackground(dlg, (HDC)wp, STYLE_RDV));
    return 1;
  }
  if (msg == WM_DESTROY) {
    LibereEtat(dlg);
    FreeDialogBackground(dlg);
  }
  // WM_DESTROY also ends here, so the message still goes on to CommonDialogProc after the release.
  return 0;
}

/* ---- 8130 ---- */

void InitListe(HWND dlg)
{
  if (!AlloueEtat(dlg)) return;
  VerifieRdvPatient();
  EtatRdv e = LitEtat(dlg);
  HWND liste = GetDlgItem(dlg, IDC_RDV_LISTE);
  RECT l, h1, h2;
  GetChildRect(liste, dlg, &l);
  if (NbCabinets() == 1) {
    /* One practice: no practice column, the first header takes its extent. */
    GetChildRect(GetDlgItem(dlg, IDC_RDV_ENTETE_CABINET), dlg, &h2);
    // The practice header's rectangle is read before its window is destroyed, as its right edge
    // gives the new width: headers at 10-200 and 200-260 make one of 260 - 10 = 250.
    DestroyWindow(GetDlgItem(dlg, IDC_RDV_ENTETE_CABINET));
    GetChildRect(GetDlgItem(dlg, IDC_RDV_ENTETE_RDV), dlg, &h1);
    MoveWindow(GetDlgItem(dlg, IDC_RDV_ENTETE_RDV), h1.left, h1.top, h2.right - h1.left, h1.bottom - h1.top, TRUE);
  }
  // Measured after the widening, so the first column of the rows follows the header's final
  // extent.
  if (GetChildRect(GetDlgItem(dlg, IDC_RDV_ENTETE_RDV), dlg, &h1)) {
    e.entete1[0] = h1.left - l.left;
    e.entete1[1] = h1.right - l.left;
  }
  if (GetChildRect(GetDlgItem(dlg, IDC_RDV_ENTETE_CABINET), dlg, &h2)) {
    e.entete2[0] = h2.left - l.left;
    e.entete2[1] = h2.right - l.left;
  }
  // Stored before the list is filled, because DessineLigne takes the column edges from the block.
  EcritEtat(dlg, e);
  RemplitListeRdv(dlg);
}

void DessineLigne(HWND dlg, const DRAWITEMSTRUCT *d)
{
  // Windows sends -1 when an empty list has to show its focus: there is no line to read.
  if (d->itemID == (UINT)-1) return;
  char t[128] = "";
  // A text of 128 characters or more is not fetched, since it would overrun the buffer; its row
  // shows only the background and the frames.
  if (SendMessageA(d->hwndItem, LB_GETTEXTLEN, d->itemID, 0) < (LRESULT)sizeof t)
    SendMessageA(d->hwndItem, LB_GETTEXT, d->itemID, (LPARAM)t);
  const LigneRdv l = LitLigne(t);
  const EtatRdv e = LitEtat(dlg);
  HDC dc = d->hDC;
  RECT r = d->rcItem;
  FillRect(dc, &r, (d->itemState & ODS_SELECTED) ? GetSysColorBrush(COLOR_HIGHLIGHT) : ProgramBrush(18));
  SetBkMode(dc, TRANSPARENT);
  // The selection colour comes first, then missed before present: a line with both 'P' and 'M' is
  // dark red. A line with neither is blue.
  SetTextColor(dc, (d->itemState & ODS_SELECTED) ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                   : l.manque                    ? kRougeFonce
                   : l.present                   ? kVert
                                                 : kBleu);
  RECT c1 = {r.left + e.entete1[0], r.top, r.left + e.entete1[1], r.bottom};
  RECT c2 = {r.left + e.entete2[0], r.top, r.left + e.entete2[1], r.bottom};
  FrameRect(dc, &c1, ProgramBrush(8));
  if (NbCabinets() > 1) FrameRect(dc, &c2, ProgramBrush(8));
  if (l.texte.size() >= 23) {
    RECT a = c1;
    a.left += 4;
    DrawTextA(dc, l.texte.c_str(), 8, &a, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    char milieu[32];
    // Takes columns 8-17 and 18-22. The result is at most 25 bytes, even with the accented letter
    // in two bytes, and fits the buffer of 32.
    snprintf(milieu, sizeof milieu, "le  %.10s  à  %.5s", l.texte.c_str() + 8, l.texte.c_str() + 18);
    // The date and time start a quarter of the column after the 4-pixel margin: in a column 200
    // wide, at 4 + 50 = 54.
    a.left += (c1.right - c1.left) / 4;
    DrawTextA(dc, milieu, -1, &a, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (l.sms) {
      HICON i = (HICON)LoadImageA(PictureLibrary(), MAKEINTRESOURCEA(QXBMP_ICONE_SMS), IMAGE_ICON, 16, 16, 0);
      if (i) {
        // The 16-pixel icon stands 2 pixels off the column's right edge, centred in height: a row
        // of 20 leaves (20 - 16) / 2 = 2 above it. Being loaded without LR_SHARED for each
        // drawing, it must be destroyed afterwards.
        DrawIconEx(dc, c1.right - 18, r.top + (r.bottom - r.top - 16) / 2, i, 16, 16, 0, NULL, DI_NORMAL);
        DestroyIcon(i);
      }
    }
    if (NbCabinets() > 1) {
      char digit[2] = {l.texte[23], 0};
      DrawTextA(dc, digit, 1, &c2, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
}

// Gives the three legend texts the colours DessineLigne uses for the rows, so both must change
// together. 0 means another control, which is left to CommonDialogProc.
INT_PTR CouleurLegende(HWND dlg, HDC dc, HWND w)
{
  const int id = GetDlgCtrlID(w);
  if (id != IDC_RDV_LEGENDE_PRESENT && id != IDC_RDV_LEGENDE_MANQUE && id != IDC_RDV_LEGENDE_AVENIR) return 0;
  SetTextColor(dc, id == IDC_RDV_LEGENDE_PRESENT ? kVert : id == IDC_RDV_LEGENDE_MANQUE ? kRougeFonce : kBleu);
  (void)dlg;
  return (INT_PTR)StaticBackgroundBrush(dc);
}

/* The agenda day record of practice `cabinet` for `jour`: the entry at
 * `heure` of the current patient gets its missed mark (bit 2) set or
 * cleared; with choice 317 bit 8 too. A set bit 2 then clears bit 4,
 * otherwise bit 8 is cleared. */
void MarqueAgenda(HWND dlg, int cabinet, uint16_t jour, uint16_t heure, bool marque, bool choix317)
{
  if (cabinet < 1 || cabinet > AGENDA_CABINETS) return;
  BtrAgenda t(cabinet, dlg);
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(AGENDA_JOUR_MAX)) return;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, &jour, 2);
  // The day is read under a lock because it is changed in memory and written back whole; a path
  // that finds no entry to write must release the lock itself.
  if (t.Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0) != B_OK) return;
  AgendaJour *j = (AgendaJour *)t.pRec;
  const int n = j->nombre < 0 ? 0 : j->nombre > (int)AGENDA_RDV_MAX ? (int)AGENDA_RDV_MAX : (int)j->nombre;
  const int32_t patient = NumPatientCourant();
  // The stored count is not enough: an entry is looked at only when it lies wholly within the
  // length read. The search ends at the first entry with this time and patient.
  for (int i = 0; i < n && AGENDA_JOUR_TETE + (i + 1) * AGENDA_RDV_SIZE <= (int)t.RecLen; i++) {
    AgendaRdv &r = j->rdv[i];
    if (r.heure != heure || r.patient != patient) continue;
    if (!marque) r.flags &= ~AGENDA_RDV_BARRE;
    else {
      r.flags |= AGENDA_RDV_BARRE;
      if (choix317) r.flags |= AGENDA_RDV_BARRE2;
    }
    // Applied after the mark: an entry with only AGENDA_RDV_ARRIVE, marked with choice 317, ends
    // with BARRE and BARRE2. Unmarking then clears both, and ARRIVE does not come back.
    if (r.flags & AGENDA_RDV_BARRE) r.flags &= ~AGENDA_RDV_ARRIVE;
    else r.flags &= ~AGENDA_RDV_BARRE2;
    if (t.IndexLen(B_UPDATE, t.RecLen, 0, 0) != B_OK) LOG(WARNING) << "BasculeRdvManque : agenda day not written";
    return;
  }
  t.Index(B_UNLOCK, 0, 0);
}

/* ---- 8140 ---- */

void InitSaisie(HWND dlg)
{
  if (!AlloueEtat(dlg)) return;
  CentreFenetreEcran(dlg);
  SetDlgItemFont(dlg, IDC_RDV_TITRE, 1);
  VerifieRdvPatient();
  SetDlgItemTextA(dlg, IDC_RDV_DATE, PackedDateText(TodayPacked()));
  // Unchecked before the box is shown or hidden, so a hidden box stays unchecked and
  // EnregistreRdvPatient asks for no reminder.
  SetDlgItemCheck(dlg, IDC_RDV_SMS, 0);
  const CLIENTW *c = ClientCourant();
  const int cabinet = CabinetCourant();
  // The box appears only when SMS is active for the practice and the patient has a telephone
  // choice of 1 to 3 and a state of 1 or 2. SmsCabinet also guarantees that `lien` is not NULL on
  // the line that sets the default.
  const bool montre = SmsCabinet(cabinet) && c->smsTelephone >= 1 && c->smsTelephone <= 3 &&
                      (c->smsEtat == 1 || c->smsEtat == 2);
  ShowDlgItem(dlg, IDC_RDV_SMS, montre);
  if (montre) SetDlgItemCheck(dlg, IDC_RDV_SMS, lien->smsApi34 && lien->smsApi34(cabinet) != 0);
  FocusDlgItem(dlg, IDC_RDV_DATE);
}

}  // namespace

// Only the pointer is kept: the table must outlive its use by the dialogs. NULL turns off the SMS
// and care-history calls.
void SetRdvPatientLink(const RdvPatientLink *link) { lien = link; }

// Returns 0 when the entry is good, else the message to show. The date is judged first, and
// `heureBcd` is not written when it is refused, so the caller must initialise it.
UINT VerifieSaisieRdv(const char *date, const char *heure, uint16_t aujourdhui, int anneeCourante, uint16_t *jour,
                      uint16_t *heureBcd)
{
  const PackedDate p = DateTextToPacked(date);
  *jour = p ? Dadodor_NumeroJour(p) : 0;
  if (!*jour) return IDS_RDV_DATE_INVALIDE;
  // Today itself is accepted.
  if (*jour < aujourdhui) return IDS_RDV_DATE_PASSEE;
  // The limit is 1 January four years on, included: in 2024, the last day accepted is 1 January
  // 2028.
  if (*jour > Dadodor_NumeroJour(MakePackedDate(anneeCourante + 4, 1, 1))) return IDS_RDV_DATE_LOINTAINE;
  const uint16_t h = Zeruda_LitHeureTexte(heure);
  *heureBcd = (h == 0xFFFF || !HeureBcdValide(h)) ? 0 : h;
  // 0 stands for an invalid time, so a time that reads as 0 is refused as well.
  if (!*heureBcd) return IDS_RDV_HEURE_INVALIDE;
  return 0;
}

int RemplitListeRdv(HWND dlg)
{
  HWND liste = GetDlgItem(dlg, IDC_RDV_LISTE);
  if (!liste) return 0;
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  Dadodor_ListeRdvPatient(liste, 0, NumPatientCourant(), ClientCourant());
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (SmsDisponible() && lien->smsApi38) {
    for (int i = 0; i < n; i++) {
      char t[128] = "";
      if (SendMessageA(liste, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof t) continue;
      SendMessageA(liste, LB_GETTEXT, i, (LPARAM)t);
      const LigneRdv l = LitLigne(t);
      RdvSmsQuery q = {NumPatientCourant(), (int16_t)l.cabinet, l.jour, l.heure, 0};
      // Column 26 must exist before it is overwritten: in a line of 26 characters it is the
      // terminating zero, and the text would lose its end.
      if (strlen(t) < 27 || !lien->smsApi38(dlg, &q, 0)) continue;
      t[26] = 'O';
      // A list box can't change a line's text, so the line is removed and put back at the same
      // index; the count and the order stay the same.
      SendMessageA(liste, LB_DELETESTRING, i, 0);
      SendMessageA(liste, LB_INSERTSTRING, i, (LPARAM)t);
    }
    RdvSmsQuery fin;
    memset(&fin, 0, sizeof fin);
    // Made once after the lines, even for an empty list: an all-zero query with 1 as the last
    // argument, where the lines pass 0.
    lien->smsApi38(dlg, &fin, 1);
  }
  // Selects the last line. With no line the index is -1, which clears the selection, and
  // BasculeRdvManque then does nothing.
  SendMessageA(liste, LB_SETCURSEL, n - 1, 0);
  return n;
}

int BasculeRdvManque(HWND dlg)
{
  const int sel = (int)SendDlgItemMessageA(dlg, IDC_RDV_LISTE, LB_GETCURSEL, 0, 0);
  if (sel < 0) return 0;
  const LigneRdv l = LitLigne(TexteEntreeListe(GetDlgItem(dlg, IDC_RDV_LISTE), sel));
  if (!AskQuestionId(dlg, l.manque ? IDS_RDV_DEMARQUER_MANQUE : IDS_RDV_MARQUER_MANQUE, 0)) return 0;

  /* The patient's slots of that date and time change sign. */
  int cabinet = 0;
  if (OpenClientFile()) {
    if (LockClientRecord()) {
      CLIENTW *c = ClientCourant();
      int change = 0;
      for (int i = 0; i < RDV_SLOTS; i++) {
        if (c->rdvJour[i] != l.jour || c->rdvHeure[i] != l.heure || c->rdvCabinet[i] == 0) continue;
        // The sign carries the missed mark and the absolute value the practice: 2 becomes -2 when
        // marked and 2 again when unmarked. `cabinet` keeps 2 both times for the agenda.
        c->rdvCabinet[i] = (int8_t)-c->rdvCabinet[i];
        cabinet = c->rdvCabinet[i] < 0 ? -c->rdvCabinet[i] : c->rdvCabinet[i];
        change = 1;
      }
      // An unchanged record is not written, so its lock has to be released explicitly.
      if (change) UpdateClientRecord();
      else ClientBtrOperation(B_UNLOCK, 0);
    }
    CloseClientFile();
  }

  /* The care history's line, then the agenda's mark: after a failed open or
   * lock the line's own practice and time are used. */
  int choix317 = 0;
  // Must come before MarqueAgenda, which needs the choice returned here. It receives the line's
  // state before the change, while MarqueAgenda receives the new one.
  if (lien && lien->majHistoRdvManque) lien->majHistoRdvManque(l.jour, l.manque ? 'M' : 0, &choix317);
  MarqueAgenda(dlg, cabinet ? cabinet : l.cabinet, l.jour, l.heure, !l.manque, choix317 != 0);
  RemplitListeRdv(dlg);
  return 1;
}

int EnregistreRdvPatient(HWND dlg)
{
  char date[16] = "", heure[16] = "";
  GetDlgItemTrimmed(dlg, IDC_RDV_DATE, date, sizeof date);
  GetDlgItemTrimmed(dlg, IDC_RDV_HEURE, heure, sizeof heure);
  uint16_t jour = 0, h = 0;
  DateRecord auj;
  TodayDateRecord(&auj);
  const UINT erreur = VerifieSaisieRdv(date, heure, JourAujourdhui(), auj.year, &jour, &h);
  if (erreur) {
    MessageTexteId(dlg, erreur, MB_ICONSTOP);
    // Only the time error sends the focus to the time field; the other errors concern the date.
    FocusDlgItem(dlg, erreur == IDS_RDV_HEURE_INVALIDE ? IDC_RDV_HEURE : IDC_RDV_DATE);
    return 0;
  }

  /* The slot, under the record's lock. */
  const int cabinet = CabinetCourant();
  // The lock is tried only on an opened file; `ouvert` and `verrou` stay separate so that the file
  // is closed even when the lock fails.
  int stocke = 0, ouvert = OpenClientFile(), verrou = ouvert && LockClientRecord();
  if (verrou) {
    CLIENTW *c = ClientCourant();
    const int slot = ChoisitSlotRdv(c, jour, h, JourAujourdhui());
    if (slot < 0) {
      ClientBtrOperation(B_UNLOCK, 0);
      MessageTexteId(dlg, IDS_RDV_PLUS_DE_PLACE, MB_ICONSTOP);
    } else {
      c->rdvJour[slot] = jour;
      c->rdvHeure[slot] = h;
      // Stored positive, so the appointment starts as not missed.
      c->rdvCabinet[slot] = (int8_t)cabinet;
      stocke = UpdateClientRecord() == B_OK;
    }
  }
  if (ouvert) CloseClientFile();
  if (!verrou) {
    /* Nothing was stored: said, and the dialog stays for another try. */
    MessageTexteId(dlg, IDS_RDV_VERROU, MB_ICONSTOP);
    return 0;
  }
  // The reminder is asked for only once the appointment is stored and the file closed. SmsCabinet
  // comes before `smsApi25` in the test because it checks `lien`.
  if (stocke && SmsCabinet(cabinet) && IsDlgItemChecked(dlg, IDC_RDV_SMS) && lien->smsApi25)
    lien->smsApi25(dlg, cabinet, NumPatientCourant(), ClientCourant(), jour, h, -1, 0);
  // When no slot was found, the dialog also closes, with 0; only a refused entry or a missing lock
  // keeps it open.
  EndDialog(dlg, stocke ? IDOK : 0);
  return stocke;
}

INT_PTR CALLBACK ListeRdvPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (MessageCommun(dlg, msg, wp)) return TRUE;
  switch (msg) {
  case WM_INITDIALOG:
    InitListe(dlg);
    return TRUE;
  case WM_CTLCOLORSTATIC:
    // For this message the procedure returns the brush itself, not TRUE.
    if (INT_PTR b = CouleurLegende(dlg, (HDC)wp, (HWND)lp)) return b;
    break;
  case WM_DRAWITEM:
    if (wp == IDC_RDV_LISTE) {
      DessineLigne(dlg, (const DRAWITEMSTRUCT *)lp);
      return TRUE;
    }
    break;
  case WM_RDV_REMPLIT:
    RemplitListeRdv(dlg);
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wp) == IDC_RDV_BASCULE) {
      BasculeRdvManque(dlg);
      return TRUE;
    }
    if (LOWORD(wp) == IDCANCEL || LOWORD(wp) == IDOK) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

INT_PTR CALLBACK SaisieRdvPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (MessageCommun(dlg, msg, wp)) return TRUE;
  switch (msg) {
  case WM_INITDIALOG:
    InitSaisie(dlg);
    // FALSE keeps the focus InitSaisie gave to the date field; TRUE would let Windows move it to
    // the default control.
    return FALSE;
  case WM_CTLCOLORSTATIC:
    if (GetDlgCtrlID((HWND)lp) == IDC_RDV_TITRE) {
      SetTextColor((HDC)wp, kBleu);
      return (INT_PTR)StaticBackgroundBrush((HDC)wp);
    }
    break;
  case WM_RDV_REMPLIT:
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_RDV_ENREGISTRE:
      // The result is not needed: EnregistreRdvPatient closes the dialog itself or leaves it open
      // for a correction.
      EnregistreRdvPatient(dlg);
      return TRUE;
    case IDOK:
      /* Enter: stores from the time field, else moves to the next field. */
      if (GetFocus() == GetDlgItem(dlg, IDC_RDV_HEURE)) EnregistreRdvPatient(dlg);
      else PostMessageA(dlg, WM_NEXTDLGCTL, 0, 0);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
