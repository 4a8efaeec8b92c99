/* The exam voucher (dialog 1490): one page stating the current patient's
 * identity and insurance data for another practitioner or a laboratory,
 * printed on the patient-file print-out's page model. */
#include "C/patientfile/ImpressionFiche.h"
#include "C/patientfile/ImpressionInterne.h"
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"

#include <string.h>

#include <string>

namespace {

/* The parts of the rights aggregate the voucher reads. */
enum {
  // Byte offsets from the start of an sclient, read through Octets and Champ. Neighbouring fields
  // abut, as in 1017 + 27 = 1044 and 1473 + 27 = 1500, so a wrong width runs into the next field.
  AG_NOM = 1017, AG_PRENOM = 1044,             /* 27 characters each */
  AG_REGIME = 1376, AG_CAISSE = 1378, AG_CENTRE = 1380, AG_GUICHET = 1381,
  AG_NOM_ASSURE = 1473, AG_PRENOM_ASSURE = 1500, /* 27 each */
  AG_REFERENCE_ASSURE = 1567,                  /* 32-bit patient number of the insured person */
  AG_AMC = 1732,                               /* the complementary-insurance block */
  // These offsets count from AG_AMC, not from the start of the aggregate: AMC_NUMERO lies at 1732
  // + 16 = 1748.
  AMC_NUMMUT = 0, AMC_NUMERO = 16, AMC_IDENTIFIANT = 32, AMC_INDICATEUR = 140,
  AMC_TYPE_CONVENTION = 217, AMC_CRITERE = 220, AMC_STS = 276, AMC_ROUTAGE = 295, AMC_HOTE = 298, AMC_DOMAINE = 302,
  // A 16-bit count, then a table of 13-byte entries: start date (4), end date (4), a flag byte,
  // and four characters of code.
  AG_NB_PERIODES = 2134, AG_PERIODES = 2184, PERIODE_TAILLE = 13, PERIODES_MAX = 5,
  AG_NIR = 2456, AG_CLE_NIR = 2470, AG_TRAITEMENT = 2637
};

// Filled by Init and read by ImprimeBonExamen. There is one copy for the whole program, which
// suffices because the dialog is modal.
sclient g_bon;

// Reads a fixed-width field that need not end in a zero byte: it stops at the first zero or at the
// width, then drops spaces at both ends. For "  AB  " in 6 characters, n goes from 6 to 4, a
// reaches 2, and "AB" comes back; an all-blank field gives an empty string.
std::string Champ(const uint8_t *base, int offset, int width)
{
  const char *p = (const char *)base + offset;
  int n = 0;
  while (n < width && p[n]) n++;
  while (n > 0 && p[n - 1] == ' ') n--;
  int a = 0;
  while (a < n && p[a] == ' ') a++;
  return std::string(p + a, (size_t)(n - a));
}
// The space goes in only when both parts have text, so a missing first name leaves no stray blank.
std::string Joint(const std::string &a, const std::string &b) { return a.empty() ? b : b.empty() ? a : a + " " + b; }
const uint8_t *Octets(const sclient &s) { return (const uint8_t *)&s; }

int Coche(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

std::string Texte(HWND dlg, int id)
{
  char t[64] = "";
  GetDlgItemTrimmed(dlg, id, t, sizeof t);
  return t;
}

void Active(HWND dlg, int id, int on) { EnableWindow(GetDlgItem(dlg, id), on ? TRUE : FALSE); }

// Enables the fields that the chosen radio button calls for: the date for both kinds of accident,
// the number and key for a work accident alone. Disabled fields keep their text. The focus moves
// last, since a disabled control cannot take it.
void Accident(HWND dlg, int id)
{
  const int prive = id == IDC_BON_ACCIDENT_PRIVE, travail = id == IDC_BON_ACCIDENT_TRAVAIL;
  Active(dlg, IDC_BON_DATE_ACCIDENT, prive || travail);
  Active(dlg, IDC_BON_LIBELLE_DATE, prive || travail);
  Active(dlg, IDC_BON_LIBELLE_NUMERO, travail);
  Active(dlg, IDC_BON_NUMERO_AT, travail);
  Active(dlg, IDC_BON_CLE_AT, travail);
  if (prive || travail) SetFocus(GetDlgItem(dlg, IDC_BON_DATE_ACCIDENT));
}

void Init(HWND dlg)
{
  // The printing context has to be open before the next line writes into it.
  if (!OuvreDialogueImpression(dlg)) return;
  ContexteImpressionCourant()->euros = Zeruda_EuroMonnaieTravail();
  CentreFenetreEcran(dlg);
  // Clearing first keeps the previous voucher's patient out, and bytes that the fill leaves alone
  // read as empty fields.
  memset(&g_bon, 0, sizeof g_bon);
  Dedod_RemplitAgregat(NumPatientCourant(), &g_bon);
  CheckDlgButton(dlg, IDC_BON_141, BST_CHECKED);
  // Only a period in force today with its flag set ticks the box; 0 (flag clear) and -1 (no
  // period) leave it alone. The print-out reads the box, so the user's change wins over the
  // aggregate.
  if (PeriodeCouverture(&g_bon, TodayPacked(), NULL) > 0) CheckDlgButton(dlg, IDC_BON_ALD, BST_CHECKED);
  // Clears every button in the id range before checking one, so the three accident ids must stay
  // consecutive, from "none" to "work".
  CheckRadioButton(dlg, IDC_BON_SANS_ACCIDENT, IDC_BON_ACCIDENT_TRAVAIL, IDC_BON_SANS_ACCIDENT);
  Accident(dlg, IDC_BON_SANS_ACCIDENT);
  LimitDlgItemText(dlg, IDC_BON_NUMERO_AT, 8);
  LimitDlgItemText(dlg, IDC_BON_CLE_AT, 1);
}

/* A refusal: the box, the focus on the field; the dialog stays. */
void Refuse(HWND dlg, UINT texte, int champ)
{
  MessageIdTitreId(dlg, texte, IDS_BON_TITRE, MB_OK | MB_ICONSTOP);
  SetFocus(GetDlgItem(dlg, champ));
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDC_BON_SANS_ACCIDENT:
  case IDC_BON_ACCIDENT_PRIVE:
  case IDC_BON_ACCIDENT_TRAVAIL:
    if (code == BN_CLICKED) Accident(dlg, id);
    return;
  // Clearing the box leaves the date text in place; it does no harm, because the print-out reads
  // that date only when the box is ticked.
  case IDC_BON_MATERNITE:
    if (Coche(dlg, id)) SetFocus(GetDlgItem(dlg, IDC_BON_DATE_MATERNITE));
    return;
  case IDC_BON_IMPRIMER:
    // The checks come before the print job starts, so a refused voucher prints nothing. An
    // accident of either kind needs its date; the number and key of a work accident may stay
    // blank.
    if (!Coche(dlg, IDC_BON_SANS_ACCIDENT) && Texte(dlg, IDC_BON_DATE_ACCIDENT).empty()) {
      Refuse(dlg, IDS_BON_DATE_ACCIDENT, IDC_BON_DATE_ACCIDENT);
      return;
    }
    if (Coche(dlg, IDC_BON_MATERNITE) && Texte(dlg, IDC_BON_DATE_MATERNITE).empty()) {
      Refuse(dlg, IDS_BON_DATE_MATERNITE, IDC_BON_DATE_MATERNITE);
      return;
    }
    ImprimeBonExamen(dlg);
    EndDialog(dlg, 1);
    return;
  case IDC_BON_PROPRIETES:
    ProprietesImprimante(dlg);
    return;
  case IDC_BON_POLICES:
    PolicesDialogueImpression(dlg);
    return;
  case IDCANCEL:
    EndDialog(dlg, 0);
    return;
  }
}

}  // namespace

// Looks for the first period that covers the date, and answers 1 if its flag byte is nonzero, 0 if
// it is zero, -1 if no period matches. `code` may be null; otherwise it needs 7 bytes and receives
// flag, space and four characters, as in "A 1234". A zero flag byte makes that text empty.
int PeriodeCouverture(const sclient *agregat, int32_t date, char *code)
{
  const uint8_t *b = Octets(*agregat);
  int16_t n;
  memcpy(&n, b + AG_NB_PERIODES, 2);
  // Keeps the walk inside the five entries of the table. A zero or negative count skips the loop
  // and ends in -1.
  if (n > PERIODES_MAX) n = PERIODES_MAX;
  for (int i = 0; i < n; i++) {
    const uint8_t *p = b + AG_PERIODES + PERIODE_TAILLE * i;
    int32_t debut, fin;
    // Entry 1 starts at 2184 + 13 = 2197, an odd offset, so the dates are copied out rather than
    // read through an int32_t pointer.
    memcpy(&debut, p, 4);
    memcpy(&fin, p + 4, 4);
    // Both ends are inclusive, and an end date of 0 means the period is still open.
    if (debut > date || (fin && fin < date)) continue;
    if (code) {
      code[0] = (char)p[8];
      code[1] = ' ';
      memcpy(code + 2, p + 9, 4);
      code[6] = 0;
    }
    return p[8] ? 1 : 0;
  }
  if (code) code[0] = 0;
  return -1;
}

// Prints from the dialog's controls, g_bon and the current patient, so Init must have run and the
// dialog must still exist. Answers 0 when there is no context or the print job does not start.
// Cells are placed by column, then row, and rows count from the position that AvanceLignes last
// moved to.
int ImprimeBonExamen(HWND dlg)
{
  ContexteImpression *ctx = ContexteImpressionCourant();
  if (!ctx || !DebutImpressionFiche(dlg, Coche(dlg, IDC_BON_LIGNES))) return 0;
  HDC dc = ImpressionDC();
  const uint8_t *ag = Octets(g_bon);
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *ix = IndexCourant();
  EnteteInstallation(dc);
  TexteCellule("BON D'EXAMEN:", 2, 0);
  int extra = 0;
  // The index holds longer names (up to 80 characters each) and is used only when it agrees with
  // the patient record; otherwise the 27-character names of the aggregate are printed.
  if (CheckConsistency(NULL, c->numero, c->appariement, ix, NULL, NULL)) {
    std::string nom = Champ((const uint8_t *)ix->nom, 0, 80), prenom = Champ((const uint8_t *)ix->prenom, 0, 80);
    std::string un = Joint(nom, prenom);
    // Names of 30 and 40 characters join to 71 and share a row; 45 and 40 make 86, so they take
    // two rows, and `extra` moves the frame down by one.
    if (un.size() < 80) {
      TexteCellule(un.c_str(), 15, 0);
    } else {
      TexteCellule(nom.c_str(), 15, 0);
      TexteCellule(prenom.c_str(), 15, 1);
      extra = 1;
    }
  } else {
    TexteCellule(Joint(Champ(ag, AG_NOM, 27), Champ(ag, AG_PRENOM, 27)).c_str(), 15, 0);
  }
  AvanceLignes(1 + extra);
  CadreImpression(dc, 7);
  ChaineCellule(IDS_IMPF_NAISSANCE, 2, 2);
  DateCellule(c->dateNaissance, 10, 2);
  ChaineCellule(IDS_IMPF_NUMSS, 2, 4);
  char numss[26];
  Qctrl_FormatNumSS(c->numSS, numss);
  TexteCellule(numss, 10, 4);
  TexteCellule("Assur\xE9:", 33, 4);
  int32_t reference;
  memcpy(&reference, ag + AG_REFERENCE_ASSURE, 4);
  std::string assure;
  sclient autre;
  // A positive reference means the insured person has a patient record too, and the name comes
  // from there. `autre` is not initialised, so it may be read only after a successful fill;
  // otherwise the names in this patient's own aggregate serve.
  if (reference > 0 && Dedod_RemplitAgregat(reference, &autre))
    assure = Joint(Champ(Octets(autre), AG_NOM, 20), Champ(Octets(autre), AG_PRENOM, 20));
  else
    assure = Joint(Champ(ag, AG_NOM_ASSURE, 27), Champ(ag, AG_PRENOM_ASSURE, 27));
  TexteCellule(assure.c_str(), 40, 4);
  AvanceLignes(7);

  // The longest voucher, with accident, maternity and the eight extra insurance lines, ends on row
  // 28. Count again before adding lines to this frame.
  CadreImpression(dc, 30);
  int r = 1;
  // Optional lines push down all that follows: the long-term illness line falls on row 7 without
  // an accident (1+1+2+2+1) and on row 8 with one.
  auto ligne = [&](int lower) { r += lower; };
  TexteCelluleN(c->adresse1, 30, 3, r);
  ligne(1);
  TexteCelluleN(c->adresse2, 30, 3, r);
  ligne(2);
  TexteCelluleN(c->codePostal, 5, 3, r);
  TexteCelluleN(c->ville, 30, 10, r);
  ligne(2);
  TexteCellule("Les actes font-ils suite \xE0 un accident ?", 2, r);
  const std::string dateAccident = Texte(dlg, IDC_BON_DATE_ACCIDENT);
  if (Coche(dlg, IDC_BON_SANS_ACCIDENT)) {
    TexteCellule("NON", 35, r);
  } else if (Coche(dlg, IDC_BON_ACCIDENT_PRIVE)) {
    ligne(1);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and "e" is one.
    TexteCellule(("OUI , Accident de la vie priv\xE9""e le: " + dateAccident).c_str(), 2, r);
  } else {
    ligne(1);
    TexteCellule(("OUI , Accident de travail le: " + dateAccident).c_str(), 2, r);
    TexteCellule("N\xB0, cl\xE9:", 45, r);
    TexteCellule(Texte(dlg, IDC_BON_NUMERO_AT).c_str(), 55, r);
    TexteCellule(Texte(dlg, IDC_BON_CLE_AT).c_str(), 60, r);
  }
  ligne(1);
  TexteCellule("Affection Longue Dur\xE9""e:", 2, r);
  TexteCellule(Coche(dlg, IDC_BON_ALD) ? "OUI" : "NON", 23, r);
  if (Coche(dlg, IDC_BON_MATERNITE)) {
    ligne(1);
    TexteCellule(("Maternit\xE9 ou adoption le: " + Texte(dlg, IDC_BON_DATE_MATERNITE)).c_str(), 2, r);
  }
  ligne(2);
  TexteCellule("Organisme d'Assurance Maladie:", 2, r);
  // The four parts are run together without separators, 2 + 2 + 1 + 4 = 9 characters when all are
  // full; a blank part closes up.
  TexteCellule((Champ(ag, AG_REGIME, 2) + Champ(ag, AG_CAISSE, 2) + Champ(ag, AG_CENTRE, 1) + Champ(ag, AG_GUICHET, 4))
                   .c_str(),
               32, r);
  ligne(3);
  TexteCellule("Informations li\xE9""es \xE0 l'AMC:", 2, r);
  const uint8_t *amc = ag + AG_AMC;
  ligne(1);
  TexteCellule("NUMMUT:", 2, r);
  TexteCellule(Champ(amc, AMC_NUMMUT, 16).c_str(), 25, r);
  ligne(1);
  TexteCellule("N\xB0 AMC:", 2, r);
  TexteCellule(Champ(amc, AMC_NUMERO, 16).c_str(), 25, r);
  // Eight more lines are printed only when this byte is nonzero. An entry with a null base prints
  // its label alone, and the treatment indicator is read from the aggregate itself, not from the
  // insurance block.
  if (amc[AMC_INDICATEUR]) {
    struct {
      const char *libelle;
      const uint8_t *base;
      int offset, width;
    } const kChamps[] = {{"Code aiguillage STS:", amc, AMC_STS, 19},      {"Code routage:", amc, AMC_ROUTAGE, 3},
                         {"Identifiant h\xF4te:", amc, AMC_HOTE, 4},      {"Nom de domaine:", amc, AMC_DOMAINE, 40},
                         {"Indicateur de traitement:", ag, AG_TRAITEMENT, 2}, {"Niveau de garantie:", NULL, 0, 0},
                         {"Type de convention:", amc, AMC_TYPE_CONVENTION, 3}, {"Crit\xE8re adh\xE9rent/assur\xE9:", amc, AMC_CRITERE, 2}};
    for (const auto &k : kChamps) {
      ligne(1);
      TexteCellule(k.libelle, 2, r);
      if (k.base) TexteCellule(Champ(k.base, k.offset, k.width).c_str(), 25, r);
    }
  }
  ligne(2);
  TexteCellule("NIR individuel:", 2, r);
  TexteCellule(Champ(ag, AG_NIR, 13).c_str(), 25, r);
  TexteCellule(Champ(ag, AG_CLE_NIR, 2).c_str(), 30, r);
  ligne(1);
  TexteCellule("Identifiant de l'assur\xE9 AMC:", 2, r);
  TexteCellule(Champ(amc, AMC_IDENTIFIANT, 16).c_str(), 25, r);
  ligne(1);
  TexteCellule("Code couverture:", 2, r);
  char code[8];
  // Without a period covering today, `code` comes back empty and the cell stays blank.
  PeriodeCouverture(&g_bon, TodayPacked(), code);
  TexteCellule(code, 25, r);
  FinImpressionFiche();
  return 1;
}

INT_PTR CALLBACK BonExamen_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Init(dlg);
    return TRUE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 87);
  case WM_CLOSE:
    EndDialog(dlg, 0);
    return TRUE;
  case WM_DESTROY:
    // Runs however the dialog was closed, and pairs with the context opened in Init.
    LibereContexteImpression();
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

void ShowBonExamenDialog(void)
{
  ModalAxDialog(NULL, IDD_BON_EXAMEN, GetAppHandles()->hMainWnd, BonExamen_DlgProc, 0);
}
