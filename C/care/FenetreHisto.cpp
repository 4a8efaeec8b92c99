/* The care-history window: its state, its dialog procedure (each message
 * handed to a small handler), the layout on resizing, and its opening and
 * closing. The state is FenetreHistoEtat.cpp's. */
#include "C/care/FenetreHisto.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/care/HistoDessin.h"
#include "C/care/HistoLater.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CareIds.h"
#include "res/MainIds.h"

namespace {


/* Marker the stock pop-up sends with command 118 when it loses activation. */
const LPARAM MARQUE_SPECACT = 0x12345678;

// Falls back to 16 when the frame gives no line height, so that neither the rows nor the minimum
// window height can come out as 0.
int HauteurLigne(void)
{
  const int h = GetFrameState()->main.lineHeight;
  return h > 0 ? h : 16;
}

HWND Liste(HWND w) { return GetDlgItem(w, IDC_HISTO_LISTE); }

void FocusListe(HWND w) { SetFocus(Liste(w)); }

void WriteOption(const char *cle, int on) { WriteProfileSetting("Historique", cle, on ? "1" : "0"); }

/* The caret line of list 100, -1 when the list is empty. */
int LigneCaret(HWND liste)
{
  // Callers test for a negative result, so an empty list or an error is turned into -1 before the
  // caret is asked for.
  if (SendMessageA(liste, LB_GETCOUNT, 0, 0) <= 0) return -1;
  return (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
}

/* ---- WM_INITDIALOG ---- */
BOOL OnInitDialog(HWND w)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  // Stays at 1 until the end of this handler, so it also covers everything run by the view command
  // sent below.
  f->initialisation = 1;
  ShowWindow(GetDlgItem(w, IDC_HISTO_DENT1), SW_HIDE);
  ShowWindow(GetDlgItem(w, IDC_HISTO_DENT2), SW_HIDE);
  RECT client, liste;
  GetClientRect(w, &client);
  GetChildRect(Liste(w), w, &liste);
  // Gap between the bottom of the list and the bottom of the window, which OnSize keeps. A client
  // bottom of 500 and a list bottom of 380 give 120.
  f->margeBas = client.bottom - liste.bottom;
  GetEtatTotauxHisto()->vue = VUE_HISTO_REALISES;
  if (!InitFenetreHisto(w, &f->rectCreation)) LOG(WARNING) << "HistoDlgProc : no column table";
  f->champActe = 0;
  f->modeEditionLigne = 0;
  /* button 318 pressed: the view command, the destination left as it is */
  SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_HISTO_VUE_REALISES, BN_CLICKED), (LPARAM)GetDlgItem(w, IDC_HISTO_VUE_REALISES));
  SetContexteHisto(CONTEXTE_HISTO_CONSULTATION);
  if (GetFrameState()->main.stockModule) {
    f->fenetreSpecAct = CreeFenetreSpecAct(w, 1, NULL);
  } else {
    // Without the stock module the two buttons are destroyed rather than hidden, so nothing can
    // show them again in this window.
    DestroyWindow(GetDlgItem(w, IDC_HISTO_STOCK));
    DestroyWindow(GetDlgItem(w, IDC_HISTO_STERILISATION));
  }
  f->initialisation = 0;
  // FALSE keeps the dialog manager from setting the default focus itself.
  return FALSE;
}

/* ---- WM_COMMAND ---- */
void OnListeNotification(HWND w, int code)
{
  HWND liste = Liste(w);
  if (code == LBN_DBLCLK) {
    // Shift or Ctrl turns the double click into a display of the caret line's group instead of an
    // edit.
    const int touches = (GetKeyState(VK_SHIFT) < 0) || (GetKeyState(VK_CONTROL) < 0);
    if (!touches) {
      // Posted, so the edit dialog opens only after the list box has finished with its double
      // click. A disabled modify button blocks this way in too.
      if (IsWindowEnabled(GetDlgItem(w, IDC_HISTO_MODIFIER))) PostMessageA(w, WM_COMMAND, IDC_HISTO_MODIFIER, 0);
    } else {
      const int caret = LigneCaret(liste);
      if (caret >= 0) AfficheGroupeLigne(caret);
    }
    return;
  }
  if (code == LBN_SELCHANGE) FermeEditeurObservation(w);
  if (code == LBN_SELCHANGE || code == LBN_SETFOCUS) MajBoutonsVueHisto(w);
}

// Edits the caret line in a dialog. Once past the empty-list test, the act entry is hidden and the
// context set to modification; both are put back whether the dialog is accepted or cancelled.
void OnModifier(HWND w)
{
  HWND liste = Liste(w);
  const int caret = LigneCaret(liste);
  if (caret < 0) {
    FocusListe(w);
    return;
  }
  MasqueSaisieActe();
  SetContexteHisto(CONTEXTE_HISTO_MODIFICATION);
  // The item data of a row is its index in the loaded set of the view, as CompareItemsHisto also
  // reads it.
  const int32_t param[2] = {0, (int32_t)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0)};
  if (OuvreDialogueModifLigne(w, param)) {
    FillListeHisto();
    MajTotauxTraitementPatient();
    HWND pane = GetFenetreSoldeSchema();
    if (GetEtatTotauxHisto()->vue != VUE_HISTO_PLAN && pane) AfficheTotauxHisto(pane);
    // After the refill the row is found again by its position: -1 clears every selection, then the
    // former caret row alone is selected and made the caret.
    SendMessageA(liste, LB_SETSEL, FALSE, -1);
    SendMessageA(liste, LB_SETSEL, TRUE, caret);
    SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)caret, 0);
    InvalidateRect(liste, NULL, TRUE);
  }
  SetContexteHisto(CONTEXTE_HISTO_CONSULTATION);
  AfficheSaisieActe();
  FocusListe(w);
}

// Deletes through the list, then updates the patient's totals before those shown in the window.
// The plan view has its own recalculation.
void OnSupprimer(HWND w)
{
  MasqueSaisieActe();
  EffaceLignesHistoriqueMedical(Liste(w));
  MajTotauxTraitementPatient();
  AfficheSaisieActe();
  if (GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN) {
    RecalculeTotauxPlan(w);
  } else {
    RecalculeTotauxHisto(w);
  }
  FocusListe(w);
}

void OnValidePlan(HWND w, int tout)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  f->planValide = ValidePlanTrait(Liste(w), tout);
  /* the balances are written as the performed-care view counts them */
  e->vue = VUE_HISTO_REALISES;
  MajTotauxTraitementPatient();
  // The view is shared state, so it is put back before anything else reads it. A return added
  // between the two assignments would leave the window in plan view while its state says performed
  // care.
  e->vue = VUE_HISTO_PLAN;
  RecalculeTotauxPlan(w);
  FocusListe(w);
}

/* Boxes 143 to 149: their option, then a refill (filters) or a redraw. */
void OnFiltre(HWND w, int id)
{
  EtatTotauxHisto *e = GetEtatTotauxHisto();
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  const int on = IsDlgButtonChecked(w, id) == BST_CHECKED;
  HWND liste = Liste(w);
  switch (id) {
  case IDC_HISTO_FILTRE_COMPTES: e->afficheComptes = on; break;
  case IDC_HISTO_FILTRE_ACTES: e->afficheActes = on; break;
  case IDC_HISTO_FILTRE_R: e->afficheR = on; break;
  case IDC_HISTO_FILTRE_AUTRES: e->afficheAutres = on; break;
  case IDC_HISTO_FILTRE_A_PART: e->seulementAPart = on; break;
  case IDC_HISTO_TRACE_BLEUE: SetTraceBleueHisto(on); break;
  case IDC_HISTO_DENT_LIBELLE:
    EcritEntetesDentLibelle(w, on);
    break;
  }
  // These two options change how rows are painted and not which rows are listed, so the items stay
  // in place.
  if (id == IDC_HISTO_TRACE_BLEUE || id == IDC_HISTO_DENT_LIBELLE) {
    SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(liste, NULL, TRUE);
    return;
  }
  FillListeHisto();
  // During a line entry the keyboard goes back to the field last in use, code or date as champActe
  // tells, and not to the list.
  if (f->modeEditionLigne)
    SetFocus(GetDlgItem(w, f->champActe ? IDC_HISTO_CODE : IDC_HISTO_DATE));
  else
    FocusListe(w);
}

// The link is a function pointer that may be unset; the command is then only logged.
void OnWeb(void)
{
  if (GetHistoShellLink()->ouvreWebPraticien) GetHistoShellLink()->ouvreWebPraticien();
  else LOG(WARNING) << "HistoDlgProc : no web link";
}

// Routes a command once the pop-up controls have had their say. TRUE ends the message in
// HistoDlgProc; FALSE passes it on to CommonDialogProc.
BOOL OnCommand(HWND w, WPARAM wp, LPARAM lp)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  const int id = LOWORD(wp), code = HIWORD(wp);
  // A command from another control closes the family list. EN_KILLFOCUS is excepted because an
  // edit field sends it merely on losing the focus, which may be going to that list.
  if (IsDlgItemVisible(w, IDC_HISTO_FAMILLE) && id != IDC_HISTO_FAMILLE && code != EN_KILLFOCUS) FermeListeFamille();
  // While the observation editor is shown, a command from elsewhere only closes it and is then
  // dropped. This includes IDCANCEL, so Escape closes the editor and leaves the window open.
  if (IsDlgItemVisible(w, IDC_HISTO_EDITEUR_OBS) && id != IDC_HISTO_EDITEUR_OBS) {
    FermeEditeurObservation(w);
    return TRUE;
  }
  // The ten practice commands, IDM_CABINET + 0 to + 9, share one answer: the list and the patient
  // name are refreshed before the access code is checked.
  if (id >= IDM_CABINET && id <= IDM_CABINET + 9) {
    FillListeHisto();
    AfficheNomPatientHisto(w);
    VerifieCodeAccesCabinet(w, 1);
    return TRUE;
  }
  switch (id) {
  case IDOK:
    // Enter edits the caret line, unless a line is being entered, in which case it belongs to the
    // entry fields.
    if (!f->modeEditionLigne) PostMessageA(w, WM_COMMAND, IDC_HISTO_MODIFIER, 0);
    else CommandeEditionLigneHisto(w, id, code);
    return TRUE;
  case IDCANCEL:
    if (f->modeEditionLigne) AnnuleSaisieHisto(w);
    else PostMessageA(w, WM_CLOSE, 0, 0);
    return TRUE;
  case IDC_HISTO_LISTE: OnListeNotification(w, code); return TRUE;
  case IDC_HISTO_AJOUTER: LanceSaisieActeHisto(w); return TRUE;
  case IDC_HISTO_MODIFIER: OnModifier(w); return TRUE;
  case IDC_HISTO_SUPPRIMER: OnSupprimer(w); return TRUE;
  case IDC_HISTO_EUROS:
    RafraichitFenetreHisto(w, GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN);
    FocusListe(w);
    return TRUE;
  case IDC_HISTO_VALIDE_SEL:
  case IDC_HISTO_VALIDE_TOUT: OnValidePlan(w, id == IDC_HISTO_VALIDE_TOUT); return TRUE;
  case IDC_HISTO_DEVIS:
    // The button's visibility is the condition: a command that arrives while it is hidden only
    // returns the focus to the list.
    if (IsDlgItemVisible(w, IDC_HISTO_DEVIS)) CreeDevisDepuisPlan(Liste(w));
    FocusListe(w);
    return TRUE;
  case IDC_HISTO_SCANS:
    FocusListe(w);
    if (GetAppHandles()->hMainWnd) PostMessageA(GetAppHandles()->hMainWnd, WM_COMMAND, IDM_FEUILLES_SCANNEES, 0);
    return TRUE;
  case IDC_HISTO_STOCK_POPUP:
    // The marker means that the pop-up lost activation, not that the button was clicked, so it
    // must not position the pop-up again.
    if (lp != MARQUE_SPECACT && f->fenetreSpecAct)
      PositionneFenetreSpecAct(f->fenetreSpecAct, GetDlgItem(w, IDC_HISTO_STOCK_POPUP), 1, 1);
    return TRUE;
  case IDC_HISTO_STOCK:
  case IDC_HISTO_STERILISATION: TracabiliteLigneHisto(w, id); return TRUE;
  case IDC_HISTO_FILTRE_COMPTES:
  case IDC_HISTO_FILTRE_ACTES:
  case IDC_HISTO_FILTRE_R:
  case IDC_HISTO_FILTRE_A_PART:
  case IDC_HISTO_FILTRE_AUTRES:
  case IDC_HISTO_TRACE_BLEUE:
  case IDC_HISTO_DENT_LIBELLE: OnFiltre(w, id); return TRUE;
  case IDC_HISTO_DATE:
    // Clearing champActe makes OnFiltre return the focus to the date field.
    if (code == EN_SETFOCUS) {
      SetDlgItemTextId(w, IDC_HISTO_AIDE, IDS_HISTO_AIDE_DATE);
      f->champActe = 0;
    }
    return TRUE;
  case IDC_HISTO_DENT1:
  case IDC_HISTO_DENT2:
  case IDC_HISTO_CODE:
  case IDC_HISTO_DENTS:
  case IDC_HISTO_DENT_GARDER:
  case IDC_HISTO_CHOIX_ACTE:
  case IDC_HISTO_FICHE_ACTE:
  case IDC_HISTO_MAJORATIONS:
  case IDC_HISTO_MODIFICATEURS: CommandeEditionLigneHisto(w, id, code); return TRUE;
  case IDC_HISTO_VUE_REALISES:
  case IDC_HISTO_VUE_INITIAL:
  case IDC_HISTO_VUE_PLAN: ChangeVueHisto(w, id); return TRUE;
  case IDC_HISTO_WEB: OnWeb(); return TRUE;
  case IDC_HISTO_RADIO: LanceAssistantRadioHisto(w); return TRUE;
  }
  return FALSE;
}

/* ---- WM_SIZE: the list takes the new height, what is below follows it ---- */
const int kSousListe[] = {
    IDC_HISTO_BRIDGE_MARQUE, IDC_HISTO_BRIDGE, IDC_HISTO_AIDE, IDOK, IDC_HISTO_CHOIX_ACTE, IDC_HISTO_RADIO,
    IDC_HISTO_FICHE_ACTE, IDC_HISTO_MAJORATIONS, IDC_HISTO_MODIFICATEURS, IDC_HISTO_DENT_GARDER,
    IDC_HISTO_DECOMPTE_PREMIER, IDC_HISTO_DECOMPTE_PREMIER + 1, IDC_HISTO_DECOMPTE_PREMIER + 2,
    IDC_HISTO_DECOMPTE_PREMIER + 3, IDC_HISTO_DECOMPTE_PREMIER + 4, IDC_HISTO_DECOMPTE_PREMIER + 5,
    IDC_HISTO_DECOMPTE_PREMIER + 6, IDC_HISTO_DECOMPTE_PREMIER + 7, IDC_HISTO_DECOMPTE_DERNIER,
    IDC_HISTO_DATE, IDC_HISTO_DENT1, IDC_HISTO_DENT2, IDC_HISTO_DENTS, IDC_HISTO_CODE,
    IDC_HISTO_TOTAL_PREMIER, IDC_HISTO_TOTAL_PREMIER + 1, IDC_HISTO_TOTAL_PREMIER + 2, IDC_HISTO_TOTAL_PREMIER + 3,
    IDC_HISTO_TOTAL_PREMIER + 4, IDC_HISTO_TOTAL_PREMIER + 5, IDC_HISTO_TOTAL_PREMIER + 6, IDC_HISTO_TOTAL_PREMIER + 7,
    IDC_HISTO_TOTAL_PREMIER + 8,
    IDC_HISTO_LIB_DECOMPTE, IDC_HISTO_TRAIT_BAS, IDC_HISTO_TRAIT_TOTAUX, IDC_HISTO_LIB_SOINS,
    IDC_HISTO_LIB_REGLEMENTS, IDC_HISTO_LIB_SOLDE, IDC_HISTO_TOTAL_SOINS, IDC_HISTO_TOTAL_REGLEMENTS,
    IDC_HISTO_TOTAL_SOLDE, IDC_HISTO_STOCK_POPUP,
};

// Resizes the list, then shifts what lies below it by the same amount d. With a margin of 120, a
// list top at 60 and an old list height of 320, a window height of 600 gives h = 420 and d = 100.
void OnSize(HWND w, int largeur, int hauteur)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  HWND liste = Liste(w);
  if (!liste) return;
  RECT r;
  GetChildRect(liste, w, &r);
  int h = hauteur - r.top - f->margeBas;
  // A window too short for the list's surroundings would give a negative height. It is held at 0
  // before d is taken, so the controls below move by the real change.
  if (h < 0) h = 0;
  const int d = h - (r.bottom - r.top);
  // 50 is only a starting capacity. Each deferral may return another handle, hence the
  // reassignments, and a NULL at the end skips EndDeferWindowPos.
  HDWP dwp = BeginDeferWindowPos(50);
  if (dwp) dwp = DeferWindowPos(dwp, liste, NULL, r.left, r.top, largeur - r.left, h, SWP_NOZORDER | SWP_NOACTIVATE);
  if (d) {
    for (int id : kSousListe) {
      if (id == IDC_HISTO_DENT_GARDER) {
        /* 107 when it exists and 700 when it is shown come after 317 */
        dwp = DeplaceControleVertical(dwp, w, id, (int16_t)d);
        dwp = DeplaceControleVertical(dwp, w, IDC_HISTO_EUROS, (int16_t)d);
        if (IsDlgItemVisible(w, IDC_HISTO_FAMILLE)) dwp = DeplaceControleVertical(dwp, w, IDC_HISTO_FAMILLE, (int16_t)d);
        continue;
      }
      dwp = DeplaceControleVertical(dwp, w, id, (int16_t)d);
    }
  }
  if (dwp) EndDeferWindowPos(dwp);
  const LRESULT n = SendMessageA(liste, LB_GETCOUNT, 0, 0);
  // Setting the caret also scrolls its row into view: the first row of a plan, the last one (n -
  // 1) in the other views.
  if (n > 0) SendMessageA(liste, LB_SETCARETINDEX, GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN ? 0 : (WPARAM)(n - 1), 0);
  InvalidateRect(w, NULL, TRUE);
}

/* ---- Closing ---- */
void OnClose(HWND w)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  // With the observation editor open, a close request closes only the editor, and the window
  // stays.
  if (IsDlgItemVisible(w, IDC_HISTO_EDITEUR_OBS)) {
    FermeEditeurObservation(w);
    FocusListe(w);
    return;
  }
  // Sent rather than posted, so that ChangeVueHisto has finished before the window is destroyed
  // below.
  if (GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN) SendMessageA(w, WM_COMMAND, IDC_HISTO_VUE_PLAN, 0);
  if (f->modeEditionLigne) AfficheSaisieActe();
  // A maximized window is restored first, because OnDestroy saves the window position and the
  // header layout.
  if (IsZoomed(w)) ShowWindow(w, SW_RESTORE);
  HWND histoDent = GetAppHandles()->hPanes[APP_PANE_MODIF_SOIN];
  if (histoDent && IsWindow(histoDent)) DestroyWindow(histoDent);
  GetAppHandles()->hPanes[APP_PANE_MODIF_SOIN] = NULL;
  HWND liste = Liste(w);
  if (liste && f->procListe) SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)f->procListe);
  // Clearing the saved procedure keeps OnDestroy from putting it back a second time.
  f->procListe = NULL;
  // Destroys the window, and so runs OnDestroy, before returning; w must not be used after this
  // call.
  OuvreFermeFenetreHisto(0);
}

/* The header layout text: "id/left-width," for 65110, 65111, 65120. */
void EcritDispositionEntetes(HWND w)
{
  char texte[50] = "";
  size_t pos = 0;
  for (int id : {IDC_HISTO_ENTETE_DENT, IDC_HISTO_ENTETE_LIBELLE, IDC_HISTO_ENTETE_CODE}) {
    HWND c = GetDlgItem(w, id);
    if (!c) continue;
    RECT r;
    GetChildRect(c, w, &r);
    if (r.left < 1) continue;
    char entree[32];
    const int n = snprintf(entree, sizeof entree, "%d/%ld-%ld,", id, (long)r.left, (long)(r.right - r.left));
    // An entry goes in whole or not at all, and the total stays under 50 to leave room for the
    // terminator, copied by the n + 1. An entry such as 65110/12-80, takes 12 characters, so three
    // of that length take 36.
    if (n <= 0 || pos + (size_t)n >= sizeof texte) break;
    memcpy(texte + pos, entree, (size_t)n + 1);
    pos += (size_t)n;
  }
  WriteProfileSetting("LISTES", "TITHISTOMED92", texte);
}

// Saves the options, layout and position first, while the child controls still exist, then
// releases what the window holds. It runs for any destruction, not only one begun by OnClose, so
// it cannot count on the clean-up done there.
void OnDestroy(HWND w)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  const EtatTotauxHisto *e = GetEtatTotauxHisto();
  WriteOption("Trace bleue", IsDlgButtonChecked(w, IDC_HISTO_TRACE_BLEUE) == BST_CHECKED);
  WriteOption("Dent-Libelle", IsDlgButtonChecked(w, IDC_HISTO_DENT_LIBELLE) == BST_CHECKED);
  WriteOption("Dent-Garder", IsDlgButtonChecked(w, IDC_HISTO_DENT_GARDER) == BST_CHECKED);
  EcritDispositionEntetes(w);
  // One bit for each filter, so the five boxes fit in 5 bits. Accounts, acts and others checked,
  // without the rest, give 1 + 2 + 8 = 11.
  const uint16_t bits = (uint16_t)((e->afficheComptes ? 1 : 0) | (e->afficheActes ? 2 : 0) | (e->afficheR ? 4 : 0) |
                                   (e->afficheAutres ? 8 : 0) | (e->seulementAPart ? 16 : 0));
  WriteIniBits(bits, 5, "Historique", "Vue");
  SaveWindowPosition(w, "HISTORIQUE_CCAM90", 0);
  EtatSchemaDentaire *s = GetEtatSchema();
  // This window's hold on the shared chart state is dropped before the release is asked for, and
  // the counter never goes below 0. The state is reset only if a chart window exists.
  if (s->VerrouSchema > 0) s->VerrouSchema--;
  LibereEtatSchema();
  if (GetChartWindow()) ResetEtatSchema();
  HWND principale = GetAppHandles()->hMainWnd;
  AnimateWindowEffect(principale ? GetDlgItem(principale, IDC_MAIN_HISTO) : NULL, w, 1);
  LibereColonnesHisto(f->colonnes);
  // The state structure outlives the window, so a pointer left here would lead to a freed table.
  f->colonnes = NULL;
  /* the list gets its own procedure back, whichever way the window goes */
  HWND liste = Liste(w);
  if (liste && f->procListe) SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)f->procListe);
  f->procListe = NULL;
  f->modeEditionLigne = 0;
  if (GetHistoShellLink()->focusNextMainPane) GetHistoShellLink()->focusNextMainPane(w);
  // Counterpart of the creation in OnInitDialog: 0 and the kept handle in place of 1 and NULL.
  CreeFenetreSpecAct(w, 0, f->fenetreSpecAct);
  f->fenetreSpecAct = NULL;
  // The slot is cleared only if it still names this window, so that another window's handle is not
  // lost.
  if (GetAppHandles()->hPanes[APP_PANE_HISTO] == w) GetAppHandles()->hPanes[APP_PANE_HISTO] = NULL;
}

/* ---- Items of list 100 and 700 ---- */
void OnDrawItem(const DRAWITEMSTRUCT *di)
{
  if (di->CtlID == IDC_HISTO_LISTE)
    DessineLigneHisto(di, GetEtatFenetreHisto()->colonnes, GetNbColonnesHisto());
  else if (di->CtlID == IDC_HISTO_FAMILLE)
    DessineLigneChoix(di);
}

// Chooses the brush with which the system fills a control's background; controls without a special
// case go to CommonDialogProc.
INT_PTR OnCtlColor(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  HDC dc = (HDC)wp;
  HWND c = (HWND)lp;
  const int id = GetDlgCtrlID(c);
  if (msg == WM_CTLCOLORLISTBOX && id == IDC_HISTO_LISTE) {
    SetBkMode(dc, TRANSPARENT);
    // A null brush fills nothing, which leaves the painting of the rows to DessineLigneHisto.
    return (INT_PTR)GetStockObject(NULL_BRUSH);
  }
  if (msg == WM_CTLCOLORSTATIC && id == IDC_HISTO_BRIDGE_MARQUE) {
    // Made once and kept, because the system does not free a brush returned from this message; one
    // made at each call would leak.
    static HBRUSH jaune = CreateSolidBrush(RGB(255, 255, 100));
    SetBkColor(dc, RGB(255, 255, 100));
    return (INT_PTR)jaune;
  }
  if (msg == WM_CTLCOLORSTATIC && id == IDC_HISTO_AIDE) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return (INT_PTR)GetSysColorBrush(COLOR_WINDOW);
  }
  return CommonDialogProc(w, msg, wp, lp);
}

// Paints the background around a visible list and not beneath it, which avoids flicker. Saving and
// restoring the device context removes the clipping afterwards.
BOOL OnEraseBackground(HWND w, HDC dc)
{
  RECT r;
  HWND liste = Liste(w);
  const int sauve = SaveDC(dc);
  if (liste && IsWindowVisible(liste)) {
    GetChildRect(liste, w, &r);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  PaintDialogBackground(w, dc, 25);
  RestoreDC(dc, sauve);
  // The TRUE returned by a dialog procedure only says that the message was handled; the answer
  // itself, 1 for an erased background, goes through DWLP_MSGRESULT.
  SetWindowLongPtrA(w, DWLP_MSGRESULT, 1);
  return TRUE;
}

/* ---- The splitter 65120 between the label and code columns ---- */
const int MARGE_SEPARATEUR_GAUCHE = 10, MARGE_SEPARATEUR_DROITE = 40;

// Tells whether the mouse is over the code column's header, which serves as the splitter. A
// missing or hidden header answers 0.
int SurSeparateur(HWND w, UINT msg, LPARAM lp)
{
  HWND s = GetDlgItem(w, IDC_HISTO_ENTETE_CODE);
  if (!s || !IsWindowVisible(s)) return 0;
  POINT p;
  // WM_SETCURSOR carries no position and the non-client messages carry screen coordinates, so the
  // cursor is read and converted; the other messages already hold client coordinates.
  if (msg == WM_SETCURSOR || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK)) {
    GetCursorPos(&p);
    ScreenToClient(w, &p);
  } else {
    // The cast keeps the sign of a coordinate: 0xFFFB is -5 and not 65531.
    p.x = (short)LOWORD(lp);
    p.y = (short)HIWORD(lp);
  }
  RECT r;
  GetChildRect(s, w, &r);
  return PtInRect(&r, p);
}

/* The splitter moved: the label header ends where it begins, the column
 * table is measured again and the list repainted. */
void SuitSeparateur(HWND w)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  HWND libelle = GetDlgItem(w, IDC_HISTO_ENTETE_LIBELLE), code = GetDlgItem(w, IDC_HISTO_ENTETE_CODE);
  if (libelle && code) {
    RECT l, c;
    GetChildRect(libelle, w, &l);
    GetChildRect(code, w, &c);
    // A label starting at 60 and a splitter at 200 give a width of 140; a splitter at or left of
    // the label's start gives 0.
    const int largeur = c.left > l.left ? c.left - l.left : 0;
    MoveWindow(libelle, l.left, l.top, largeur, l.bottom - l.top, TRUE);
  }
  // The column table is derived from the headers, so the old one is freed and a new one read once
  // they have moved.
  LibereColonnesHisto(f->colonnes);
  f->colonnes = LitColonnesHisto(w);
  InvalidateRect(Liste(w), NULL, TRUE);
}

/* The mouse over the window: 1 when the splitter handling took the message. */
int OnSouris(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  const int boutonBas = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                        msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN;
  // Closing the editor does not use up the click, which still goes through the splitter tests.
  if (boutonBas && IsDlgItemVisible(w, IDC_HISTO_EDITEUR_OBS)) FermeEditeurObservation(w);
  // The splitter is out of use whenever the add button is disabled.
  if (!IsWindowEnabled(GetDlgItem(w, IDC_HISTO_AJOUTER))) return 0;
  // A drag holds the capture and must be followed even off the header. WM_CAPTURECHANGED carries a
  // window handle instead of a point, so it skips the position test.
  if (msg != WM_CAPTURECHANGED && GetCapture() != w && !SurSeparateur(w, msg, lp)) return 0;
  const int r = Zeruda_SplitterHandling(w, msg, wp, lp, IDC_HISTO_ENTETE_CODE, IDC_HISTO_LISTE,
                                        MARGE_SEPARATEUR_GAUCHE, MARGE_SEPARATEUR_DROITE);
  if (r == ZERUDA_SPLITTER_DEPLACE) SuitSeparateur(w);
  // TRUE as the message result stops further cursor processing, which would replace the splitter's
  // cursor.
  if (r != ZERUDA_SPLITTER_IGNORE && msg == WM_SETCURSOR) SetWindowLongPtrA(w, DWLP_MSGRESULT, TRUE);
  return r != ZERUDA_SPLITTER_IGNORE;
}

}  // namespace

// Orders two rows by date, then by care number, with -1, 0 or 1 as WM_COMPAREITEM expects. The set
// of the current view is locked during the reading; an index past its end or an unreadable entry
// makes the rows equal.
int CompareItemsHisto(const COMPAREITEMSTRUCT *c)
{
  // A negative item data is no index into the set, so the answer is given before anything is
  // locked or read.
  if ((LONG_PTR)c->itemData1 < 0 || (LONG_PTR)c->itemData2 < 0) return -1;
  HGLOBAL jeu = GetJeuLignesVue();
  const EntreeIndexSchema *en = jeu ? (const EntreeIndexSchema *)GlobalLock(jeu) : NULL;
  if (!en) return 0;
  // The count must come from the same view as the locked set, since it bounds both indexes.
  const int n = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(
      GetEtatTotauxHisto()->vue == VUE_HISTO_PLAN ? SCHEMA_MODE_PLAN
      : GetEtatTotauxHisto()->vue == VUE_HISTO_INITIAL ? SCHEMA_MODE_INITIAL : SCHEMA_MODE_ACTES)].nb;
  const int i = (int)c->itemData1, j = (int)c->itemData2;
  LigneHisto a, b;
  int r = 0;
  if (i < n && j < n && ReadEntreeIndex(&en[i], &a) && ReadEntreeIndex(&en[j], &b)) {
    // The care number only settles equal dates: 7 against 12 gives -1. Compared unsigned, a
    // negative number comes after the positive ones.
    if (a.soin.date != b.soin.date) r = a.soin.date < b.soin.date ? -1 : 1;
    else if ((uint32_t)a.soin.numSoin != (uint32_t)b.soin.numSoin) r = (uint32_t)a.soin.numSoin < (uint32_t)b.soin.numSoin ? -1 : 1;
  }
  GlobalUnlock(jeu);
  return r;
}

// Hands each message to its handler. Cases that break go on to CommonDialogProc, while those
// returning 0 leave the message to the dialog manager's default handling.
INT_PTR CALLBACK HistoDlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatFenetreHisto *f = GetEtatFenetreHisto();
  switch (msg) {
  case WM_INITDIALOG: return OnInitDialog(w);
  case WM_COMMAND:
    if (OnCommand(w, wp, lp)) return TRUE;
    break;
  case WM_SIZE:
    // A minimized window reports a size of 0, which would flatten the list and drag up the
    // controls below it.
    if (wp != SIZE_MINIMIZED) OnSize(w, LOWORD(lp), HIWORD(lp));
    return 0;
  case WM_GETMINMAXINFO: {
    MINMAXINFO *m = (MINMAXINFO *)lp;
    // Ten lines at least: 160 pixels with the fallback height of 16.
    m->ptMinTrackSize.y = 10 * HauteurLigne();
    // The width at creation is the upper limit, so the window can grow only in height. While the
    // rectangle is still empty, the system's own limit stands.
    const int largeur = f->rectCreation.right - f->rectCreation.left;
    if (largeur > 0) m->ptMaxTrackSize.x = largeur;
    return 0;
  }
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE) {
      // The context is set again on each activation, according to whether a line entry is in
      // progress.
      SetContexteHisto(f->modeEditionLigne ? CONTEXTE_HISTO_SAISIE : CONTEXTE_HISTO_CONSULTATION);
      GetFrameState()->activeDialog = w;
    } else {
      GetFrameState()->activeDialog = NULL;
      FermeEditeurEnPlaceHisto();
    }
    return 0;
  case WM_SETFOCUS:
    if (!f->modeEditionLigne) FocusListe(w);
    return 0;
  case WM_CLOSE: OnClose(w); return TRUE;
  case WM_DESTROY:
    OnDestroy(w);
    break;
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *m = (MEASUREITEMSTRUCT *)lp;
    // Two pixels more than the text line, so 18 with the fallback. The message may come before
    // WM_INITDIALOG, so the height depends on the frame state alone.
    m->itemHeight = (UINT)(HauteurLigne() + 2);
    return TRUE;
  }
  case WM_DRAWITEM: OnDrawItem((const DRAWITEMSTRUCT *)lp); return TRUE;
  case WM_COMPAREITEM:
    /* one of the messages whose answer is the procedure's own return value */
    if (wp == IDC_HISTO_LISTE) return CompareItemsHisto((const COMPAREITEMSTRUCT *)lp);
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORSTATIC: return OnCtlColor(w, msg, wp, lp);
  case WM_ERASEBKGND: return OnEraseBackground(w, (HDC)wp);
  case WM_SETCURSOR:
  case WM_MOUSEMOVE:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
  case WM_NCLBUTTONDOWN:
  case WM_NCRBUTTONDOWN:
  case WM_CAPTURECHANGED:
    if (OnSouris(w, msg, wp, lp)) return TRUE;
    break;
  case WM_PARENTNOTIFY:
    // A right click on a child control reaches the parent only as this notice. The posted
    // WM_RBUTTONDOWN takes it through OnSouris, which closes the editor.
    if (LOWORD(wp) == WM_RBUTTONDOWN && IsDlgItemVisible(w, IDC_HISTO_EDITEUR_OBS)) PostMessageA(w, WM_RBUTTONDOWN, 0, 0);
    break;
  }
  return CommonDialogProc(w, msg, wp, lp);
}

// Keeps a single history window, held in the APP_PANE_HISTO slot: non-zero creates it or brings it
// forward, 0 destroys it.
void OuvreFermeFenetreHisto(int create)
{
  AppHandlesT *h = GetAppHandles();
  HWND w = h->hPanes[APP_PANE_HISTO];
  if (create) {
    if (w && IsWindow(w)) {
      /* already open: brought to the front */
      ShowWindowInFront(w);
      return;
    }
    w = CreateModelessDialog(h->hInst, IDD_HISTO, h->hMainWnd, HistoDlgProc);
    h->hPanes[APP_PANE_HISTO] = w;
    if (w) ShowWindowInFront(w);
    else LOG(ERROR) << "OuvreFermeFenetreHisto : dialog " << IDD_HISTO << " not created";
    return;
  }
  if (w && IsWindow(w)) DestroyWindow(w);
  // Also covers a handle whose window was already gone, for which OnDestroy does not run here.
  h->hPanes[APP_PANE_HISTO] = NULL;
  const HistoAssistantLink *a = GetHistoAssistantLink();
  // With no chart window left, the assistant is closed and the destination goes back to performed
  // care; an open chart keeps both as they are.
  if (a->existe() && !GetChartWindow()) {
    EtatFenetreHisto *f = GetEtatFenetreHisto();
    f->destinationDevis = 0;
    f->numDevisDestination = 0;
    f->destination = VUE_HISTO_REALISES;
    a->ferme();
  }
}
