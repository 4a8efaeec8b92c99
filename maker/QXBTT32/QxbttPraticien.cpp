/* The current practitioner and the patient's tariff context. */
#include "maker/QXBTT32/QXBTT32.h"

#include <string.h>

#include "maker/QXBTT32/QxbttState.h"

int GetCurrentPS(InfoPS_In *out)
{
  if (!out) return 0;
  memset(out, 0, sizeof *out);
  const QxbttState &s = QxbttStateRef();
  if (!s.hasCurrentPS) return 0;
  *out = s.currentPS;
  return 1;
}

void Qxbtt_SetCurrentPS(const InfoPS_In *ps)
{
  QxbttState &s = QxbttStateRef();
  s.hasCurrentPS = ps != NULL;
  s.currentPS = ps ? *ps : InfoPS_In{};
}

/* Offsets in the aggregate's extension-record part. */
enum { AT_QUALITE = 261, AT_EXONERATION = 264, AT_REGIME = 366, AT_CAISSE = 368, AT_CENTRE = 371 };

ContexteBS getContexteBS(sclient patient, int32_t date, int flag)
{
  ContexteBS c;
  memset(&c, 0, sizeof c);
  c.date = date;
  const uint8_t *p = patient.clients2;
  memcpy(c.regime, p + AT_REGIME, sizeof c.regime);
  memcpy(c.caisse, p + AT_CAISSE, sizeof c.caisse);
  memcpy(c.centre, p + AT_CENTRE, sizeof c.centre);
  c.exoneration = (char)p[AT_EXONERATION];
  memcpy(c.qualite, p + AT_QUALITE, sizeof c.qualite);
  c.flag = (int16_t)flag;
  return c;
}
