/* Temporary bodies of the tooth chart's services: not built yet. */
#include "C/chart/ChartServices.h"

#include "C/frame/Pending.h"

void FermeRadioSchema(void) { TALVO_PENDING("FermeRadioSchema"); }
void LibereAssistantsCCAM(void) { TALVO_PENDING("LibereAssistantsCCAM"); }

void InitBoucheMain(int what) { TALVO_PENDING_ARG("InitBoucheMain", what); }

void MajControleRadioSchema(void) { TALVO_PENDING("MajControleRadioSchema"); }
