/* The act editor's process-wide state and the tooth chart's hooks. */
#include "C/acts/FicheActe.h"

#include <string.h>

namespace {

// Hands out pointers to one editor state and one hook table, so callers share the same data.
FicheActeEtat etat;
FicheActeSchemaLink liens;

}  // namespace

FicheActeEtat *GetFicheActeEtat(void) { return &etat; }

void ResetFicheActeEtat(void) { memset(&etat, 0, sizeof etat); }

void SetFicheActeSchemaLink(const FicheActeSchemaLink *l)
{
  if (l)
    liens = *l;
  else
    memset(&liens, 0, sizeof liens);
}

const FicheActeSchemaLink *GetFicheActeSchemaLink(void) { return &liens; }

void SetLibelleFicheActe(const char *texte, int lettre)
{
  // Only the pointer is kept: the text must stay valid until the editor has read it.
  etat.texteAssistant = texte;
  etat.depuisAssistant = 1;
  etat.lettreAssistant = lettre ? 1 : 0;
}
