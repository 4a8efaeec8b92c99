/* What the act editor's tests share: the act tables of a practice with the
 * family "Soins" (1), the editor's state cleared, no tooth-chart hooks, and
 * the host dialog 350 opened modeless under the test display. */
#ifndef TESTS_ACTS_FICHEACTEFIXTURE_H
#define TESTS_ACTS_FICHEACTEFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include "C/acts/Familles.h"
#include "C/acts/FicheActe.h"
#include "res/ActsIds.h"
#include "tests/frame/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"

class FicheActeHoteTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetFicheActeEtat();
    SetFicheActeLiensSchema(NULL);
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
  }
  void TearDown() override
  {
    if (host_) GuiClose(host_);
    host_ = NULL;
    SetFicheActeLiensSchema(NULL);
    ResetFicheActeEtat();
    ActeTablesTest::TearDown();
  }
  /* Opens the host modeless with `mode`; kind 1 on the act `code`. */
  void Ouvre(int32_t mode, const char *code = NULL)
  {
    if (code) {
      ASSERT_EQ(0, LoadActeParaByCode(code));
    }
    host_ = GuiOpenDialog(IDD_FICHE_ACTE, FicheActe_DlgProc, mode);
    ASSERT_TRUE(host_ != NULL);
    GuiPump(30);
  }
  HWND Compl() { return GetPageFicheActe(host_, IDC_ONGLET_COMPLEMENTS); }
  HWND host_ = NULL;
};

#endif
