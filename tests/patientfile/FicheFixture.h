/* The patient form of the tests: created under the test display inside a
 * host window, with the current-patient buffers set by hand from fixture
 * records (a CLIENTW and its index entry, a CLIENTW2 record of a given
 * version with its text and rights blocks, a CLIENTW4 block). */
#ifndef TESTS_PATIENTFILE_FICHEFIXTURE_H
#define TESTS_PATIENTFILE_FICHEFIXTURE_H

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheFill.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/AldTable.h"
#include "C/patients/Clie4File.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientsFrameLink.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientFileIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"


/* Dates are packed as (year - 1900) * 10000 + month * 100 + day, so 124, 06 and 15 give 1240615.
   SetUp gives the same day to SetTestDate and to the current date; change both together, or the
   two sources disagree. */
constexpr int32_t kToday = 1240615; /* 15/06/2024 */

/* A CLIENTW2 record of `version` in the current buffer, with its blocks:
 * rights (pair 7), the identity complement (8), telephone 3 (10), e-mail (11)
 * and the 121-byte block (12), each only when given. */
struct Clients2Fixture {
  int version = 13;
  std::string complement, tel3, email;
  std::vector<char> droits;     /* 119 bytes when set */
  std::vector<char> bloc121;    /* 121 bytes when set */
};

/* A zeroed block has no period and no row. Tests patch it by byte offset with SetCount, SetPair
   and AldRow before giving it to PutClients2. */
inline std::vector<char> DroitsVides(void) { return std::vector<char>(DROITS_BLOC_SIZE, 0); }

/* Row n takes 13 bytes from 54: start date, end date, one character, then four bytes of rate. Row
   1 begins at 67, with its character at 75 and its rate at 76. Five rows, n from 0 to 4, end
   exactly at byte 119, the size of the block; n is not checked. The row counter is separate and
   needs SetCount. */
inline void AldRow(std::vector<char> &d, int n, int32_t debut, int32_t fin, char genre, const char *taux)
{
  char *row = d.data() + 54 + 13 * n;
  memcpy(row, &debut, 4);
  memcpy(row + 4, &fin, 4);
  row[8] = genre;
  memcpy(row + 9, taux, 4);
}

/* Here `at` is a byte offset, not an index. Offset 2 holds the number of periods that the page
   tests read back as nombrePeriodes. */
inline void SetCount(std::vector<char> &d, int at, int16_t count) { memcpy(d.data() + at, &count, 2); }

/* Writes the start at `at` and the end four bytes later, so SetPair(d, 30, ...) fills bytes 30 to
   37. The counter is left alone. */
inline void SetPair(std::vector<char> &d, int at, int32_t debut, int32_t fin)
{
  memcpy(d.data() + at, &debut, 4);
  memcpy(d.data() + at + 4, &fin, 4);
}

/* Builds the record in the shared current buffer and returns a pointer into it; nothing goes to
   the file until a test calls WriteClients2Record. The fixed fields come first, then the blocks
   are packed one after the other behind the header, each found again through its offset and length
   pair. */
inline CLIENTW2 *PutClients2(int32_t numero, const Clients2Fixture &fx)
{
  PatientsState *s = GetPatientsState();
  EXPECT_EQ(1, GlobalBlockEnsure(&s->clients2, CLIENTW2_LARGE));
  /* Clears what an earlier call left, and gives a zero offset and length to the pairs of blocks
     that are not supplied. */
  memset(s->clients2.p, 0, s->clients2.size);
  CLIENTW2 *r = (CLIENTW2 *)s->clients2.p;
  r->numero = numero;
  PUT(r->civilite, "MME");
  PUT(r->nom, "DURAND-LONGNOM");
  PUT(r->prenom, "Claire");
  PUT(r->nom2, "MARTIN");
  memcpy(r->naissance, "198504120930", 12);
  r->rangNaissance = '0';
  memcpy(r->qualite, "00", 2);
  r->regime = '0';
  memcpy(r->refAssureur, "A1B2", 4);
  PUT(r->identifiant, "285046912345678");
  r->droitsCode = 1;
  r->droitsDate = 1240101;
  PUT(r->droitsTexte, "Droits ouverts");
  /* Four adjoining fields written by position: 366 + 2 = 368, 368 + 3 = 371, 371 + 4 = 375. The
     lengths leave out the terminator, which would fall on the first byte of the next field. */
  memcpy((char *)r + 366, "01", 2);
  memcpy((char *)r + 368, "691", 3);
  memcpy((char *)r + 371, "0123", 4);
  memcpy((char *)r + 375, "07", 2);
  r->box709 = 'O';
  r->box710 = ' ';
  Clients2Variable *h = Clients2Head(r);
  h->version = (int16_t)fx.version;
  int pos = CLIENTW2_HEADER_END;
  /* Appends one block at pos and notes where it went, counted from the start of the record. With
     119 bytes of rights, pair 7 gets the header end as offset and 119 as length, and the next
     block starts 119 bytes further. An empty block takes no room and leaves its pair at zero. */
  auto add = [&](int pair, const char *data, int len) {
    if (len <= 0) return;
    memcpy((char *)r + pos, data, len);
    h->pairs[pair].offset = (int16_t)pos;
    h->pairs[pair].length = (int16_t)len;
    pos += len;
  };
  add(C2_BLOC_DROITS, fx.droits.data(), (int)fx.droits.size());
  add(C2_BLOC_TEXTE748, fx.complement.data(), (int)fx.complement.size());
  add(C2_BLOC_TEXTE756, fx.tel3.data(), (int)fx.tel3.size());
  add(C2_BLOC_TEXTE760, fx.email.data(), (int)fx.email.size());
  add(C2_BLOC_121, fx.bloc121.data(), (int)fx.bloc121.size());
  /* Computed after the last add, when pos is final. It counts from CLIENTW2_FIXED and not from the
     header end, so the header with its pairs is part of the length even when no block is given. */
  r->longueurVariable = (int16_t)(pos - CLIENTW2_FIXED);
  return r;
}

/* A CLIENTW4 block with the work-accident fields and two text ALD rows. */
inline CLIENTW4 *PutClie4(int32_t numero)
{
  PatientsState *s = GetPatientsState();
  EXPECT_EQ(1, GlobalBlockEnsure(&s->clie4, CLIENTW4_INITIAL));
  memset(s->clie4.p, 0, s->clie4.size);
  CLIENTW4 *b = (CLIENTW4 *)s->clie4.p;
  b->numero = numero;
  char *raw = (char *)b;
  /* Length 3 takes the terminator of "05" along, while the 8-digit dates are copied without one
     and rely on the zeros set above. */
  memcpy(raw + 115, "05", 3);
  memcpy(raw + 118, "20240101", 8);
  memcpy(raw + 131, "20241231", 8);
  memcpy(raw + 144, "2024031501", 10);
  memcpy(raw + 154, "AT-LYON", 7);
  memcpy(raw + 243, "12", 3);
  memcpy(raw + 246, "20230101", 8);
  memcpy(raw + 259, "20231231", 8);
  /* The two text rows are 33 bytes apart: starts at 328 and 361, ends at 341 and 374, digits at
     354 and 387, codes at 356 and 389. The 13 bytes of a date are 12 digits and the terminator. */
  memcpy(raw + 328, "202101010000", 13);
  memcpy(raw + 341, "202112310000", 13);
  raw[354] = '1';
  memcpy(raw + 356, "0100", 5);
  memcpy(raw + 361, "202201010000", 13);
  memcpy(raw + 374, "202212310000", 13);
  raw[387] = '4';
  memcpy(raw + 389, "0103", 5);
  /* The AMC tests compare this text with the second contract control and look for its first letter
     at 430, so changing it changes their expected values. */
  memcpy(raw + 430, "CONTRAT-COLLECTIF-42", 20);
  return b;
}

inline LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

inline HWND MakeHost(void)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "FicheTestHost";
  /* The result is not tested: once an earlier test of the same run has registered the class, this
     call fails and CreateWindowA uses the class already there. */
  RegisterClassA(&wc);
  HWND h = CreateWindowA("FicheTestHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 400, NULL, NULL,
                         wc.hInstance, NULL);
  return h;
}

/* Gives each test an empty patient state and an open form, both rebuilt in SetUp and dropped in
   TearDown. A test puts data in the current buffers with Patient, PutClients2 and PutClie4, then
   calls Fill to show it. The buffers are global, so the order matters: data first, Fill after. */
class FicheTest : public ScriptedTest {
protected:
  std::string dir_;
  HWND host_ = NULL, form_ = NULL;

  void SetUp() override
  {
    ScriptedTest::SetUp();
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    /* The folder is named after the suite and the test, so the files of one test do not meet those
       of another. */
    dir_ = FreshDataDir((std::string(t->test_suite_name()) + "-" + t->name()).c_str());
    Vizova_SetDataDir(dir_.c_str());
    LoadTestResources();
    ResetPatientsState();
    ResetFicheState();
    InstallPatientsInFrame();
    SetTestDate(2024, 6, 15, 10);
    Dedod_SetDateCouranteForTest(kToday);
    host_ = MakeHost();
    form_ = GuiOpenDialog(IDD_FICHE_PATIENT, FichePatient_DlgProc, 0, host_);
    ASSERT_TRUE(form_ != NULL);
  }
  void TearDown() override
  {
    /* The form goes before its host, whose destruction would take the form with it; IsWindow
       covers a test in which the form is already closed. */
    if (form_ && IsWindow(form_)) GuiClose(form_);
    if (host_) DestroyWindow(host_);
    /* Messages still queued by the closing are handled here, before the states they could read are
       reset. */
    GuiPump();
    ResetPatientsState();
    ResetFicheState();
    BtrLibReset();
    Dedod_SetDateCouranteForTest(0);
    Dedod_SetRightsTestsForTest(0, 0, 0);
    ResetClock();
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }

  HWND Page(int prop) { return FichePage(form_, prop); }

  /* A patient made current in the buffers: record and index entry. */
  CLIENTW *Patient(int32_t numero = 42)
  {
    CLIENTW c = MakeClient(numero, "DURAND", "Claire", "A042");
    PUT(c.civilite, "MME");
    PUT(c.telephone1, "0478123456");
    /* A patient whose payer is its own number pays for itself. */
    c.payeur = numero;
    c.etatAlerte = '3';
    PUT(c.note, "Allergie pénicilline");
    PUT(c.numSS, "285046912345678");
    PUT(c.libre1, "Libre un");
    memcpy(ClientCourant(), &c, sizeof c);
    /* The entry is built from the record, then gets different texts: "DURAND" in the record,
       "DURAND DE LA TOUR" in the entry. A control thus shows which of the two it was filled from. */
    tag_clie3Indx e = MakeEntry(c);
    PUT(e.civilite, "MADAME");
    PUT(e.nom, "DURAND DE LA TOUR");
    PUT(e.prenom, "CLAIRE MARIE");
    PUT(e.adresse1, "12 RUE DES LILAS PROLONGEE");
    PUT(e.telephone1, "04 78 12 34 56");
    memcpy(IndexCourant(), &e, sizeof e);
    return ClientCourant();
  }

  int Fill(void) { return AttribNewChamps(form_); }
};

/* A control's text without its trailing blanks (fields of n characters keep them). */
inline std::string Text(HWND dlg, int id)
{
  std::string t = GuiText(dlg, id);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}


#endif
