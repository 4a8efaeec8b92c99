/* The act-entry pane's state and its settings. */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include <stdio.h>
#include <string.h>

#include "C/chart/ChartLater.h"
#include "C/frame/Profile.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

// Keeps the pane's one state block and reads and writes its settings. The other parts of the pane
// reach the block through GetEtatSaisieActe and change it in place, so there is one pane state for
// the program. The Lit and Ecrit functions work in pairs on the same key, with a default when
// nothing is stored; the display pair fills or saves the state it is given, the rest pass plain
// values.
EtatSaisieActe g_etat;

// The two indexes start at -1 because 0 is a valid list position.
void Initial(EtatSaisieActe *e)
{
  memset(e, 0, sizeof *e);
  e->SelectionListeActes = -1;
  e->IndexActeEdite = -1;
  e->FondUni = 1;
}

// Runs during static initialisation, so the getters give -1 and not 0 before the first reset.
struct InitEtat {
  InitEtat() { Initial(&g_etat); }
} g_init;

const char SECTION[] = "BoucheSaisie", SECTION_ACTES[] = "Actes", SECTION_ASSISTANT[] = "AssistantCCAM";

}  // namespace

EtatSaisieActe *GetEtatSaisieActe(void) { return &g_etat; }
int16_t GetModeEditionActe(void) { return g_etat.ModeEditionActe; }
void ResetEtatSaisieActe(void) { Initial(&g_etat); }

HWND GetFenetreSaisieActe(void) { return g_etat.fenetre; }
int FicheActeOuverte(void) { return g_etat.fenetre && g_etat.FicheActeOuverte; }

/* ---- Settings ---- */

int LitFamilleSaisie(void)
{
  char texte[16] = "";
  if (!ReadProfileString(SECTION, "Famille", texte, sizeof texte)) return 0;
  return ProfileTextToInt(texte);
}

void EcritFamilleSaisie(int famille)
{
  char texte[16];
  snprintf(texte, sizeof texte, "%d", famille);
  WriteProfileSetting(SECTION, "Famille", texte);
}

// With no stored text the state is left as it is. Commas and spaces are skipped and up to four
// characters kept; missing ones stay zero, so "1" alone hides the images and still leaves FondUni
// on.
void LitAffichageSaisie(EtatSaisieActe *e)
{
  char texte[32] = "";
  if (!ReadProfileString(SECTION, "Affichage", texte, sizeof texte)) return;
  char c[4] = {0, 0, 0, 0};
  int n = 0;
  for (const char *p = texte; *p && n < 4; p++)
    if (*p != ',' && *p != ' ') c[n++] = *p;
  e->SansImages = c[0] == '1';
  e->AfficheCodes = c[1] == '1';
  e->FondUni = c[2] != '0';
  e->TriParCode = c[3] == '1';
}

void EcritAffichageSaisie(const EtatSaisieActe *e)
{
  char texte[16];
  snprintf(texte, sizeof texte, "%c,%c,%c,%c", e->SansImages ? '1' : '0', e->AfficheCodes ? '1' : '0',
           e->FondUni ? '1' : '0', e->TriParCode ? '1' : '0');
  WriteProfileSetting(SECTION, "Affichage", texte);
}

int LitTriPositionBouche(void)
{
  char texte[8] = "0";
  ReadProfileString(SECTION_ACTES, "Tri Position Bouche", texte, sizeof texte);
  return texte[0] == '1';
}

void EcritTriPositionBouche(int on) { WriteProfileSetting(SECTION_ACTES, "Tri Position Bouche", on ? "1" : "0"); }

int LitMasquerIneligibles(void)
{
  char texte[8] = "0";
  Zeruda_ReadProfile(SECTION_ACTES, "Masquer actes inéligibles", "0", texte, sizeof texte, ZERUDA_PROFILE_PROGRAM);
  return texte[0] == '1';
}

void EcritMasquerIneligibles(int on)
{
  Zeruda_WriteProfile(SECTION_ACTES, "Masquer actes inéligibles", on ? "1" : "0", ZERUDA_PROFILE_PROGRAM);
}

// Stored per practice, and on by default.
int LitActiverAssistant(void)
{
  char texte[16] = "1";
  Zeruda_ReadPracticeProfile(SECTION_ASSISTANT, "ActiverAssistant", "1", texte, sizeof texte,
                             CabinetCourant());
  return ProfileTextToInt(texte);
}

void EcritActiverAssistant(int on)
{
  Zeruda_WritePracticeProfile(SECTION_ASSISTANT, "ActiverAssistant", on ? "1" : "0", CabinetCourant());
}
