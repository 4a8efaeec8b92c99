/* The history window's state: one block for the process, and what the
 * window asks of the shell. */
#include "C/care/FenetreHisto.h"

#include <string.h>

#include "C/care/HistoTotaux.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"

namespace {

EtatFenetreHisto g_etat;
// False until the first reset, so that the first reader gets destination 318 instead of the 0 of
// static storage.
bool g_init = false;
HistoShellLink g_shell;

bool AssistantExiste(void) { return AssistantBiblioCCAM().IsAssistantCreated(); }
int AssistantDestination(int16_t d) { return AssistantBiblioCCAM().SetSchemaDest(d); }
int AssistantFerme(void) { return AssistantBiblioCCAM().CloseTalvoAssistant(); }
const HistoAssistantLink kAssistant = {AssistantExiste, AssistantDestination, AssistantFerme};
HistoAssistantLink g_assistant = kAssistant;

const HistoSchemaOps kSchema = {LibereEtatSchema,       ResetEtatSchema,     FillListeHisto,
                                ChargeBufferHistoSchema, GetFenetreHistoDent, RemplitListeSoinsDent};
HistoSchemaOps g_schema = kSchema;

}  // namespace

EtatFenetreHisto *GetEtatFenetreHisto(void)
{
  // Set up on first use: callers need no start-up call, and a reset made earlier by a test is
  // kept.
  if (!g_init) ResetEtatFenetreHisto();
  return &g_etat;
}

void ResetEtatFenetreHisto(void)
{
  memset(&g_etat, 0, sizeof g_etat);
  g_etat.destination = VUE_HISTO_REALISES;
  g_init = true;
}

void SetHistoShellLink(const HistoShellLink *link)
{
  // The struct is copied, so the caller's own may go afterwards. A null link leaves both pointers
  // null, and a user of the link has to test them.
  if (link) g_shell = *link;
  else g_shell = HistoShellLink();
}

void SetContexteHisto(int32_t contexte)
{
  ScreenContextT &c = GetFrameState()->screenContext;
  // Section and mode are the same for the three contexts of the header; the screen alone tells
  // them apart.
  c.section = 1;
  c.mode = 1;
  c.screen = contexte;
}

const HistoShellLink *GetHistoShellLink(void) { return &g_shell; }

void SetHistoAssistantLink(const HistoAssistantLink *link) { g_assistant = link ? *link : kAssistant; }
const HistoAssistantLink *GetHistoAssistantLink(void) { return &g_assistant; }

// A replacement table must fill all six entries, because RafraichitVuesHisto calls them without a
// null test.
void SetHistoSchemaOps(const HistoSchemaOps *ops) { g_schema = ops ? *ops : kSchema; }
const HistoSchemaOps *GetHistoSchemaOps(void) { return &g_schema; }
