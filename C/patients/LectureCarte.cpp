/* Reading a health-insurance card (see LectureCarte.h). */
#include "C/patients/LectureCarte.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/patients/PatientsState.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxnet/qxnet.h"
#include "maker/qxvx/qxvx.h"

namespace {

// Reads a health-insurance card through the billing library and shows it in the card window.
// LitCarteVitale fills g_carte and g_count, which CarteLue and CarteLueCount expose;
// ShowWindowLectureCV disables the patient panes around the reading and the display, then releases
// the card.
GlobalBlock g_carte;   /* the last card read, as the billing library gave it */
int16_t g_count;

/* The panes that show the current patient (observations, care history,
 * tooth chart). */
void ActivePanneaux(BOOL enable)
{
  static const int kPanneaux[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
  for (int i : kPanneaux)
    if (HWND h = GetAppHandles()->hPanes[i]) EnableWindow(h, enable);
}

void LibereCarte(void)
{
  GlobalBlockFree(&g_carte);
  g_count = 0;
}

// Restores the previous cursor on every way out of the scope.
struct Sablier {
  HCURSOR avant;
  Sablier() : avant(SetCursor(LoadCursor(NULL, IDC_WAIT))) {}
  ~Sablier() { SetCursor(avant); }
};

}  // namespace

const void *CarteLue(void) { return g_carte.p; }
int16_t CarteLueCount(void) { return g_count; }

int16_t LitCarteVitale(HWND window)
{
  int32_t reference = TodayPacked();
  if (int32_t autre = Vizova_ReferenceDate()) {
    reference = autre;
    // The other reference date serves one reading only; the next falls back to today.
    Vizova_SetReferenceDate(0);
  }
  GlobalBlockEnsure(&GetPatientsState()->clients2, CLIENTW2_INITIAL);
  GlobalBlock travail = {};
  if (!GlobalBlockEnsure(&travail, CARTE_TRAVAIL_SIZE)) return 0;
  int16_t count = 0;
  {
    Sablier s;
    // An answer of 0 or 1 goes on; above 1 the reading failed.
    if (Qxbtt_ReadCarte(window, travail.p, &count, 0, 0, reference) > 1) {
      GlobalBlockFree(&travail);
      return 0;
    }
    if (!GlobalBlockEnsure(&g_carte, CARTE_LUE_SIZE)) {
      GlobalBlockFree(&travail);
      return 0;
    }
    // The card is copied only after a successful reading, so a failed one leaves the previous card
    // in place.
    memcpy(g_carte.p, travail.p, CARTE_LUE_SIZE);
    g_count = count;
    GlobalBlockFree(&travail);
  }
  return count;
}

bool ShowWindowLectureCV(HWND window)
{
  const int32_t numero = NumPatientCourant();
  ActivePanneaux(FALSE);
  LOG(INFO) << "ShowWindowLectureCV : lecture carte Vitale";
  // A count of 0 is treated as a failure too.
  if (!LitCarteVitale(window)) {
    LOG(ERROR) << "ShowWindowLectureCV : Erreur dans la lecture de carte Vitale";
    ActivePanneaux(TRUE);
    LibereCarte();
    GetPatientsState()->carteSauvee = 0;
    return false;
  }
  // Puts back the number noted before the reading.
  ClientCourant()->numero = numero;
  GetPatientsState()->carteSauvee = 0;
  bool result = false;
  if (TalvoManager *m = GetTalvoManager()) {
    LOG(INFO) << "ShowWindowLectureCV : Show carte Vitale Window";
    const int mode = ADRi_GetModeFromVoxa();
    const char *texte = mode == 1 ? "S" : mode == 2 ? "C" : "";
    result = m->ShowCarteVitaleWindow(g_carte.p, texte);
    // The appointment link needs a current patient and does not affect the result.
    if (numero != 0 && m->AssociePatientRdv(numero, 1) > 0)
      LOG(INFO) << "Le patient " << numero << " a été associé à un rdv";
  }
  ActivePanneaux(TRUE);
  // Must follow the window, which is handed g_carte's memory.
  LibereCarte();
  GetPatientsState()->carteSauvee = 0;
  return result;
}
