/* Fixtures of the patient tests: a fresh data folder per test, patient
 * records and index entries built field by field, and direct reads of the
 * files through objects of their own (never through the shared buffers). */
#ifndef TESTS_PATIENTS_PATIENTFIXTURES_H
#define TESTS_PATIENTS_PATIENTFIXTURES_H

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/PatientKeys.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

inline void PutText(char *field, size_t width, const char *text)
{
  memset(field, ' ', width);
  size_t n = strlen(text);
  memcpy(field, text, n < width ? n : width);
}
#define PUT(field, text) PutText(field, sizeof(field), text)

/* A patient record as the form would write it. */
inline CLIENTW MakeClient(int32_t numero, const char *nom, const char *prenom, const char *dossier = NULL)
{
  CLIENTW c;
  memset(&c, 0, sizeof c);
  char d[8];
  snprintf(d, sizeof d, "%6.6s", dossier ? dossier : std::to_string(numero).c_str());
  memcpy(c.dossier, d, 6);
  c.numero = numero;
  PUT(c.civilite, "M");
  PUT(c.nom, nom);
  PUT(c.prenom, prenom);
  c.cabinet = 1;
  PUT(c.adresse1, "12 rue des Lilas");
  PUT(c.ville, "Lyon");
  PUT(c.codePostal, "69003");
  c.dateNaissance = 850412;
  c.payeur = numero;
  c.planTraitement = 'N';
  c.appariement = (uint16_t)(0x4000 + numero * 7);
  c.soldes[0] = 1234;
  c.motFinal = 0;
  return c;
}

/* Its index entry: the long normalised forms. */
inline tag_clie3Indx MakeEntry(const CLIENTW &c)
{
  tag_clie3Indx e;
  memset(&e, 0, sizeof e);
  e.numero = c.numero;
  PUT(e.civilite, "M");
  memcpy(e.nom, c.nom, sizeof c.nom);
  memset(e.nom + sizeof c.nom, ' ', sizeof e.nom - sizeof c.nom);
  Dedod_NormaliseNom(e.nom, sizeof e.nom);
  memcpy(e.prenom, c.prenom, sizeof c.prenom);
  memset(e.prenom + sizeof c.prenom, ' ', sizeof e.prenom - sizeof c.prenom);
  Dedod_NormalisePrenom(e.prenom, sizeof e.prenom);
  memcpy(e.dossier, c.dossier, 6);
  e.payeur = c.payeur;
  PUT(e.adresse1, "12 RUE DES LILAS");
  PUT(e.codePostal, "69003");
  e.appariement = c.appariement;
  return e;
}

/* The stored CLIENTS2.DAT record of a patient, whole, read through an object
 * of its own; empty when it is missing. */
inline std::vector<char> StoredClients2(int32_t numero)
{
  BtrClients2 t(NULL);
  std::vector<char> out;
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(CLIENTW2_LARGE)) return out;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, &numero, 4);
  if (t.Index(B_GET_EQUAL, 0, 0) != B_OK) return out;
  out.assign((char *)t.pRec, (char *)t.pRec + t.RecLen);
  return out;
}

/* A CLIENTS2.DAT record of the fixed part only, as the card read writes it. */
inline void InsertClients2(int32_t numero, const char *qualite = "00", std::vector<int32_t> famille = {})
{
  BtrClients2 t(NULL);
  ASSERT_EQ(B_OK, t.Open(0, 0));
  ASSERT_TRUE(t.EnsureRecordCapacity(CLIENTW2_FIXED));
  CLIENTW2 r;
  memset(&r, 0, sizeof r);
  r.numero = numero;
  memcpy(r.qualite, qualite, 2);
  for (size_t i = 0; i < famille.size(); i++) r.famille[i] = famille[i];
  memcpy(t.pRec, &r, sizeof r);
  t.RecLen = CLIENTW2_FIXED;
  ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
}

inline CLIENTW2 StoredC2(int32_t numero)
{
  CLIENTW2 r;
  memset(&r, 0, sizeof r);
  std::vector<char> v = StoredClients2(numero);
  if (v.size() >= sizeof r) memcpy(&r, v.data(), sizeof r);
  return r;
}

/* The stored record of a patient, read through an object of its own. 1 when read. */
inline int LitClientStocke(int32_t numero, CLIENTW *out)
{
  BtrClient t(NULL);
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(CLIENTW_SIZE)) return 0;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, &numero, 4);
  if (t.Index(B_GET_EQUAL, 0, 0) != B_OK) return 0;
  memcpy(out, t.pRec, sizeof *out);
  return 1;
}

/* The parent's side of a two-process test: the second workstation is this
 * test program again, started on the test `childTest` with "task|data
 * folder|parent id" in the environment variable `var`; it signals the event
 * "ready" and waits for "release", both named after `prefix` and the parent. */
inline std::string EvenementDeuxPostes(const char *prefix, DWORD parent, const char *what)
{
  return std::string(prefix) + "_" + std::to_string(parent) + "_" + what;
}
/* The child's side: its task from `var` ("task|data folder|parent id"); the
 * data folder becomes the program's and the patient records start afresh.
 * false when the variable is not set (the test then runs as a plain one). */
struct TacheSecondPoste {
  std::string task, dir;
  DWORD parent = 0;
};
inline bool LitTacheSecondPoste(const char *var, TacheSecondPoste *out)
{
  const char *v = getenv(var);
  if (!v) return false;
  std::string s = v;
  size_t p1 = s.find('|'), p2 = s.rfind('|');
  out->task = s.substr(0, p1);
  out->dir = s.substr(p1 + 1, p2 - p1 - 1);
  out->parent = (DWORD)strtoul(s.c_str() + p2 + 1, NULL, 10);
  Vizova_SetDataDir(out->dir.c_str());
  ResetPatientsState();
  return true;
}
/* The child's side of the parent's events (SecondPoste): Pret says it is
 * ready, then waits until the parent lets it go. */
struct EvenementsEnfant {
  HANDLE ready = NULL, release = NULL;
  bool Ouvre(const char *prefix, DWORD parent)
  {
    ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EvenementDeuxPostes(prefix, parent, "ready").c_str());
    release = OpenEventA(SYNCHRONIZE, FALSE, EvenementDeuxPostes(prefix, parent, "release").c_str());
    return ready && release;
  }
  void Pret(void)
  {
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
  }
};
struct SecondPoste {
  HANDLE ready = NULL, release = NULL, child = NULL;
  void Ouvre(const char *prefix)
  {
    ready = CreateEventA(NULL, TRUE, FALSE, EvenementDeuxPostes(prefix, GetCurrentProcessId(), "ready").c_str());
    release = CreateEventA(NULL, TRUE, FALSE, EvenementDeuxPostes(prefix, GetCurrentProcessId(), "release").c_str());
  }
  HANDLE Lance(const char *childTest, const char *var, const std::string &task, const std::string &dir)
  {
    return StartThisProgramOn(childTest, var, task + "|" + dir + "|" + std::to_string(GetCurrentProcessId()));
  }
  /* Starts the child and waits until it is ready. */
  void Demarre(const char *childTest, const char *var, const std::string &task, const std::string &dir)
  {
    child = Lance(childTest, var, task, dir);
    ASSERT_NE(nullptr, child);
    HANDLE both[2] = {ready, child};
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, both, FALSE, 60000)) << "the second process did not get ready";
  }
  /* The child killed where it waits. */
  void Tue(void)
  {
    ASSERT_TRUE(TerminateProcess(child, 9));
    WaitForSingleObject(child, 10000);
    CloseHandle(child);
    child = NULL;
  }
  void Ferme(void)
  {
    if (child) {
      SetEvent(release);
      if (WaitForSingleObject(child, 10000) != WAIT_OBJECT_0) TerminateProcess(child, 1);
      CloseHandle(child);
      child = NULL;
    }
    CloseHandle(ready);
    CloseHandle(release);
  }
};

/* Creates a patient in the files through the writer of record and entry
 * (the current-patient buffers hold it afterwards). */
inline void InsertPatientFixture(const CLIENTW &c, const tag_clie3Indx &e)
{
  memcpy(ClientCourant(), &c, sizeof c);
  memcpy(IndexCourant(), &e, sizeof e);
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(0, InsertClientAndIndex());
  CloseClientFile();
}
inline void InsertPatientFixture(const CLIENTW &c) { InsertPatientFixture(c, MakeEntry(c)); }

class PatientFilesTest : public ::testing::Test {
protected:
  std::string dir_;
  void SetUp() override
  {
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = FreshDataDir((std::string(t->test_suite_name()) + "-" + t->name()).c_str());
    Vizova_SetDataDir(dir_.c_str());
    LoadTestResources(); /* the string table, as the running program has it */
    ResetPatientsState();
  }
  void TearDown() override
  {
    ResetPatientsState();
    BtrLibReset();
    Vizova_SetDataDir(NULL);
  }

  /* Creates the patient through the writer of record and entry. */
  static void Insert(const CLIENTW &c, const tag_clie3Indx *entry = NULL)
  {
    InsertPatientFixture(c, entry ? *entry : MakeEntry(c));
  }
  static CLIENTW Insert(int32_t numero, const char *nom, const char *prenom, const char *dossier = NULL)
  {
    CLIENTW c = MakeClient(numero, nom, prenom, dossier);
    Insert(c);
    return c;
  }

  /* The stored record of a patient, read through an object of its own. */
  static int ReadStored(int32_t numero, CLIENTW *out) { return LitClientStocke(numero, out); }
  static int ReadStoredEntry(int32_t numero, tag_clie3Indx *out)
  {
    BtrClie3Indx t(NULL);
    if (t.Open(0, 0) != B_OK) return 0;
    return t.LitParNumero(numero, out) == B_OK;
  }
  static int CountRecords(BtrBase *t)
  {
    if (t->Open(0, 0) != B_OK || !t->EnsureRecordCapacity(32767)) return -1;
    int n = 0;
    int st = t->Index(B_STEP_FIRST, 0, 0);
    while (st == B_OK) {
      n++;
      st = t->Index(B_STEP_NEXT, 0, 0);
    }
    return n;
  }
};

inline ::testing::AssertionResult SameBytes(const void *a, const void *b, size_t n)
{
  const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
  for (size_t i = 0; i < n; i++)
    if (x[i] != y[i])
      return ::testing::AssertionFailure() << "first difference at byte " << i << ": " << (int)x[i] << " / "
                                           << (int)y[i];
  return ::testing::AssertionSuccess();
}

/* Runs the message-box script around a block: answers in order, and every
 * box that came is returned. */
struct BoxScript {
  explicit BoxScript(std::initializer_list<int> answers)
  {
    QxMsgScript_Begin();
    for (int a : answers) QxMsgScript_Answer(a);
  }
  std::vector<QxMsgShown> End(std::string *problems = NULL)
  {
    std::vector<QxMsgShown> shown = QxMsgScript_Shown();
    std::string p;
    ok = QxMsgScript_End(&p);
    if (problems) *problems = p;
    return shown;
  }
  int ok = 0;
};

/* A test on a data folder of its own, with the resource library, fresh
 * patient buffers and the message-box and dialog scripts. */
class PatientDataTest : public ScriptedTest {
protected:
  std::string dir_;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = FreshDataDir((std::string(t->test_suite_name()) + "-" + t->name()).c_str());
    Vizova_SetDataDir(dir_.c_str());
    LoadTestResources();
    ResetPatientsState();
  }
  void TearDown() override
  {
    ResetPatientsState();
    BtrLibReset();
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
};

#endif
