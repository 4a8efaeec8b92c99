/* Fixture of the chart tests: the care-table fixture (a fresh data folder,
 * practice 1, the record library reset, error boxes scripted), patient 77
 * current, the chart state reset before and after, and small builders of
 * care lines and their details. */
#ifndef TESTS_CHART_CHARTFIXTURE_H
#define TESTS_CHART_CHARTFIXTURE_H

#include <string.h>

#include <string>
#include <vector>

#include "C/care/LignesSoin.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "tests/tables/ActeTablesFixture.h"

const int32_t PATIENT = 77;
const int32_t JOUR = 1240315; /* 15/03/2024 */

class ChartTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetPatientsState();
    GetPatientsState()->client.numero = PATIENT;
    GetFrameState()->cabinets.nbCabinets = 2;
    ResetEtatSchemaPourTests();
    ResetEtatSchema();
  }
  void TearDown() override
  {
    ResetEtatSchemaPourTests();
    ResetPatientsState();
    ActeTablesTest::TearDown();
  }

  static soinW Ligne(int32_t date, int32_t num, std::vector<int> zones, char type = 'D')
  {
    soinW s;
    memset(&s, 0, sizeof s);
    memcpy(s.codeActe, "SC12  ", 6);
    s.numPatient = PATIENT;
    s.date = date;
    s.cabinet = 1;
    for (size_t i = 0; i < zones.size() && i < 4; i++) s.zones[i] = (uint8_t)zones[i];
    s.codeGraphique = 4;
    s.type = type;
    s.numSoin = num;
    s.marqueObs = 'O';
    memset(s.libelle, ' ', sizeof s.libelle);
    memcpy(s.lettreCle, "SC\0\0\0", 5);
    return s;
  }
  /* Stores a line and, when `ccam` is set or flags are given, its detail. */
  static void Stocke(const soinW &s, int detail = 0, uint16_t flags2 = 0)
  {
    ASSERT_EQ(1, OpenBtrSoin());
    *GetSoinW() = s;
    ASSERT_EQ(0, InsertSoinCourant());
    BtrSoinOperation(B_CLOSE, 0);
    if (detail) {
      soinW2 d;
      memset(&d, 0, sizeof d);
      d.date = s.date;
      d.numSoin = s.numSoin;
      d.flags = flags2;
      ASSERT_EQ(1, WriteSoin2(&d, 1));
    }
  }
  /* The elements of a position's list. */
  static std::vector<LigneHisto> Liste(int mode, int q, int t)
  {
    std::vector<LigneHisto> out;
    HGLOBAL b;
    uint16_t n;
    if (!GetListeSoinsDent(mode, q, t, &b, &n)) return out;
    const LigneHisto *p = (const LigneHisto *)GlobalLock(b);
    out.assign(p, p + n);
    GlobalUnlock(b);
    return out;
  }
  /* The lines of a mode's index list, in order. */
  static std::vector<LigneHisto> Index(int mode)
  {
    std::vector<LigneHisto> out;
    IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(mode)];
    if (!ix.bloc) return out;
    const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(ix.bloc);
    for (int i = 0; i < ix.nb; i++) {
      LigneHisto l;
      if (ReadEntreeIndex(&p[i], &l)) out.push_back(l);
    }
    GlobalUnlock(ix.bloc);
    return out;
  }
  static int Reconstruit(void)
  {
    LibereEtatSchema();
    ResetEtatSchema();
    return ChargeBufferHistoSchema();
  }
};

#endif
