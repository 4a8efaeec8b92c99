/* Copying one practice's catalogue into another: the missing acts only (the
 * receiver's own acts and texts untouched, links translated, no stock
 * mark), nothing missing, no family code left, replacing everything, and
 * dialog 136's checks and result. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "C/acts/CopieActes.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

/* An act of practice `cabinet`: code, family, label, stock mark,
 * transposition link; with an observation and a complement. */
void Acte(int cabinet, const char *code, const char *famille, const char *libelle, char stock = 'N',
          uint16_t transpo = 0, const char *observation = NULL, int32_t charges = 0)
{
  // The record is the shared one that WriteActePara stores, so each call starts by resetting it; a
  // field left from the previous act would otherwise be written into this one.
  NactePara *a = GetNactePara();
  InitNactePara(a);
  a->cabinet = (int16_t)cabinet;
  memcpy(a->code, code, strlen(code));
  // The family is held as two digits of text without a terminator, "01" for family 1, unlike the
  // binary code in the family table.
  memcpy(a->famille, famille, 2);
  memcpy(a->libelle, libelle, strlen(libelle));
  a->stock = stock;
  a->numTranspo = transpo;
  a->montant1 = 2300;
  // The complement is a shared buffer too, and WriteActePara stores it along with the act. It must
  // be cleared and filled before the write, or act C would take over the charges of act B.
  memset(GetActeParact2(), 0, sizeof(ActeParact2Rec));
  GetActeParact2()->charges = charges;
  ASSERT_EQ(0, WriteActePara(a->code, 0)) << code;
  if (observation) {
    HGLOBAL h = BlocTexte(observation);
    // The observation is attached to an act already written. The block stays the caller's and is
    // freed just after.
    ASSERT_EQ(1, WriteObsActeP((int16_t)cabinet, a, h, -1));
    GlobalFree(h);
  }
}

void Famille(int cabinet, int code, const char *nom, int position)
{
  EcritFamilleFixture(cabinet, code, nom, 0, position);
}

/* A code record's practice digits and blank-padded code. */
void Identite(char cabinetDigits[2], char *champ, size_t largeur, int cabinet, const char *code)
{
  char t[8];
  // Practice 1 becomes the text "01". Only the two digits are copied, as the field has no room for
  // a terminator.
  snprintf(t, sizeof t, "%2.2d", cabinet);
  memcpy(cabinetDigits, t, 2);
  // Blanks first, then the code over them: "SC" in a five-byte field is stored as "SC" and three
  // blanks. The code must not be longer than the field.
  memset(champ, ' ', largeur);
  memcpy(champ, code, strlen(code));
}

void CodeSecu(int cabinet, const char *code, int32_t montant)
{
  // The table is opened and closed within the helper, so the copy functions under test find no
  // table left open by the preparation.
  ASSERT_EQ(1, OpenBtrCodeSS());
  CodeSecuRec *r = GetCodeSSRecord();
  memset(r, 0, sizeof *r);
  Identite(r->cabinet, r->code, sizeof r->code, cabinet, code);
  r->montant[0] = montant;
  ASSERT_EQ(0, BtrCodeSSOperation(B_INSERT, NULL));
  BtrCodeSSOperation(B_CLOSE, NULL);
}

/* A transposition code; -> its record number. */
uint16_t Transpo(int cabinet, const char *code)
{
  EXPECT_EQ(1, OpenBtrCodeTranspo());
  CodeTranspoRec *r = GetCodeTranspoRecord();
  memset(r, 0, sizeof *r);
  Identite(r->cabinet, r->code, sizeof r->code, cabinet, code);
  EXPECT_EQ(0, BtrCodeTranspoOperation(B_INSERT, NULL, 0));
  // The record was zeroed before the insert, so a number found here was filled in by the insert
  // itself. It has to be taken before another operation reuses the shared record.
  const uint16_t n = r->numero;
  BtrCodeTranspoOperation(B_CLOSE, NULL, 0);
  return n;
}

// Reads a fixed-width field that may have no terminator: stops at the first NUL or after n bytes,
// then drops the trailing blanks. "SC" padded with blanks and "SC" padded with NULs therefore give
// the same map key.
std::string Trim(const char *p, size_t n)
{
  std::string s(p, strnlen(p, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* The acts of a practice by code. */
std::map<std::string, NactePara> Actes(int cabinet)
{
  std::map<std::string, NactePara> out;
  EXPECT_EQ(1, OpenBtrActePara());
  ActeParaKey *k = GetActeParaKey();
  // A zeroed code sorts before the blank-padded or NUL-padded ones, so the "greater or equal" read
  // lands on the practice's first act. The walk then ends at the first record of another practice,
  // or at the end of the table.
  memset(k, 0, sizeof *k);
  k->cabinet = (int16_t)cabinet;
  for (int st = BtrActeParaOperation(B_GET_GE, 0); st == B_OK && GetNactePara()->cabinet == cabinet;
       st = BtrActeParaOperation(B_GET_NEXT, 0))
    out[Trim(GetNactePara()->code, 6)] = *GetNactePara();
  BtrActeParaOperation(B_CLOSE, 0);
  return out;
}

/* The families of a practice: code -> name. */
std::map<int, std::string> Familles(int cabinet)
{
  std::map<int, std::string> out;
  EXPECT_EQ(1, OpenBtrFamAct());
  // This key is binary: a practice byte, then a code byte. Code 0 lies below the family codes,
  // which start at 1, so the walk begins at the first family.
  const char key[2] = {(char)cabinet, 0};
  for (int st = BtrFamActOperation(B_GET_GE, key); st == B_OK && GetFamActeRecord()->cabinet == cabinet;
       st = BtrFamActOperation(B_GET_NEXT, NULL))
    out[GetFamActeRecord()->code] = Trim(GetFamActeRecord()->nom, 20);
  BtrFamActOperation(B_CLOSE, NULL);
  return out;
}

/* The insurance codes of a practice: code -> first amount. */
std::map<std::string, int32_t> CodesSecu(int cabinet)
{
  std::map<std::string, int32_t> out;
  EXPECT_EQ(1, OpenBtrCodeSS());
  char key[16] = {0};
  // Here the practice is text: "02" followed by NULs, which places the read before that practice's
  // codes. The loop compares the same two digits to know when to stop.
  snprintf(key, sizeof key, "%2.2d", cabinet);
  // The pointer is taken once because every read refills the same shared record.
  const CodeSecuRec *r = GetCodeSSRecord();
  for (int st = BtrCodeSSOperation(B_GET_GE, key); st == B_OK && memcmp(r->cabinet, key, 2) == 0;
       st = BtrCodeSSOperation(B_GET_NEXT, NULL))
    out[Trim(r->code, 5)] = r->montant[0];
  BtrCodeSSOperation(B_CLOSE, NULL);
  return out;
}

// The observation of an act, or an empty string when it has none. The local record carries only
// the code; the practice is passed apart, and the block returned is freed here.
std::string Observation(int cabinet, const char *code)
{
  NactePara a;
  InitNactePara(&a);
  memcpy(a.code, code, strlen(code));
  HGLOBAL h = ReadObsActeP((int16_t)cabinet, &a);
  const std::string s = h ? TexteDuBloc(h) : "";
  if (h) GlobalFree(h);
  return s;
}

int32_t Charges(int cabinet, const char *code)
{
  NactePara a;
  InitNactePara(&a);
  memcpy(a.code, code, strlen(code));
  ReadActeParact2((int16_t)cabinet, &a);
  // The value comes from the shared complement record that the read fills, not from the local act,
  // so it must be read before another act is handled.
  return GetActeParact2()->charges;
}

std::string Labo(int cabinet, int i)
{
  char key[16], nom[256];
  snprintf(key, sizeof key, "NomLabo%d", i);
  // The empty default makes a missing laboratory name come back as "".
  Zeruda_ReadPracticeProfile("NomLaboratoires", key, "", nom, sizeof nom, cabinet);
  return nom;
}

class CopieActesTest : public ActeTablesTest {
protected:
  // The record numbers of FD1 in each practice. They are kept because an act's link holds such a
  // number, which has a meaning only within its own practice.
  uint16_t fd1Donneur_ = 0, fd1Receveur_ = 0;
  /* Donor 1: two families, acts A (linked to FD1, observed), B (stock, in a
   * family the receiver lacks), C (linked to FD2, which the receiver lacks);
   * receiver 2: its own A and family 1. */
  void Catalogues()
  {
    Famille(1, 1, "Soins", 1);
    Famille(1, 3, "Prothèse", 2);
    Famille(2, 1, "Mes soins", 1);
    // The codes are inserted before the acts, since the acts' links need the numbers that the
    // inserts give.
    fd1Donneur_ = Transpo(1, "FD1");
    const uint16_t fd2 = Transpo(1, "FD2");
    fd1Receveur_ = Transpo(2, "FD1");
    // SC exists on both sides with different amounts, 1000 and 999, so an overwritten code can be
    // told from one left alone. ZZ is the donor's only.
    CodeSecu(1, "SC", 1000);
    CodeSecu(1, "ZZ", 500);
    CodeSecu(2, "SC", 999);
    Acte(1, "A", "01", "Acte A donneur", 'N', fd1Donneur_, "obs donneur A", 11);
    Acte(1, "B", "03", "Acte B", 'O', 0, "obs donneur B", 22);
    Acte(1, "C", "01", "Acte C", 'N', fd2);
    // The same code as the donor's act A but another label, no link, another observation and other
    // charges, so that each kind of overwriting would show separately.
    Acte(2, "A", "01", "Acte A receveur", 'N', 0, "obs receveur A", 33);
    Zeruda_WritePracticeProfile("NomLaboratoires", "NomLabo1", "Labo Dupont", 1);
    Zeruda_WritePracticeProfile("NomLaboratoires", "NomLabo1", "Mon labo", 2);
  }
};

}  // namespace

TEST_F(CopieActesTest, MissingActsComeInANewFamilyAndTheReceiversOwnStayAsTheyWere)
{
  Catalogues();
  EXPECT_EQ(1, CopieCodesSecu(1, 2, 0)) << "ZZ only";
  // The codes go first: the copy of the acts looks for each link's code in the receiver's table,
  // and FD2 must be there by then for act C to keep a link.
  EXPECT_EQ(1, CopieCodesTranspo(1, 2, 0)) << "FD2 only";
  // The last argument set to 1 also brings the complements and the laboratory names; the next test
  // passes 0 and finds neither.
  EXPECT_EQ(2, CopieActesManquants(1, 2, 1)) << "B and C";

  const std::map<std::string, int32_t> codes = CodesSecu(2);
  EXPECT_EQ(999, codes.at("SC")) << "not overwritten";
  EXPECT_EQ(500, codes.at("ZZ"));

  const std::map<int, std::string> familles = Familles(2);
  ASSERT_EQ(2u, familles.size());
  // The receiver uses code 1 only, so the new family gets 2. Codes 1 and 3 of the donor play no
  // part in the choice.
  EXPECT_EQ("ACTES CABINET 1", familles.at(2)) << "the receiver's lowest free code";

  std::map<std::string, NactePara> actes = Actes(2);
  ASSERT_EQ(3u, actes.size());
  EXPECT_EQ("Acte A receveur", Trim(actes["A"].libelle, 20));
  EXPECT_EQ(0, memcmp(actes["A"].famille, "01", 2));
  EXPECT_EQ("obs receveur A", Observation(2, "A")) << "an act the receiver has keeps its observation";
  EXPECT_EQ(33, Charges(2, "A")) << "and its complement";
  for (const char *c : {"B", "C"}) {
    // B came from family 03 and C from 01; both land in the new family, whatever family they had
    // at the donor.
    EXPECT_EQ(0, memcmp(actes[c].famille, "02", 2)) << c;
    EXPECT_NE('O', actes[c].stock) << c;
  }
  EXPECT_EQ("obs donneur B", Observation(2, "B"));
  EXPECT_EQ(22, Charges(2, "B"));
  EXPECT_NE(0, actes["C"].numTranspo) << "FD2 copied just before";
  // The receiver's "Mon labo" is replaced: unlike the acts, a laboratory name already present is
  // not kept.
  EXPECT_EQ("Labo Dupont", Labo(2, 1));
  EXPECT_EQ(3u, Actes(1).size()) << "the donor unchanged";
  EXPECT_EQ('O', Actes(1)["B"].stock);
}

TEST_F(CopieActesTest, ALinkIsTranslatedToTheReceiversCodeOrCleared)
{
  Catalogues();
  // Act D is needed because A, the other act linked to FD1, already exists at the receiver and is
  // therefore not copied. The link is matched by the code's text, so D must end with the
  // receiver's number for FD1.
  Acte(1, "D", "01", "Acte D", 'N', fd1Donneur_);
  ASSERT_EQ(3, CopieActesManquants(1, 2, 0)) << "B, C, D; FD2 not copied first";
  std::map<std::string, NactePara> actes = Actes(2);
  EXPECT_EQ(fd1Receveur_, actes["D"].numTranspo) << "the receiver's FD1";
  EXPECT_EQ(0, actes["C"].numTranspo) << "the receiver has no FD2";
  EXPECT_EQ(0, Charges(2, "B")) << "without complements";
  EXPECT_EQ("Mon labo", Labo(2, 1)) << "nor laboratory names";
}

TEST_F(CopieActesTest, NothingMissingLeavesNoFamilyBehind)
{
  Famille(1, 1, "Soins", 1);
  Famille(2, 1, "Soins", 1);
  Acte(1, "A", "01", "Acte A");
  Acte(2, "A", "01", "Acte A");
  // The answer 0 means that the copy ran and found nothing to bring; a copy that could not start
  // gives -1, as in the next test.
  EXPECT_EQ(0, CopieActesManquants(1, 2, 1));
  EXPECT_EQ(1u, Familles(2).size()) << "the new family deleted again";
}

TEST_F(CopieActesTest, NoFreeFamilyCodeCopiesNothingAndSaysSo)
{
  // Every code from 1 to FAMILLE_CODE_MAX is taken, so no family can be created to receive the
  // acts.
  for (int c = 1; c <= FAMILLE_CODE_MAX; c++) Famille(2, c, "F", c);
  Acte(1, "A", "01", "Acte A");
  // The answer is queued before the call, because the message box is shown and answered while the
  // copy runs.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(-1, CopieActesManquants(1, 2, 0));
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("aucun acte n'a été copié"));
  EXPECT_TRUE(Actes(2).empty());
  EXPECT_EQ((size_t)FAMILLE_CODE_MAX, Familles(2).size()) << "no family of the receiver deleted";
}

TEST_F(CopieActesTest, ReplaceTakesTheDonorsCatalogueAndDropsActsWithoutFamily)
{
  Catalogues();
  // No family 7 is written for practice 1, so this act refers to a family that does not exist.
  Acte(1, "E", "07", "Sans famille");
  // A family that only the receiver has; it must be gone after the replacement, which leaves codes
  // 1 and 3.
  Famille(2, 5, "Autre", 2);
  // Codes, then families, then acts: the links are translated to the receiver's transposition
  // codes, and an act is kept only if its family exists, so the acts come last.
  EXPECT_EQ(2, RemplaceCodesSecu(1, 2));
  EXPECT_EQ(2, RemplaceCodesTranspo(1, 2));
  EXPECT_EQ(2, RemplaceFamilles(1, 2));
  EXPECT_EQ(3, RemplaceActes(1, 2, 1)) << "A, B, C; E has no family";
  const std::map<int, std::string> familles = Familles(2);
  ASSERT_EQ(2u, familles.size());
  // Families keep the donor's codes here, 1 and 3, so the acts' own family fields remain valid
  // without a new family.
  EXPECT_EQ("Soins", familles.at(1));
  EXPECT_EQ("Prothèse", familles.at(3));
  std::map<std::string, NactePara> actes = Actes(2);
  ASSERT_EQ(3u, actes.size());
  EXPECT_EQ("Acte A donneur", Trim(actes["A"].libelle, 20));
  EXPECT_EQ("obs donneur A", Observation(2, "A"));
  EXPECT_EQ(11, Charges(2, "A"));
  EXPECT_NE('O', actes["B"].stock);
  EXPECT_EQ(1000, CodesSecu(2).at("SC"));
  EXPECT_EQ("Labo Dupont", Labo(2, 1));
}

TEST_F(CopieActesTest, AKeyPressStopsTheReplaceBeforeItCopies)
{
  Catalogues();
  // From here the copy sees an interruption at once. The setting is put back to -1 before the
  // checks so that it does not reach later tests.
  Zeruda_SetInterruptionForTest(0);
  EXPECT_EQ(0, RemplaceActes(1, 2, 0));
  Zeruda_SetInterruptionForTest(-1);
  EXPECT_EQ("Acte A receveur", Trim(Actes(2)["A"].libelle, 20)) << "nothing deleted, nothing copied";
  // Practice 3 was given no act and practice 1 has three: the answer is 1 for an empty catalogue.
  EXPECT_EQ(1, CabinetSansActes(3));
  EXPECT_EQ(0, CabinetSansActes(1));
}

/* Dialog 136: the same practice twice, an empty donor when replacing, and
 * the result: 1 only for a copy into the current practice. */
TEST_F(CopieActesTest, DialogChecksAndResult)
{
  Catalogues();
  FrameState *fs = GetFrameState();
  // The frame state is shared by the whole program, so the practice count is kept and put back at
  // the end of the test.
  const int avant = fs->cabinets.nbCabinets;
  fs->cabinets.nbCabinets = 3;
  for (int c = 0; c < 3; c++) snprintf(fs->cabinets.noms[c], CONSTW_NAME_ENTRY, " Cabinet %d ", c + 1);

  // The script is registered before the dialog is opened, because ModalAxDialog returns only once
  // the script has closed it.
  DialogScript_Expect(IDD_COPIE_ACTES, [](HWND dlg) {
    // List positions start at 0: position 0 is practice 1 and position 1 is practice 2.
    EXPECT_EQ(0, SendDlgItemMessageA(dlg, IDC_COPIE_DONNEUR, LB_GETCURSEL, 0, 0)) << "the current practice";
    EXPECT_EQ(1, SendDlgItemMessageA(dlg, IDC_COPIE_RECEVEUR, LB_GETCURSEL, 0, 0)) << "the next one";
    EXPECT_TRUE(GuiIsChecked(dlg, IDC_COPIE_MANQUANTS));
    GuiSaveScreenshot(dlg, "copie-actes");
    SendDlgItemMessageA(dlg, IDC_COPIE_RECEVEUR, LB_SETCURSEL, 0, 0);
    QxMsgScript_Answer(IDOK);
    GuiClick(dlg, IDC_COPIE_LANCER);
    ASSERT_TRUE(GuiLastBox() != NULL);
    EXPECT_EQ("Le cabinet donneur et le cabinet receveur doivent être différents.", GuiLastBox()->text);
    // Position 2 is practice 3, which has no acts. The receiver is still practice 1, so the check
    // for two different practices now passes and the one for an empty donor is reached.
    SendDlgItemMessageA(dlg, IDC_COPIE_DONNEUR, LB_SETCURSEL, 2, 0);
    GuiClick(dlg, IDC_COPIE_REMPLACER);
    QxMsgScript_Answer(IDOK);
    GuiClick(dlg, IDC_COPIE_LANCER);
    EXPECT_EQ("Erreur : la liste des actes paramétrés du cabinet donneur est vide.", GuiLastBox()->text);
    EXPECT_EQ("Erreur", GuiLastBox()->title);
    EXPECT_TRUE(IsWindow(dlg)) << "still open";
    GuiClick(dlg, IDCANCEL);
  }, 0);
  EXPECT_EQ(0, ModalAxDialog(NULL, IDD_COPIE_ACTES, NULL, CopieActesCabinetDlgProc, 0));
  EXPECT_EQ(1u, Actes(2).size()) << "nothing copied";

  /* Missing acts from 1 into 2, answered yes: the information box; 2 is not current. */
  DialogScript_Expect(IDD_COPIE_ACTES, [](HWND dlg) {
    // The answers are used in the order they are queued: yes to the question, then OK to the
    // information box.
    QxMsgScript_Answer(IDYES);
    QxMsgScript_Answer(IDOK);
    GuiClick(dlg, IDC_COPIE_LANCER);
    ASSERT_TRUE(GuiLastBox() != NULL);
    EXPECT_EQ("Les actes manquants ont été créés dans une nouvelle famille : \"ACTES CABINET 1\". \nVeuillez "
              "réaffecter ces actes dans d'autres familles, selon vos préférences.",
              GuiLastBox()->text);
  }, -1);
  EXPECT_EQ(0, ModalAxDialog(NULL, IDD_COPIE_ACTES, NULL, CopieActesCabinetDlgProc, 0));
  EXPECT_EQ(3u, Actes(2).size());

  /* From 2 into the current practice 1: nothing missing, and 1. */
  DialogScript_Expect(IDD_COPIE_ACTES, [](HWND dlg) {
    // Position 1 is the donor, practice 2, and position 0 the receiver, practice 1. The copy just
    // before gave practice 2 the acts B and C, so both now hold A, B and C and nothing is missing.
    SendDlgItemMessageA(dlg, IDC_COPIE_DONNEUR, LB_SETCURSEL, 1, 0);
    SendDlgItemMessageA(dlg, IDC_COPIE_RECEVEUR, LB_SETCURSEL, 0, 0);
    QxMsgScript_Answer(IDYES);
    QxMsgScript_Answer(IDOK);
    GuiClick(dlg, IDC_COPIE_LANCER);
    EXPECT_EQ("Aucun acte manquant n'a été trouvé.", GuiLastBox()->text);
  }, -1);
  EXPECT_EQ(1, ModalAxDialog(NULL, IDD_COPIE_ACTES, NULL, CopieActesCabinetDlgProc, 0));
  fs->cabinets.nbCabinets = (int16_t)avant;
}
