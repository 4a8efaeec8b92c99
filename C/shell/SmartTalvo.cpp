/* The managed-service manager's event sink, its fee callbacks and its
 * status callback. */
#include "C/shell/SmartTalvo.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <exception>
#include <string>

#include "C/care/ActeVersSoin.h"
#include "C/care/CodageDents.h"
#include "C/frame/AppHandles.h"
#include "C/frame/BstrText.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/StartProcess.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/PatientsState.h"
#include "C/patients/SavePatientCarte.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/shell/Commands.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/XQED1_32/XQED1_32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Turns the service manager's events into actions of the program and prices acts on its behalf. A
// diary request becomes a profile entry and a posted command, a card save goes through the patient
// file, and a fee question is worked out on a scratch line. Answers go back through the return
// value and out pointer, or by a second call on the manager, which is fetched anew and may be
// null. The events share the main window stored in the sink, while the status callback keeps its
// own retry count and page.
int32_t PatientCourantVizova(void)
{
  const char *text = Vizova_CurrentPatientText();
  return text ? atol(text) : 0;
}

/* The act code as the program's tables take it: narrow, padded with blanks
 * to at least 5 characters. */
std::string CodeActe(const wchar_t *code)
{
  std::string c = NarrowFromWide(code);
  // "VAC" gains two blanks; a longer code such as "HBQK002" passes uncut.
  if (c.size() < 5) c.append(5 - c.size(), ' ');
  return c;
}

}  // namespace

TalvoEvents &GetTalvoEvents(void)
{
  // Built at the first call and kept until the process ends, so the address given to the manager
  // at registration stays valid.
  static TalvoEvents events;
  return events;
}

void TalvoEvents::OnOuvreAgenda(long numero, long, long, long date)
{
  // A diary already open is left alone and the request is dropped, its stored day unchanged.
  if (FindWindowA("QXAGENDA", NULL)) return;
  char jma[16] = "";
  Zeruda_DateTexteJMA(date, jma);
  // The slices below read up to offset 9, so a shorter date text ends the request here.
  if (strlen(jma) < 10) return;
  char text[64];
  // The day, month and year pieces are turned round: "01/09/2018" with numero 12 gives "20180901
  // 12 10:00". The hour is fixed.
  snprintf(text, sizeof text, "%.4s%.2s%.2s %ld 10:00", jma + 6, jma + 3, jma, numero);
  WriteProfileSetting("Agenda", "JOUR_COURANT", text);
  // Posted, not sent: the manager's call returns at once, and the setting written just before is
  // in place when the command is handled.
  PostMessageA(main_, WM_COMMAND, IDC_MAIN_AGENDA, 0);
  SetWindowPos(main_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TalvoEvents::OnBtrieveInitializeFailedOnThisMachine(void)
{
  const char *folder = Vizova_ProgramDir();
  // The folder is joined without a separator, so it has to end with its own backslash. The quotes
  // keep a folder with blanks in one piece.
  std::string line = std::string("\"") + (folder ? folder : "") + "TalvoOstara.exe\" -clean";
  if (StartProcess(line.c_str(), NULL))
    LOG(INFO) << "Lancement de TalvoOstara";
  else
    LOG(ERROR) << "Impossible de démarrer TalvoOstara";
}

void TalvoEvents::OnVerifiePatient(long, long patient)
{
  // Only the patient already current is set again; a notice about another one does not change the
  // selection.
  if (patient == PatientCourantVizova()) Vizova_SetCurrentPatient(main_, patient);
}

void TalvoEvents::OnAvisPatient(long patient) { Vizova_SetCurrentPatient(NULL, patient); }

void TalvoEvents::OnSauvePatientCarte(PATDATA *data)
{
  if (!data) return;
  data->octets[PATDATA_OCTET_1948] = 0;
  /* Nothing may escape into the manager's call: a save that raises is
   * logged and answered as not saved. */
  int32_t numero = 0;
  try {
    numero = SavePatientToFileNewLectureCV(NULL, data);
  } catch (const char *text) {
    LOG(ERROR) << "OnSauvePatientCarte : " << text;
  } catch (const std::exception &e) {
    LOG(ERROR) << "OnSauvePatientCarte : " << e.what();
  } catch (...) {
    LOG(ERROR) << "OnSauvePatientCarte : the save raised";
  }
  // A save that raised leaves numero at 0, so it is answered as 0 like a refused one; only a
  // positive number counts as saved.
  if (TalvoManager *m = GetTalvoManager()) m->OnPatientCarteSauve(numero > 0 ? 1 : 0);
  // Set after a failed save too, so it tells that the event was handled, not that the card was
  // stored.
  GetPatientsState()->carteSauvee = 1;
}

void TalvoEvents::OnDroitsEnLigne(void *aggregate, long n)
{
  static_assert(sizeof(sclient) == QXVX_AGGREGATE_SIZE, "the card component's aggregate is an sclient");
  sclient *updated = new sclient();
  const int flag = AppelADRi(aggregate, (int)n + 1, 0, updated);
  // The manager may use the block only during this call, since it is deleted right after. A zero
  // flag sends NULL instead of a block without rights.
  if (TalvoManager *m = GetTalvoManager()) m->OnDroitsEnLigneRecus(flag ? updated : NULL);
  delete updated;
}

void TalvoEvents::OnAnalyseDevis(long practice, long patient, long, long status, const char *text, long ouvre)
{
  // An analysis can arrive after the user has moved on; one for another practice or patient is
  // dropped before it reaches the quote window.
  if (practice != Vizova_CurrentPractice() || patient != PatientCourantVizova()) return;
  if (HWND devis = FindDevisWindow()) ApplyAnalyseDevisStatus(devis, (int)status, text);
  /* Only a web address is opened: never a program or a file the service names. */
  if (ouvre && status == 100 && text) OpenWebAddress(text);
}

bool TalvoEvents::OnNotification(long a, long b, bool c, bool d, bool e)
{
  TalvoManager *m = GetTalvoManager();
  if (!m) return false;
  // The order of the tests decides: c with e wins even when d is set, then d, then e alone. With c
  // alone nothing is sent and the answer is false. Note that b is passed before a.
  if (c && e) return m->Notification19(b, a, 7000);
  if (d) return m->Notification31(b, a, 7000);
  if (e) return m->Notification37(b, a, 7000);
  return false;
}

HRESULT TalvoEvents::raw_OnGetBaseSecuActeCCAM(const wchar_t *code, long date, long *base)
{
  int32_t value = base ? *base : 0;
  const int answer = GetBaseSecuActeCCAM(code, date, &value);
  if (base) *base = value;
  return answer;
}

HRESULT TalvoEvents::raw_OnGetMontantActeTalvo(const wchar_t *code, long date, const wchar_t *dents, long *montant)
{
  int32_t value = montant ? *montant : 0;
  // A failure comes back as 1, which as an HRESULT is S_FALSE and passes SUCCEEDED. In that case
  // *montant is written back with the value it came in with.
  const int answer = GetMontantActeTalvo(code, date, dents, &value, 0);
  if (montant) *montant = value;
  return answer;
}

void TalvoEvents::OnDevisImprime(short numero) { MTDevisDialog_OnPrintDevis2020Done(numero); }

int GetBaseSecuActeCCAM(const wchar_t *code, PackedDate date, int32_t *base)
{
  LOG(INFO) << "raw_OnGetBaseSecuActeCCAM : Get base secu for acte";
  const std::string c = CodeActe(code);
  int16_t fixe = 0;
  int32_t trouve = 0;
  // What the lookup reports in fixe and trouve is not passed on, and the answer is 0 in either
  // case; a caller has only *base to judge by.
  const int32_t value = CalculBaseSecuActe(c.c_str(), 100, date, &fixe, &trouve);
  if (base) *base = value;
  LOG(INFO) << "raw_OnGetBaseSecuActeCCAM : codeActeTalvo = " << c << ", base secu = " << value;
  return 0;
}

int GetMontantActeTalvo(const wchar_t *code, PackedDate date, const wchar_t *dents, int32_t *montant, int flag)
{
  const std::string c = CodeActe(code);
  /* The act is priced on a line and detail of its own, the working act put
   * back afterwards: the manager may call while a line is being edited. */
  ScopedActeCourant garde;
  soinW ligne;
  soinW2 detail;
  memset(&ligne, 0, sizeof ligne);
  memset(&detail, 0, sizeof detail);
  // A code shorter than the field is copied with its terminator; one that fills the field is cut
  // to its size and has none.
  memcpy(ligne.codeActe, c.c_str(), c.size() < sizeof ligne.codeActe ? c.size() + 1 : sizeof ligne.codeActe);
  detail.date = date;
  /* The line is priced at the date asked too: at date 0 the pricing would
   * answer the amount of the franc period. */
  ligne.date = date;
  const std::string teeth = NarrowFromWide(dents);
  uint32_t lactees = 0;
  uint8_t kind = 0;
  int poids = 0;
  // Only bits 2 to 4 come from kind: 0x15 sets 0x14. Teeth text that cannot be read leaves these
  // bits at 0 and the pricing goes on.
  if (CodeDentsDepuisTexte(teeth.c_str(), ligne.zones, &ligne.masqueDents, &lactees, &kind, &poids, 0))
    ligne.flags = (uint8_t)((ligne.flags & ~0x1C) | (kind & 0x1C));
  LOG(INFO) << "raw_OnGetMontantActeTalvo : Compute montant for acte " << c << ", dents " << teeth;
  // Has to come before the pricing, which takes the act from GetNactePara. The guard above
  // restores the working act on the error returns as well.
  if (LoadActeParaByCode(c.c_str()) != 0) {
    LOG(ERROR) << "raw_OnGetMontantActeTalvo : Error with ChercheActePara";
    return 1;
  }
  char z[4];
  ZonesActeDevis(ligne.zones, z);
  if (!ActP_to_histo(GetAppHandles()->hPanes[APP_PANE_HISTO], GetNactePara(), &ligne, &detail, z[0], z[1], z[2], z[3],
                     0, 0, flag)) {
    LOG(ERROR) << "raw_OnGetMontantActeTalvo : Error with ActP_to_histo";
    return 1;
  }
  // The first positive amount wins, in the order C, A, S: with C 0 and A 4500 the fee is 4500. S
  // is taken as it is, even when 0.
  const int32_t value = ligne.montantC > 0 ? ligne.montantC : ligne.montantA > 0 ? ligne.montantA : ligne.montantS;
  LOG(INFO) << "raw_OnGetMontantActeTalvo : codeActeTalvo = " << c << ", montant = " << value;
  if (montant) *montant = value;
  return 0;
}

/* ---- The status callback ---- */

namespace {

struct TalvoStatusState {
  int32_t retry;   /* status 1 reported in a row */
  HWND page;       /* the patient form's contact page */
};
TalvoStatusState g_status;

BOOL ShowPageItem(int item, int show)
{
  // Before a page is set, or when it lacks the item, nothing is shown and the answer is FALSE.
  // Otherwise the answer is ShowWindow's, that is, whether the item was visible before.
  HWND w = g_status.page ? GetDlgItem(g_status.page, item) : NULL;
  return w ? ShowWindow(w, show) : FALSE;
}

}  // namespace

int TalvoStatusCallbackProc(int status)
{
  if (status == 1) {
    ShowPageItem(IDC_CONTACT_EN_LIGNE_ON, SW_HIDE);
    ShowPageItem(IDC_CONTACT_EN_LIGNE_OFF, SW_HIDE);
    ShowPageItem(IDC_CONTACT_EN_LIGNE_ATTENTE, SW_SHOW);
    // Three reports in a row answer 1, 2 and 3 with the waiting item shown; the fourth switches
    // the online agenda off and hides it. The count then stays above 3 until a status 2 clears it.
    if (++g_status.retry <= 3) return g_status.retry;
    SetAgendaEnLigneDisponible(0);
    return ShowPageItem(IDC_CONTACT_EN_LIGNE_ATTENTE, SW_HIDE);
  }
  if (status == 2) {
    g_status.retry = 0;
    return ShowPageItem(IDC_CONTACT_EN_LIGNE_ATTENTE, SW_HIDE);
  }
  // The retry count is not touched here, so a later status 1 goes on from where it stood.
  const BOOL shown = ShowPageItem(IDC_CONTACT_EN_LIGNE_ON, SW_HIDE);
  SetAgendaEnLigneDisponible(0);
  return shown;
}

void SetTalvoStatusPage(HWND page) { g_status.page = page; }

void ResetTalvoStatusState(void) { g_status = TalvoStatusState(); }
