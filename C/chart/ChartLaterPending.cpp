/* Temporary bodies of the later chart parts: not built yet. */
#include "C/chart/ChartLater.h"

#include "C/frame/Pending.h"

void RemplitListeSoinsDent(int q, int t) { TALVO_PENDING("RemplitListeSoinsDent"); }
void AppuiSourisSchema(HWND, UINT msg, int, int, WPARAM) { TALVO_PENDING_ARG("AppuiSourisSchema", (long long)msg); }
void DeplaceSourisSchema(HWND, int, int, WPARAM) { TALVO_PENDING("DeplaceSourisSchema"); }
void RelacheSourisSchema(HWND, UINT msg, int, int, WPARAM) { TALVO_PENDING_ARG("RelacheSourisSchema", (long long)msg); }
void FermeListesNotesSchema(void) { TALVO_PENDING("FermeListesNotesSchema"); }
HWND CreeListeNotesDent(HWND, int, int, const char *)
{
  TALVO_PENDING("CreeListeNotesDent");
  return NULL;
}
int RemplitListeNotesDent(HWND, int, int, int) { return TALVO_PENDING("RemplitListeNotesDent"); }
void OuvreEditNoteDent(HWND, HWND) { TALVO_PENDING("OuvreEditNoteDent"); }
void InscritActePlusieursDents(HWND) { TALVO_PENDING("InscritActePlusieursDents"); }
void DessinMouseMove(HWND, int, int, WPARAM) { TALVO_PENDING("DessinMouseMove"); }
void DessinMouseButton(HWND, UINT msg, int, int, WPARAM) { TALVO_PENDING_ARG("DessinMouseButton", (long long)msg); }
void DessineOverlaySchema(HWND, HDC) { TALVO_PENDING("DessineOverlaySchema"); }
void DessineOverlayImpression(HDC) { TALVO_PENDING("DessineOverlayImpression"); }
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
int16_t CompleteMajorationsActe(int, HWND, HWND, int32_t *)
{
  TALVO_PENDING("CompleteMajorationsActe");
  return 0; /* no surcharge step: go on */
}
int GetActesSelectionMajoration(int32_t *nombre, HGLOBAL *bloc)
{
  if (nombre) *nombre = 0;
  if (bloc) *bloc = NULL;
  return TALVO_PENDING("GetActesSelectionMajoration");
}
int ChoixDessinActe(HWND, uint16_t *) { return TALVO_PENDING("ChoixDessinActe"); }

/* ---- What the act-entry pane calls of later chart parts ---- */
int SaisieHeuramo(HWND, HWND, LigneHisto *) { return TALVO_PENDING("SaisieHeuramo"); }
int SaisieModificateursCCAM(HWND, HWND, LigneHisto *) { return TALVO_PENDING("SaisieModificateursCCAM"); }
int GetAssistantSchemaCourant(void) { return TALVO_PENDING("GetAssistantSchemaCourant"); }
void InitLigneHistoPatient(LigneHisto *) { TALVO_PENDING("InitLigneHistoPatient"); }
