/* The quote dialog 133: the current patient's quotes, the refund settings
 * and the patient's amounts; the window class of the proposition windows
 * lives while it runs. */
#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/patients/PatientsState.h"
#include "C/patientfile/ValeursNum.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/QuotesIds.h"

namespace {

// Runs the modal quote dialog, from registering the proposition window class to removing it.
// Opening fills the quote list and shows the stored settings; the commands then change settings,
// delete or add quotes and open or close proposition windows; closing stores the settings and the
// window position. The shared EtatDevis carries the parameters, the open windows and the number
// held for a new quote. After a change made with the refund controls, the parameters are read from
// the dialog, shown again and stored, in that order.
const char SECTION_POSITION[] = "devis Main";

/* RembMut and its radio: 405 stands for 0, 407 for 3 and 4 (one mutual mode). */
struct RadioMut {
  int id, rembMut;
};
const RadioMut RADIOS_MUT[] = {{IDC_DEVIS_MUT_2, 2}, {IDC_DEVIS_MUT_1, 1}, {IDC_DEVIS_MUT_3, 3},
                               {IDC_DEVIS_MUT_5, 5}, {IDC_DEVIS_MUT_6, 6}, {IDC_DEVIS_MUT_0, 0}};

int RadioDeRembMut(int rembMut)
{
  // Mode 4 has no radio of its own, so it comes back as 3 once the options are read from the
  // dialog. A value absent from the table shows as 0.
  if (rembMut == 4) rembMut = 3;
  for (const RadioMut &r : RADIOS_MUT)
    if (r.rembMut == rembMut) return r.id;
  return IDC_DEVIS_MUT_0;
}

HBRUSH g_fondClasse = NULL;

}  // namespace

int EnregistreClasseProposition(void)
{
  WNDCLASSA wc;
  memset(&wc, 0, sizeof wc);
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  // Dialogs created from a template with their own class need DefDlgProcA and DLGWINDOWEXTRA
  // bytes, where the dialog manager keeps its data.
  wc.lpfnWndProc = DefDlgProcA;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  g_fondClasse = CreateSolidBrush(ProgramColour(18));
  wc.hbrBackground = g_fondClasse;
  wc.lpszClassName = DEVIS_CLASSE_PROPOSITION;
  if (RegisterClassA(&wc)) return 1;
  // A failed registration leaves the brush with this code, which must delete it.
  DeleteObject(g_fondClasse);
  g_fondClasse = NULL;
  return 0;
}

void OublieClasseProposition(void)
{
  // The instance must be chosen as at registration, since a class is looked up by name and
  // instance.
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  UnregisterClassA(DEVIS_CLASSE_PROPOSITION, inst);
  if (g_fondClasse) DeleteObject(g_fondClasse);
  g_fondClasse = NULL;
}

namespace {

/* The hold of the dialog's new quote number given back (LibereNumDevis). */
void LibereNumDevisDialogue(void)
{
  EtatDevis *e = GetEtatDevis();
  // 0 means that no number is held, so a second call does nothing.
  if (!e->numDevisReserve) return;
  LibereNumDevis(NumPatientCourant(), e->numDevisReserve);
  e->numDevisReserve = 0;
}

void LibellesSortes(HWND d)
{
  char t[16];
  LibelleSortePratique('A', 8, t);
  // An empty label leaves the text of the dialog resource in place.
  if (t[0]) SetDlgItemTextA(d, IDC_DEVIS_LIBELLE_A, t);
  LibelleSortePratique('C', 8, t);
  if (t[0]) SetDlgItemTextA(d, IDC_DEVIS_LIBELLE_C, t);
}

// Showing the options again between reading and storing is not just display: it also applies the
// rule that mode 3 switches the total ceiling off, so the stored parameters respect it.
void ReglagesModifies(HWND d)
{
  LitOptionsRemboursementDevis(d);
  InitOptionsRemboursementDevis(d);
  EcritParamsDevis();
}

void InitDialogue(HWND d)
{
  EtatDevis *e = GetEtatDevis();
  e->dialogue = d;
  // The state outlives the dialog, so whatever an earlier run left in the window slots is cleared
  // before a window can be opened.
  for (HWND &w : e->FenetresProposition) w = NULL;
  e->NbFenetresProposition = 0;
  e->modeSaisie = 0;
  e->fenetreActive = NULL;
  AfficheTitreDevis(d);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(d, app->hFonts[2], app->hFonts[1]);
  RestoreWindowPosition(d, SECTION_POSITION);
  HWND liste = GetDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
  SendMessageA(liste, LB_SETITEMHEIGHT, 0, GetSystemMetrics(SM_CYCAPTION) * 4 / 5);
  RemplitListeDevisPatient(d, IDC_DEVIS_LISTE_DEVIS, 0);
  // The box means the opposite of the setting: it is ticked when ParPatient is 0.
  CheckDlgButton(d, IDC_DEVIS_COMMUNS, ReadCabinetProfileInt(CabinetCourant(), "Devis", "ParPatient") == 0);
  ReadParamsDevis();
  InitOptionsRemboursementDevis(d);
  LibellesSortes(d);
  AfficheMontantsDevis(d);
  FocusDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
  RafraichitAnalyseDevis(d);
}

void Detruit(HWND d)
{
  EtatDevis *e = GetEtatDevis();
  LibereNumDevisDialogue();
  SaveWindowPosition(d, SECTION_POSITION, 1);
  // The property holds a global block that the dialog owns. It has to be taken out and freed
  // before RemoveAllProps, which would lose the handle.
  HGLOBAL format = (HGLOBAL)RemovePropA(d, MAKEINTATOM(PROP_DEVIS_INDEX));
  if (format) GlobalFree(format);
  // WM_DESTROY reaches the dialog before its child controls are destroyed, so the buttons can
  // still be read here.
  LitOptionsRemboursementDevis(d);
  EcritParamsDevis();
  RemoveAllProps(d);
  e->dialogue = NULL;
}

// Cases that break give the focus back to the quote list at the end; those that return leave it
// where it is, for instance on a proposition window just brought forward.
void Commande(HWND d, int id, int code)
{
  EtatDevis *e = GetEtatDevis();
  HWND liste = GetDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
  switch (id) {
  case IDOK:
    if (SendMessageA(liste, LB_GETCOUNT, 0, 0) < 1) break;
    OuvrePropositionsDevis(d, 1);
    if (e->numDevisReserve) {
      /* The windows are closed: the new quote's lines, if any, hold its
       * number; a new quote left without lines loses its row with it. */
      LibereNumDevisDialogue();
      RemplitListeDevisPatient(d, IDC_DEVIS_LISTE_DEVIS, 0);
    }
    return;
  case IDCANCEL:
    // While proposition windows are open, Cancel closes them and keeps the dialog; with none open
    // it ends the dialog.
    if (e->NbFenetresProposition > 0) {
      OuvrePropositionsDevis(d, 0);
      FermeFenetresPropositions();
      e->NbFenetresProposition = 0;
    } else {
      EndDialog(d, 0);
      return;
    }
    break;
  case IDC_DEVIS_SUPPRIMER: {
    LRESULT sel = SendMessageA(liste, LB_GETCURSEL, 0, 0);
    LRESULT donnee = sel == LB_ERR ? 0 : SendMessageA(liste, LB_GETITEMDATA, (WPARAM)sel, 0);
    // Without a selection the data is 0 and nothing is asked or deleted.
    if (donnee && donnee != LB_ERR && AskQuestionId(d, IDS_DEVIS_EFFACER, 1)) {
      EffaceDevis((int16_t)LOWORD(donnee));
      RemplitListeDevisPatient(d, IDC_DEVIS_LISTE_DEVIS, 0);
    }
    break;
  }
  case IDC_DEVIS_NOUVEAU:
    AjoutNouveauDevisListe(d);
    // Posted rather than called, so the opening starts after this command has finished and set the
    // focus.
    PostMessageA(d, WM_COMMAND, IDOK, 0);
    break;
  case IDC_DEVIS_RANGER:
    if (e->NbFenetresProposition > 0) {
      RangeFenetresPropositions();
      return;
    }
    break;
  case IDC_DEVIS_MONTANTS_PATIENT:
    SaisieValeursNumPatient(d);
    AfficheMontantsDevis(d);
    break;
  case IDC_DEVIS_LISTE_DEVIS:
    if (code == LBN_SELCHANGE) RafraichitAnalyseDevis(d);
    else if (code == LBN_DBLCLK) PostMessageA(d, WM_COMMAND, IDOK, 0);
    break;
  case IDC_DEVIS_PLAFOND:
  case IDC_DEVIS_MUT_2:
  case IDC_DEVIS_MUT_0:
  case IDC_DEVIS_MUT_1:
  case IDC_DEVIS_MUT_5:
  case IDC_DEVIS_MUT_6:
    ReglagesModifies(d);
    break;
  case IDC_DEVIS_MUT_3:
    // Mode 3 and the total ceiling exclude each other, so choosing the mode clears the box before
    // the options are read.
    if (IsDlgButtonChecked(d, IDC_DEVIS_MUT_3) == BST_CHECKED) {
      e->params.plafondTotal = 0;
      CheckDlgButton(d, IDC_DEVIS_PLAFOND, BST_UNCHECKED);
    }
    [[fallthrough]]; /* then as 401 */
  case IDC_DEVIS_SECU_OUI:
  case IDC_DEVIS_SECU_NON:
    e->params.rembSecu = IsDlgButtonChecked(d, IDC_DEVIS_SECU_OUI) == BST_CHECKED;
    // Mode 2 shows neither secu radio as checked, so picking one of them has to leave that mode;
    // the radio of mode 6 is ticked instead.
    if (id != IDC_DEVIS_MUT_3) {
      CheckDlgButton(d, IDC_DEVIS_MUT_2, BST_UNCHECKED);
      CheckRadioButton(d, IDC_DEVIS_MUT_2, IDC_DEVIS_MUT_6, IDC_DEVIS_MUT_6);
    }
    ReglagesModifies(d);
    break;
  case IDC_DEVIS_COMMUNS: {
    // Ticked stores "0". The parameters are then read again and shown, not taken from the dialog's
    // other controls as for the refund settings.
    e->params.parPatient = IsDlgButtonChecked(d, IDC_DEVIS_COMMUNS) != BST_CHECKED;
    Zeruda_WritePracticeProfile("Devis", "ParPatient", e->params.parPatient ? "1" : "0", CabinetCourant());
    ReadParamsDevis();
    InitOptionsRemboursementDevis(d);
    break;
  }
  default:
    if (id >= IDC_DEVIS_ANALYSE_PREMIER && id <= IDC_DEVIS_ANALYSE_DERNIER) CommandeAnalyseDevis(d, id);
    break;
  }
  FocusDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
}

}  // namespace

void AfficheTitreDevis(HWND d)
{
  sclient agregat;
  Dedod_RemplitAgregat(GetPatientsState()->client.numero, &agregat);
  char format[256], noms[256], titre[400];
  // If the string is missing, the title is the patient's name alone.
  if (!LoadResString(IDS_DEVIS_TITRE, format, sizeof format)) strcpy(format, "%s");
  GetNomPrenomPatient(noms);
  FormatCaptionText(format, noms, titre, sizeof titre);
  SetWindowTextA(d, titre);
}

void InitOptionsRemboursementDevis(HWND d)
{
  ParamsDevis *p = &GetEtatDevis()->params;
  // With both radios cleared, reading the options back gives rembSecu 0.
  if (p->rembMut == 2) {
    CheckDlgButton(d, IDC_DEVIS_SECU_OUI, BST_UNCHECKED);
    CheckDlgButton(d, IDC_DEVIS_SECU_NON, BST_UNCHECKED);
  } else {
    CheckRadioButton(d, IDC_DEVIS_SECU_OUI, IDC_DEVIS_SECU_NON, p->rembSecu ? IDC_DEVIS_SECU_OUI : IDC_DEVIS_SECU_NON);
  }
  const int radio = RadioDeRembMut(p->rembMut);
  for (const RadioMut &r : RADIOS_MUT) CheckDlgButton(d, r.id, r.id == radio ? BST_CHECKED : BST_UNCHECKED);
  // In mode 3 the parameter itself is set to 0 as well as the box, which stays disabled until
  // another mode is shown.
  if (radio == IDC_DEVIS_MUT_3) {
    p->plafondTotal = 0;
    CheckDlgButton(d, IDC_DEVIS_PLAFOND, BST_UNCHECKED);
    EnableWindow(GetDlgItem(d, IDC_DEVIS_PLAFOND), FALSE);
  } else {
    CheckDlgButton(d, IDC_DEVIS_PLAFOND, p->plafondTotal ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(d, IDC_DEVIS_PLAFOND), TRUE);
  }
}

void LitOptionsRemboursementDevis(HWND d)
{
  ParamsDevis *p = &GetEtatDevis()->params;
  p->rembSecu = IsDlgButtonChecked(d, IDC_DEVIS_SECU_OUI) == BST_CHECKED;
  // 0 stands when no radio is checked; with several checked, the last one in the table's order
  // wins.
  p->rembMut = 0;
  for (const RadioMut &r : RADIOS_MUT)
    if (IsDlgButtonChecked(d, r.id) == BST_CHECKED) p->rembMut = (int16_t)r.rembMut;
  p->plafondTotal = IsDlgButtonChecked(d, IDC_DEVIS_PLAFOND) == BST_CHECKED;
}

void AfficheMontantsDevis(HWND d)
{
  const int ids[6] = {IDC_DEVIS_PATIENT_1, IDC_DEVIS_PATIENT_2, IDC_DEVIS_PATIENT_3,
                      IDC_DEVIS_PATIENT_4, IDC_DEVIS_PATIENT_5, IDC_DEVIS_PATIENT_6};
  const CLIENTW &c = GetPatientsState()->client;
  for (int i = 0; i < 6; i++) SetDlgItemMontant(d, ids[i], c.valeurs[i]);
}

void AjoutNouveauDevisListe(HWND d)
{
  /* The number is held at once: another workstation starting a quote of
   * the same patient meanwhile takes the next one. */
  LibereNumDevisDialogue();
  const int numero = ReserveNumDevis(NumPatientCourant());
  // Without a number the list stays unchanged and nothing is held.
  if (!numero) return;
  GetEtatDevis()->numDevisReserve = (int16_t)numero;
  char texte[64];
  snprintf(texte, sizeof texte, "%d %s", numero, PackedDateText(TodayPacked()));
  HWND liste = GetDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
  LRESULT i = SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)texte);
  // If the row cannot be added, the number remains in the state and is given back by the next
  // release.
  if (i < 0) return;
  // The low word is the quote number and the high word 1 marks a new quote: number 5 is kept as
  // 65541.
  SendMessageA(liste, LB_SETITEMDATA, (WPARAM)i, (LPARAM)(numero + 65536));
  SendMessageA(liste, LB_SETCURSEL, (WPARAM)i, 0);
  FocusDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
}

void DessineElementListeSimple(const DRAWITEMSTRUCT *d)
{
  RECT r = d->rcItem;
  // DrawFocusRect inverts the pixels, so drawing it again removes it and a change of focus needs
  // no repainting. An itemID of -1 means an empty list that has the focus.
  if (d->itemID == (UINT)-1 || d->itemAction == ODA_FOCUS) {
    DrawFocusRect(d->hDC, &r);
    return;
  }
  const int selectionne = (d->itemState & ODS_SELECTED) != 0;
  HBRUSH fond = CreateSolidBrush(selectionne ? GetSysColor(COLOR_HIGHLIGHT) : Qctrl_ListBackColour(d->hwndItem));
  FillRect(d->hDC, &r, fond);
  DeleteObject(fond);
  SetTextColor(d->hDC, selectionne ? RGB(255, 255, 255) : Qctrl_ListTextColour(d->hwndItem, NULL, NULL));
  SetBkMode(d->hDC, TRANSPARENT);
  char texte[256] = "";
  // Text is fetched only when it fits with its terminator: 255 characters do, while a longer row
  // is drawn blank.
  if (SendMessageA(d->hwndItem, LB_GETTEXTLEN, d->itemID, 0) < (LRESULT)sizeof texte)
    SendMessageA(d->hwndItem, LB_GETTEXT, d->itemID, (LPARAM)texte);
  // The font belongs to the parent window, so it is deselected afterwards but not deleted.
  HFONT police = (HFONT)SendMessageA(GetParent(d->hwndItem), WM_GETFONT, 0, 0);
  HGDIOBJ ancienne = SelectObject(d->hDC, police);
  RECT t = {r.left + 2, r.top, r.right - 2, r.bottom};
  DrawTextA(d->hDC, texte, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(d->hDC, ancienne);
  if (d->itemState & ODS_FOCUS) DrawFocusRect(d->hDC, &r);
}

INT_PTR CALLBACK DevisDlgProc(HWND d, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    InitDialogue(d);
    // FALSE keeps the focus that InitDialogue has set; TRUE would let Windows move it to the
    // default control.
    return FALSE;
  case WM_DESTROY:
    Detruit(d);
    break;
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE) GetEtatDevis()->fenetreActive = d;
    break;
  case WM_ERASEBKGND:
    PaintDialogBackground(d, (HDC)wp, 50);
    return TRUE;
  case WM_DRAWITEM:
    DessineElementListeSimple((const DRAWITEMSTRUCT *)lp);
    return TRUE;
  case WM_COMMAND:
    Commande(d, LOWORD(wp), HIWORD(wp));
    return TRUE;
  default:
    break;
  }
  return CommonDialogProc(d, msg, wp, lp);
}

void RunDevisDialog(void)
{
  EtatDevis *e = GetEtatDevis();
  e->procListe = NULL;
  if (!EnregistreClasseProposition()) {
    LOG(ERROR) << "RunDevisDialog : the class " << DEVIS_CLASSE_PROPOSITION << " cannot be registered";
    return;
  }
  ModalAxDialog(NULL, IDD_DEVIS, GetAppHandles()->hMainWnd, DevisDlgProc, 0);
  // Windows refuses to unregister a class that still has windows, so this must wait until the
  // modal call has returned.
  OublieClasseProposition();
}
