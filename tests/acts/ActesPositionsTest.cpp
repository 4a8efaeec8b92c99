/* The list order written into PARACT.DAT, and the sub-act text of a group act. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "C/acts/ActesListe.h"
#include "C/tables/ActeLookups.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/DeuxPostes.h"
#include "tests/support/TestSupport.h"

namespace {

// The order is the reverse of the alphabetical one, so positions numbered by code instead of by
// list line would come out as 3, 2, 1 and fail.
const char *const codes[] = {"SC12  ", "HBLD01", "DETA  "};

class ActesPositionsTest : public ActeTablesTest {
protected:
  static void Acte(const char *code)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, code, 6);
    memcpy(a->famille, "01", 2);
    // Position 9 is neither the 0 of a reset nor one of the 1 to 3 that a list of three can give,
    // so a 9 read back means the record was not rewritten.
    a->positionListe = 9;
    ASSERT_EQ(0, WriteActePara(code, 0));
  }
  /* The three acts of `codes`, stored with position 9 and listed in that order. */
  static HWND ListeDesActes(void)
  {
    HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_OWNERDRAWFIXED, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    for (const char *c : codes) {
      // Storing the act also leaves it in the shared record, from which the next call builds the
      // list item. The two calls must stay in this order.
      Acte(c);
      // A negative result means the item was not added. ADD_FAILURE is used because the ASSERT
      // macros need a function returning void.
      if (AjouteActeDansListe(list, 0, 1) < 0) ADD_FAILURE() << c;
    }
    return list;
  }
  // Reads the value from the table and not from the list item. The read replaces the shared
  // current act.
  static int PositionStockee(const char *code)
  {
    EXPECT_EQ(0, FindActeParaByCodeOpen(code));
    return GetNactePara()->positionListe;
  }
  static int FindActeParaByCodeOpen(const char *code)
  {
    if (!OpenBtrActePara()) return -1;
    // The status is kept before the close, whose own result would say nothing about the search.
    // The close matches the open above, so no reference to the table is left behind.
    const int st = FindActeParaByCode(code);
    BtrActeParaOperation(B_CLOSE, 0);
    return st;
  }
};

TEST_F(ActesPositionsTest, PositionsOneToNThenResetToZero)
{
  HWND list = ListeDesActes();
  ASSERT_TRUE(list != NULL);
  EXPECT_EQ(0, EcritPositionsActes(list, 0));
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(i + 1, PositionStockee(codes[i])) << codes[i];
    // The blocks in the list must follow the file, or a later sort or drawing would use the old
    // position.
    EXPECT_EQ(i + 1, GetActeListeItem(list, i)->acte.positionListe);
  }
  EXPECT_EQ(0, EcritPositionsActes(list, 1));
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(0, PositionStockee(codes[i]));
    EXPECT_EQ(0, GetActeListeItem(list, i)->acte.positionListe);
  }
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  DestroyWindow(list);
}

TEST_F(ActesPositionsTest, AnActThatCannotBeReadIsReportedAndStopsTheWriting)
{
  HWND list = ListeDesActes();
  ASSERT_TRUE(list != NULL);
  // Removing the second of the three acts puts the failure in the middle: the act before it keeps
  // its new position 1, as nothing is rolled back, and the one after it keeps 9.
  ASSERT_EQ(0, DeleteActePara("HBLD01"));
  AttendErreur();
  EXPECT_EQ(B_KEY_NOT_FOUND, EcritPositionsActes(list, 0));
  EXPECT_EQ(1, PositionStockee("SC12  "));
  EXPECT_EQ(9, PositionStockee("DETA  ")) << "nothing written after the failure";
  EXPECT_EQ(0, GetActeSoinState()->acteRefs) << "the table released";
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  DestroyWindow(list);
}

/* ---- another workstation holding an act's lock ---- */

const char ENV_VERROU[] = "TALVO_ACTES_VERROU";

/* Another workstation: holds the lock of act HBLD01 until let go. Nothing
 * to do in an ordinary run. */
TEST(ActesAutrePoste, Verrouille)
{
  const VerrouDuPoste poste(ENV_VERROU);
  // This test is the body of a second process, which the test below starts by name. An ordinary
  // run stops here.
  if (!poste.Lance()) GTEST_SKIP() << "started by ActesPositionsTest";
  ASSERT_TRUE(poste.Ok());
  Vizova_SetDataDir(poste.Dossier().c_str());
  GetFrameState()->cabinetCourant = 1;
  ASSERT_TRUE(OpenBtrActePara());
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  k->cabinet = 1;
  memcpy(k->code, "HBLD01", 6);
  // The lock kind is added to the operation code. The no-wait form returns a status at once if the
  // record is already taken.
  ASSERT_EQ(0, BtrActeParaOperation(B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK, 0));
  // The close must come after this call, since closing the file gives up the lock.
  poste.Verrouille();
  BtrActeParaOperation(B_CLOSE, 0);
}

TEST_F(ActesPositionsTest, AnActLockedByAnotherWorkstationIsReportedAndStopsTheWriting)
{
  HWND list = ListeDesActes();
  ASSERT_TRUE(list != NULL);
  // Started only once the list is built, because storing HBLD01 would itself run into the lock.
  // The name passed must match the suite and test above, and dir_ makes both processes work on the
  // same table.
  PosteQuiVerrouille autre("ActesAutrePoste.Verrouille", ENV_VERROU, dir_);
  ASSERT_TRUE(autre.Pret()) << "the other workstation took no lock";
  BtrLibSetTimeouts(5000, 200);
  AttendErreur();
  const int st = EcritPositionsActes(list, 0);
  EXPECT_TRUE(st == B_RECORD_LOCKED || st == B_FILE_LOCKED) << st;
  EXPECT_EQ(1u, QxMsgScript_Shown().size()) << "reported";
  // The lock is released before the positions are read back, so that these reads cannot be held up
  // by it.
  autre.Libere();
  EXPECT_EQ(1, PositionStockee("SC12  "));
  EXPECT_EQ(9, PositionStockee("HBLD01"));
  EXPECT_EQ(9, PositionStockee("DETA  ")) << "nothing written after the lock";
  EXPECT_EQ(0, GetActeSoinState()->acteRefs) << "the table released";
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  DestroyWindow(list);
}

// Each code takes nine characters, " - " and its six, so three codes make 27. The zero left at
// byte 18 of the area ends the list.
TEST(FormatListeSousActesTest, NineCharactersACodeWhileTheyFit)
{
  char zone[160];
  memset(zone, 0, sizeof zone);
  memcpy(zone, "HBLD01HBLD02DETA  ", 18);
  char t[64];
  EXPECT_EQ(27, FormatListeSousActes(t, sizeof t, zone));
  EXPECT_EQ(std::string(" - HBLD01 - HBLD02 - DETA  "), t);
  EXPECT_EQ(27, FormatListeSousActes(t, 28, zone)) << "27 characters and the zero byte";
  EXPECT_EQ(18, FormatListeSousActes(t, 27, zone)) << "no room left for the zero byte";
  EXPECT_EQ(std::string(" - HBLD01 - HBLD02"), t);
  // 160 bytes hold 26 whole codes of 6, and the 4 bytes left over are not shown: 26 * 9 = 234
  // characters, which `grand` has room for.
  memset(zone, 'A', sizeof zone);
  char grand[300];
  EXPECT_EQ(26 * 9, FormatListeSousActes(grand, sizeof grand, zone)) << "never beyond the 160-byte area";
  // A blank in the first place of a code ends the list as well, here before anything is written,
  // and the text must still be closed.
  zone[0] = ' ';
  EXPECT_EQ(0, FormatListeSousActes(t, sizeof t, zone));
  EXPECT_EQ(0, t[0]);
}

}  // namespace
