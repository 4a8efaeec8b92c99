/* Temporary bodies of the tooth chart's services: not built yet. */
#include "C/chart/ChartServices.h"

#include "C/frame/Pending.h"

void FermeRadioSchema(void) { TALVO_PENDING("FermeRadioSchema"); }
void LibereLigneHistoCourante(void) { TALVO_PENDING("LibereLigneHistoCourante"); }
void LibereAssistantsCCAM(void) { TALVO_PENDING("LibereAssistantsCCAM"); }

void InitBoucheMain(int what) { TALVO_PENDING_ARG("InitBoucheMain", what); }

void ActualiseSchemaPatient(void) { TALVO_PENDING("ActualiseSchemaPatient"); }
void MajControleRadioSchema(void) { TALVO_PENDING("MajControleRadioSchema"); }
void GetTexteDentsSelectionnees(char *out, int size)
{
  if (out && size > 0) out[0] = 0;
  TALVO_PENDING("GetTexteDentsSelectionnees");
}
void GetPositionCourante(int32_t *quadrant, int32_t *tooth)
{
  TALVO_PENDING("GetPositionCourante");
  if (quadrant) *quadrant = -1;
  if (tooth) *tooth = -1;
}
void SetPositionCourante(int32_t quadrant, int32_t) { TALVO_PENDING_ARG("SetPositionCourante", quadrant); }
int GetDecalageDentLactee(int, int) { return TALVO_PENDING("GetDecalageDentLactee"); }
