/* Appointment days of the tests, written into a practice's AGENDA<n>.DAT as
 * the agenda module leaves them: a day record of 62 + 92 × count bytes (or
 * `longueur` when given), each appointment with its patient, name and first
 * name. */
#ifndef TESTS_PATIENTFILE_AGENDAFIXTURE_H
#define TESTS_PATIENTFILE_AGENDAFIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/patients/TeinteAgenda.h"
#include "maker/ZERUDA32/ZERUDA32.h"

struct RdvFixture {
  int32_t patient;
  const char *nom, *prenom;
};

inline std::vector<char> JourAgenda(uint16_t jour, const std::vector<RdvFixture> &rdvs, int compte = -1)
{
  std::vector<char> r(AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * rdvs.size(), 0);
  memcpy(r.data(), &jour, 2);
  int16_t n = (int16_t)(compte >= 0 ? compte : (int)rdvs.size());
  memcpy(r.data() + AGENDA_NOMBRE, &n, 2);
  for (size_t i = 0; i < rdvs.size(); i++) {
    char *a = r.data() + AGENDA_RDV + AGENDA_RDV_SIZE * i;
    uint16_t heure = (uint16_t)(0x0900 + i);
    memcpy(a, &heure, 2);
    memcpy(a + AGENDA_RDV_PATIENT, &rdvs[i].patient, 4);
    memset(a + AGENDA_RDV_NOM, ' ', 2 * AGENDA_NOM_LEN);
    memcpy(a + AGENDA_RDV_NOM, rdvs[i].nom, strlen(rdvs[i].nom));
    memcpy(a + AGENDA_RDV_PRENOM, rdvs[i].prenom, strlen(rdvs[i].prenom));
  }
  return r;
}

/* The day record of `rdvs` as written by the agenda module (its count
 * `compte` when given, header words 1 to 4 `tete` when given). */
inline std::vector<char> JourDeRdvs(uint16_t jour, const std::vector<AgendaRdv> &rdvs, int compte = -1,
                                    const uint16_t *tete = nullptr)
{
  std::vector<char> r(AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * rdvs.size(), 0);
  memcpy(r.data(), &jour, 2);
  if (tete) memcpy(r.data() + 2, tete, 8);
  const int16_t n = (int16_t)(compte >= 0 ? compte : (int)rdvs.size());
  memcpy(r.data() + AGENDA_NOMBRE, &n, 2);
  if (!rdvs.empty()) memcpy(r.data() + AGENDA_JOUR_TETE, rdvs.data(), AGENDA_RDV_SIZE * rdvs.size());
  return r;
}

/* An appointment: chair, start (minutes of the day), duration, patient, name,
 * first name, label; the names blank-padded. */
inline AgendaRdv RdvDe(int fauteuil, int minutes, int duree, int32_t patient, const char *nom,
                       const char *prenom = "", const char *libelle = "")
{
  AgendaRdv a = {};
  a.fauteuil = (uint8_t)fauteuil;
  a.heure = Zeruda_MinutesEnHeure(minutes);
  a.duree = (uint16_t)duree;
  a.patient = patient;
  memset(a.nom, ' ', sizeof a.nom);
  memset(a.prenom, ' ', sizeof a.prenom);
  memcpy(a.nom, nom, strlen(nom) < sizeof a.nom ? strlen(nom) : sizeof a.nom);
  memcpy(a.prenom, prenom, strlen(prenom) < sizeof a.prenom ? strlen(prenom) : sizeof a.prenom);
  memcpy(a.libelle, libelle, strlen(libelle) < sizeof a.libelle ? strlen(libelle) : sizeof a.libelle);
  return a;
}

inline void EcritJours(int cabinet, const std::vector<std::vector<char>> &jours)
{
  BtrAgenda t(cabinet, NULL);
  ASSERT_EQ(0, t.Cree());
  ASSERT_EQ(0, t.Open(0, 0));
  for (const std::vector<char> &j : jours) {
    ASSERT_TRUE(t.EnsureRecordCapacity(j.size()));
    memcpy(t.pRec, j.data(), j.size());
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, j.data(), 2);
    ASSERT_EQ(0, t.IndexLen(B_INSERT, (int)j.size(), 0, 0));
  }
}

/* The stored day of practice `cabinet`, empty when missing. */
inline std::vector<char> LitJour(int cabinet, uint16_t jour)
{
  BtrAgenda t(cabinet, NULL);
  std::vector<char> out;
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(32766)) return out;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, &jour, 2);
  if (t.Index(B_GET_EQUAL, 0, 0) != B_OK) return out;
  out.assign((char *)t.pRec, (char *)t.pRec + t.RecLen);
  return out;
}

inline std::string NomRdv(const std::vector<char> &jour, int i)
{
  const char *a = jour.data() + AGENDA_RDV + AGENDA_RDV_SIZE * i;
  return std::string(a + AGENDA_RDV_NOM, AGENDA_NOM_LEN) + "|" + std::string(a + AGENDA_RDV_PRENOM, AGENDA_NOM_LEN);
}

#endif
