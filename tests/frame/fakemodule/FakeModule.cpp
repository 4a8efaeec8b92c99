/* An optional module for the tests: every entry records its ordinal and its
 * arguments, calls the test's probe while it runs, and answers the value the
 * test set. Built for the tests only and copied under each module's file
 * name ("qxsms.dll", "QXSTOK32.dll", ...) into a folder of the test's own;
 * each copy is a module of its own with its own journal. The entries read
 * twenty argument slots whatever the caller passed: sound under the 64-bit
 * convention the tests run with, where the caller owns the stack. */
#include <windows.h>

#include "tests/frame/fakemodule/FakeModule.h"

static FakeModuleCall g_calls[FAKE_MODULE_MAX_CALLS];
static int g_count;
static INT_PTR g_answer;
static FakeModuleProbe g_probe;
static struct {
  int ordinal;
  INT_PTR value;
} g_answers[16];
static int g_answerCount;

#define ARGS20                                                                                                    \
  INT_PTR a0, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5, INT_PTR a6, INT_PTR a7, INT_PTR a8,     \
      INT_PTR a9, INT_PTR a10, INT_PTR a11, INT_PTR a12, INT_PTR a13, INT_PTR a14, INT_PTR a15, INT_PTR a16,      \
      INT_PTR a17, INT_PTR a18, INT_PTR a19
#define PASS20 a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19

static INT_PTR Record(int ordinal, ARGS20)
{
  FakeModuleCall c;
  c.ordinal = ordinal;
  const INT_PTR args[FAKE_MODULE_ARGS] = {PASS20};
  for (int i = 0; i < FAKE_MODULE_ARGS; i++) c.args[i] = args[i];
  if (g_count < FAKE_MODULE_MAX_CALLS) g_calls[g_count++] = c;
  if (g_probe) g_probe(&c);
  for (int i = 0; i < g_answerCount; i++)
    if (g_answers[i].ordinal == ordinal) return g_answers[i].value;
  return g_answer;
}

extern "C" {

const FakeModuleCall *WINAPI FakeModule_Calls(int *count)
{
  *count = g_count;
  return g_calls;
}

void WINAPI FakeModule_Reset(INT_PTR answer, FakeModuleProbe probe)
{
  g_count = 0;
  g_answer = answer;
  g_probe = probe;
  g_answerCount = 0;
}

void WINAPI FakeModule_SetAnswer(int ordinal, INT_PTR value)
{
  for (int i = 0; i < g_answerCount; i++)
    if (g_answers[i].ordinal == ordinal) {
      g_answers[i].value = value;
      return;
    }
  if (g_answerCount < 16) g_answers[g_answerCount++] = {ordinal, value};
}

#define ENTRY(n) \
  INT_PTR WINAPI Entry##n(ARGS20) { return Record(n, PASS20); }
ENTRY(3)
ENTRY(4)
ENTRY(5)
ENTRY(6)
ENTRY(7)
ENTRY(8)
ENTRY(9)
ENTRY(10)
ENTRY(11)
ENTRY(12)
ENTRY(13)
ENTRY(14)
ENTRY(15)
ENTRY(16)
ENTRY(17)
ENTRY(18)
ENTRY(19)
ENTRY(20)
ENTRY(21)
ENTRY(22)
ENTRY(23)
ENTRY(24)
ENTRY(25)
ENTRY(26)
ENTRY(27)
ENTRY(28)
ENTRY(29)
ENTRY(30)
ENTRY(31)
ENTRY(32)
ENTRY(33)
ENTRY(34)
ENTRY(35)
ENTRY(36)
ENTRY(37)
ENTRY(38)
ENTRY(39)
ENTRY(40)
ENTRY(41)
ENTRY(42)
ENTRY(43)
ENTRY(44)
ENTRY(45)
ENTRY(46)
ENTRY(47)
ENTRY(48)
ENTRY(49)
ENTRY(50)
ENTRY(60)
ENTRY(70)

INT_PTR WINAPI TalvoSMS_StatutRDVPatientSansFiche(ARGS20) { return Record(FAKE_SMS_STATUT_RDV, PASS20); }
INT_PTR WINAPI TalvoSMS_AllPatientConfigSmsRdv(ARGS20) { return Record(FAKE_SMS_ALL_PATIENT_CONFIG, PASS20); }
INT_PTR WINAPI TalvoSMS_FichePatientConfigSms(ARGS20) { return Record(FAKE_SMS_FICHE_CONFIG, PASS20); }

}  // extern "C"
