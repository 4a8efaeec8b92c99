/* Temporary bodies of the later parts of the care history: not built yet. */
#include "C/care/HistoLater.h"

#include "C/frame/Pending.h"

// Each function hands its name, and in some cases one numeric argument, to the TALVO_PENDING
// macros and does nothing else. Most return the macro's value as their own result, so what a
// caller sees depends on that macro; the void ones drop it. Window handles and pointers are not
// read.
int LanceSaisieActeHisto(HWND) { return TALVO_PENDING("LanceSaisieActeHisto"); }
int AnnuleSaisieHisto(HWND) { return TALVO_PENDING("AnnuleSaisieHisto"); }
// The macro's value is dropped for a constant 1, the result the header promises, so callers can go
// on as after a real closing.
int QuitteModeEditionLigne(HWND)
{
  TALVO_PENDING("QuitteModeEditionLigne");
  return 1; /* the panel is never open before it is built */
}
// The command id goes along, so that the report tells which of the panel's commands was asked for.
int CommandeEditionLigneHisto(HWND, int id, int) { return TALVO_PENDING_ARG("CommandeEditionLigneHisto", (long long)id); }
int OuvreDialogueModifLigne(HWND, const int32_t *) { return TALVO_PENDING("OuvreDialogueModifLigne"); }
int EffaceLignesHistoriqueMedical(HWND) { return TALVO_PENDING("EffaceLignesHistoriqueMedical"); }
int VerifieCodeAccesCabinet(HWND, int oublie) { return TALVO_PENDING_ARG("VerifieCodeAccesCabinet", (long long)oublie); }
int ValidePlanTrait(HWND, int tout) { return TALVO_PENDING_ARG("ValidePlanTrait", (long long)tout); }
int CreeDevisDepuisPlan(HWND) { return TALVO_PENDING("CreeDevisDepuisPlan"); }
int OuvreEditeurObservation(HWND, HWND, int) { return TALVO_PENDING("OuvreEditeurObservation"); }
void FermeEditeurObservation(HWND) { TALVO_PENDING("FermeEditeurObservation"); }
void FermeEditeurEnPlaceHisto(void) { TALVO_PENDING("FermeEditeurEnPlaceHisto"); }
int AfficheInfoRemplacant(HWND, HWND, int) { return TALVO_PENDING("AfficheInfoRemplacant"); }
int AfficheGroupeLigne(int) { return TALVO_PENDING("AfficheGroupeLigne"); }
void FermeListeFamille(void) { TALVO_PENDING("FermeListeFamille"); }
void HistoDragProc(HWND, UINT msg, WPARAM, LPARAM) { TALVO_PENDING_ARG("HistoDragProc", (long long)msg); }
// NULL comes back for creation and destruction alike, so a caller gets no pop-up handle to
// position or fill.
HWND CreeFenetreSpecAct(HWND, int creer, HWND)
{
  TALVO_PENDING_ARG("CreeFenetreSpecAct", (long long)creer);
  return NULL;
}
int PositionneFenetreSpecAct(HWND, HWND, int, int) { return TALVO_PENDING("PositionneFenetreSpecAct"); }
int TracabiliteLigneHisto(HWND, int commande) { return TALVO_PENDING_ARG("TracabiliteLigneHisto", (long long)commande); }
int LanceAssistantRadioHisto(HWND) { return TALVO_PENDING("LanceAssistantRadioHisto"); }
int FillListeStock(HWND, const NactePara *) { return TALVO_PENDING("FillListeStock"); }
