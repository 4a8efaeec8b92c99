/* DemandeActeDent, dialog 157, as a table of kind, count and destination
 * (DentCible): the all-lines box, the question and caption, the destination
 * text, the answers 0, 1 and 2; kind 4 shows nothing; the entry windows
 * disabled while it runs (screenshot <bin>/screenshots/demande-157.bmp). */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DialogScript.h"
#include "C/tables/ActeSoinState.h"
#include "res/ChartIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

class DemandeActeDentTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    LoadTestResources();
    ResetEtatSchemaPourTests();
    // A real window plays the main window, so that the test can see it disabled during the dialog
    // and enabled afterwards.
    principale_ = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
    GetAppHandles()->hMainWnd = principale_;
    soinW *s = GetSoinW();
    memset(s, 0, sizeof *s);
    // The label is padded to 20 characters with three spaces; the dialog is expected to show it
    // without them.
    memcpy(s->libelle, "Composite 2 faces   ", 20);
    s->zones[0] = 36;
  }
  void TearDown() override
  {
    // The handle is cleared before the window is destroyed, so the shared state does not keep a
    // dead window.
    GetAppHandles()->hMainWnd = NULL;
    DestroyWindow(principale_);
    ResetEtatSchemaPourTests();
    ScriptedTest::TearDown();
  }
  HWND principale_ = NULL;
};

// The expected wording is read from the dialog's own hidden texts, so rewording the resource does
// not break the comparisons.
std::string TexteCache(HWND dlg, int id) { return GuiText(dlg, id); }

}  // namespace

TEST_F(DemandeActeDentTest, AsksByKindCountAndDestination)
{
  const struct {
    int sorte, nombre;
    int16_t cible;
    int question;       /* the hidden text that becomes 141 and the caption */
    // Offered for a validation or a deletion of several lines; the move of 3 lines does not offer
    // it.
    int toutes;         /* box 149 offered */
    // A target of 1 reads as no tooth, while a move to 46 shows the number itself. A deletion
    // shows the line's own 36 whether DentCible is 0 or 5.
    int cibleTexte;     /* the hidden text of 142, 0: the number below */
    const char *cibleNombre;
    int bouton;         /* what the act does: IDOK, IDCANCEL, or 149 then OK */
    int attendu;
  } cas[] = {
      {DEMANDE_VALIDATION, 1, 36, IDC_DEMANDE_TEXTE_VALIDE, 0, IDC_DEMANDE_TEXTE_REALISES, NULL, IDOK, 1},
      {DEMANDE_VALIDATION, 3, 36, IDC_DEMANDE_TEXTE_VALIDE, 1, IDC_DEMANDE_TEXTE_REALISES, NULL, IDC_DEMANDE_TOUTES, 2},
      {DEMANDE_VALIDATION, 3, 1, IDC_DEMANDE_TEXTE_VALIDE, 1, IDC_DEMANDE_TEXTE_SANS_DENT, NULL, IDOK, 1},
      {DEMANDE_DEPLACEMENT, 3, 46, IDC_DEMANDE_TEXTE_DEPLACE, 0, 0, "46", IDOK, 1},
      {DEMANDE_DEPLACEMENT, 1, 1, IDC_DEMANDE_TEXTE_DEPLACE, 0, IDC_DEMANDE_TEXTE_SANS_DENT, NULL, IDCANCEL, 0},
      {DEMANDE_SUPPRESSION, 2, 0, IDC_DEMANDE_TEXTE_EFFACE, 1, 0, "36", IDCANCEL, 0},
      {DEMANDE_SUPPRESSION, 2, 5, IDC_DEMANDE_TEXTE_EFFACE, 1, 0, "36", IDC_DEMANDE_TOUTES, 2},
  };
  for (const auto &c : cas) {
    GetEtatSchema()->DentCible = c.cible;
    bool vu = false;
    // The script must be registered before the call that opens the dialog. It captures c and vu by
    // reference, which holds because it runs inside that call, within the same turn of the loop.
    DialogScript_Expect(IDD_DEMANDE_ACTE_DENT, [&](HWND dlg) {
      vu = true;
      EXPECT_FALSE(IsWindowEnabled(principale_)) << "the entry windows are disabled";
      // When the box is not offered, the control is absent from the dialog, not merely disabled.
      EXPECT_EQ(c.toutes, GetDlgItem(dlg, IDC_DEMANDE_TOUTES) != NULL) << &c - cas;
      EXPECT_EQ(TexteCache(dlg, c.question), GuiText(dlg, IDC_DEMANDE_QUESTION)) << &c - cas;
      EXPECT_EQ(TexteCache(dlg, c.question), GuiText(dlg, 0)) << &c - cas;
      EXPECT_EQ("Composite 2 faces", GuiText(dlg, IDC_DEMANDE_LIBELLE));
      EXPECT_EQ("36", GuiText(dlg, IDC_DEMANDE_DENT));
      EXPECT_EQ(c.cibleNombre ? std::string(c.cibleNombre) : TexteCache(dlg, c.cibleTexte), GuiText(dlg, IDC_DEMANDE_CIBLE))
          << &c - cas;
      if (&c == cas + 1) {
        EXPECT_NE("", GuiSaveScreenshot(dlg, "demande-157"));
      }
      if (c.bouton == IDC_DEMANDE_TOUTES) {
        GuiClick(dlg, IDC_DEMANDE_TOUTES);
        GuiClick(dlg, IDOK);
      } else {
        GuiClick(dlg, c.bouton);
      }
    }, 99);
    // The kind sits in the low 16 bits and the count above them: 3 lines add 3 << 16 = 196608 to
    // the kind.
    EXPECT_EQ(c.attendu, DemandeActeDent(principale_, c.sorte | (c.nombre << 16))) << &c - cas;
    EXPECT_TRUE(vu) << &c - cas;
    EXPECT_TRUE(IsWindowEnabled(principale_)) << "enabled again, " << &c - cas;
  }
  /* another kind: no dialog */
  EXPECT_EQ(0, DemandeActeDent(principale_, 4 | (2 << 16)));
  // 0 is also the answer to a cancelled dialog, so a caller cannot tell the two apart by the
  // result.
  EXPECT_EQ(0, DemandeActeDent(principale_, 0));
}
