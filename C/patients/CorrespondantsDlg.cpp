/* The correspondents' windows: the patient's correspondents (dialog 109 and
 * page 209 of the patient form, the same controls) that put a correspondent
 * into one of the patient's four slots with a note, and the correspondents
 * file (dialog 110) where they are created, changed, deleted, filtered by
 * category and printed. */
#include "C/patients/CorrespondantsDlg.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/PatientFileIds.h"
#include "res/PatientsIds.h"

namespace {

// Runs the windows where correspondents are picked for a patient and where their file is kept up.
// Each list row carries its correspondent's number in its text, and that number leads from a
// selection back to the record. The functions open the shared file, copy what they need into
// controls or locals, and close it again. In the file window g.mode decides which controls work
// and what a save does, and g.texteListe finds the row again after a refill. The patient windows
// show a slot through its radio button's command, often posted so that it runs after the current
// message.
const char kTous[] = "--- TOUS ---";
const char kFichier[] = "%scorresp.dat";
// A row is 41 characters of name, two tabs, then the number, which therefore starts at 41 + 2 =
// 43. TexteListeCorrespondant writes this layout and NumeroListe reads it, so both constants
// change together.
enum { LISTE_NOM = 41, LISTE_NUMERO = 43, AJOUT_ESSAIS = 20 };

struct FichierState {
  int mode;                 /* 0 browse, 12 new, 9 modify */
  // The category last shown, while categorieLue is the one last read back from the controls; when
  // a saved change makes them differ, ModifieCorrespondant offers to rename it in the other
  // records.
  char categorieAffichee[31];
  char categorieLue[31];
  char texteListe[64];
};
FichierState g;

// Takes a fixed field that may be padded with blanks or zeros and may have no final zero: strnlen
// stops at n at the latest, then control characters and blanks go from the end and blanks from the
// start. "  DUPONT   " gives "DUPONT".
std::string Champ(const char *p, size_t n)
{
  std::string s(p, strnlen(p, n));
  while (!s.empty() && (unsigned char)s.back() <= ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && (unsigned char)s[i] == ' ') i++;
  return s.substr(i);
}
// The width comes from sizeof, so f must be the array member itself; a pointer needs Champ with
// the width written out, as for the phone numbers.
#define CHAMP(f) Champ(f, sizeof f)

std::string TexteControle(HWND dlg, int id)
{
  char buf[256] = "";
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  Qctrl_Trim(buf);
  return buf;
}

int SlotCoche(HWND dlg)
{
  for (int i = 0; i < CLIENT_CORRESP_SLOTS; i++)
    if (IsDlgButtonChecked(dlg, IDC_CORR_SLOT1 + i) == BST_CHECKED) return i;
  return 0;
}

// Gives 0 when no row is selected, LB_GETCURSEL then being -1, or when the row does not fit.
// LB_GETTEXT takes no buffer size, so the length is asked for first.
int32_t NumeroSelectionne(HWND dlg)
{
  HWND list = GetDlgItem(dlg, IDC_CORR_LISTE);
  const int sel = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (sel < 0) return 0;
  char text[128] = "";
  if (SendMessageA(list, LB_GETTEXTLEN, sel, 0) >= (LRESULT)sizeof text) return 0;
  SendMessageA(list, LB_GETTEXT, sel, (LPARAM)text);
  return NumeroListe(text);
}

/* The record of number n into the shared buffer (file open): status. */
int LitNumero(int32_t n, int operation)
{
  memset(CleCorrespondant(), 0, CORR_KEY_LEN);
  memcpy(CleCorrespondant(), &n, 4);
  return CorrespondantOperation(operation, CORR_KEY_NUMERO);
}

/* Selects the first item beginning with `text`, the first item when none. */
void SelectionneTexte(HWND dlg, const char *text)
{
  HWND list = GetDlgItem(dlg, IDC_CORR_LISTE);
  LRESULT at = text && text[0] ? SendMessageA(list, LB_FINDSTRING, (WPARAM)-1, (LPARAM)text) : LB_ERR;
  if (at == LB_ERR) at = 0;
  SendMessageA(list, LB_SETCURSEL, at, 0);
}

void ChampsLecture(HWND dlg, const CORRESPW *c)
{
  static const CORRESPW vide = {};
  if (!c) c = &vide;
  SetDlgItemTextA(dlg, IDC_CORR_CIVILITE, CHAMP(c->civilite).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_NOM, CHAMP(c->nom).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_PRENOM, CHAMP(c->prenom).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_CATEGORIE, CHAMP(c->categorie).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_ADRESSE1, CHAMP(c->adresse1).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_ADRESSE2, CHAMP(c->adresse2).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_CODE_POSTAL, CHAMP(c->codePostal).c_str());
  SetDlgItemTextA(dlg, IDC_CORR_VILLE, CHAMP(c->ville).c_str());
  const char *tels[2] = {c->tel1, c->tel2};
  for (int i = 0; i < 2; i++) {
    const std::string stocke = Champ(tels[i], 18);
    char shown[64] = "";
    if (Qctrl_TelephoneValide(stocke.c_str())) Qctrl_FormatTelephone(stocke.c_str(), shown, sizeof shown);
    else snprintf(shown, sizeof shown, "%s", stocke.c_str());
    SetDlgItemTextA(dlg, IDC_CORR_TEL1 + i, shown);
  }
  const std::string l1 = CHAMP(c->libre1), l2 = CHAMP(c->libre2);
  // Windows without a second free-line control get both lines in the first one, split by a
  // newline.
  if (GetDlgItem(dlg, IDC_CORR_LIBRE2)) {
    SetDlgItemTextA(dlg, IDC_CORR_LIBRE1, l1.c_str());
    SetDlgItemTextA(dlg, IDC_CORR_LIBRE2, l2.c_str());
  } else {
    SetDlgItemTextA(dlg, IDC_CORR_LIBRE1, (l1 + "\n" + l2).c_str());
  }
  SetDlgItemTextA(dlg, IDC_CORR_EMAIL, CHAMP(c->email).c_str());
}

// Fills exactly width bytes of a record field. The width has to stay within the 128 bytes of buf;
// the widest use is the note, with 80.
void Lit(HWND dlg, int id, char *field, int width)
{
  char buf[128];
  Zeruda_GetItemTextPadded(dlg, id, buf, width);
  memcpy(field, buf, width);
}

/* The background of the three windows: painted with the skin's `style`
 * and released with the window. 1 when `msg` was one of them. */
int MessageFond(HWND dlg, UINT msg, WPARAM wp, int style)
{
  if (msg == WM_ERASEBKGND) {
    // A dialog procedure hands back this message's result through DWLP_MSGRESULT; the 1 returned
    // only says that it was handled.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, PaintDialogBackground(dlg, (HDC)wp, style));
    return 1;
  }
  if (msg == WM_DESTROY) FreeDialogBackground(dlg);
  return 0;
}

/* ---- Dialog 110's modes ---- */
const int kChamps[] = {IDC_CORR_CATEGORIE, IDC_CORR_CIVILITE, IDC_CORR_NOM,    IDC_CORR_PRENOM, IDC_CORR_ADRESSE1,
                       IDC_CORR_ADRESSE2,  IDC_CORR_CODE_POSTAL, IDC_CORR_VILLE, IDC_CORR_TEL1,   IDC_CORR_TEL2,
                       IDC_CORR_LIBRE1,    IDC_CORR_LIBRE2,   IDC_CORR_EMAIL};
const int kCommandes[] = {IDC_CORR_LISTE,      IDC_CORRF_NOUVEAU, IDC_CORRF_SUPPRIMER, IDC_CORRF_MODIFIER,
                          IDC_CORRF_IMPRIMER,  IDC_CORR_FILTRE};

// The two loops set the general rule, fields on while editing and commands on while browsing, and
// the lines after them make the exceptions, so the order counts. While modifying, the Modifier
// button stays on because it also saves. A new entry starts with saving off until a name is typed.
// In browse mode an empty list turns off changing and deleting.
void Mode(HWND dlg, int mode)
{
  g.mode = mode;
  for (int id : kChamps) EnableDlgItem(dlg, id, mode != 0);
  for (int id : kCommandes) EnableDlgItem(dlg, id, mode == 0);
  EnableDlgItem(dlg, IDC_CORRF_ENREGISTRER, FALSE);
  if (mode == 9) EnableDlgItem(dlg, IDC_CORRF_MODIFIER, TRUE);
  if (mode) EnableDlgItem(dlg, IDC_CORRF_ENREGISTRER, !TexteControle(dlg, IDC_CORR_NOM).empty() && mode == 9);
  if (mode == 0) {
    const int vide = SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_GETCOUNT, 0, 0) <= 0;
    EnableDlgItem(dlg, IDC_CORRF_MODIFIER, !vide);
    EnableDlgItem(dlg, IDC_CORRF_SUPPRIMER, !vide);
  }
}

void AfficheSelection(HWND dlg)
{
  const int32_t n = NumeroSelectionne(dlg);
  if (n > 0 && OpenCorrespondantFile()) {
    if (LitNumero(n, B_GET_EQUAL) == B_OK) AfficheCorrespondant(dlg, CorrespondantCourant());
    CloseCorrespondantFile();
  }
}

void Parcours(HWND dlg)
{
  // The mode comes first: it enables the list again, and a disabled window cannot take the focus.
  Mode(dlg, 0);
  AfficheSelection(dlg);
  SetFocus(GetDlgItem(dlg, IDC_CORR_LISTE));
}

void Nouveau(HWND dlg)
{
  CORRESPW vide;
  memset(&vide, 0, sizeof vide);
  // Shown while the mode is still 0, so the EN_CHANGE that the name field sends is ignored; it
  // also empties categorieAffichee.
  AfficheCorrespondant(dlg, &vide);
  SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, (WPARAM)-1, 0);
  Mode(dlg, 12);
  SetFocus(GetDlgItem(dlg, IDC_CORR_CIVILITE));
}

void ApresEnregistrement(HWND dlg)
{
  // The categories come first, since refilling them restores the filter that the list is then
  // built with. The refill drops the selection; texteListe, set by the save, finds the row, and a
  // record outside the filter leaves the first row selected.
  RemplitCategoriesCorrespondants(dlg, TRUE);
  RemplitListeCorrespondants(dlg);
  SelectionneTexte(dlg, g.texteListe);
  Parcours(dlg);
}

void Enregistre(HWND dlg)
{
  const int ok = g.mode == 12 ? AjouteCorrespondant(dlg) : g.mode == 9 ? ModifieCorrespondant(dlg) : 0;
  if (ok) ApresEnregistrement(dlg);
}

void Ecrire(HWND dlg)
{
  const std::string adresse = TexteControle(dlg, IDC_CORR_EMAIL);
  if (adresse.empty()) return;
  /* The library answers 0 once the mail is written. */
  if (Vizova_SendMail(dlg, 1, adresse.c_str(), NULL, NULL, NULL, NULL, 0) == 0)
    NoteEmailCorrespondant(dlg, adresse.c_str());
}

void FiltreChange(HWND dlg, int fichier)
{
  // n is -1 when the file could not be opened, and for the file window that counts like an empty
  // list: it goes to a new entry. The patient windows only select the first row.
  const int n = RemplitListeCorrespondants(dlg);
  if (n > 0) SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 0, 0);
  if (!fichier) return;
  if (n <= 0) Nouveau(dlg);
  else Parcours(dlg);
}

int InitFichier(HWND dlg)
{
  HWND civ = GetDlgItem(dlg, IDC_CORR_CIVILITE);
  for (UINT id = IDS_CIVILITE_PREMIERE; id < IDS_CIVILITE_PREMIERE + 4; id++) {
    char text[16] = "";
    if (LoadResString(id, text, sizeof text) > 0) SendMessageA(civ, CB_ADDSTRING, 0, (LPARAM)text);
  }
  // Typing is limited to the widths of the record's fields. The phones allow 22 characters for 18
  // stored, as they are typed in their displayed form and converted on saving.
  static const struct {
    int id, len;
  } kLongueurs[] = {{IDC_CORR_NOM, 20}, {IDC_CORR_PRENOM, 20}, {IDC_CORR_ADRESSE1, 30}, {IDC_CORR_ADRESSE2, 30},
                    {IDC_CORR_CODE_POSTAL, 5}, {IDC_CORR_TEL1, 22}, {IDC_CORR_TEL2, 22}, {IDC_CORR_LIBRE1, 30},
                    {IDC_CORR_LIBRE2, 30}, {IDC_CORR_EMAIL, 46}};
  for (const auto &l : kLongueurs) SendDlgItemMessageA(dlg, l.id, EM_LIMITTEXT, l.len, 0);
  SendDlgItemMessageA(dlg, IDC_CORR_CATEGORIE, CB_LIMITTEXT, 30, 0);
  SendDlgItemMessageA(dlg, IDC_CORR_VILLE, CB_LIMITTEXT, 30, 0);
  Dadodor_InitComboVille(GetDlgItem(dlg, IDC_CORR_VILLE));
  if (!RemplitCategoriesCorrespondants(dlg, TRUE)) return 0;
  const int n = RemplitListeCorrespondants(dlg);
  if (n < 0) return 0;
  if (n == 0) {
    Nouveau(dlg);
  } else {
    SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 0, 0);
    Parcours(dlg);
  }
  return 1;
}

INT_PTR CALLBACK FichierCorrespondants_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    if (!InitFichier(dlg)) EndDialog(dlg, 0);
    return FALSE;
  case WM_COMMAND: {
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case IDC_CORR_LISTE:
      if (code == LBN_SELCHANGE && g.mode == 0) AfficheSelection(dlg);
      return TRUE;
    case IDC_CORR_FILTRE:
      if (code == CBN_SELCHANGE) FiltreChange(dlg, 1);
      return TRUE;
    case IDC_CORR_NOM:
      if (code == EN_CHANGE && g.mode) {
        const int ok = !TexteControle(dlg, IDC_CORR_NOM).empty();
        EnableDlgItem(dlg, IDC_CORRF_ENREGISTRER, ok);
        // The mode's value, 12 or 9, also serves as a control identifier here, so neither can be
        // renumbered alone.
        EnableDlgItem(dlg, g.mode, ok);
      }
      return TRUE;
    case IDC_CORRF_NOUVEAU:
      // A first press begins the entry, a second one saves it; Modifier works the same way.
      if (g.mode == 0) Nouveau(dlg);
      else if (g.mode == 12) Enregistre(dlg);
      return TRUE;
    case IDC_CORRF_MODIFIER:
      if (g.mode == 0) {
        Mode(dlg, 9);
        SetFocus(GetDlgItem(dlg, IDC_CORR_CIVILITE));
      } else if (g.mode == 9) {
        Enregistre(dlg);
      }
      return TRUE;
    case IDC_CORRF_ENREGISTRER:
      Enregistre(dlg);
      return TRUE;
    case IDC_CORRF_SUPPRIMER:
      if (g.mode == 0) SupprimeCorrespondant(dlg);
      return TRUE;
    case IDC_CORRF_IMPRIMER:
      CallImpModule(dlg, 6, 0, 0, 0, 0);
      SetFocus(GetDlgItem(dlg, IDC_CORR_LISTE));
      return TRUE;
    case IDC_CORR_ECRIRE:
      Ecrire(dlg);
      return TRUE;
    case IDOK:
      // Enter moves to the next control instead of closing the window.
      SetFocus(GetNextDlgTabItem(dlg, GetFocus(), FALSE));
      return TRUE;
    case IDCANCEL:
      if (g.mode == 0) {
        EndDialog(dlg, 1);
      } else {
        // Cancelling an edit drops the typed text: a row is selected again and its record reread
        // from the file.
        SelectionneTexte(dlg, g.texteListe);
        Parcours(dlg);
      }
      return TRUE;
    default:
      return FALSE;
    }
  }
  default:
    return MessageFond(dlg, msg, wp, 57);
  }
}

/* ---- Dialog 109 and page 209 ---- */
void PosteSlot(HWND dlg, int slot) { PostMessageA(dlg, WM_COMMAND, IDC_CORR_SLOT1 + slot, 0); }

// Serves both the dialog and the page and gives 1 for a command it handled. estPage keeps
// EndDialog to the dialog alone.
int CommandePatient(HWND dlg, int id, int code, int estPage)
{
  if (id >= IDC_CORR_SLOT1 && id < IDC_CORR_SLOT1 + CLIENT_CORRESP_SLOTS) {
    CheckRadioButton(dlg, IDC_CORR_SLOT1, IDC_CORR_SLOT1 + 3, id);
    SelectCorrespondantSlot(dlg, id - IDC_CORR_SLOT1);
    return 1;
  }
  switch (id) {
  case IDC_CORR_ATTRIBUER:
    AttribueCorrespondant(dlg, SlotCoche(dlg));
    return 1;
  case IDC_CORR_RETIRER:
    RetireCorrespondant(dlg, SlotCoche(dlg));
    return 1;
  case IDC_CORR_FICHIER:
    ShowFichierCorrespondants(dlg);
    // The file window may have changed names and categories, so both lists are refilled; the
    // posted click then redraws the checked slot from the file.
    if (!RemplitCategoriesCorrespondants(dlg, FALSE) || RemplitListeCorrespondants(dlg) < 0) {
      if (!estPage) EndDialog(dlg, 0);
      return 1;
    }
    PosteSlot(dlg, SlotCoche(dlg));
    return 1;
  case IDC_CORR_FILTRE:
    if (code == CBN_SELCHANGE) FiltreChange(dlg, 0);
    return 1;
  case IDC_CORR_ECRIRE:
    Ecrire(dlg);
    return 1;
  case IDCANCEL:
    if (!estPage) EndDialog(dlg, 1);
    return 1;
  default:
    return 0;
  }
}

/* Keys 1 to 4 typed in the list choose a slot. */
INT_PTR ToucheListe(HWND dlg, WPARAM wp)
{
  // The answer to WM_VKEYTOITEM is -1 to let the list treat the key as usual and -2 when nothing
  // more is to be done. The top-row digit keys have their character codes, so '3' gives '3' - '1'
  // = slot 2.
  const int vk = LOWORD(wp);
  int slot = -1;
  if (vk >= '1' && vk <= '4') slot = vk - '1';
  else if (vk >= VK_NUMPAD1 && vk <= VK_NUMPAD4) slot = vk - VK_NUMPAD1;
  if (slot < 0) return -1;
  CheckRadioButton(dlg, IDC_CORR_SLOT1, IDC_CORR_SLOT1 + 3, IDC_CORR_SLOT1 + slot);
  SelectCorrespondantSlot(dlg, slot);
  return -2;
}

INT_PTR CALLBACK CorrespondantsPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    if (NumPatientCourant() <= 0) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    SetCorrespondantLabels(dlg, TRUE);
    // FALSE keeps the focus that SetCorrespondantLabels gave to the list.
    return FALSE;
  case WM_COMMAND:
    return CommandePatient(dlg, LOWORD(wp), HIWORD(wp), 0);
  case WM_VKEYTOITEM:
    return ToucheListe(dlg, wp);
  case WM_DRAWITEM:
    DrawCorrespondantItem((const DRAWITEMSTRUCT *)lp);
    return TRUE;
  default:
    return MessageFond(dlg, msg, wp, 55);
  }
}

}  // namespace

int32_t NumeroListe(const char *text)
{
  // The strict comparison asks for at least one character after the tabs; a shorter text gives 0,
  // which callers take as no correspondent.
  return text && strlen(text) > LISTE_NUMERO ? atol(text + LISTE_NUMERO) : 0;
}

std::string TexteListeCorrespondant(const CORRESPW &c)
{
  char nom[256];
  Dedod_NomPrenom(c.nom, 20, c.prenom, 20, nom);
  char out[128];
  // The width and the precision are both 41, so a short name is padded and a long one cut; for
  // number 12 the tabs stand at 41 and 42 and the digits at 43.
  snprintf(out, sizeof out, "%-*.*s\t\t%ld", LISTE_NOM, LISTE_NOM, nom, (long)c.numero);
  return out;
}

std::string LibelleSlotVide(int slot)
{
  char out[64];
  if (slot == 0) snprintf(out, sizeof out, "  &1er correspondant:");
  else snprintf(out, sizeof out, "  &%dème correspondant:", slot + 1);
  return out;
}

std::string TexteSlot(const CORRESPW &c)
{
  char out[128];
  snprintf(out, sizeof out, " %-3.3s %s %-*.*s", CHAMP(c.civilite).c_str(), CHAMP(c.nom).c_str(), 20, 20,
           Champ(c.prenom, 20).c_str());
  return out;
}

// Answers the number of rows, or -1 when the file does not open; in that case the list keeps its
// rows.
int RemplitListeCorrespondants(HWND dlg)
{
  char filtre[40] = "";
  GetDlgItemTextA(dlg, IDC_CORR_FILTRE, filtre, sizeof filtre);
  Qctrl_Trim(filtre);
  if (strcmp(filtre, kTous) == 0) filtre[0] = 0;
  if (!OpenCorrespondantFile()) return -1;
  HWND list = GetDlgItem(dlg, IDC_CORR_LISTE);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const size_t nf = strlen(filtre);
  memset(CleCorrespondant(), 0, CORR_KEY_LEN);
  int st = CorrespondantOperation(B_GET_GE, CORR_KEY_LISTE);
  while (st == B_OK) {
    const CORRESPW *c = CorrespondantCourant();
    // The filter is compared over its own length only, so it matches as a prefix: "Radio" keeps
    // "Radiologue" as well.
    if (!nf || CHAMP(c->categorie).compare(0, nf, filtre) == 0)
      SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)TexteListeCorrespondant(*c).c_str());
    st = CorrespondantOperation(B_GET_NEXT, CORR_KEY_LISTE);
  }
  CloseCorrespondantFile();
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, NULL, TRUE);
  return (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
}

int RemplitCategoriesCorrespondants(HWND dlg, int avecChamp)
{
  HWND filtre = GetDlgItem(dlg, IDC_CORR_FILTRE);
  // CB_RESETCONTENT empties both the items and the edit text, so what was selected or typed is
  // noted first and put back at the end.
  char avant[40] = "";
  GetWindowTextA(filtre, avant, sizeof avant);
  if (!OpenCorrespondantFile()) return 0;
  SendMessageA(filtre, CB_RESETCONTENT, 0, 0);
  SendMessageA(filtre, CB_ADDSTRING, 0, (LPARAM)kTous);
  HWND champ = avecChamp ? GetDlgItem(dlg, IDC_CORR_CATEGORIE) : NULL;
  char texteChamp[40] = "";
  if (champ) {
    GetWindowTextA(champ, texteChamp, sizeof texteChamp);
    SendMessageA(champ, CB_RESETCONTENT, 0, 0);
  }
  int st = CorrespondantOperation(B_GET_FIRST, CORR_KEY_CATEGORIE);
  while (st == B_OK) {
    const std::string cat = CHAMP(CorrespondantCourant()->categorie);
    // Key 1 brings equal categories together but still gives one record at a time; the search
    // keeps one entry per category, and as it ignores case, spellings that differ only in case
    // share it.
    if (!cat.empty() && SendMessageA(filtre, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)cat.c_str()) == CB_ERR) {
      SendMessageA(filtre, CB_ADDSTRING, 0, (LPARAM)cat.c_str());
      if (champ) SendMessageA(champ, CB_ADDSTRING, 0, (LPARAM)cat.c_str());
    }
    st = CorrespondantOperation(B_GET_NEXT, CORR_KEY_CATEGORIE);
  }
  CloseCorrespondantFile();
  if (SendMessageA(filtre, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)avant) == CB_ERR)
    SendMessageA(filtre, CB_SETCURSEL, 0, 0);
  if (champ) SetWindowTextA(champ, texteChamp);
  return 1;
}

// titre is set for the dialog and not for the page: it adds the patient's name to the caption and,
// on an empty file, opens the file window by a posted command. Answers the number of filled slots,
// 0 also on failure.
int SetCorrespondantLabels(HWND dlg, int titre)
{
  if (titre) {
    const AppHandlesT *app = GetAppHandles();
    Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    char caption[128] = "", nom[256];
    GetWindowTextA(dlg, caption, sizeof caption);
    Qctrl_Trim(caption);
    Dedod_NomPrenom(ClientCourant()->nom, 20, ClientCourant()->prenom, 20, nom);
    char texte[400];
    snprintf(texte, sizeof texte, "%s %s", caption, nom);
    SetWindowTextA(dlg, texte);
  }
  const HFONT font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  SendDlgItemMessageA(dlg, IDC_CORR_LISTE, WM_SETFONT, (WPARAM)font, FALSE);
  for (int i = 0; i < CLIENT_CORRESP_SLOTS; i++)
    SendDlgItemMessageA(dlg, IDC_CORR_SLOT1 + i, WM_SETFONT, (WPARAM)font, FALSE);
  if (!RemplitCategoriesCorrespondants(dlg, FALSE)) return 0;
  const int n = RemplitListeCorrespondants(dlg);
  if (n <= 0) {
    if (n == 0 && titre) PostMessageA(dlg, WM_COMMAND, IDC_CORR_FICHIER, 0);
    return 0;
  }
  int remplis = 0;
  // Both refills above close the shared file, so it is opened again for the slots.
  if (!OpenCorrespondantFile()) return 0;
  for (int i = 0; i < CLIENT_CORRESP_SLOTS; i++) {
    const CORRESPW *c = GetCorrespondantPatient(i);
    SetDlgItemTextA(dlg, IDC_CORR_SLOT1 + i, c ? CHAMP(c->categorie).c_str() : LibelleSlotVide(i).c_str());
    SetDlgItemTextA(dlg, IDC_CORR_TEXTE1 + i, c ? TexteSlot(*c).c_str() : "");
    if (c) remplis++;
  }
  CloseCorrespondantFile();
  CheckRadioButton(dlg, IDC_CORR_SLOT1, IDC_CORR_SLOT1 + 3, IDC_CORR_SLOT1);
  // The posted click fills the fields, the note and the date of slot 0 once this set-up is over.
  PosteSlot(dlg, 0);
  SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 0, 0);
  SetFocus(GetDlgItem(dlg, IDC_CORR_LISTE));
  return remplis;
}

void SelectCorrespondantSlot(HWND dlg, int slot)
{
  if (slot < 0 || slot >= CLIENT_CORRESP_SLOTS) return;
  CORRESPW c;
  int trouve = 0;
  if (OpenCorrespondantFile()) {
    const CORRESPW *p = GetCorrespondantPatient(slot);
    if (p) {
      // Copied by value because the close that follows frees the buffer p points to.
      c = *p;
      trouve = 1;
    }
    CloseCorrespondantFile();
  }
  if (trouve) {
    const std::string nom = CHAMP(c.nom);
    SelectionneTexte(dlg, nom.c_str());
    SetDlgItemTextA(dlg, IDC_CORR_SLOT1 + slot, CHAMP(c.categorie).c_str());
    SetDlgItemTextA(dlg, IDC_CORR_TEXTE1 + slot, TexteSlot(c).c_str());
  } else {
    SetDlgItemTextA(dlg, IDC_CORR_TEXTE1 + slot, "");
    SetDlgItemTextA(dlg, IDC_CORR_SLOT1 + slot, LibelleSlotVide(slot).c_str());
  }
  EnableDlgItem(dlg, IDC_CORR_RETIRER, trouve);
  ChampsLecture(dlg, trouve ? &c : NULL);
  // Emptied first, so a missing link, or a link file that does not open, leaves no note from the
  // slot shown before.
  SetDlgItemTextA(dlg, IDC_CORR_NOTE, "");
  SetDlgItemTextA(dlg, IDC_CORR_DATE, "");
  if (trouve && OpenCorrespondantLinks()) {
    BtrCorrCli *t = LiensCorrespondants();
    const int32_t key[2] = {NumPatientCourant(), c.numero};
    memcpy(t->KeyBuf, key, 8);
    if (t->Index(B_GET_EQUAL, 0, 0) == B_OK) {
      const CORRCLIW *l = (const CORRCLIW *)t->pRec;
      SetDlgItemTextA(dlg, IDC_CORR_NOTE, CHAMP(l->note).c_str());
      SetDlgItemTextA(dlg, IDC_CORR_DATE, CHAMP(l->date).c_str());
    }
    CloseCorrespondantLinks();
  }
}

// Writes the patient's slot first and the link with the note second. The slot decides the result:
// a link that cannot be written is only logged, and the answer is still 1.
int AttribueCorrespondant(HWND dlg, int slot)
{
  const int32_t numero = NumeroSelectionne(dlg);
  if (numero <= 0 || slot < 0 || slot >= CLIENT_CORRESP_SLOTS || NumPatientCourant() <= 0) return 0;
  if (!OpenCorrespondantFile()) return 0;
  const int st = LitNumero(numero, B_GET_EQUAL);
  // ChampsLecture fills the fields that Lit reads back for the slot. It leaves the note control
  // alone, so a note typed beforehand is still there to be saved with the link.
  if (st == B_OK) ChampsLecture(dlg, CorrespondantCourant());
  CloseCorrespondantFile();
  if (st != B_OK) return 0;
  CorrespSlot s;
  memset(&s, 0, sizeof s);
  s.numero = numero;
  Lit(dlg, IDC_CORR_CIVILITE, s.civilite, 3);
  Lit(dlg, IDC_CORR_NOM, s.nom, 20);
  Lit(dlg, IDC_CORR_PRENOM, s.prenom, 20);
  if (!OpenClientFile()) return 0;
  int ok = 0;
  if (LockClientRecord()) {
    ClientCourant()->corresp[slot] = s;
    ok = UpdateClientRecord() == B_OK;
  }
  CloseClientFile();
  if (!ok) return 0;
  if (OpenCorrespondantLinks()) {
    BtrCorrCli *t = LiensCorrespondants();
    const int32_t key[2] = {NumPatientCourant(), numero};
    memcpy(t->KeyBuf, key, 8);
    // An existing link is locked and updated, keeping its reserve bytes; any other status leads to
    // the insert of a zeroed one.
    const int lu = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
    CORRCLIW l;
    if (lu == B_OK) memcpy(&l, t->pRec, sizeof l);
    else memset(&l, 0, sizeof l);
    l.patient = NumPatientCourant();
    l.slot = s;
    Lit(dlg, IDC_CORR_NOTE, l.note, sizeof l.note);
    char date[16] = "";
    TodayText(1, date);
    memset(l.date, 0, sizeof l.date);
    memcpy(l.date, date, strnlen(date, sizeof l.date - 1));
    memcpy(t->pRec, &l, sizeof l);
    t->RecLen = sizeof l;
    const int w = t->Index(lu == B_OK ? B_UPDATE : B_INSERT, 0, 0);
    if (w != B_OK) LOG(WARNING) << "AttribueCorrespondant : link status " << w;
    CloseCorrespondantLinks();
  }
  PosteSlot(dlg, slot);
  return 1;
}

int RetireCorrespondant(HWND dlg, int slot)
{
  if (slot < 0 || slot >= CLIENT_CORRESP_SLOTS || NumPatientCourant() <= 0) return 0;
  // Taken before the slot is zeroed, since the link's key needs it.
  const int32_t numero = ClientCourant()->corresp[slot].numero;
  if (numero && OpenCorrespondantLinks()) {
    BtrCorrCli *t = LiensCorrespondants();
    const int32_t key[2] = {NumPatientCourant(), numero};
    memcpy(t->KeyBuf, key, 8);
    // B_DELETE acts on the record just read, so it runs only when the locked read succeeded.
    if (t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0) == B_OK) t->Index(B_DELETE, 0, 0);
    CloseCorrespondantLinks();
  }
  if (!OpenClientFile()) return 0;
  int ok = 0;
  if (LockClientRecord()) {
    // A zero number is what marks a slot as empty for GetCorrespondantPatient.
    memset(&ClientCourant()->corresp[slot], 0, sizeof(CorrespSlot));
    ok = UpdateClientRecord() == B_OK;
  }
  CloseClientFile();
  PosteSlot(dlg, slot);
  return ok;
}

void DrawCorrespondantItem(const DRAWITEMSTRUCT *dis)
{
  // An empty list box that has the focus sends item -1.
  if (!dis || dis->itemID == (UINT)-1) return;
  // DrawFocusRect inverts, so the same call puts the rectangle on and takes it off; for a pure
  // focus change nothing else is redrawn.
  if (dis->itemAction == ODA_FOCUS) {
    DrawFocusRect(dis->hDC, &dis->rcItem);
    return;
  }
  const int sel = (dis->itemState & ODS_SELECTED) != 0;
  SetBkColor(dis->hDC, GetSysColor(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dis->hDC, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  char text[128] = "";
  if (SendMessageA(dis->hwndItem, LB_GETTEXTLEN, dis->itemID, 0) < (LRESULT)sizeof text)
    SendMessageA(dis->hwndItem, LB_GETTEXT, dis->itemID, (LPARAM)text);
  // Cuts the row before the tabs so that the number stays hidden.
  text[40] = 0;
  std::string t = Champ(text, 40);
  HGDIOBJ old = SelectObject(dis->hDC, GetStockObject(DEFAULT_GUI_FONT));
  RECT r = dis->rcItem;
  // With ETO_OPAQUE and no characters this only fills the rectangle with the background colour.
  ExtTextOutA(dis->hDC, 0, 0, ETO_OPAQUE, &r, "", 0, NULL);
  r.left += 2;
  DrawTextA(dis->hDC, t.c_str(), (int)t.size(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dis->hDC, old);
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dis->hDC, &dis->rcItem);
}

// Adds to the fields the two texts later steps rely on: the category to compare after a change and
// the list row to select again. A null c only blanks the fields and leaves both texts as they
// were.
void AfficheCorrespondant(HWND dlg, const CORRESPW *c)
{
  ChampsLecture(dlg, c);
  if (!c) return;
  const std::string ville = CHAMP(c->ville);
  SendDlgItemMessageA(dlg, IDC_CORR_VILLE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)ville.c_str());
  snprintf(g.categorieAffichee, sizeof g.categorieAffichee, "%s", CHAMP(c->categorie).c_str());
  snprintf(g.texteListe, sizeof g.texteListe, "%s", TexteListeCorrespondant(*c).c_str());
}

// Leaves the number alone: AjouteCorrespondant sets it afterwards and ModifieCorrespondant keeps
// the one it read.
void LitChampsCorrespondant(HWND dlg, CORRESPW *c)
{
  Lit(dlg, IDC_CORR_CATEGORIE, c->categorie, 30);
  Lit(dlg, IDC_CORR_CIVILITE, c->civilite, 3);
  Lit(dlg, IDC_CORR_NOM, c->nom, 20);
  Lit(dlg, IDC_CORR_PRENOM, c->prenom, 20);
  Lit(dlg, IDC_CORR_ADRESSE1, c->adresse1, 30);
  Lit(dlg, IDC_CORR_ADRESSE2, c->adresse2, 30);
  Lit(dlg, IDC_CORR_CODE_POSTAL, c->codePostal, 5);
  Lit(dlg, IDC_CORR_VILLE, c->ville, 30);
  char *tels[2] = {c->tel1, c->tel2};
  for (int i = 0; i < 2; i++) {
    char shown[64] = "", stocke[32] = "";
    GetDlgItemTextA(dlg, IDC_CORR_TEL1 + i, shown, sizeof shown);
    Qctrl_TelephoneStocke(shown, stocke, 18);
    memset(tels[i], ' ', 18);
    memcpy(tels[i], stocke, strnlen(stocke, 18));
  }
  Lit(dlg, IDC_CORR_LIBRE1, c->libre1, 30);
  Lit(dlg, IDC_CORR_LIBRE2, c->libre2, 30);
  Lit(dlg, IDC_CORR_EMAIL, c->email, 46);
  snprintf(g.categorieLue, sizeof g.categorieLue, "%s", CHAMP(c->categorie).c_str());
}

int AjouteCorrespondant(HWND dlg)
{
  if (!OpenCorrespondantFile()) return 0;
  int ok = 0;
  for (int essai = 0; essai < AJOUT_ESSAIS; essai++) {
    memset(CleCorrespondant(), 0, CORR_KEY_LEN);
    int st = CorrespondantOperation(B_GET_LAST, CORR_KEY_NUMERO);
    // B_END_OF_FILE means an empty file, and the first number is then 1; otherwise a last number
    // of 57 gives 58.
    if (st != B_OK && st != B_END_OF_FILE) {
      ErrBtrv(st, kFichier);
      break;
    }
    const int32_t numero = st == B_OK ? CorrespondantCourant()->numero + 1 : 1;
    // numero was computed first because c is the same buffer the last record was read into.
    CORRESPW *c = CorrespondantCourant();
    memset(c, 0, sizeof *c);
    LitChampsCorrespondant(dlg, c);
    c->numero = numero;
    st = CorrespondantOperation(B_INSERT, CORR_KEY_NUMERO);
    /* Another workstation took the number meanwhile: the next one. */
    if (st == B_DUPLICATE_KEY) continue;
    if (st != B_OK) {
      ErrBtrv(st, kFichier);
      break;
    }
    snprintf(g.texteListe, sizeof g.texteListe, "%s", TexteListeCorrespondant(*c).c_str());
    ok = 1;
    break;
  }
  CloseCorrespondantFile();
  return ok;
}

// Walks by number, not by category: an update of the category would move the record within key 1
// during the pass. Each record is read with a lock, which a record of another category gives back
// through B_UNLOCK.
int RenommeCategorieCorrespondant(const char *ancienne, const char *nouvelle)
{
  if (!OpenCorrespondantFile()) return 0;
  int n = 0;
  memset(CleCorrespondant(), 0, CORR_KEY_LEN);
  int st = CorrespondantOperation(B_GET_FIRST + B_SINGLE_WAIT_LOCK, CORR_KEY_NUMERO);
  while (st == B_OK) {
    CORRESPW *c = CorrespondantCourant();
    if (CHAMP(c->categorie) == ancienne) {
      memset(c->categorie, ' ', sizeof c->categorie);
      memcpy(c->categorie, nouvelle, strnlen(nouvelle, sizeof c->categorie));
      if (CorrespondantOperation(B_UPDATE, CORR_KEY_NUMERO) == B_OK) n++;
    } else {
      CorrespondantOperation(B_UNLOCK, CORR_KEY_NUMERO);
    }
    st = CorrespondantOperation(B_GET_NEXT + B_SINGLE_WAIT_LOCK, CORR_KEY_NUMERO);
  }
  CloseCorrespondantFile();
  return n;
}

int ModifieCorrespondant(HWND dlg)
{
  const int32_t numero = NumeroSelectionne(dlg);
  if (numero <= 0 || !OpenCorrespondantFile()) return 0;
  int ok = 0;
  if (LitNumero(numero, B_GET_EQUAL + B_SINGLE_WAIT_LOCK) == B_OK) {
    CORRESPW *c = CorrespondantCourant();
    LitChampsCorrespondant(dlg, c);
    ok = CorrespondantOperation(B_UPDATE, CORR_KEY_NUMERO) == B_OK;
    if (ok) snprintf(g.texteListe, sizeof g.texteListe, "%s", TexteListeCorrespondant(*c).c_str());
  }
  // Closed before the question, so the file is not held open while the message waits;
  // RenommeCategorieCorrespondant opens it itself. The changed record already has the new
  // category, so the rename concerns the others.
  CloseCorrespondantFile();
  if (ok && strcmp(g.categorieAffichee, g.categorieLue) != 0 && g.categorieAffichee[0]) {
    char format[512] = "", texte[640];
    LoadResString(IDS_CORR_RENOMMER, format, sizeof format);
    snprintf(texte, sizeof texte, format, g.categorieAffichee, g.categorieLue);
    if (MessageTexteAvecTitre(dlg, texte, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
      RenommeCategorieCorrespondant(g.categorieAffichee, g.categorieLue);
  }
  return ok;
}

int SupprimeCorrespondant(HWND dlg)
{
  HWND list = GetDlgItem(dlg, IDC_CORR_LISTE);
  const int pos = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  const int32_t numero = NumeroSelectionne(dlg);
  if (numero <= 0 || !OpenCorrespondantFile()) return 0;
  int ok = 0;
  if (LitNumero(numero, B_GET_EQUAL) == B_OK) {
    const CORRESPW *c = CorrespondantCourant();
    char question[256] = "", nom[256];
    LoadResString(IDS_CORR_SUPPRIMER, question, sizeof question);
    Dedod_NomPrenom(c->nom, 20, c->prenom, 20, nom);
    const std::string texte = std::string(question) + "\n(" + nom + ")";
    // The first read only serves the question. The record is read again, with a lock, after the
    // Yes, so it is not locked while the message waits, and one locked elsewhere makes the delete
    // give up instead of waiting.
    if (MessageTexte(dlg, texte.c_str(), MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) == IDYES &&
        LitNumero(numero, B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK) == B_OK)
      ok = CorrespondantOperation(B_DELETE, CORR_KEY_NUMERO) == B_OK;
  }
  CloseCorrespondantFile();
  const int n = RemplitListeCorrespondants(dlg);
  if (n > 0) {
    // Selects the row that moved up into the place, or the new last one: deleting row 4 of rows 0
    // to 4 leaves n = 4 and selects 3.
    SendMessageA(list, LB_SETCURSEL, pos < n ? pos : n - 1, 0);
    Parcours(dlg);
  } else {
    CORRESPW vide;
    memset(&vide, 0, sizeof vide);
    AfficheCorrespondant(dlg, &vide);
    Mode(dlg, 0);
  }
  return ok;
}

// The history entry is made first, since its number is needed to attach the text. The name and
// category come from the controls, so both kinds of window can call this.
int NoteEmailCorrespondant(HWND dlg, const char *adresse)
{
  if (NumPatientCourant() <= 0) return 0;
  static const char kQuestion[] =
      "Voulez-vous mentionner l'envoi d'un email à ce correspondant\r\ndans l'historique médical du patient ?";
  if (MessageTexteAvecTitre(dlg, kQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  const PackedDate date = TodayPacked();
  const std::string texte = TexteControle(dlg, IDC_CORR_CIVILITE) + " " + TexteControle(dlg, IDC_CORR_NOM) + " " +
                            TexteControle(dlg, IDC_CORR_PRENOM) + " (" + TexteControle(dlg, IDC_CORR_CATEGORIE) +
                            ") " + (adresse ? adresse : "");
  const int32_t entree = Dadodor_NouvelleEntreeHistorique(dlg, date, NumPatientCourant(), CabinetCourant(),
                                                          "E-mail Correspondant", 0, 0, 0);
  return Dadodor_AjouteTexteHistorique(dlg, date, entree, texte.c_str(), 1, "", "", 1);
}

void ShowCorrespondantsPatient(HWND parent)
{
  ModalAxDialog(NULL, IDD_CORRESPONDANTS_PATIENT, parent, CorrespondantsPatient_DlgProc, 0);
}

void ShowFichierCorrespondants(HWND parent)
{
  // g outlives the window, so the mode is reset before the fields are first filled; a mode left
  // over would let their change messages act.
  g.mode = 0;
  ModalAxDialog(NULL, IDD_FICHIER_CORRESPONDANTS, parent, FichierCorrespondants_DlgProc, 0);
}

INT_PTR CALLBACK CorrespondantsPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    Qctrl_RegisterPage(page);
    const AppHandlesT *app = GetAppHandles();
    Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
    InitDlgLayout(page);
    // With FALSE the caption stays as it is and an empty file does not open the file window.
    SetCorrespondantLabels(page, FALSE);
    return TRUE;
  }
  case WM_COMMAND:
    CommandePatient(page, LOWORD(wp), HIWORD(wp), 1);
    return TRUE;
  case WM_VKEYTOITEM:
    return ToucheListe(page, wp);
  case WM_DRAWITEM:
    DrawCorrespondantItem((const DRAWITEMSTRUCT *)lp);
    return TRUE;
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) ResizeDlgLayout(page);
    return FALSE;
  case WM_DESTROY:
    FreeDlgLayout(page);
    RemoveAllProps(page);
    MessageFond(page, msg, wp, 55);
    return FALSE;
  default:
    return MessageFond(page, msg, wp, 55);
  }
}
