/* Fixtures of the patient-search tests: patients with their index entries
 * and extension records written field by field, a collector sink for the
 * engines, and the criteria written as the dialog writes them. */
#ifndef TESTS_PATIENTFILE_SEARCHFIXTURES_H
#define TESTS_PATIENTFILE_SEARCHFIXTURES_H

#include <string>
#include <vector>

#include "C/patientfile/RecherchePatient.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/PatientCourant.h"
#include "tests/patients/PatientFixtures.h"

/* One patient of a fixture; empty texts keep MakeClient's values. */
struct Patient {
  int32_t numero;
  const char *nom, *prenom;
  const char *ville = "";
  PackedDate naissance = 0;
  const char *tel1 = "", *tel2 = "";
  char archive = 0;
  const char *dossier = NULL;
  int32_t payeur = 0;           /* 0: its own payer */
  const char *numSS = "";
};

/* Collects what an engine hands to its sink. */
struct Collecteur {
  std::vector<PatientListItem> items;
  int arreterApres = -1;     /* the stop answers 1 once this many items were kept */
  RechercheSink Sink()
  {
    return {this, [](void *c, const PatientListItem *it) {
              ((Collecteur *)c)->items.push_back(*it);
              return 1;
            },
            [](void *c) {
              Collecteur *k = (Collecteur *)c;
              return k->arreterApres >= 0 && (int)k->items.size() >= k->arreterApres ? 1 : 0;
            }};
  }
  std::vector<int32_t> Numeros() const
  {
    std::vector<int32_t> n;
    for (const PatientListItem &it : items) n.push_back(it.numero);
    return n;
  }
};

class SearchTest : public PatientFilesTest {
protected:
  static void Ajoute(const Patient &p)
  {
    CLIENTW c = MakeClient(p.numero, p.nom, p.prenom, p.dossier);
    if (*p.ville) PUT(c.ville, p.ville);
    if (p.naissance) c.dateNaissance = p.naissance;
    c.archive = p.archive;
    if (p.payeur) {
      c.payeur = p.payeur;
    }
    tag_clie3Indx e = MakeEntry(c);
    PUT(e.telephone1, p.tel1);
    PUT(e.telephone2, p.tel2);
    PUT(e.numSS, p.numSS);
    e.payeur = c.payeur;
    Insert(c, &e);
  }
  /* The extension record with bytes 61-87 and the text block 9. */
  static void AjouteExtension(int32_t numero, const char *nom2, const char *texte9)
  {
    size_t len = strlen(texte9);
    std::vector<char> rec(CLIENTW2_HEADER_END + len, 0);
    CLIENTW2 *r = (CLIENTW2 *)rec.data();
    r->numero = numero;
    PUT(r->nom2, nom2);
    r->longueurVariable = (int16_t)(CLIENTW2_VAR_BASE + len);
    Clients2Variable *h = (Clients2Variable *)(rec.data() + CLIENTW2_FIXED);
    h->version = 13;
    h->pairs[C2_BLOC_TEXTE748] = {(int16_t)CLIENTW2_HEADER_END, (int16_t)len};
    memcpy(rec.data() + CLIENTW2_HEADER_END, texte9, len);
    BtrClients2 f(NULL);
    ASSERT_EQ(0, f.Open(0, 0));
    ASSERT_TRUE(f.EnsureRecordCapacity(rec.size()));
    memcpy(f.pRec, rec.data(), rec.size());
    f.RecLen = (uint16_t)rec.size();
    ASSERT_EQ(0, f.Index(B_INSERT, 0, 0));
  }
  /* The criteria as the dialog stores them, over a cleared current patient. */
  static void Criteres(const CriteresRecherche &c, PackedDate naissance = 0)
  {
    ResetPatientCourant();
    EcritCriteresRecherche(&c, naissance);
  }
  static std::vector<int32_t> Index(const CriteresRecherche &c, PackedDate naissance = 0, int payeurs = 0)
  {
    Criteres(c, naissance);
    Collecteur k;
    RechercheSink s = k.Sink();
    EXPECT_EQ(1, OpenClientFile());
    int n = MoteurRechercheIndex(&s, payeurs, NULL);
    CloseClientFile();
    EXPECT_EQ((int)k.items.size(), n);
    return k.Numeros();
  }
  static std::vector<int32_t> ParNom(const CriteresRecherche &c, int payeurs = 0)
  {
    Criteres(c);
    Collecteur k;
    RechercheSink s = k.Sink();
    EXPECT_EQ(1, OpenClientFile());
    MoteurRechercheNom(&s, payeurs, NULL);
    CloseClientFile();
    return k.Numeros();
  }
};

inline CriteresRecherche Vides(void)
{
  CriteresRecherche c;
  memset(&c, 0, sizeof c);
  return c;
}
#define SET(field, text) snprintf(field, sizeof(field), "%s", text)

#endif
