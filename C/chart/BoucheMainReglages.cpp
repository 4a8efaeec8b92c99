/* The chart window's settings: section "BoucheMain" of the program profile
 * (its flags written "1"/"0"), the drawing overlay's "Dessin", the
 * rectangles of the two layouts and the placement on this workstation, and
 * the assistant wanted per practice ("AssistantCCAM"). Read at the window's
 * opening by the dialog procedure, written on its destruction here. */
#include <stdio.h>
#include <string.h>

#include "C/chart/BoucheMain.h"
#include "C/chart/ChartLater.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/WindowPos.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"

namespace {

// Moves the chart's options between the profile, the window's check boxes and the shared
// EtatSchemaDentaire. LitReglagesBoucheMain fills boxes and state from the profile;
// EcritReglagesBoucheMain writes back partly from the boxes and partly from the state, so it has
// to run while the window's controls still exist. Two act-entry settings are handled apart from
// that pair, one written from the pane's box and one read from the profile.
const char SECTION[] = "BoucheMain";

void EcritDrapeau(const char *cle, int on) { WriteProfileSetting(SECTION, cle, on ? "1" : "0"); }

void EcritEntier(const char *section, const char *cle, int valeur)
{
  char texte[16];
  snprintf(texte, sizeof texte, "%d", valeur);
  WriteProfileSetting(section, cle, texte);
}

}  // namespace

int LitManqRempl(int *manquantes, int *remplacees)
{
  // The value is read by character position: "1,0" gives manquantes 1 and remplacees 0. A short
  // value such as "1" leaves remplacees at 1, since it takes an explicit '0' in third place to
  // clear it. On a 0 return neither output is set.
  char texte[16] = "";
  if (!ReadProfileString(SECTION, "ManqRempl", texte, sizeof texte)) return 0;
  *manquantes = texte[0] == '1';
  *remplacees = !(strlen(texte) >= 3 && texte[2] == '0');
  return 1;
}

void EcritReglagesBoucheMain(HWND chart)
{
  // The ISO 3950 flags are taken from the boxes, but the double layout and the notes from
  // EtatSchemaDentaire: a change to those two must reach the state to be saved.
  const EtatSchemaDentaire *e = GetEtatSchema();
  const EtatBoucheMain *b = GetEtatBoucheMain();
  EcritDrapeau("ShowIso3950", IsDlgItemChecked(chart, IDC_BOUCHE_ISO3950));
  EcritDrapeau("ShowIso3950NumDents", IsDlgItemChecked(chart, IDC_BOUCHE_ISO3950_NUMEROS));
  EcritEntier(SECTION, "Double schema", e->ModeSchemaDouble ? 1 : 0);
  WriteProfileRect(SECTION, "Plant", &b->rectDouble);
  WriteProfileRect(SECTION, "Actuel", &b->rectSimple);
  EcritDrapeau("ListeDevis", IsDlgItemChecked(chart, IDC_BOUCHE_LISTE_DEVIS));
  EcritEntier(SECTION, "Obs", e->AfficheNotes ? 1 : 0);
  char texte[8];
  snprintf(texte, sizeof texte, "%d,%d", IsDlgItemChecked(chart, IDC_BOUCHE_MANQUANTES), IsDlgItemChecked(chart, IDC_BOUCHE_REMPLACEES));
  WriteProfileSetting(SECTION, "ManqRempl", texte);
  EcritEntier("Dessin", "Dessin", IsDlgItemChecked(chart, IDC_BOUCHE_DESSIN));
}

/* Box 619 of the act-entry pane: the assistant wanted, per practice. */
void EcritAssistantVoulu(void)
{
  // Without the pane or its box nothing is written, so the stored choice stays.
  HWND pane = GetFenetreSaisieActe();
  if (!pane || !GetDlgItem(pane, IDC_SAISIE_ASSISTANT)) return;
  Zeruda_WritePracticeProfile("AssistantCCAM", "ActiverAssistant", IsDlgButtonChecked(pane, IDC_SAISIE_ASSISTANT) == BST_CHECKED ? "O" : "N",
                              Vizova_CurrentPractice());
}

/* "ActiverAncienMode" of section "SaisieActe": "O" asks for the classic pane. */
int AncienModeSaisie(void)
{
  // Preset to "N" because the result of the read is not tested; the first character alone decides.
  char texte[8] = "N";
  ReadProfileString("SaisieActe", "ActiverAncienMode", texte, sizeof texte);
  return texte[0] == 'O';
}

void LitReglagesBoucheMain(HWND chart)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int manquantes, remplacees;
  // When the setting is absent both boxes keep the state they already have, and the two variables
  // must not be used.
  if (LitManqRempl(&manquantes, &remplacees)) {
    CheckDlgButton(chart, IDC_BOUCHE_MANQUANTES, manquantes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(chart, IDC_BOUCHE_REMPLACEES, remplacees ? BST_CHECKED : BST_UNCHECKED);
  }
  char texte[8] = "";
  // Only the exact text "1", as EcritDrapeau writes it, turns the flag on.
  e->AfficheIso3950 = ReadProfileString(SECTION, "ShowIso3950", texte, sizeof texte) && !strcmp(texte, "1");
  texte[0] = 0;
  e->AfficheNumerosIso3950 = ReadProfileString(SECTION, "ShowIso3950NumDents", texte, sizeof texte) && !strcmp(texte, "1");
  CheckDlgButton(chart, IDC_BOUCHE_ISO3950, e->AfficheIso3950 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(chart, IDC_BOUCHE_ISO3950_NUMEROS, e->AfficheNumerosIso3950 ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(chart, IDC_BOUCHE_ISO3950), TRUE);
  EnableWindow(GetDlgItem(chart, IDC_BOUCHE_ISO3950_NUMEROS), TRUE);
  e->AfficheNotes = ReadProfileInt(SECTION, "Obs") != 0;
  e->ModeSchemaDouble = ReadProfileInt(SECTION, "Double schema") != 0;
  CheckDlgButton(chart, IDC_BOUCHE_DESSIN, ReadProfileInt("Dessin", "Dessin") ? BST_CHECKED : BST_UNCHECKED);
}
