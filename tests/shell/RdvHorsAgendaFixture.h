/* Patient files and agendas of the search of appointments outside the
 * agenda: patient records written straight into CLIENTS.DAT (the search
 * reads nothing else of them), and agenda days holding given appointments. */
#ifndef TESTS_SHELL_RDVHORSAGENDAFIXTURE_H
#define TESTS_SHELL_RDVHORSAGENDAFIXTURE_H

#include <stdio.h>
#include <string.h>

#include <map>
#include <vector>

#include "C/patients/ClientRecords.h"
#include "C/patients/PatientTables.h"
#include "C/patients/TeinteAgenda.h"

struct CreneauFixture {
  uint16_t jour, heure;
  int8_t cabinet;
};

/* A patient with its slots, the names blank-padded. */
inline CLIENTW PatientAvecCreneaux(int32_t numero, const char *nom, const char *prenom,
                                   const std::vector<CreneauFixture> &creneaux)
{
  CLIENTW c;
  memset(&c, 0, sizeof c);
  c.numero = numero;
  char dossier[8];
  snprintf(dossier, sizeof dossier, "%6ld", (long)numero % 1000000);
  memcpy(c.dossier, dossier, 6);
  memset(c.nom, ' ', sizeof c.nom);
  memset(c.prenom, ' ', sizeof c.prenom);
  memcpy(c.nom, nom, strlen(nom));
  memcpy(c.prenom, prenom, strlen(prenom));
  for (size_t i = 0; i < creneaux.size() && i < 10; i++) {
    c.rdvJour[i] = creneaux[i].jour;
    c.rdvHeure[i] = creneaux[i].heure;
    c.rdvCabinet[i] = creneaux[i].cabinet;
  }
  return c;
}

/* CLIENTS.DAT made anew with the records. 1 when every one was written. */
inline int EcritFichierPatients(const std::vector<CLIENTW> &patients)
{
  BtrClient t(NULL);
  t.Cree();
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(CLIENTW_SIZE)) return 0;
  for (const CLIENTW &c : patients) {
    memcpy(t.pRec, &c, sizeof c);
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &c.numero, 4);
    if (t.IndexLen(B_INSERT, CLIENTW_SIZE, 0, 0) != B_OK) return 0;
  }
  return 1;
}

/* An appointment of an agenda day: its time and patient. */
struct RdvAgendaFixture {
  uint16_t jour, heure;
  int32_t patient;
};

/* Practice `cabinet`'s agenda made anew with the appointments, one day
 * record per day. 1 when written. */
inline int EcritAgendaCabinet(int cabinet, const std::vector<RdvAgendaFixture> &rdvs)
{
  std::map<uint16_t, AgendaJour> jours;
  for (const RdvAgendaFixture &r : rdvs) {
    AgendaJour &j = jours[r.jour];
    j.jour = r.jour;
    if (j.nombre >= AGENDA_RDV_MAX) continue;
    AgendaRdv &a = j.rdv[j.nombre++];
    a.fauteuil = 1;
    a.heure = r.heure;
    a.duree = 15;
    a.patient = r.patient;
    memset(a.nom, ' ', sizeof a.nom);
    memset(a.prenom, ' ', sizeof a.prenom);
  }
  BtrAgenda t(cabinet, NULL);
  t.Cree();
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(sizeof(AgendaJour))) return 0;
  for (auto &e : jours) {
    const int longueur = AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * e.second.nombre;
    memcpy(t.pRec, &e.second, longueur);
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &e.first, 2);
    if (t.IndexLen(B_INSERT, longueur, 0, 0) != B_OK) return 0;
  }
  return 1;
}

#endif
