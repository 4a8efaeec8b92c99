/* The contact page's appointment box: the patient's appointments in combo
 * 421, the next one in 423, button 437 and the online agenda's buttons 438
 * and 439. */
#include "C/patientfile/FicheRdv.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/WebAddress.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/RdvPatientBox.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/patients/RdvPatient.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Fills the contact page's appointment combo for the current patient, selects the next appointment
// and keeps the button's caption in step with the selection. AfficheRdvFiche rebuilds the whole
// box, RdvSelectionChange refreshes what depends on the selection, and BoutonRdv acts on it. The
// item text is itself the data: date, time and practice are cut from fixed columns. The shared
// rdvBox must be given the page with SetFenetre before IsRdvAttendu is asked.
RdvPatientBox rdvBox;

const char kCreer[] = "BB: Créer un RDV^Ouvrir l'agenda sur la journée de ce RDV";
const char kAfficher[] = "BB: Afficher le RDV^Ouvrir l'agenda sur la journée de ce RDV";
const char kLegendeProp[] = "TalvoLegende437";
const char kChercher[] = "BB: Chercher une disponibilité^Rechercher une plage disponible en ligne";

std::string TexteCombo(HWND combo, int i) { return TexteEntreeCombo(combo, i); }

// One button of the pair is shown and the other hidden, so a nonzero `inscrit` leaves only the ON
// one visible.
void MontreEnLigne(HWND page, int inscrit)
{
  ShowDlgItem(page, IDC_CONTACT_EN_LIGNE_ON, inscrit);
  ShowDlgItem(page, IDC_CONTACT_EN_LIGNE_OFF, !inscrit);
}

/* 423 from the reference text of item `i` (empty when the library has none). */
void TexteProchain(HWND page, int i)
{
  HWND combo = GetDlgItem(page, IDC_CONTACT_RDV);
  char reference[20] = "";
  const char *t = "";
  char *texte = NULL;
  // A negative index or an item too short for a reference leaves the text empty, which wipes what
  // 423 showed before.
  if (i >= 0 && ReferenceRdv(TexteCombo(combo, i).c_str(), reference))
    texte = Dadodor_TexteProchainRdv(reference, NumPatientCourant(), 1);
  if (texte) t = texte;
  // The control takes its own copy, so the library's text is released only after this call; `t`
  // may point into it.
  SetDlgItemTextA(page, IDC_CONTACT_PROCHAIN_RDV, t);
  if (texte) Dadodor_LibereTexteProchainRdv(texte);
  InvalidateRect(GetDlgItem(page, IDC_CONTACT_PROCHAIN_RDV), NULL, TRUE);
}

/* The three panes of the main window's own: the form keeps the focus there. */
bool PaneAGarder(HWND pane)
{
  const AppHandlesT *a = GetAppHandles();
  // Tested first, because a null pane would match a null entry of hPanes.
  if (!pane) return false;
  for (int p : {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA, APP_PANE_SCAN1, APP_PANE_SCAN2})
    if (a->hPanes[p] == pane) return true;
  return false;
}

}  // namespace

int ReferenceRdv(const char *item, char out[17])
{
  out[0] = 0;
  // The last character read is at index 21, hence 22. "   05/03/2024 14:30  2" becomes "20240305 2
  // 14:30", which with its terminator fills the 17 bytes exactly.
  if (!item || strlen(item) < 22) return 0;
  /* dd/mm/yyyy at 3, hh:mm at 14, the practice at 21 -> "yyyymmdd c hh:mm". */
  snprintf(out, 17, "%.4s%.2s%.2s %c %.5s", item + 9, item + 6, item + 3, item[21], item + 14);
  return 1;
}

// The first match wins, so the answer is the soonest appointment only if the combo is in
// chronological order.
int IndexProchainRdv(HWND combo, uint16_t aujourdhui, uint16_t maintenant)
{
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    const std::string t = TexteCombo(combo, i);
    // Date and time end at column 18, so 19 characters are enough here; the practice is not read.
    if (t.size() < 19) continue;
    const uint16_t jour = Dadodor_NumeroJour(DateTextToPacked(t.substr(3, 10).c_str()));
    const uint16_t h = Zeruda_LitHeureTexte(t.substr(14, 5).c_str());
    // BCD times compare like plain numbers: 09:45 is 0x0945, below 14:05 as 0x1405. 0xFFFF has to
    // be excluded by hand, since it would pass for later than any time. An appointment at the
    // current minute no longer counts as next.
    if (jour > aujourdhui || (jour == aujourdhui && h != 0xFFFF && h > maintenant)) return i;
  }
  return n - 1;
}

void LegendeBoutonRdv(HWND page)
{
  HWND combo = GetDlgItem(page, IDC_CONTACT_RDV);
  const int n = combo ? (int)SendMessageA(combo, CB_GETCOUNT, 0, 0) : 0;
  rdvBox.SetFenetre(page);
  const char *legende = n == 0 ? kChercher : rdvBox.IsRdvAttendu() ? kCreer : kAfficher;
  // The property holds the pointer, not a copy; this works because the three captions are static
  // constants, and callers of LegendeRdv have nothing to free.
  SetPropA(GetDlgItem(page, IDC_CONTACT_RDV_BOUTON), kLegendeProp, (HANDLE)legende);
  Qctrl_SetButtonCaption(page, IDC_CONTACT_RDV_BOUTON, legende);
}

const char *LegendeRdv(HWND page)
{
  HWND b = page ? GetDlgItem(page, IDC_CONTACT_RDV_BOUTON) : NULL;
  const char *t = b ? (const char *)GetPropA(b, kLegendeProp) : NULL;
  return t ? t : "";
}

void AfficheRdvFiche(HWND form)
{
  HWND page = form ? FichePage(form, IDC_FICHE_PAGE_CONTACT) : NULL;
  HWND combo = page ? GetDlgItem(page, IDC_CONTACT_RDV) : NULL;
  if (!combo) return;
  FicheState *f = GetFicheState();
  const int32_t patient = NumPatientCourant();
  HWND main = GetAppHandles()->hMainWnd;
  HWND pane = f->shell && f->shell->getActiveMainPane ? f->shell->getActiveMainPane() : NULL;
  // Focus moves to the combo during the refill only when the main window itself holds it and the
  // active pane is not one to keep; the same flag gives it back at the end.
  const bool focus = main && GetFocus() == main && !PaneAGarder(pane);

  /* 1: the slots that cannot be real appointments cleared in memory. */
  const uint16_t aujourdhui = JourAujourdhui();
  // Must come before the list is filled, since the list is built from this same record in memory.
  if (patient > 0 && LoadPatientCourant(patient) > 0)
    NettoieRdvPatient(ClientCourant(), aujourdhui, GetFrameState()->cabinets.nbCabinets);

  /* 2: the patient's online state. */
  if (AgendaEnLigneDisponible() && patient > 0 && GetTalvoManager()) {
    const int etat = GetTalvoManager()->EtatPatientEnLigne(CabinetCourant(), patient);
    f->boutonsEnLigne = 1;
    // State 2 leaves both buttons as they are; 0 shows OFF, any other value ON.
    if (etat != 2) MontreEnLigne(page, etat != 0);
  }

  /* 3, 4: the list and its frame. */
  if (focus) SetFocus(combo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  if (patient > 0) Dadodor_ListeRdvPatient(combo, 0, patient, ClientCourant());
  SetDlgItemTextA(page, IDC_CONTACT_PROCHAIN_RDV, "");
  InvalidateRect(GetDlgItem(page, IDC_CONTACT_PROCHAIN_RDV), NULL, TRUE);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  // Without a patient number an empty list is normal, so the frame is kept for a real patient with
  // no appointment.
  f->sansRdv = patient > 0 && n == 0;
  EncadreControle(page, IDC_CONTACT_RDV, f->sansRdv);

  /* 6, then 5: the next appointment selected, the button's caption. */
  if (n > 0) {
    TimeRecord t;
    NowTimeRecord(&t);
    // One decimal digit per four bits, as IndexProchainRdv expects: 14:05 gives 1, 4, 0, 5, that
    // is 0x1405.
    const uint16_t maintenant = (uint16_t)((t.hour / 10) << 12 | (t.hour % 10) << 8 | (t.minute / 10) << 4 | t.minute % 10);
    const int i = IndexProchainRdv(combo, aujourdhui, maintenant);
    // Selecting by message sends no CBN_SELCHANGE, so the text and the caption are refreshed by
    // hand below.
    SendMessageA(combo, CB_SETCURSEL, i, 0);
    TexteProchain(page, i);
  }
  // Called after the selection, on which the caption depends, and for an empty list too, which has
  // its own caption.
  LegendeBoutonRdv(page);

  /* 7 */
  if (focus) SetFocus(main);
}

void ShowRdvEnLigneButtons(HWND form)
{
  HWND page = form ? FichePage(form, IDC_FICHE_PAGE_CONTACT) : NULL;
  const FicheState *f = GetFicheState();
  // Does nothing until AfficheRdvFiche has set boutonsEnLigne.
  if (!page || !f->boutonsEnLigne || !AgendaEnLigneDisponible()) return;
  const long patient = atol(Vizova_CurrentPatientText());
  TalvoManager *m = GetTalvoManager();
  MontreEnLigne(page, patient < 1 || (m && m->EtatPatientEnLigne(CabinetCourant(), patient) != 0));
}

void RdvSelectionChange(HWND page)
{
  // Also attaches rdvBox to this page, which the next test relies on.
  LegendeBoutonRdv(page);
  if (rdvBox.IsRdvAttendu()) return;
  TexteProchain(page, (int)SendDlgItemMessageA(page, IDC_CONTACT_RDV, CB_GETCURSEL, 0, 0));
  PostNextDlgCtl(page, 0);
}

int AdresseAgendaEnLigne(char *out, int size)
{
  out[0] = 0;
  ReadProfileString("AgendaEnLigne", "Adresse", out, size);
  return (int)strlen(out);
}

void BoutonRdv(HWND page)
{
  HWND combo = GetDlgItem(page, IDC_CONTACT_RDV);
  const int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  const int32_t patient = NumPatientCourant();
  // No selection means an empty list after AfficheRdvFiche, which selects an item whenever there
  // is one; the click then matches the search caption.
  if (sel < 0) {
    char adresse[512];
    // Asking for 400 leaves room in `url`: 399 characters, 14 of path and at most 11 of number
    // stay under 600.
    if (!AdresseAgendaEnLigne(adresse, 400)) return;
    char url[600];
    snprintf(url, sizeof url, "%s/Search?idext=%d", adresse, (int)patient);
    OpenWebAddress(url);
    return;
  }
  rdvBox.SetFenetre(page);
  if (rdvBox.IsRdvAttendu()) {
    if (GetTalvoManager()) GetTalvoManager()->CreeRdvEnLigne(CabinetCourant(), patient);
    return;
  }
  char reference[20];
  if (!ReferenceRdv(TexteCombo(combo, sel).c_str(), reference)) return;
  // Stored before the agenda command is posted, so that the chosen day is in place when the
  // command runs.
  WriteProfileSetting("Agenda", "JOUR_COURANT", reference);
  TexteProchain(page, sel);
  PostMessageA(GetAppHandles()->hMainWnd, WM_COMMAND, IDC_MAIN_AGENDA, 0);
}

void RetireEnLigne(HWND page)
{
  const long patient = atol(Vizova_CurrentPatientText());
  TalvoManager *m = GetTalvoManager();
  if (patient < 1 || !m) return;
  if (m->RetirePatientEnLigne(CabinetCourant(), patient) == 0) MontreEnLigne(page, 1);
}

void InscritEnLigne(HWND page)
{
  const long patient = atol(Vizova_CurrentPatientText());
  TalvoManager *m = GetTalvoManager();
  if (patient < 1 || !m) return;
  const CLIENTW *c = ClientCourant();
  uint8_t identite[3];
  memcpy(identite, c->civilite, 3);   /* the 16-bit civility at 10 and the byte at 12 */
  alignas(16) char nom[32], prenom[32];
  // The record's names are fixed-width and blank-padded, without a terminator; the zeroed, larger
  // buffers supply one.
  memset(nom, 0, sizeof nom);
  memset(prenom, 0, sizeof prenom);
  memcpy(nom, c->nom, sizeof c->nom);
  memcpy(prenom, c->prenom, sizeof c->prenom);
  // Normalised on the copies, so the current record keeps its own spelling.
  Dedod_NormaliseIdentite(nom, sizeof c->nom);
  Dedod_NormaliseIdentite(prenom, sizeof c->prenom);
  char rdvs[2048];
  // Without the SMS module's function nothing fills this buffer, and an empty string is passed on.
  memset(rdvs, 0, sizeof rdvs);
  const FicheModulesLink *l = GetFicheModulesLink();
  if (l && l->smsApi24) l->smsApi24(page, patient, rdvs, c);
  MontreEnLigne(page, m->InscritPatientEnLigne(CabinetCourant(), patient, identite, nom, prenom, rdvs) != 0);
}
