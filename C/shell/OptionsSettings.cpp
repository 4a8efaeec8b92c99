/* The settings of the options dialog as one table: each control, the
 * process-wide option it shows and the profile key it is written to. The
 * dialog shows the values LoadOptions read again; OK reads the controls back
 * into the options and SaveOptionsProfile writes them. */
#include "C/shell/OptionsDialog.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"
#include "res/MainIds.h"

namespace {

/* Where a control lives: the dialog (0) or the page under a tab button. */
HWND Holder(HWND dlg, int tab) { return tab ? OptionsPage(dlg, tab) : dlg; }

/* A check box: the option holds its checked state; the profile holds "1"
 * when checked (`onText` "1") or "0" when checked (`onText` "0"). */
struct CheckSetting {
  // `tab` is 0 for a control on the dialog itself, otherwise the tab button whose page holds it.
  int tab, item;
  // A pointer to member: the row names the field, and the options object is supplied when the row
  // is used.
  int FrameOptions::*value;
  const char *section, *key, *onText;
};
// Showing, reading back and writing all walk this table, so a new plain check box needs only a
// row. Boxes that share a bit mask or have a key per practice are handled separately in the
// functions below.
const CheckSetting kChecks[] = {
    {0, IDC_OPT_BULLES, &FrameOptions::bulles, "Options", "Bulles", "0"},
    {0, IDC_OPT_LOCKWIN, &FrameOptions::lockWin, "Options", "LockWin", "1"},
    {0, IDC_OPT_EFFETS, &FrameOptions::effets, "Options", "Effets", "1"},
    {0, IDC_OPT_HEURE_ACTIVE, &FrameOptions::heureFenetreActive, "Heure", "Fenetre active", "1"},
    {IDC_OPT_TAB1, IDC_OPT1_NUMSS, &FrameOptions::optionNumSS, "Options", "NumSS", "0"},
    {IDC_OPT_TAB1, IDC_OPT1_DNTSCHM, &FrameOptions::dntSchm, "Options", "DntSchm", "1"},
    {IDC_OPT_TAB1, IDC_OPT1_RDV_CACHE, &FrameOptions::prochainRdv, "Options", "ProchainRDV", "1"},
    {IDC_OPT_TAB1, IDC_OPT1_RDV_SON, &FrameOptions::alerteSonoreProchainRdv, "Options", "AlerteSonoreProchainRDV", "1"},
    {IDC_OPT_TAB1, IDC_OPT1_RDV_NOM, &FrameOptions::nomProchainRdv, "Options", "NomProchainRDV", "1"},
    {IDC_OPT_TAB2, IDC_OPT2_CONFDEP, &FrameOptions::confDep, "BoucheMain", "ConfDep", "0"},
    {IDC_OPT_TAB2, IDC_OPT2_VAL, &FrameOptions::val, "BoucheMain", "Val", "0"},
    {IDC_OPT_TAB2, IDC_OPT2_EFF, &FrameOptions::eff, "BoucheMain", "Eff", "0"},
    {IDC_OPT_TAB3, IDC_OPT3_ARCSUP, &FrameOptions::arcsup, "Radios", "arcsup", "1"},
    {IDC_OPT_TAB3, IDC_OPT3_ARCINF, &FrameOptions::arcinf, "Radios", "arcinf", "1"},
    {IDC_OPT_TAB3, IDC_OPT3_COTERZ, &FrameOptions::coterZ, "Radios", "CoterZ", "1"},
    {IDC_OPT_TAB3, IDC_OPT3_BIP, &FrameOptions::bip, "Radios", "Bip", "1"},
    {IDC_OPT_TAB3, IDC_OPT3_AEFFACER, &FrameOptions::aeffacer, "Radios", "Aeffacer", "0"},
    {IDC_OPT_TAB3, IDC_OPT3_BOUTON_TAILLE, &FrameOptions::boutonTaille, "Radios", "BoutonTaille", "1"},
    {IDC_OPT_TAB3, IDC_OPT3_MESD_GAUCHE, &FrameOptions::mesDDisGauche, "Radios", "MesDDisGauche", "1"},
    {IDC_OPT_TAB3, IDC_OPT3_MESD_DROITE, &FrameOptions::mesDDisDroite, "Radios", "MesDDisDroite", "1"},
    {IDC_OPT_TAB4, IDC_OPT4_OBS_ALERTE, &FrameOptions::obsAlerteFiche, "Observations", "ObsAlerteFiche", "1"},
};

/* A group of radio buttons: button i stands for the option's value
 * values[i] and is written as texts[i]; a value of none shows button 0. */
struct RadioSetting {
  // Only the first `count` entries of items, values and texts count; with two buttons the third is
  // left zero.
  int tab, count, items[3];
  int FrameOptions::*value;
  int values[3];
  const char *section, *key, *texts[3];
};
// Button order and value order may differ: heureGauche holds 1 for its first button and 0 for its
// second. The value 0 of changeCab is written as an empty text, not as "0".
const RadioSetting kRadios[] = {
    {0, 2, {IDC_OPT_HEURE_GAUCHE, IDC_OPT_HEURE_DROITE}, &FrameOptions::heureGauche, {1, 0}, "Heure", "gauche", {"1", "0"}},
    {IDC_OPT_TAB1, 2, {IDC_OPT1_CHERCHER_NOM, IDC_OPT1_CHERCHER_NUM}, &FrameOptions::chercher, {0, 1}, "Options",
     "Chercher", {"0", "1"}},
    {IDC_OPT_TAB1, 3, {IDC_OPT1_SUIV0, IDC_OPT1_SUIV1, IDC_OPT1_SUIV2}, &FrameOptions::suivPrec, {0, 1, 2}, "Options",
     "suivPrec", {"0", "1", "2"}},
    {IDC_OPT_TAB1, 3, {IDC_OPT1_CAB_JAMAIS, IDC_OPT1_CAB_SUIVRE, IDC_OPT1_CAB_DEMANDER}, &FrameOptions::changeCab,
     {0, 1, 2}, "Options", "ChangeCab", {"", "1", "2"}},
    {IDC_OPT_TAB1, 3, {IDC_OPT1_PHOTO0, IDC_OPT1_PHOTO1, IDC_OPT1_PHOTO2}, &FrameOptions::visibilitePhoto, {0, 1, 2},
     "Options", "Visibilite Photo Patient", {"0", "1", "2"}},
};

/* The patient form's four boxes, for the masks 1, 2, 4 and 8 in that order. */
const int kFichePat[4] = {IDC_OPT1_FICHE1, IDC_OPT1_FICHE2, IDC_OPT1_FICHE4, IDC_OPT1_FICHE8};

/* The PDFVIEWER boxes and their defaults ("O" shown, "N" not). */
struct PdfSetting {
  int item;
  const char *key, *def;
};
// A default applies only when the key cannot be read. Saving writes each of these keys, whether or
// not its box was changed.
const PdfSetting kPdf[] = {{IDC_OPT4_DEVIS, "DevisImp", "O"},      {IDC_OPT4_ORDONNANCE, "Ordonnance", "N"},
                           {IDC_OPT4_CARNET, "CarnetRDV", "N"},    {IDC_OPT4_LABO, "FicheLabo", "N"},
                           {IDC_OPT4_RELANCE, "Relance", "N"},     {IDC_OPT4_COURRIER, "Courrier", "N"},
                           {IDC_OPT4_RECU, "RecuHono", "N"}};

// Each button is set, the chosen one on and the others off, so no earlier choice stays visible.
// For heureGauche the value 0 matches values[1] and turns on the second button; an unknown value
// such as 7 leaves `on` at 0.
void SetRadios(HWND holder, const RadioSetting &r, int value)
{
  int on = 0;
  for (int i = 0; i < r.count; i++)
    if (r.values[i] == value) on = i;
  for (int i = 0; i < r.count; i++) SetDlgItemCheck(holder, r.items[i], i == on);
}

/* The index of the checked button, -1 when none is. */
int CheckedRadio(HWND holder, const int *items, int count)
{
  for (int i = 0; i < count; i++)
    if (IsDlgItemChecked(holder, items[i])) return i;
  return -1;
}

// The Word link is kept per practice: practice 3 uses the section "Talvo-Word Liaison Cab 3".
void WordSection(char *out, int size)
{
  snprintf(out, size, "%s Cab %d", "Talvo-Word Liaison", (int)Vizova_CurrentPractice());
}

// The index of a size button is the value stored for it, 0 or 1.
const int kTaille[2] = {IDC_OPT3_TAILLE0, IDC_OPT3_TAILLE1};
const int k3D[3] = {IDC_OPT3_3D8, IDC_OPT3_3D12, IDC_OPT3_3D16};
// Runs parallel to k3D: the button at index i stands for the number of bits at index i.
const int k3DValues[3] = {8, 12, 16};

}  // namespace

// Shows the options as they are in memory and does not load them, so they must be up to date
// before the call. The size choice, the 3D depth and the PDFVIEWER boxes are not taken from there
// but read straight from the profile. The pages must already exist.
void ShowOptionSettings(HWND dlg)
{
  const FrameOptions &o = GetFrameState()->options;
  for (const CheckSetting &c : kChecks) SetDlgItemCheck(Holder(dlg, c.tab), c.item, o.*c.value);
  for (const RadioSetting &r : kRadios) SetRadios(Holder(dlg, r.tab), r, o.*r.value);
  HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1), p2 = OptionsPage(dlg, IDC_OPT_TAB2);
  HWND p3 = OptionsPage(dlg, IDC_OPT_TAB3), p4 = OptionsPage(dlg, IDC_OPT_TAB4);
  // Box i shows bit i. A value of 5 checks the boxes for the masks 1 and 4.
  for (int i = 0; i < 4; i++) SetDlgItemCheck(p1, kFichePat[i], (o.optionsFichePat >> i) & 1);
  SetDlgItemCheck(p1, IDC_OPT1_WORD, o.wordExists);
  SetDlgItemCheck(p1, IDC_OPT1_WORD_IMPRESSION, o.wordPrinting);
  SetDlgItemCheck(p2, IDC_OPT2_NOALV, (o.chartDisplayMask & CHART_OPTION_NOALV) != 0);
  SetDlgItemCheck(p2, IDC_OPT2_SCHEMA, (o.chartDisplayMask & CHART_OPTION_SCHEMA) != 0);
  // The two boxes show bits 7 and 15 of radiosInfos. The other bits have no control here.
  SetDlgItemCheck(p3, IDC_OPT3_INFOS7, (o.radiosInfos & 0x80) != 0);
  SetDlgItemCheck(p3, IDC_OPT3_INFOS15, (o.radiosInfos & 0x8000) != 0);
  // Only a stored 1 selects the second button; any other number selects the first.
  const int taille = ReadProfileInt("Radios", "Taille") == 1;
  for (int i = 0; i < 2; i++) SetDlgItemCheck(p3, kTaille[i], i == taille);
  const int bits = ReadProfileInt("3D Volumes", "BitPixel3D");
  // Anything other than 8 or 16 selects the middle button, 12 bits, which is also what saving
  // falls back to.
  const int b = bits == 8 ? 0 : bits == 16 ? 2 : 1;
  for (int i = 0; i < 3; i++) SetDlgItemCheck(p3, k3D[i], i == b);
  // The two filter flags live in the X-ray device configuration, not in FrameOptions.
  const XrayDeviceConfig *x = GetXrayDeviceConfig();
  SetDlgItemCheck(p3, IDC_OPT3_FILTRE_INTRA, x->filterIntra != 0);
  SetDlgItemCheck(p3, IDC_OPT3_FILTRE_PANO, x->filterPano != 0);
  char text[8];
  for (const PdfSetting &p : kPdf) {
    // The default replaces whatever the failed read left in the buffer. Only a capital "O" then
    // counts as checked.
    if (!ReadProfileString("PDFVIEWER", p.key, text, sizeof text)) strcpy(text, p.def);
    SetDlgItemCheck(p4, p.item, text[0] == 'O');
  }
  // This box is hidden and takes no part in kPdf; SaveDialogOnlySettings writes its key as a fixed
  // "N".
  ShowDlgItem(p4, IDC_OPT4_FACTURE, 0);
}

// Has to run before SaveOptionsProfile, which writes from memory and never looks at the controls.
// It changes the shared options at once and writes nothing to the profile itself.
int ReadOptionSettings(HWND dlg)
{
  FrameOptions &o = GetFrameState()->options;
  for (const CheckSetting &c : kChecks) o.*c.value = IsDlgItemChecked(Holder(dlg, c.tab), c.item);
  for (const RadioSetting &r : kRadios) {
    const int i = CheckedRadio(Holder(dlg, r.tab), r.items, r.count);
    // When no button of the group is checked, the option keeps its earlier value.
    if (i >= 0) o.*r.value = r.values[i];
  }
  HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1), p2 = OptionsPage(dlg, IDC_OPT_TAB2), p3 = OptionsPage(dlg, IDC_OPT_TAB3);
  // Only the four bits with boxes are cleared; higher bits survive. From 0x35, with the boxes for
  // 2 and 4 checked, the result is 0x36.
  o.optionsFichePat &= ~0x0F;
  for (int i = 0; i < 4; i++)
    if (IsDlgItemChecked(p1, kFichePat[i])) o.optionsFichePat |= 1 << i;
  o.wordExists = IsDlgItemChecked(p1, IDC_OPT1_WORD);
  o.wordPrinting = IsDlgItemChecked(p1, IDC_OPT1_WORD_IMPRESSION);
  // Both flags are cleared first, so an unchecked box really removes its flag while the rest of
  // the mask is kept.
  o.chartDisplayMask &= ~(CHART_OPTION_NOALV | CHART_OPTION_SCHEMA);
  if (IsDlgItemChecked(p2, IDC_OPT2_NOALV)) o.chartDisplayMask |= CHART_OPTION_NOALV;
  if (IsDlgItemChecked(p2, IDC_OPT2_SCHEMA)) o.chartDisplayMask |= CHART_OPTION_SCHEMA;
  // Clears bits 7 and 15 alone: 0xFFFF becomes 0x7F7F. The cast brings the int result back to 16
  // bits.
  o.radiosInfos = (uint16_t)(o.radiosInfos & ~0x8080);
  if (IsDlgItemChecked(p3, IDC_OPT3_INFOS7)) o.radiosInfos |= 0x80;
  if (IsDlgItemChecked(p3, IDC_OPT3_INFOS15)) o.radiosInfos |= 0x8000;
  XrayDeviceConfig *x = GetXrayDeviceConfig();
  x->filterIntra = IsDlgItemChecked(p3, IDC_OPT3_FILTRE_INTRA);
  x->filterPano = IsDlgItemChecked(p3, IDC_OPT3_FILTRE_PANO);
  // The size choice has no field in the options, so the caller must pass this answer on to
  // SaveOptionsProfile or the choice is lost.
  return IsDlgItemChecked(p3, IDC_OPT3_TAILLE1);
}

void SaveOptionsProfile(int taille)
{
  const FrameOptions &o = GetFrameState()->options;
  // An option that is off is written as the digit opposite to onText. Bulles has onText "0", so it
  // is written "0" when on and "1" when off.
  for (const CheckSetting &c : kChecks)
    WriteProfileSetting(c.section, c.key, o.*c.value ? c.onText : (c.onText[0] == '1' ? "0" : "1"));
  for (const RadioSetting &r : kRadios) {
    // A value that matches no button is written as the first button's text, in line with what
    // SetRadios shows for it.
    int on = 0;
    for (int i = 0; i < r.count; i++)
      if (r.values[i] == o.*r.value) on = i;
    WriteProfileSetting(r.section, r.key, r.texts[on]);
  }
  char text[16];
  // The lowest bit comes first: optionsFichePat 5 is written as "1,0,1,0".
  snprintf(text, sizeof text, "%c,%c,%c,%c", '0' + (o.optionsFichePat & 1), '0' + ((o.optionsFichePat >> 1) & 1),
           '0' + ((o.optionsFichePat >> 2) & 1), '0' + ((o.optionsFichePat >> 3) & 1));
  WriteProfileSetting("Options", "FichePat", text);
  char section[64];
  WordSection(section, sizeof section);
  /* A link switched on or off forgets the quote's last printing. */
  if ((ReadProfileInt(section, "WordExists") != 0) != (o.wordExists != 0)) {
    // The two keys to be forgotten carry the practice number in their names, so other practices
    // keep theirs.
    const int n = Vizova_CurrentPractice();
    char key[48];
    snprintf(key, sizeof key, "DevisDerniereImpression%d", n);
    WriteProfileSetting("Devis", key, NULL);
    snprintf(key, sizeof key, "DevisDernierDoc%d", n);
    WriteProfileSetting("Devis", key, NULL);
  }
  // Must stay after the comparison above, which needs the old stored value. Written earlier, the
  // old and new states would match and the last printing would not be forgotten.
  WriteProfileSetting(section, "WordExists", o.wordExists ? "1" : "0");
  // Stored the other way round from WordExists: "0" means that wordPrinting is on.
  WriteProfileSetting(section, "Impression", o.wordPrinting ? "0" : "1");
  WriteProfileSetting("BoucheMain", "Schema", (o.chartDisplayMask & CHART_OPTION_SCHEMA) ? "1" : "0");
  WriteProfileSetting("BoucheMain", "NoAlv", (o.chartDisplayMask & CHART_OPTION_NOALV) ? "1" : "0");
  // All 16 bits are handed over, including those without a box, which ReadOptionSettings left as
  // they were.
  WriteIniBits(o.radiosInfos, 16, "Radios", "Infos");
  WriteProfileSetting("Radios", "Taille", taille ? "1" : "0");
  char name[64];
  // The same resource text serves as section and as key. If it cannot be loaded, the setting is
  // not written. The dialog has no control for imageriePanel in this table, so its current value
  // is written.
  if (LoadResString(IDS_RADIO_LABEL_PANEL, name, sizeof name) > 0)
    WriteProfileSetting(name, name, o.imageriePanel ? "1" : "0");
  SaveRadioFilters();
}

// Reads the controls directly, so it must be called while the pages still exist.
void SaveDialogOnlySettings(HWND dlg)
{
  HWND p3 = OptionsPage(dlg, IDC_OPT_TAB3), p4 = OptionsPage(dlg, IDC_OPT_TAB4);
  const int b = CheckedRadio(p3, k3D, 3);
  char text[8];
  // With no button checked, index 1 is used and "12" is written.
  snprintf(text, sizeof text, "%d", k3DValues[b < 0 ? 1 : b]);
  WriteProfileSetting("3D Volumes", "BitPixel3D", text);
  for (const PdfSetting &p : kPdf) WriteProfileSetting("PDFVIEWER", p.key, IsDlgItemChecked(p4, p.item) ? "O" : "N");
  WriteProfileSetting("PDFVIEWER", "Facture", "N");
}
