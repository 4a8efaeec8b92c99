/* The current patient's rights aggregate, as the printing module's patient
 * source gives it, and the low-income test on it: apart from the act-to-care
 * rules (ActPHisto.cpp), which tests replace by a recording stand-in, so
 * that the chart and the care rules share them. */
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/frame/ImpModule.h"
#include "maker/DEDOD32/DEDOD32.h"

void AgregatPatientCourant(sclient *out)
{
  memset(out, 0, sizeof *out);
  const ImpModulePatientLink *source = GetImpModuleState()->patient;
  if (source && source->aggregate) source->aggregate(out);
}

int IsPatientCourantC2S(int32_t date)
{
  sclient patient;
  AgregatPatientCourant(&patient);
  return IsPatientC2S(patient, date);
}
