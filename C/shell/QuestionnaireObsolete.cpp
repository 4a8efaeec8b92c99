/* The warning that the current patient's medical questionnaire is more
 * than six months old, shown by the managed-service manager. */
#include "C/shell/MainServices.h"

#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Profile.h"
#include "C/patients/PatientsState.h"
#include "C/shell/JobsCsv.h"
#include "CX/CompoV3NetManager.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/qxnet/qxnet.h"
#include "res/MainIds.h"

// Builds and shows a timed warning when the current patient's last questionnaire is older than the
// limit. The check runs from cheap to costly: the profile switch, then the module, then the date,
// then the manager, and any miss ends it silently. The text is built apart from the check, from an
// index entry and a date passed in.
enum { QUESTIONNAIRE_MOIS = 6, QUESTIONNAIRE_MESSAGE_MS = 7000 };

std::string TexteQuestionnaireObsolete(const tag_clie3Indx &e, PackedDate date)
{
  return TexteRes(IDS_QUESTIONNAIRE_OBSOLETE, ChampTexte(e.civilite, sizeof e.civilite).c_str(),
                  ChampTexte(e.nom, sizeof e.nom).c_str(), ChampTexte(e.prenom, sizeof e.prenom).c_str(),
                  PackedDateText(date));
}

void WarnObsoleteQuestionnaire(void)
{
  char montre[8] = "";
  ReadProfileString("QMEDICAL", "ShowObsoleteQM", montre, sizeof montre);
  // Only the exact value "O" turns the warning on; with no setting the module is not even loaded.
  if (strcmp(montre, "O") != 0 || !LoadOrdoModule()) return;
  const PackedDate date = Get_Last_Questionnaire(GetAppHandles()->hMainWnd, NumPatientCourant());
  CCompoV3NetManager net;
  // A date of 0 or less leaves nothing to compare; one of 10 January is tested against 10 July.
  if (date <= 0 || !Qxtype_DateDepassee(Qxtype_AddMonths(date, QUESTIONNAIRE_MOIS), TodayPacked()) ||
      !net.IsCreated())
    return;
  if (TalvoManager *m = GetTalvoManager())
    m->ShowTimedMessage(TexteQuestionnaireObsolete(*IndexCourant(), date).c_str(), QUESTIONNAIRE_MESSAGE_MS);
}
