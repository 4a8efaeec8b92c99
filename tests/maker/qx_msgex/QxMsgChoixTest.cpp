/* The choice box: scripted like the other boxes, and shown for real once
 * (the guard set aside) to see its buttons, its default and its answers. */
#include <gtest/gtest.h>

#include <string>

#include "maker/qx_msgex/qx_msgex.h"
#include "tests/support/GuiHarness.h"

namespace {

// Checks the choice box by two routes: answers queued in a script, then real boxes driven by a
// timer. For the real ones a test resets g_vu, puts the index to press in g_clic and arms the
// timer before the call, which blocks while Regarde runs inside the box's message loop and posts a
// click. The test then compares the returned answer with the button pressed, and reads what
// Regarde left in g_vu.
OptionsBoiteChoix Options(const char *boutons) { return QxMsg_OptionsChoix(boutons, 1, 0xBFFFFF); }

TEST(QxMsgChoixTest, ScriptedAnswersAndRecord)
{
  OptionsBoiteChoix o = Options("Un\r\nDeux\r\nTrois");
  QxMsgScript_Begin();
  QxMsgScript_Answer(QXMSG_CHOIX_3);
  EXPECT_EQ(QXMSG_CHOIX_3, QxMsg_BoiteChoix(NULL, "Texte", "Titre", MB_ICONQUESTION, &o));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ("Un\r\nDeux\r\nTrois", QxMsgScript_Shown()[0].boutons);
  EXPECT_EQ("Titre", QxMsgScript_Shown()[0].title);
  EXPECT_EQ(1, QxMsgScript_End(NULL));
}

/* What the real box showed, read while it runs. */
struct Vu {
  int boutons = 0;
  std::string textes[3];
  int defaut = 0;
  int cliques = 0;
};
Vu g_vu;
int g_clic;

void CALLBACK Regarde(HWND, UINT, UINT_PTR id, DWORD)
{
  HWND box = FindWindowA(NULL, "Choix reel");
  if (!box) return;
  // The timer goes on firing until the box is found, so a tick that comes before the window exists
  // just returns. After that it is stopped, and one box gets one click.
  KillTimer(NULL, id);
  for (int i = 0; i < 3; i++) {
    HWND b = GetDlgItem(box, 200 + i);
    if (!b) continue;
    g_vu.boutons++;
    char text[64];
    GetWindowTextA(b, text, sizeof text);
    g_vu.textes[i] = text;
    if (GetWindowLongA(b, GWL_STYLE) & BS_DEFPUSHBUTTON) g_vu.defaut = i + 1;
  }
  if (g_clic == 2) GuiSaveScreenshot(box, "qxmsg-choix");
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(200 + g_clic, BN_CLICKED), (LPARAM)GetDlgItem(box, 200 + g_clic));
  g_vu.cliques++;
}

TEST(QxMsgChoixTest, RealBoxHasTheButtonsAndAnswersTheOnePressed)
{
  QxMsgScript_SetGuard(0);
  OptionsBoiteChoix o = Options("Continuer\r\nAnnuler\r\nL'acte ne s'imprime sur aucune feuille");
  for (int clic = 0; clic < 3; clic++) {
    g_vu = Vu();
    g_clic = clic;
    SetTimer(NULL, 0, 50, Regarde);
    // The answer constants must be consecutive: clic 2 presses control 202 and expects
    // QXMSG_CHOIX_1 + 2.
    EXPECT_EQ(QXMSG_CHOIX_1 + clic, QxMsg_BoiteChoix(NULL, "Une question ?", "Choix reel", MB_ICONQUESTION, &o));
    EXPECT_EQ(1, g_vu.cliques);
    EXPECT_EQ(3, g_vu.boutons);
    EXPECT_EQ("Annuler", g_vu.textes[1]);
    EXPECT_EQ(1, g_vu.defaut);
  }
  OptionsBoiteChoix deux = Options("Haut\r\nBas");
  g_vu = Vu();
  g_clic = 1;
  SetTimer(NULL, 0, 50, Regarde);
  EXPECT_EQ(QXMSG_CHOIX_2, QxMsg_BoiteChoix(NULL, "Détermination du maxillaire : ", "Choix reel", MB_ICONQUESTION, &deux));
  EXPECT_EQ(2, g_vu.boutons);
  // No timer is armed for these two calls, so a box that did appear would have nobody to press it
  // and the test would hang there.
  OptionsBoiteChoix vide = Options("");
  EXPECT_EQ(IDCANCEL, QxMsg_BoiteChoix(NULL, "x", "Choix reel", 0, &vide)) << "no button: no box";
  EXPECT_EQ(IDCANCEL, QxMsg_BoiteChoix(NULL, "x", "Choix reel", 0, NULL));
  QxMsgScript_SetGuard(1);
}

}  // namespace
