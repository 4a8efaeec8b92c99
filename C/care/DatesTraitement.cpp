/* The treatment period of the current patient, widened after each act. */
#include "C/care/DatesTraitement.h"

#include <windows.h>

#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/qxbtrcl/BtrCodes.h"

// Works out the span of the current patient's treatment and stores it in the patient record. One
// pass over the locked performed-care index gives the earliest and latest dates; the second
// function stretches them to take in a given date, then opens, locks and updates the client
// record.
int GetDatesExtremesSoins(int32_t *premiere, int32_t *derniere)
{
  *premiere = 0;
  *derniere = 0;
  const int m = IndexModeSchema(SCHEMA_MODE_ACTES);
  if (m < 0) return 0;
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[m];
  const EntreeIndexSchema *e = ix.bloc ? (const EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
  if (!e) return 0;
  // Opposite starting bounds let the first kept line set both. When no line is kept, 99999999 and
  // 0 go out, and the widening for a date d turns both into d.
  int32_t min = 99999999, max = 0;
  for (int i = 0; i < ix.nb; i++) {
    LigneHisto l;
    if (!ReadEntreeIndex(&e[i], &l)) continue;
    if (l.soin.flags & SOIN_FLAG_COPIE) continue;
    const char k = l.soin.type;
    if (k == 'A' || k == 'F' || k == 'P' || k == 'S') continue;
    if (l.soin.date < min) min = l.soin.date;
    if (l.soin.date > max) max = l.soin.date;
  }
  GlobalUnlock(ix.bloc);
  *premiere = min;
  *derniere = max;
  return 1;
}

int MajDatesTraitementPatient(int plan, int32_t date)
{
  CLIENTW *c = ClientCourant();
  int32_t premiere = 0, derniere = 0;
  if (date != -1) {
    if (date == 0) date = TodayPacked();
    // Without a loaded set, the period already in the record is the base.
    if (!GetDatesExtremesSoins(&premiere, &derniere)) {
      premiere = c->dateDebutTraitement;
      derniere = c->dateFinTraitement;
    }
    if (premiere == 0 || premiere > date) premiere = date;
    if (derniere == 0 || derniere < date) derniere = date;
    // Nothing would change, so the client file is not opened and the form is not refreshed. A date
    // of -1 skips this test and goes on to the write.
    if (c->enTraitement == 'O' && premiere == c->dateDebutTraitement && derniere == c->dateFinTraitement &&
        (!plan || c->planTraitement == 'O'))
      return 1;
  }
  if (!OpenClientFile()) return 0;
  int fait = 0;
  if (LockClientRecord()) {
    c = ClientCourant();
    c->enTraitement = 'O';
    if (date != -1) {
      c->dateDebutTraitement = premiere;
      c->dateFinTraitement = derniere;
    }
    if (plan) c->planTraitement = 'O';
    fait = UpdateClientRecord() == B_OK;
    if (!fait) LOG(ERROR) << "MajDatesTraitementPatient : patient " << c->numero << " not written";
  }
  CloseClientFile();
  if (!fait) return 0;
  HWND fiche = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (fiche) RefreshFicheChamps(fiche);
  return 1;
}
