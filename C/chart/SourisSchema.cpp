/* The press and the release of a mouse button on a tooth of a schema child:
 * the tooth is selected and highlighted, and with act entry open the chosen
 * act is loaded again at the press and entered at the release. The drags
 * (a line, a tooth's displacement, a range), the multi-tooth pick and the
 * drawing library's selection are later work (ChartLater.h). */
#include "C/acts/ActesListe.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/InscritActe.h"
#include "C/tables/ActeSoinState.h"
#include "C/quotes/DevisMontants.h"
#include "res/ChartIds.h"

namespace {

/* The quote's parcours-de-soins check of the chosen act. */
int ActeAdmisDevis(HWND schema)
{
  return GetModeListeSchema(schema) != SCHEMA_MODE_DEVIS || TestActePDSPourDevis(GetChartWindow());
}

/* With act entry open, the press on a highlighted or cleared tooth. */
void AppuiSaisieActe(HWND schema, int q, int t)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatSaisieActe *s = GetEtatSaisieActe();
  if (!s->ActeHorsCatalogue && !e->ChoixMultipleEnCours && s->fenetre) ChargeActeSelectionne(s->fenetre, 1);
  const NactePara *acte = GetNactePara();
  e->FacesApercu = acte->styleDessin;
  e->CouleurApercu = (COLORREF)acte->couleur;
  e->CodeApercu = e->SurlignageDent[q][t] ? (int16_t)acte->codeGraphique : 0;
  const uint8_t f = acte->flagsDessin;
  if (!(f & SOIN_FLAG_PLAGE)) {
    for (int qq = 0; qq < 4; qq++)
      for (int tt = 0; tt < 8; tt++)
        if ((qq != q || tt != t) && e->SurlignageDent[qq][tt]) SurligneDent(schema, qq, tt, 0);
    SetCapture(schema);
  } else if (f & SOIN_FLAG_PLUSIEURS) {
    AppuiChoixMultipleSchema(schema);
  } else {
    SetCapture(schema);
  }
}

}  // namespace

void AppuiSourisSchema(HWND schema, UINT msg, int x, int y, WPARAM)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (!ActeAdmisDevis(schema)) return;
  e->CodeApercu = 0;
  const int mode = GetModeListeSchema(schema);
  if (mode == SCHEMA_MODE_PANO) return;
  if (SelectionneDentPoint(schema, x, y)) {
    const int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
    e->FacesActe = e->FacesTouchees;
    e->PositionFinPlage = PositionSchema16{(int16_t)q, (int16_t)t};
    SurligneDent(schema, q, t, e->SurlignageDent[q][t] ? 0 : 1);
    if (GetFenetreHistoDent()) RemplitListeSoinsDent(q, t);
    if (e->SaisieActeOuverte) {
      AppuiSaisieActe(schema, q, t);
    } else {
      SetCapture(schema);
      AppuiGlisserSchema(schema, msg, x, y);
    }
  } else if (e->ChoixMultipleEnCours) {
    AbandonneChoixMultipleSchema(schema);
  }
  UpdateWindow(schema);
  if (!e->ChoixMultipleEnCours) AfficheSelectionSchema(schema);
}

void RelacheSourisSchema(HWND schema, UINT msg, int x, int y, WPARAM)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (RelacheGlisserSchema(schema, msg, x, y)) return;
  if (e->ChoixMultipleEnCours) return;
  if (e->ChoixMultipleFini) {
    e->ChoixMultipleFini = 0;
    return;
  }
  const int mode = GetModeListeSchema(schema);
  const int presse = e->SaisieActeOuverte;
  if (TrouveDentPoint(schema, x, y)) {
    if (presse && !(GetNactePara()->flagsDessin & SOIN_FLAG_PLAGE) &&
        PositionValide(e->PositionFinPlage.quadrant, e->PositionFinPlage.dent))
      e->PositionCourante = PositionSchema32{e->PositionFinPlage.quadrant, e->PositionFinPlage.dent};
    if (!IsActeChoisiSaisie()) SelectionBibliothequeSchema(schema, msg);
  }
  if (PositionValide(e->PositionCourante.quadrant, e->PositionCourante.dent)) {
    if (presse) RelacheActeSchema(schema, msg, mode);
    RemplitListeSoinsDent(e->PositionCourante.quadrant, e->PositionCourante.dent);
    if (mode == SCHEMA_MODE_ACTES && GetFenetreSoldeSchema()) {
      RafraichitListeHistoCourante();
      RafraichitFenetreHisto(GetFenetreSoldeSchema(), 0);
    }
  }
  if (EffaceSurlignageDents(schema)) UpdateWindow(schema);
  e->PositionFinPlage = PositionSchema16{(int16_t)e->PositionCourante.quadrant, (int16_t)e->PositionCourante.dent};
  e->FacesTouchees = e->FacesActe = 0;
  e->ToucheCouronne = e->ToucheRacine = 0;
  AfficheSelectionSchema(schema);
  if (GetCapture() == schema) ReleaseCapture();
  if (msg == WM_LBUTTONUP && presse && !IsActeChoisiSaisie()) {
    if (HWND pane = GetFenetreSaisieActe()) RafraichitListeActes(pane, NULL);
  }
}
