/* Fixture of the code-table editor tests: a fresh data folder with practice
 * 1 current (ActeTablesTest), the clock fixed on 15/03/2024, the dual
 * display and the euro as working currency on, and helpers that write and
 * read the three tables' records directly, as another workstation would. */
#ifndef TESTS_ACTS_CODESTABLESFIXTURE_H
#define TESTS_ACTS_CODESTABLESFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/acts/CodesTableEditeur.h"
#include "C/acts/CodesTables.h"
#include "C/frame/Clock.h"
#include "C/tables/ActeSoinClasses.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CodeTablesIds.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"

/* 15/03/2024, the fixed day of every test. */
const int32_t kAujourdhui = 1240315;

/* Writes exactly two digits and no terminator, 1 giving "01". The detour through t keeps
   snprintf's closing zero off the code that follows the number in a record. */
inline void Chiffres(int cabinet, char out[2])
{
  char t[8];
  snprintf(t, sizeof t, "%2.2d", cabinet);
  memcpy(out, t, 2);
}

/* ---- CODESFD.DAT ---- */

inline CodeTranspoRec Transpo(int cabinet, const char *code, int32_t m1, int32_t m2, int32_t m3, int32_t d1,
                              int32_t d2, const char *devises = "OOO", const char *commentaire = "")
{
  CodeTranspoRec r;
  /* Everything not set below is zero, which lets the tests compare whole records with memcmp. */
  memset(&r, 0, sizeof r);
  Chiffres(cabinet, r.cabinet);
  char c[8];
  /* The code is padded with blanks and cut to six characters, "SC12" giving "SC12" and two blanks. */
  snprintf(c, sizeof c, "%-6.6s", code);
  memcpy(r.code, c, 6);
  /* The record repeats the third character of its code here ('1' for "SC12"); the save test
     expects the dialog to do the same. */
  r.octet10 = c[2];
  r.montants1[0] = m1;
  r.montants1[1] = m2;
  r.montants1[2] = m3;
  r.date1 = d1;
  r.date2 = d2;
  memcpy(r.devise, devises, 3);
  /* 151 counts the closing zero, so at most 150 characters of text are stored and the bytes after
     them stay zero. */
  snprintf(r.commentaire, 151, "%s", commentaire);
  return r;
}

/* Returns void because the ASSERT macros require it. A failed one leaves this helper but not the
   test that called it. */
inline void EcritTranspo(const CodeTranspoRec &r)
{
  ASSERT_EQ(1, OpenBtrCodeTranspo());
  *GetCodeTranspoRecord() = r;
  ASSERT_EQ(B_OK, BtrCodeTranspoOperation(B_INSERT, NULL, 1));
  BtrCodeTranspoOperation(B_CLOSE, NULL, 1);
}

/* 1 and the record when the practice holds the code. */
inline int LitTranspo(int cabinet, const char *code, CodeTranspoRec *out)
{
  /* A table that does not open gives 0, just like a code that is not found. */
  if (!OpenBtrCodeTranspo()) return 0;
  char key[16] = {0};
  Chiffres(cabinet, key);
  /* The key is the two digits and then the padded code: practice 1 and "EXIST" make "01EXIST" and
     one blank. */
  snprintf(key + 2, 8, "%-6.6s", code);
  int st = BtrCodeTranspoOperation(B_GET_EQUAL, key, 1);
  /* The record is copied out before the close because the buffer is shared by the operations. A
     null out asks only whether the code exists. */
  if (st == B_OK && out) *out = *GetCodeTranspoRecord();
  BtrCodeTranspoOperation(B_CLOSE, NULL, 1);
  return st == B_OK;
}

/* Deletes the record of (practice, code) that r names. */
inline void SupprimeTranspo(const CodeTranspoRec &r)
{
  ASSERT_EQ(1, OpenBtrCodeTranspo());
  char key[16] = {0};
  /* Copies the two practice digits and the six code characters in one go, so it depends on the two
     fields being side by side in the record. */
  memcpy(key, r.cabinet, 8);
  /* A Btrieve delete acts on the current record, so this read has to come first. */
  ASSERT_EQ(B_OK, BtrCodeTranspoOperation(B_GET_EQUAL, key, 1));
  ASSERT_EQ(B_OK, BtrCodeTranspoOperation(B_DELETE, NULL, 1));
  BtrCodeTranspoOperation(B_CLOSE, NULL, 1);
}

/* Counts the entries of all practices together, whereas Nb() counts the lines of the open list. -1
   sets a table that did not open apart from an empty one. */
inline int NbTranspo(void)
{
  if (!OpenBtrCodeTranspo()) return -1;
  char key[16] = {0};
  int n = 0;
  for (int st = BtrCodeTranspoOperation(B_GET_GE, key, 1); st == B_OK; st = BtrCodeTranspoOperation(B_GET_NEXT, NULL, 1))
    n++;
  BtrCodeTranspoOperation(B_CLOSE, NULL, 1);
  return n;
}

/* ---- CODESECU.DAT ---- */

inline CodeSecuRec Secu(int cabinet, const char *code, int32_t m1, int32_t m2, int32_t m3, int32_t d1, int32_t d2,
                        const char *devises = "OOO")
{
  CodeSecuRec r;
  memset(&r, 0, sizeof r);
  Chiffres(cabinet, r.cabinet);
  char c[8];
  /* Codes are five characters in this table, not six: "RQD" gets two blanks. */
  snprintf(c, sizeof c, "%-5.5s", code);
  memcpy(r.code, c, 5);
  r.montant[0] = m1;
  r.montant[1] = m2;
  r.montant[2] = m3;
  r.date1 = d1;
  r.date2 = d2;
  memcpy(r.devise, devises, 3);
  return r;
}

/* Same steps as EcritTranspo, through the shared record buffer, but these operations take no key
   number. */
inline void EcritSecu(const CodeSecuRec &r)
{
  ASSERT_EQ(1, OpenBtrCodeSS());
  *GetCodeSSRecord() = r;
  ASSERT_EQ(B_OK, BtrCodeSSOperation(B_INSERT, NULL));
  BtrCodeSSOperation(B_CLOSE, NULL);
}

/* Like LitTranspo, gives 0 both for a missing code and for a table that does not open, and accepts
   a null out. */
inline int LitSecu(int cabinet, const char *code, CodeSecuRec *out)
{
  if (!OpenBtrCodeSS()) return 0;
  char key[CODESECU_KEY_LEN] = {0};
  Chiffres(cabinet, key);
  snprintf(key + 2, 8, "%-5.5s", code);
  int st = BtrCodeSSOperation(B_GET_EQUAL, key);
  if (st == B_OK && out) *out = *GetCodeSSRecord();
  BtrCodeSSOperation(B_CLOSE, NULL);
  return st == B_OK;
}

inline void SupprimeSecu(const CodeSecuRec &r)
{
  ASSERT_EQ(1, OpenBtrCodeSS());
  char key[CODESECU_KEY_LEN] = {0};
  /* Seven bytes: two digits of practice and five of code. */
  memcpy(key, r.cabinet, 7);
  ASSERT_EQ(B_OK, BtrCodeSSOperation(B_GET_EQUAL, key));
  ASSERT_EQ(B_OK, BtrCodeSSOperation(B_DELETE, NULL));
  BtrCodeSSOperation(B_CLOSE, NULL);
}

inline int NbSecu(void)
{
  if (!OpenBtrCodeSS()) return -1;
  char key[CODESECU_KEY_LEN] = {0};
  int n = 0;
  for (int st = BtrCodeSSOperation(B_GET_GE, key); st == B_OK; st = BtrCodeSSOperation(B_GET_NEXT, NULL)) n++;
  BtrCodeSSOperation(B_CLOSE, NULL);
  return n;
}

/* ---- CCAMCDTR.DAT ---- */

inline CodeTranspoCCAMRec Ccam(const char *ccam, const char *code, int32_t m1, int32_t d1)
{
  CodeTranspoCCAMRec r;
  memset(&r, 0, sizeof r);
  char t[16];
  /* The record begins with the CCAM code on seven characters and the code on three, so "HBLD001"
     and "FD" give "HBLD001FD" and one blank. There is no practice number. */
  snprintf(t, sizeof t, "%-7.7s%-3.3s", ccam, code);
  memcpy(&r, t, 10);
  r.montants1[0] = m1;
  r.date1 = d1;
  return r;
}

inline void EcritCcam(const CodeTranspoCCAMRec &r)
{
  int st;
  BtrCodeTranspoCCAM *t = OpenTable<BtrCodeTranspoCCAM>(&st);
  ASSERT_TRUE(t != NULL);
  memcpy(t->pRec, &r, sizeof r);
  t->RecLen = CODETRANSPOCCAM_LEN;
  /* EXPECT and not ASSERT, which would return at once and skip the delete below. */
  EXPECT_EQ(B_OK, t->Index(B_INSERT, 0, 0));
  delete t;
}

/* Every record of the table, in key order. */
inline std::vector<CodeTranspoCCAMRec> LitCcam(void)
{
  std::vector<CodeTranspoCCAMRec> v;
  int st;
  BtrCodeTranspoCCAM *t = OpenTable<BtrCodeTranspoCCAM>(&st);
  /* An empty vector therefore means either no records or no table. */
  if (!t) return v;
  for (st = t->Index(B_GET_FIRST, 0, 0); st == B_OK; st = t->Index(B_GET_NEXT, 0, 0))
    v.push_back(*(const CodeTranspoCCAMRec *)t->pRec);
  delete t;
  return v;
}

class CodesTablesTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    /* Dates that the dialogs fill in themselves come from this clock, which is why tests can
       expect kAujourdhui. */
    SetTestDate(2024, 3, 15, 10, 0, 0);
    Qctrl_SetDoubleAffichage(1);
    Zeruda_SetEuroMonnaieTravail(1);
  }
  void TearDown() override
  {
    /* The dialog is closed while the clock and the data it was opened with are still in place. */
    Ferme();
    ResetClock();
    /* Some tests turn these two settings off, so they are put back for whatever runs next. */
    Qctrl_SetDoubleAffichage(1);
    Zeruda_SetEuroMonnaieTravail(1);
    ActeTablesTest::TearDown();
  }
  /* One dialog is open at a time: the previous one is closed first, along with any unfinished
     edit. sortie reaches the dialog as its creation parameter, and a buffer there opens it for
     picking. Returns NULL on failure, hence the ASSERT_TRUE around the calls. */
  HWND Ouvre(UINT templ, DLGPROC proc, char *sortie = NULL)
  {
    Ferme();
    dlg_ = GuiOpenDialog(templ, proc, (LPARAM)sortie);
    list_ = dlg_ ? GetDlgItem(dlg_, IDC_CODES_LISTE) : NULL;
    return dlg_;
  }
  void Ferme(void)
  {
    if (dlg_) GuiClose(dlg_);
    /* Clearing both handles makes a second call harmless, as when a test closes the dialog itself
       before TearDown. */
    dlg_ = list_ = NULL;
  }
  /* The edit row's field `id` (a child of the list). */
  void Tape(int id, const char *texte) { GuiSetText(list_, id, texte); }
  std::string Champ(int id) { return GuiText(list_, id); }
  /* Edit mode is judged by what the user sees, the row's amount 1 field being visible. */
  int EnEdition(void) { return GuiIsVisible(list_, IDC_CODES_MONTANT1); }
  int Nb(void) { return GuiItemCount(dlg_, IDC_CODES_LISTE); }
  int Selection(void) { return (int)SendMessageA(list_, LB_GETCURSEL, 0, 0); }
  /* Selects the entry whose sort code is `code` (padded as the table pads it). */
  int Choisit(const char *code)
  {
    const CodesTableDef *def = GetCodesEditeurEtat()->def;
    char c[16];
    /* Width and precision are both codeLen, so the code is padded and cut to the length the open
       dialog's table uses. */
    snprintf(c, sizeof c, "%-*.*s", def->codeLen, def->codeLen, code);
    int i = ChercheCodeListe(list_, def, c);
    /* An unknown code leaves the selection alone and returns -1. */
    if (i >= 0) GuiSelect(dlg_, IDC_CODES_LISTE, i);
    GuiPump();
    return i;
  }
  void Clique(int id)
  {
    EXPECT_EQ(1, GuiClick(dlg_, id)) << "button " << id;
    /* Runs the messages the click left in the queue, so the caller can check the result at once. */
    GuiPump();
  }

  HWND dlg_ = NULL;
  HWND list_ = NULL;
};

#endif
