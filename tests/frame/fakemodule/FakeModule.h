/* The journal of the tests' optional module (FakeModule.cpp), one DLL copied
 * under each module's file name, read by the test through its named exports. */
#ifndef TESTS_FRAME_FAKEMODULE_FAKEMODULE_H
#define TESTS_FRAME_FAKEMODULE_FAKEMODULE_H

#include <windows.h>
#include <stdint.h>

enum { FAKE_MODULE_ARGS = 20, FAKE_MODULE_MAX_CALLS = 64 };

/* The entries found by name record these numbers in place of an ordinal. */
enum {
  FAKE_SMS_STATUT_RDV = 1001,         /* TalvoSMS_StatutRDVPatientSansFiche */
  FAKE_SMS_ALL_PATIENT_CONFIG = 1002, /* TalvoSMS_AllPatientConfigSmsRdv */
  FAKE_SMS_FICHE_CONFIG = 1003        /* TalvoSMS_FichePatientConfigSms */
};

/* One call: the ordinal and the first FAKE_MODULE_ARGS argument slots as
 * they came (those past the caller's own arguments are whatever the stack
 * held: compare only as many as the entry takes). */
struct FakeModuleCall {
  int ordinal;
  INT_PTR args[FAKE_MODULE_ARGS];
};

typedef void (*FakeModuleProbe)(const FakeModuleCall *call);

/* FakeModule_Calls(&count): the calls so far. FakeModule_Reset(answer,
 * probe): forgets them and every entry answers `answer`;
 * FakeModule_SetAnswer(ordinal, value): that entry answers `value`. */
typedef const FakeModuleCall *(WINAPI *FakeModuleCallsFn)(int *count);
typedef void(WINAPI *FakeModuleResetFn)(INT_PTR answer, FakeModuleProbe probe);
typedef void(WINAPI *FakeModuleSetAnswerFn)(int ordinal, INT_PTR value);

#endif
