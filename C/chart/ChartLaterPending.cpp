/* Temporary bodies of the later chart parts: not built yet. */
#include "C/chart/ChartLater.h"
#include "C/chart/InscritActe.h"

#include "C/frame/Pending.h"

void RemplitListeSoinsDent(int q, int t) { TALVO_PENDING("RemplitListeSoinsDent"); }
void DeplaceSourisSchema(HWND, int, int, WPARAM) { TALVO_PENDING("DeplaceSourisSchema"); }
void FermeListesNotesSchema(void) { TALVO_PENDING("FermeListesNotesSchema"); }
HWND CreeListeNotesDent(HWND, int, int, const char *)
{
  TALVO_PENDING("CreeListeNotesDent");
  return NULL;
}
int RemplitListeNotesDent(HWND, int, int, int) { return TALVO_PENDING("RemplitListeNotesDent"); }
void OuvreEditNoteDent(HWND, HWND) { TALVO_PENDING("OuvreEditNoteDent"); }
void InscritActePlusieursDents(HWND) { TALVO_PENDING("InscritActePlusieursDents"); }
HWND GetFenetreSoldeSchema(void)
{
  TALVO_PENDING("GetFenetreSoldeSchema");
  return NULL;
}
HWND GetFenetreHistoDent(void)
{
  TALVO_PENDING("GetFenetreHistoDent");
  return NULL;
}
void AppuiGlisserSchema(HWND, UINT msg, int, int) { TALVO_PENDING_ARG("AppuiGlisserSchema", (long long)msg); }
int RelacheGlisserSchema(HWND, UINT, int, int)
{
  TALVO_PENDING("RelacheGlisserSchema");
  return 0; /* no drag under way */
}
void AppuiChoixMultipleSchema(HWND) { TALVO_PENDING("AppuiChoixMultipleSchema"); }
void AbandonneChoixMultipleSchema(HWND) { TALVO_PENDING("AbandonneChoixMultipleSchema"); }
void SelectionBibliothequeSchema(HWND, UINT msg) { TALVO_PENDING_ARG("SelectionBibliothequeSchema", (long long)msg); }
void InscritActeMultipleSchema(HWND, UINT, int mode) { TALVO_PENDING_ARG("InscritActeMultipleSchema", mode); }

/* ---- What the act-entry pane calls of later chart parts ---- */
int GetAssistantSchemaCourant(void) { return TALVO_PENDING("GetAssistantSchemaCourant"); }
void InitLigneHistoPatient(LigneHisto *) { TALVO_PENDING("InitLigneHistoPatient"); }
