/* Dialog 149, the patient-file print-out: the sections and options, their
 * remembered choices, the care history's period, printing, the printer's
 * properties and the print fonts. */
#include "C/patientfile/ImpressionFiche.h"
#include "C/patientfile/ImpressionInterne.h"
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Profile.h"
#include "C/patients/PatientsState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"

#include <string.h>

namespace {

/* The boxes of "State", in their order (112 twice). */
const int kEtat[] = {IDC_IMPF_LIGNES,         IDC_IMPF_NOTES,      IDC_IMPF_RDV,          IDC_IMPF_DESSIN1,
                     IDC_IMPF_DESSIN2,        IDC_IMPF_DESSIN3,    IDC_IMPF_SCHEMA3,      IDC_IMPF_DESSIN1,
                     IDC_IMPF_FAMILLE,        IDC_IMPF_CORRESPONDANTS, IDC_IMPF_MEDICAL,  IDC_IMPF_SCHEMA1,
                     IDC_IMPF_SCHEMA2,        IDC_IMPF_IDENTITE,   IDC_IMPF_SOINS,        IDC_IMPF_OBSERVATIONS,
                     IDC_IMPF_OBS_SOINS,      IDC_IMPF_MONTANTS,   IDC_IMPF_EXCLUS};
const int kNbEtat = (int)(sizeof kEtat / sizeof kEtat[0]);
// With the 19 entries above this is 15, so the boxes from IDC_IMPF_OBSERVATIONS on follow the
// "unless '0'" rule. An entry added at the end of the table shifts this boundary, and it also
// moves which characters of an already stored text belong to which box.
const int kPremierParDefaut = kNbEtat - 4;   /* the last four count as checked unless '0' */

int Coche(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void Coche(HWND dlg, int id, int on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Section(HWND dlg, char *section, int size)
{
  section[0] = 0;
  GetWindowTextA(dlg, section, size);
}

// Writes nothing unless IDC_IMPF_MEMORISE is ticked, so an earlier stored choice then survives. It
// runs both before printing and when the window is destroyed.
void EnregistreChoix(HWND dlg)
{
  if (!Coche(dlg, IDC_IMPF_MEMORISE)) return;
  char section[128], text[64];
  Section(dlg, section, sizeof section);
  TexteEtatFiche(dlg, text);
  WriteProfileSetting(section, "State", text);
}

void ChargeChoix(HWND dlg)
{
  char section[128], text[128] = "";
  Section(dlg, section, sizeof section);
  // The boxes keep the defaults Init has just ticked when no stored text is read.
  if (ReadProfileString(section, "State", text, sizeof text)) AppliqueEtatFiche(dlg, text);
}

// Reads both dates, completes them, then writes the result to the fields and to the print context,
// so what the user sees is what the context holds. The context can be null, in which case only the
// fields change.
void Periode(HWND dlg)
{
  int32_t debut = GetDlgItemDate(dlg, IDC_IMPF_DEBUT), fin = GetDlgItemDate(dlg, IDC_IMPF_FIN);
  NormalisePeriode(&debut, &fin, ClientCourant()->dateDebutTraitement, TodayPacked());
  SetDlgItemDate(dlg, IDC_IMPF_DEBUT, debut);
  SetDlgItemDate(dlg, IDC_IMPF_FIN, fin);
  ContexteImpression *ctx = ContexteImpressionCourant();
  if (ctx) {
    ctx->dateDebut = debut;
    ctx->dateFin = fin;
  }
}

void Init(HWND dlg)
{
  // On failure the context is already freed and the dialog is ending, so nothing below may run.
  if (!OuvreDialogueImpression(dlg)) return;
  // The euro box follows the working currency and is greyed without conversion. It is not in
  // kEtat, so ChargeChoix below cannot change it.
  if (Zeruda_ConversionEuro())
    Coche(dlg, IDC_IMPF_EUROS, Zeruda_EuroMonnaieTravail());
  else
    EnableWindow(GetDlgItem(dlg, IDC_IMPF_EUROS), FALSE);
  static const int kCoches[] = {IDC_IMPF_IDENTITE, IDC_IMPF_FAMILLE, IDC_IMPF_CORRESPONDANTS, IDC_IMPF_MEDICAL,
                                IDC_IMPF_RDV,      IDC_IMPF_SOINS,   IDC_IMPF_OBSERVATIONS,   IDC_IMPF_SCHEMA2};
  for (int id : kCoches) Coche(dlg, id, 1);
  // Must follow the default ticks: a stored text overrides every box listed in kEtat.
  ChargeChoix(dlg);
  CentreFenetreEcran(dlg);
  Periode(dlg);
  ChargeAgregatImpression();
}

void Imprime(HWND dlg)
{
  EnregistreChoix(dlg);
  // Repeated here because a command can arrive while a date field still has the focus, before its
  // EN_KILLFOCUS has updated the context.
  Periode(dlg);
  OptionsFiche o;
  LitOptionsFiche(dlg, &o);
  ImprimeFichePatient(dlg, o);
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDC_IMPF_IMPRIMER:
    Imprime(dlg);
    return;
  case IDC_IMPF_PROPRIETES:
    ProprietesImprimante(dlg);
    // Posted, not sent, so the focus moves to the next control only after this command has been
    // handled.
    PostMessageA(dlg, WM_NEXTDLGCTL, 0, 0);
    return;
  case IDC_IMPF_POLICES:
    PolicesDialogueImpression(dlg);
    return;
  // The box passes its new state on to its three dependent sections, which can still be changed
  // singly afterwards. CheckDlgButton sends no click notification, so this does not call Commande
  // again.
  case IDC_IMPF_IDENTITE: {
    int on = Coche(dlg, id);
    Coche(dlg, IDC_IMPF_FAMILLE, on);
    Coche(dlg, IDC_IMPF_CORRESPONDANTS, on);
    Coche(dlg, IDC_IMPF_MEDICAL, on);
    return;
  }
  case IDC_IMPF_SOINS: {
    int on = Coche(dlg, id);
    Coche(dlg, IDC_IMPF_OBS_SOINS, on);
    Coche(dlg, IDC_IMPF_MONTANTS, on);
    return;
  }
  case IDC_IMPF_DEBUT:
  case IDC_IMPF_FIN:
    // Waits until the field is left; completing the period on every keystroke would overwrite a
    // half-typed date.
    if (code == EN_KILLFOCUS) Periode(dlg);
    return;
  case IDCANCEL:
    EndDialog(dlg, 0);
    return;
  }
}

}  // namespace

// Writes 19 digits, 18 commas and the terminator, 38 bytes in all, which fits the 64-byte buffer
// of EnregistreChoix.
void TexteEtatFiche(HWND dlg, char *text)
{
  int n = 0;
  for (int i = 0; i < kNbEtat; i++) {
    if (i) text[n++] = ',';
    text[n++] = Coche(dlg, kEtat[i]) ? '1' : '0';
  }
  text[n] = 0;
}

void AppliqueEtatFiche(HWND dlg, const char *text)
{
  size_t len = strlen(text);
  for (int i = 0; i < kNbEtat; i++) {
    // Box i sits at character 2 * i, the odd positions being commas: box 15 is read at position
    // 30. A text ending earlier gives 0, which clears the first fifteen boxes but ticks the last
    // four. IDC_IMPF_DESSIN1 is set at positions 3 and 7 of the table, so the later one decides.
    size_t pos = (size_t)(2 * i);
    char c = pos < len ? text[pos] : 0;
    if (i >= kPremierParDefaut) Coche(dlg, kEtat[i], c != '0');
    else Coche(dlg, kEtat[i], c == '1');
  }
}

void LitOptionsFiche(HWND dlg, OptionsFiche *o)
{
  memset(o, 0, sizeof *o);
  o->identite = Coche(dlg, IDC_IMPF_IDENTITE);
  o->soins = Coche(dlg, IDC_IMPF_SOINS);
  o->observations = Coche(dlg, IDC_IMPF_OBSERVATIONS);
  o->schemas[0] = Coche(dlg, IDC_IMPF_SCHEMA1);
  o->schemas[1] = Coche(dlg, IDC_IMPF_SCHEMA2);
  o->schemas[2] = Coche(dlg, IDC_IMPF_SCHEMA3);
  o->dessins[0] = Coche(dlg, IDC_IMPF_DESSIN1);
  o->dessins[1] = Coche(dlg, IDC_IMPF_DESSIN2);
  o->dessins[2] = Coche(dlg, IDC_IMPF_DESSIN3);
  o->famille = Coche(dlg, IDC_IMPF_FAMILLE);
  o->correspondants = Coche(dlg, IDC_IMPF_CORRESPONDANTS);
  o->medical = Coche(dlg, IDC_IMPF_MEDICAL);
  o->rdv = Coche(dlg, IDC_IMPF_RDV);
  o->notes = Coche(dlg, IDC_IMPF_NOTES);
  o->lignes = Coche(dlg, IDC_IMPF_LIGNES);
  o->anonyme = Coche(dlg, IDC_IMPF_ANONYME);
  o->observationsSoins = Coche(dlg, IDC_IMPF_OBS_SOINS);
  o->montants = Coche(dlg, IDC_IMPF_MONTANTS);
  o->euros = Coche(dlg, IDC_IMPF_EUROS);
  o->exclus = Coche(dlg, IDC_IMPF_EXCLUS);
}

void NormalisePeriode(int32_t *debut, int32_t *fin, int32_t dateRecord, int32_t today)
{
  // The order matters, since the last test needs both dates filled in. With first 0, last 300 and
  // record date 500, the first becomes 500, then 300 < 500 sets it back to 0.
  if (!*fin) *fin = today;
  if (!*debut) *debut = dateRecord;
  if (*fin < *debut) *debut = 0;
}

INT_PTR CALLBACK ImpressionFiche_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Init(dlg);
    return TRUE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 86);
  case WM_CLOSE:
    EndDialog(dlg, 0);
    return TRUE;
  case WM_DESTROY:
    // A null context means the opening failed before the boxes were set, so their state must not
    // be stored. Otherwise the choices are read here, while the child controls still exist.
    if (ContexteImpressionCourant()) {
      EnregistreChoix(dlg);
      LibereContexteImpression();
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

void ShowImpressionFicheDialog(void)
{
  ModalAxDialog(NULL, IDD_IMPR_FICHE, GetAppHandles()->hMainWnd, ImpressionFiche_DlgProc, 0);
}
