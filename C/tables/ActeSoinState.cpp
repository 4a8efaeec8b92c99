/*
 * Holds the one process-wide state of the act and care tables, zeroed except for a 2000 ms lock
 * wait, and can return it to that start after deleting its table objects and freeing its memory
 * blocks.
 */
#include "C/tables/ActeSoinState.h"

#include <string.h>

#include "C/frame/Clock.h"

static ActeSoinState InitialState(void)
{
  ActeSoinState s;
  memset(&s, 0, sizeof s);
  s.attenteVerrouMs = 2000;
  return s;
}

static ActeSoinState g_acteSoin = InitialState();

ActeSoinState *GetActeSoinState(void) { return &g_acteSoin; }

void ResetActeSoinState(void)
{
  ActeSoinState *s = GetActeSoinState();
  // Deleting a null pointer does nothing, so tables that were not opened need no test.
  delete s->tSoin;
  delete s->tSoin2;
  delete s->tActe;
  delete s->tCodeSS;
  delete s->tTranspo;
  delete s->tFamAct;
  if (s->hSoin2) {
    GlobalUnlock(s->hSoin2);
    GlobalFree(s->hSoin2);
  }
  if (s->hCacheSS) GlobalFree(s->hCacheSS);
  *s = InitialState();
}

void AttenteVerrou(void)
{
  DWORD ms = GetActeSoinState()->attenteVerrouMs;
  if (ms) ClockSleep(ms);
}
