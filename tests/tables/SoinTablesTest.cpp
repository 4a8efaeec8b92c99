/* The shared care tables: SOINS.DAT's object and its working line, the CCAM
 * detail's read, move and delete, and the observation of a line with its
 * mark kept in step. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "tests/tables/ActeTablesFixture.h"

namespace {

const int32_t JOUR = 1240315;

soinW Ligne(int32_t date, int32_t num)
{
  soinW s;
  memset(&s, 0, sizeof s);
  memcpy(s.codeActe, "SC12  ", 6);
  s.numPatient = 12;
  s.date = date;
  s.cabinet = 1;
  s.zones[0] = 36;
  s.numSoin = num;
  s.marqueObs = 'N';
  s.type = SOIN_TYPE_REALISE;
  return s;
}

void Insere(const soinW &s)
{
  *GetSoinW() = s;
  ASSERT_EQ(0, BtrSoinOperation(B_INSERT, 0));
}

/* The line as stored in SOINS.DAT. */
soinW Stockee(int32_t date, int32_t num)
{
  SetSoinKey1(date, num);
  EXPECT_EQ(0, BtrSoinOperation(B_GET_EQUAL, 1));
  return *GetSoinW();
}

}  // namespace

class SoinTablesTest : public SoinsOuvertsTest {};

TEST_F(SoinTablesTest, OperationsNeedAnOpenTable)
{
  EXPECT_EQ(0, BtrSoinOperation(B_CLOSE, 0));
  EXPECT_EQ(B_TABLE_NOT_OPEN, BtrSoinOperation(B_GET_FIRST, 0));
  EXPECT_EQ(B_TABLE_NOT_OPEN, BtrSoinOperation(B_INSERT, 0));
  EXPECT_EQ(0, BtrSoinOperation(B_CLOSE, 0)) << "closing twice";
  EXPECT_EQ(B_TABLE_NOT_OPEN, BtrSoin2Operation(B_GET_FIRST, 0, 0));
  ASSERT_EQ(1, OpenBtrSoin());
  ASSERT_EQ(1, OpenBtrSoin()) << "already open";
}

TEST_F(SoinTablesTest, ExistenceTestKeepsTheWorkingLine)
{
  Insere(Ligne(JOUR, 3));
  soinW travail = Ligne(1200101, 99);
  memcpy(travail.libelle, "en cours de saisie  ", 20);
  *GetSoinW() = travail;
  EXPECT_EQ(1, SoinExists(3, JOUR));
  EXPECT_EQ(0, SoinExists(4, JOUR));
  EXPECT_EQ(0, SoinExists(0, JOUR));
  EXPECT_EQ(0, SoinExists(3, 0));
  EXPECT_EQ(0, memcmp(&travail, GetSoinW(), sizeof travail));
  EXPECT_EQ(B_KEY_NOT_FOUND, BtrSoinOperation(B_GET_EQUAL, 1)) << "the shared object is still usable";
}

TEST_F(SoinTablesTest, DetailIsReadMovedAndDeleted)
{
  ASSERT_EQ(1, OpenBtrSoin2());
  soinW2 *d = GetSoinW2();
  ASSERT_NE(nullptr, d);
  Motif(d, sizeof *d, 6);
  d->date = JOUR;
  d->numSoin = 1;
  const soinW2 ecrit = *d;
  ASSERT_EQ(0, BtrSoin2Operation(B_INSERT, JOUR, 1));
  CloseBtrSoin2();
  EXPECT_EQ(nullptr, GetSoinW2());

  soinW2 lu;
  Motif(&lu, sizeof lu, 1);
  EXPECT_EQ(0, ReadSoin2(2, JOUR, 1, &lu));
  EXPECT_EQ(0, lu.prixUnitaire | lu.date) << "cleared when not found";
  EXPECT_EQ(0, ReadSoin2(1, JOUR, 0, &lu)) << "not open and not asked to open";
  ASSERT_EQ(1, ReadSoin2(1, JOUR, 1, &lu));
  EXPECT_EQ(0, memcmp(&ecrit, &lu, sizeof lu));

  EXPECT_EQ(1, ChangeKeysSoin2(1, 5, JOUR, JOUR + 1, 1));
  EXPECT_EQ(0, ReadSoin2(1, JOUR, 1, NULL));
  ASSERT_EQ(1, ReadSoin2(5, JOUR + 1, 1, &lu));
  EXPECT_EQ(0, memcmp((const char *)&ecrit + 8, (const char *)&lu + 8, sizeof lu - 8));
  EXPECT_EQ(0, ChangeKeysSoin2(1, 6, JOUR, JOUR, 1)) << "nothing under the old key";

  EXPECT_EQ(1, DeleteSoin2(5, JOUR + 1));
  EXPECT_EQ(0, ReadSoin2(5, JOUR + 1, 1, NULL));
  EXPECT_EQ(0, DeleteSoin2(5, JOUR + 1));
}

TEST_F(SoinTablesTest, ObservationKeepsTheMarkInStep)
{
  Insere(Ligne(JOUR, 1));
  soinW l = Ligne(JOUR, 1);
  EXPECT_EQ(0, ObsSoinExists(&l));

  /* A text: the record and the mark 'O', in the file and in the caller's line. */
  HGLOBAL t = BlocTexte("Douleur à la mastication   \r\n");
  ASSERT_EQ(1, WriteObsSoin(&l, t, -1, 0));
  GlobalFree(t);
  EXPECT_EQ('O', l.marqueObs);
  EXPECT_EQ('O', Stockee(JOUR, 1).marqueObs);
  HGLOBAL lu = ReadObsSoin(&l);
  EXPECT_EQ("Douleur à la mastication", TexteDuBloc(lu));
  GlobalFree(lu);

  /* A text longer than the first read's block. */
  std::string longue(5000, 'a');
  t = BlocTexte(longue.c_str());
  ASSERT_EQ(1, WriteObsSoin(&l, t, 4000, 0));
  GlobalFree(t);
  lu = ReadObsSoin(&l);
  EXPECT_EQ(std::string(4000, 'a'), TexteDuBloc(lu)) << "the given length counts";
  GlobalFree(lu);

  /* Moved with the line's key. */
  EXPECT_EQ(1, ChangeKeysObsSoin(1, JOUR, 9, JOUR));
  EXPECT_EQ(0, ObsSoinExists(&l));
  soinW neuf = Ligne(JOUR, 9);
  EXPECT_EQ(1, ObsSoinExists(&neuf));
  EXPECT_EQ(1, ChangeKeysObsSoin(9, JOUR, 1, JOUR));

  /* An empty text deletes it and brings the mark back to 'N'. */
  t = BlocTexte("");
  ASSERT_EQ(1, WriteObsSoin(&l, t, -1, 0));
  GlobalFree(t);
  EXPECT_EQ('N', l.marqueObs);
  EXPECT_EQ('N', Stockee(JOUR, 1).marqueObs);
  EXPECT_EQ(nullptr, ReadObsSoin(&l));
}

TEST_F(SoinTablesTest, EmptyTextOnALineWithoutRecord)
{
  Insere(Ligne(JOUR, 2));
  soinW l = Ligne(JOUR, 2);
  HGLOBAL t = BlocTexte("");
  ASSERT_EQ(1, WriteObsSoin(&l, t, -1, 0));
  GlobalFree(t);
  EXPECT_EQ(1, ObsSoinExists(&l)) << "an empty record is inserted";
  EXPECT_EQ('N', l.marqueObs);
  EXPECT_EQ(nullptr, ReadObsSoin(&l));

  /* A line marked 'O' whose record holds no text is marked 'N' when read. */
  l.marqueObs = 'O';
  EXPECT_EQ(nullptr, ReadObsSoin(&l));
  EXPECT_EQ('N', l.marqueObs);
  EXPECT_EQ(1, DeleteObsSoin(&l));
  EXPECT_EQ(0, ObsSoinExists(&l));
  EXPECT_EQ(1, DeleteObsSoin(&l)) << "nothing to delete";
}

TEST_F(SoinTablesTest, ObservationOfALineNotInTheFile)
{
  soinW l = Ligne(JOUR, 3);
  HGLOBAL t = BlocTexte("texte");
  /* The text is stored, but the mark cannot be set on a missing line: reported. */
  AttendErreur();
  EXPECT_EQ(0, WriteObsSoin(&l, t, -1, 0));
  EXPECT_EQ('N', l.marqueObs);
  /* SOINS.DAT closed and not to be opened: reported too. */
  BtrSoinOperation(B_CLOSE, 0);
  AttendErreur();
  EXPECT_EQ(0, WriteObsSoin(&l, t, -1, 0));
  GlobalFree(t);
}
