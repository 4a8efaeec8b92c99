/* The dated notes the documents' imports leave in the current patient's
 * care history: a document line labelled by the import's kind, its text
 * between two tags in the line's observation (regulatory library ordinals
 * 46 and 49). */
#include "C/patientfile/FicheDocuments.h"

#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"

int WriteFicheNote(HWND window, UINT labelId, const char *opening, const char *text, const char *closing)
{
  char label[64] = "";
  LoadResString(labelId, label, sizeof label);
  const int32_t date = TodayPacked();
  const int32_t line =
      Dadodor_CreeNoteHisto(window, date, NumPatientCourant(), Vizova_CurrentPractice(), label, 0, 0, 0);
  const int ok = line > 0 && Dadodor_AjouteTexteNote(window, date, line, text, 1, opening, closing, 1);
  if (!ok) LOG(WARNING) << "WriteFicheNote : " << label << " not noted for " << (text ? text : "");
  return ok;
}
