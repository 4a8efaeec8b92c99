/* The patient form's process-wide state and its options. */
#include "C/patientfile/FicheState.h"

#include <stdlib.h>
#include <string.h>

#include "C/frame/Profile.h"

namespace {
FicheState g_fiche;
bool g_initialised = false;

// The memset overwrites every pointer in the state, so whatever must be freed or kept has to be
// dealt with by the caller first.
void Init(void)
{
  memset(&g_fiche, 0, sizeof g_fiche);
  g_fiche.optionsFichePat = FICHE_OPT_DEFAUT;
  g_fiche.optionNumSS = 1;
  strcpy(g_fiche.afficheProchainRdv, "1");
  g_fiche.agendaEnLigne = 1;
  g_initialised = true;
}
}  // namespace

FicheState *GetFicheState(void)
{
  // The defaults are not all zero, so the first access from anywhere must go through here to set
  // them.
  if (!g_initialised) Init();
  return &g_fiche;
}

void ResetFicheState(void)
{
  // The working copy is freed before Init, which would otherwise wipe its only pointer and leak
  // the block.
  FreeCopieDroitsFiche();
  const FicheShellLink *shell = g_fiche.shell;
  Init();
  g_fiche.shell = shell; /* installed once by the program */
}

void SetAgendaEnLigneDisponible(int on) { GetFicheState()->agendaEnLigne = on ? 1 : 0; }
int AgendaEnLigneDisponible(void) { return GetFicheState()->agendaEnLigne; }

uint16_t OptionsFichePatFromText(const char *text)
{
  uint16_t mask = FICHE_OPT_DEFAUT;
  if (!text) return mask;
  const uint16_t bits[4] = {FICHE_OPT_ADRESSE, FICHE_OPT_TELEPHONE, FICHE_OPT_COMBO112, FICHE_OPT_CONVERSION};
  size_t len = strlen(text);
  // The flags sit at even positions with one ignored character between them: "1,0,1,1" clears only
  // bit 2 and gives 13. A text too short for a flag leaves its bit set.
  for (int i = 0; i < 4; i++)
    if ((size_t)(2 * i) < len && text[2 * i] == '0') mask = (uint16_t)(mask & ~bits[i]);
  return mask;
}

void LoadFicheOptions(void)
{
  FicheState *f = GetFicheState();
  char text[32] = "";
  f->optionsFichePat = ReadProfileString("Options", "FichePat", text, sizeof text) ? OptionsFichePatFromText(text)
                                                                                  : (uint16_t)FICHE_OPT_DEFAUT;
  f->optionNumSS = ReadProfileInt("Options", "NumSS") == 0;
}

// Only the pointer is kept, so the link must outlive its use by the form.
void SetFicheShellLink(const FicheShellLink *link) { GetFicheState()->shell = link; }

enum { COPIE_DROITS_SIZE = 768 };

uint8_t *CopieDroitsFiche(void)
{
  FicheEditState *e = &GetFicheState()->edition;
  // A failed allocation leaves the pointer null, so the next call tries again; callers must test
  // the result.
  if (!e->copieDroits) e->copieDroits = (uint8_t *)calloc(1, COPIE_DROITS_SIZE);
  return e->copieDroits;
}

void FreeCopieDroitsFiche(void)
{
  FicheEditState *e = &GetFicheState()->edition;
  free(e->copieDroits);
  e->copieDroits = NULL;
}

// Reading consumes the flag: a second call returns 0 until an edit sets it again.
int TakeFicheDroitsModifies(void)
{
  FicheEditState *e = &GetFicheState()->edition;
  const int v = e->droitsModifies;
  e->droitsModifies = 0;
  return v;
}
