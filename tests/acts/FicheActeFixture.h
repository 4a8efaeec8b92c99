/* What the act editor's tests share: the act tables of a practice with the
 * family "Soins" (1), the editor's state cleared, no tooth-chart hooks, and
 * the host dialog 350 opened modeless under the test display, and acts of
 * the catalogue written with their observation. */
#ifndef TESTS_ACTS_FICHEACTEFIXTURE_H
#define TESTS_ACTS_FICHEACTEFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include "C/acts/Familles.h"
#include "C/acts/FicheActe.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "res/ActsIds.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"

class FicheActeHoteTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetFicheActeEtat();
    SetFicheActeSchemaLink(NULL);
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
  }
  void TearDown() override
  {
    if (host_) GuiClose(host_);
    host_ = NULL;
    SetFicheActeSchemaLink(NULL);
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
  /* Writes an act of the catalogue: code, family, label, its observation
   * (none when null), the bits of byte 239. */
  void EcritActe(const char *code, const char *famille, const char *libelle, const char *obs = NULL,
                 uint8_t flags239 = 0)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, code, 6);
    memcpy(a->famille, famille, 2);
    memcpy(a->libelle, libelle, strlen(libelle));
    a->flags239 = flags239;
    ASSERT_EQ(0, WriteActePara(code, 2)) << code;
    if (obs) {
      HGLOBAL h = BlocTexte(obs);
      ASSERT_EQ(1, WriteObsActeP(a->cabinet, a, h, -1));
      GlobalFree(h);
    }
  }
  HWND host_ = NULL;
};

#endif
