/* Process-wide state of the shared act and care tables, in one place: the
 * working records (soinW, the shared soinW2 block, NactePara, the act
 * complement, the code records), their key buffers, the shared table objects
 * and the CODESECU cache. User-interface thread only.
 * ResetActeSoinState() deletes every shared object and frees every block
 * (tests call it between cases; the program never needs to). */
#ifndef FRAME_TABLES_ACTESOINSTATE_H
#define FRAME_TABLES_ACTESOINSTATE_H

#include <windows.h>

#include "C/frame/Scoped.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecCodes.h"
#include "C/tables/RecSoin.h"

struct ActeSoinState {
  /* SOINS.DAT */
  soinW soin;
  char soinKey[BTR_KEYBUF_SIZE];
  BtrSoin *tSoin;
  /* SOINS2.DAT: the shared 430-byte block, allocated by OpenBtrSoin2 */
  HGLOBAL hSoin2;
  soinW2 *soin2;
  BtrSoin2 *tSoin2;
  /* PARACT.DAT, reference-counted */
  NactePara acte;
  ActeParaKey acteKey;
  BtrActePara *tActe;
  int acteRefs;
  int acteStatutOuverture;   /* status of the last first open */
  /* PARACT2.DAT working complement */
  ActeParact2Rec acte2;
  /* CODESECU.DAT and its cache of 64-byte records */
  CodeSecuRec codeSS;
  BtrCodeSS *tCodeSS;
  HGLOBAL hCacheSS;
  int cacheSSCount;
  uint32_t cacheSSGeneration; /* counts the emptyings of the cache */
  /* CODESFD.DAT */
  CodeTranspoRec transpo;
  BtrCodeTranspo *tTranspo;
  /* FAMACTES.DAT */
  FamActeRec famille;
  BtrFamAct *tFamAct;
  /* Wait after a locked answer before the next try, in ms (2000; tests lower it). */
  DWORD attenteVerrouMs;
  /* Installed by the subsystems above: frees the code tables' cached list of
   * transposition codes; gives the current patient's birth date. */
  void (*libereCodesTranspo)(void);
  int32_t (*dateNaissancePatient)(void);
};

ActeSoinState *GetActeSoinState(void);
void ResetActeSoinState(void);

/* The working records. */
inline soinW *GetSoinW(void) { return &GetActeSoinState()->soin; }
inline char *GetSoinKey(void) { return GetActeSoinState()->soinKey; }
/* The shared CCAM-detail block; null while SOINS2.DAT is not open. */
inline soinW2 *GetSoinW2(void) { return GetActeSoinState()->soin2; }
inline NactePara *GetNactePara(void) { return &GetActeSoinState()->acte; }
inline ActeParaKey *GetActeParaKey(void) { return &GetActeSoinState()->acteKey; }
inline ActeParact2Rec *GetActeParact2(void) { return &GetActeSoinState()->acte2; }
inline CodeSecuRec *GetCodeSSRecord(void) { return &GetActeSoinState()->codeSS; }
inline CodeTranspoRec *GetCodeTranspoRecord(void) { return &GetActeSoinState()->transpo; }
inline FamActeRec *GetFamActeRecord(void) { return &GetActeSoinState()->famille; }

/* The working records kept across a call that may overwrite them: the
 * current act, the work line and its CCAM detail (the detail only while
 * SOINS2.DAT is open). Declare one at the top of the scope. */
struct ScopedActeCourant : ScopedRestore<NactePara> {
  ScopedActeCourant() : ScopedRestore<NactePara>(GetNactePara()) {}
};
struct ScopedSoinW : ScopedRestore<soinW> {
  ScopedSoinW() : ScopedRestore<soinW>(GetSoinW()) {}
};
struct ScopedSoinW2 : ScopedRestore<soinW2> {
  ScopedSoinW2() : ScopedRestore<soinW2>(GetSoinW2()) {}
};

/* Waits the locked-answer delay (not for 0). */
void AttenteVerrou(void);

#endif
