/* The chart's own lines, byte by byte: the initial schema through the act
 * rules, the notes on an existing and on a new line, the displacement
 * marker created, read back and rewritten in place. */
#include <gtest/gtest.h>

#include "C/chart/ChartWindows.h"
#include "C/frame/Dates.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/chart/ChartFixture.h"

namespace {

/* Every line of the patient in key-1 order. */
std::vector<soinW> LignesPatient(void)
{
  std::vector<soinW> out;
  if (!OpenBtrSoin()) return out;
  // The walk starts at the lowest key, so it passes every patient's lines up to the end of the
  // file; the test on numPatient below picks out this one's.
  SetSoinKey1(0, 0);
  int st = BtrSoinOperation(B_GET_GE, 1);
  while (st == B_OK) {
    if (GetSoinW()->numPatient == PATIENT) out.push_back(*GetSoinW());
    st = BtrSoinOperation(B_GET_NEXT, 1);
  }
  BtrSoinOperation(B_CLOSE, 0);
  return out;
}

/* A window that stands for a schema child, with its note edit. */
struct FenetreNote {
  // The edit belongs to the schema window and goes with it, unless EnregistreNoteSchema has
  // already destroyed it.
  HWND schema, edit;
  FenetreNote(int mode, const char *texte)
  {
    schema = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
    SetModeListeSchema(schema, mode);
    edit = CreateWindowA("EDIT", texte, WS_CHILD, 0, 0, 100, 20, schema, (HMENU)701, NULL, NULL);
    // An edit created with a text starts out unmodified, and an unmodified note is not written;
    // the flag stands for the user's typing.
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  }
  ~FenetreNote()
  {
    // The mode is taken off while the window handle is still valid.
    RetireModeListeSchema(schema);
    DestroyWindow(schema);
  }
};

}  // namespace

class EcritSchemaTest : public ChartTest {};

// Positions are (quadrant, tooth) counted from 0. A permanent tooth is numbered quadrant + 1,
// tooth + 1, so (0, 7) is 18 and (3, 0) is 41; a deciduous one takes quadrant + 5, so (0, 4) is
// 55.
TEST_F(EcritSchemaTest, InitialSchemaWritesOneLinePerAbsentOrDeciduousTooth)
{
  AppelsActPHisto().clear();
  GetFrameState()->options.clrLact = RGB(9, 8, 7);
  SetDentLactee(0, 4);     /* 55 */
  SetDentAbsente(0, 7, 1); /* 18 */
  SetDentAbsente(3, 0, 1); /* 41 */
  NactePara avant;
  // A filler other than zero shows up any byte of the current act that the save changes and does
  // not put back.
  memset(&avant, 0x21, sizeof avant);
  *GetNactePara() = avant;
  ASSERT_EQ(1, EcritSchemaInitial());
  EXPECT_EQ(0, memcmp(&avant, GetNactePara(), sizeof avant)) << "the current act is restored";

  // The calls follow the position in the chart, not the kind of tooth: 0 * 8 + 4, then 0 * 8 + 7,
  // then 3 * 8 + 0.
  ASSERT_EQ(3u, AppelsActPHisto().size());
  EXPECT_EQ("55", AppelsActPHisto()[0].dent1);
  EXPECT_EQ("18", AppelsActPHisto()[1].dent1);
  EXPECT_EQ("41", AppelsActPHisto()[2].dent1);
  for (const AppelActPHisto &a : AppelsActPHisto()) {
    EXPECT_EQ("00", a.dent2);
    EXPECT_EQ(SOIN_TYPE_INITIAL, a.type);
  }
  std::vector<soinW> l = LignesPatient();
  ASSERT_EQ(3u, l.size());
  int32_t jour = TodayPacked();
  for (size_t i = 0; i < l.size(); i++) {
    const soinW &s = l[i];
    bool lactee = i == 0;
    EXPECT_EQ(jour, s.date);
    EXPECT_EQ((int32_t)i + 1, s.numSoin) << "care numbers follow each other";
    EXPECT_EQ(0, memcmp(s.codeActe, lactee ? "LACTEA" : "ABSENT", 6));
    EXPECT_EQ(0, memcmp(s.libelle, lactee ? "LACTEALE" : "ABSENTE ", 8));
    EXPECT_EQ(lactee ? CODE_GRAPHIQUE_LACTEE : CODE_GRAPHIQUE_ABSENTE, s.codeGraphique);
    if (lactee) {
      EXPECT_EQ((int32_t)RGB(9, 8, 7), s.couleur);
    }
    EXPECT_EQ(0, s.flags & SOIN_FLAG_COPIE);
    EXPECT_EQ(0, ((const uint8_t *)&s)[83]);
    EXPECT_EQ(0u, s.masqueDents);
    EXPECT_EQ('i', s.type);
    EXPECT_EQ('N', s.marqueObs);
  }
}

TEST_F(EcritSchemaTest, NotesOnANewLineAndOnAnExistingOne)
{
  GetEtatSchema()->PositionCourante = PositionSchema32{-1, -1};
  {
    // The tab tells the two copies of the text apart: the label gets a blank in its place, the
    // stored note keeps it.
    FenetreNote f(SCHEMA_MODE_PLAN, "Mobilit\xe9\tdepuis mars, \xe0 surveiller de pr\xe8s");
    EnregistreNoteSchema(f.schema);
    EXPECT_EQ(NULL, GetDlgItem(f.schema, 701)) << "the edit is closed";
  }
  std::vector<soinW> l = LignesPatient();
  ASSERT_EQ(1u, l.size());
  const soinW &s = l[0];
  EXPECT_EQ(11, s.zones[0]) << "no selection: tooth 11";
  EXPECT_EQ('*', s.type);
  EXPECT_EQ(0, memcmp(s.codeActe, "OBS   ", 6));
  // The 20 characters compared end with "mars", just before the comma.
  EXPECT_EQ(0, memcmp(s.libelle, "Mobilit\xe9 depuis mars", 20)) << "control characters become blanks";
  EXPECT_EQ('O', s.marqueObs);
  EXPECT_EQ('N', s.octet43);
  EXPECT_EQ(1, s.cabinet);
  soinW lu = s;
  HGLOBAL obs = ReadObsSoin(&lu);
  EXPECT_EQ("Mobilit\xe9\tdepuis mars, \xe0 surveiller de pr\xe8s", TexteDuBloc(obs)) << "the whole text";
  if (obs) GlobalFree(obs);

  /* the same line's note changed through its list element */
  *GetSoinW() = s;
  HGLOBAL bloc = AjouteLigneDentSchema(0, 0, SCHEMA_MODE_PLAN, 0, 0, NULL);
  ASSERT_TRUE(bloc);
  {
    FenetreNote f(SCHEMA_MODE_PLAN, "autre texte");
    // Property 1 ties the edit to the block of a listed line, so the save changes that line's
    // note. The edits without it, before and after this one, each add a line.
    SetPropA(f.edit, MAKEINTATOM(1), bloc);
    SetPropA(f.edit, MAKEINTATOM(2), (HANDLE)0);
    EnregistreNoteSchema(f.schema);
  }
  l = LignesPatient();
  ASSERT_EQ(1u, l.size()) << "no new line";
  obs = ReadObsSoin(&l[0]);
  EXPECT_EQ("autre texte", TexteDuBloc(obs));
  if (obs) GlobalFree(obs);

  /* a selected deciduous tooth in mode 131 */
  SetDentLactee(2, 3);
  // Position (2, 3) would be 34 as a permanent tooth; marked deciduous it is 74, and the new line
  // must carry that number.
  GetEtatSchema()->PositionCourante = PositionSchema32{2, 3};
  {
    FenetreNote f(SCHEMA_MODE_INITIAL, "carie");
    EnregistreNoteSchema(f.schema);
  }
  l = LignesPatient();
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(74, l[1].zones[0]);
  EXPECT_EQ('i', l[1].type);
  EXPECT_EQ(2, l[1].numSoin) << "the next care number of the date";
}

TEST_F(EcritSchemaTest, AnUnmodifiedNoteWritesNothing)
{
  FenetreNote f(SCHEMA_MODE_ACTES, "rien");
  // Undoes the flag the constructor set; the save then only closes the edit.
  SendMessageA(f.edit, EM_SETMODIFY, FALSE, 0);
  EnregistreNoteSchema(f.schema);
  EXPECT_TRUE(LignesPatient().empty());
  EXPECT_EQ(NULL, GetDlgItem(f.schema, 701));
}

TEST_F(EcritSchemaTest, TheMarkerIsCreatedReadBackAndRewrittenInPlace)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  e->EtatDent[0][0] = 0x01;
  // 0x02 and 0x04 fall in different bit pairs: stored together as 6, they come back below as 2
  // from bits 0-1 and 4 from bits 2-3.
  e->EtatDent[1][7] = 0x02 | 0x04;
  e->EtatDent[3][7] = 0x08 | ETAT_DENT_LACTEE;
  ASSERT_EQ(1, EnregistreDeplacementsDents());
  std::vector<soinW> l = LignesPatient();
  ASSERT_EQ(1u, l.size());
  const soinW &m = l[0];
  const uint8_t *b = (const uint8_t *)&m;
  EXPECT_TRUE(IsLigneMarqueurDent(&m));
  EXPECT_EQ('i', m.type);
  EXPECT_EQ('N', m.marqueObs);
  EXPECT_EQ(0, m.zones[0]);
  EXPECT_EQ(0, m.zones[1]);
  EXPECT_EQ(TodayPacked(), m.date);
  // A tooth's place is quadrant * 8 + tooth. Places 0 to 15 lie from byte 20 on, places 16 to 31
  // from byte 69 on: (1, 7) is place 15, byte 35; (3, 7) is place 31, byte 84.
  EXPECT_EQ(1, b[20 + 0]);
  EXPECT_EQ(6, b[20 + 15]);
  EXPECT_EQ(8, b[69 + 31 - 16]) << "only the displacement nibble";
  EXPECT_EQ(0, b[20 + 1]);
  int marqueurs = 0;
  for (const LigneHisto &x : Index(SCHEMA_MODE_INITIAL)) marqueurs += IsLigneMarqueurDent(&x.soin);
  EXPECT_EQ(1, marqueurs) << "appended to the initial schema's index";

  ASSERT_EQ(1, Reconstruit());
  EXPECT_EQ(1, GetAttributDentBits01(0, 0));
  EXPECT_EQ(2, GetAttributDentBits01(1, 7));
  EXPECT_EQ(4, GetAttributDentBits23(1, 7));
  EXPECT_EQ(8, GetAttributDentBits23(3, 7));

  // One tooth is cleared and another set, so the rewrite has to store zeros as well as new values.
  // (2, 2) is place 18, byte 71.
  e->EtatDent[0][0] = 0;
  e->EtatDent[2][2] = 0x09;
  ASSERT_EQ(1, EnregistreDeplacementsDents());
  l = LignesPatient();
  ASSERT_EQ(1u, l.size()) << "rewritten in place";
  EXPECT_EQ(m.numSoin, l[0].numSoin);
  b = (const uint8_t *)&l[0];
  EXPECT_EQ(0, b[20 + 0]);
  EXPECT_EQ(9, b[69 + 18 - 16]);
  EXPECT_EQ(0, memcmp(l[0].libelle, m.libelle, 20));
}

TEST_F(EcritSchemaTest, AnEnteredLineIsPlacedOnTheSelectionAndItsRange)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  e->PositionCourante = PositionSchema32{0, 3};   /* 14 */
  e->PositionFinPlage = PositionSchema16{0, 5};   /* 16 */
  e->SurlignageDent[0][4] = 1;
  // This flag makes the entry a range: the line goes on 14, 15 and 16.
  GetNactePara()->flagsDessin = SOIN_FLAG_PLAGE;
  *GetSoinW() = Ligne(JOUR, 3, {14, 0, 16});
  EXPECT_EQ(1, AjouteLigneSaisieSchema(NULL, SCHEMA_MODE_PLAN, 0, 0));
  EXPECT_EQ(1u, Liste(SCHEMA_MODE_PLAN, 0, 3).size());
  ASSERT_EQ(1u, Liste(SCHEMA_MODE_PLAN, 0, 4).size());
  // Tooth 15, between the two ends, gets a line marked as a copy and loses its highlight; the
  // current record itself must stay unmarked.
  EXPECT_TRUE(Liste(SCHEMA_MODE_PLAN, 0, 4)[0].soin.flags & SOIN_FLAG_COPIE);
  EXPECT_EQ(0, e->SurlignageDent[0][4]);
  EXPECT_EQ(1u, Liste(SCHEMA_MODE_PLAN, 0, 5).size());
  EXPECT_EQ(0, GetSoinW()->flags & SOIN_FLAG_COPIE);

  // With this flag the selection still set on 14 is ignored: the line joins the index without a
  // tooth and the answer is 0.
  GetNactePara()->flagsDessin = SOIN_FLAG_SANS_DENT;
  EXPECT_EQ(0, AjouteLigneSaisieSchema(NULL, SCHEMA_MODE_PLAN, 0, 0));
  EXPECT_EQ(4u, Index(SCHEMA_MODE_PLAN).size()) << "three placed, one on no tooth";
}
