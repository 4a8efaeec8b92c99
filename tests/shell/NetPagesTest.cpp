/* The online services' pages with a component client that records its
 * calls, and without a component. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "C/shell/NetPages.h"
#include "CX/CompoV3NetManager.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/shell/CustomerCodeFixture.h"
#include "tests/support/ScriptedTest.h"

namespace {

/* A client whose component counts as created, recording what it is asked. */
class ClientEnregistre : public CCompoV3NetManager {
public:
  // IsCreated reports this value at each call, so clearing it is all a test needs to play a
  // component that could not be created.
  bool cree = true;
  std::vector<std::string> appels;
  int IsCreated(void) override { return cree; }
  int ShowAccountWizard(const char *text) override
  {
    // The prefix tells the two kinds of call apart in one list, so their order is checked too. The
    // 1 returned is the result the account page is expected to pass on.
    appels.push_back(std::string("wizard ") + text);
    return 1;
  }
  void ShowOnlineConnection(const char *text) override { appels.push_back(std::string("connexion ") + text); }
};

class NetPagesTest : public ScriptedTest {
protected:
  void Installation(const char *code, char marque) { InstallCodeClient("netpages", code, marque); }
  void TearDown() override
  {
    // A data folder set during the test is withdrawn before the base class does its own clean-up.
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
};

TEST_F(NetPagesTest, TheTrimmedCodeGoesToTheComponentWithAnAccountOnly)
{
  Installation("QXF-12", 'O');
  ClientEnregistre net;
  EXPECT_EQ(1, ShowAssistantCreationCompte(NULL, net));
  EXPECT_EQ(1, ShowConnexionEnLigne(NULL, net));
  EXPECT_EQ((std::vector<std::string>{"wizard QXF-12", "connexion QXF-12"}), net.appels);

  // The same code with the mark N: the client still holds the two entries recorded above, so a
  // size of 2 proves that neither page reached it again.
  Installation("QXF-12", 'N');
  EXPECT_EQ(0, ShowAssistantCreationCompte(NULL, net));
  EXPECT_EQ(0, ShowConnexionEnLigne(NULL, net));
  EXPECT_EQ(0, ShowOnlineServicePage(NULL));
  EXPECT_EQ(2u, net.appels.size());
}

TEST_F(NetPagesTest, WithoutTheComponentTheFirstTwoTell)
{
  Installation("QXF-12", 'O');
  ClientEnregistre net;
  net.cree = false;
  // One answer is queued for each of the two boxes expected, ahead of the calls that show them;
  // the third page shows none and gets none.
  QxMsgScript_Answer(IDOK);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ShowAssistantCreationCompte(NULL, net));
  EXPECT_EQ(0, ShowConnexionEnLigne(NULL, net));
  const auto &b = QxMsgScript_Shown();
  ASSERT_EQ(2u, b.size());
  EXPECT_EQ("Impossible d'initialiser le composant Assistant Création de compte.", b[0].text);
  EXPECT_EQ("Impossible d'initialiser le composant de connexion à Talvo en Ligne.", b[1].text);
  // The flags hold the buttons and the icon together, so the mask isolates the icon before
  // comparing.
  EXPECT_EQ((UINT)MB_ICONSTOP, b[0].flags & MB_ICONMASK);
  /* The third page has no message: the component is not registered here. */
  EXPECT_EQ(0, ShowOnlineServicePage(NULL));
  EXPECT_TRUE(net.appels.empty());
}

}  // namespace
