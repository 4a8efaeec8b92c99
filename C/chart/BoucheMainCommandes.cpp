/* The chart window's commands: act entry, one or two schemas, the list
 * modes of both schemas, the quote shown on the second one and its
 * propositions, the drawing overlay, the X-ray pane and live video, and the
 * small buttons. Every command ends with the schemas' note lists closed. */
#include "C/chart/BoucheMain.h"

#include <stdio.h>
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/CareServices.h"
#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "res/MainIds.h"

namespace {

// The message has the same form as a click notification, with the control's own handle in lParam.
// It is sent, not posted, so the whole command has run by the time this returns. It does not touch
// the button's check state.
void Envoie(HWND w, int id) { SendMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(w, id)); }
void Repeint(HWND w, int id)
{
  HWND c = GetDlgItem(w, id);
  if (c) InvalidateRect(c, NULL, FALSE);
}

/* The view kind of the first schema, whose bit of "Pano" gives its style. */
int VueCourante(void)
{
  const EtatSchemaDentaire *e = GetEtatSchema();
  // Drawing wins over the other two questions. Otherwise the list mode and act entry choose among
  // four bits: in plan mode with act entry open the result is 8, in another mode with it closed 1.
  // The result depends on SaisieActeOuverte, dessinEnCours and the list mode, so callers update
  // those first.
  if (GetEtatBoucheMain()->dessinEnCours) return 16;
  const int plan = GetModeListeSchema(GetSchemaPrincipal()) == SCHEMA_MODE_PLAN;
  if (plan) return e->SaisieActeOuverte ? 8 : 4;
  return e->SaisieActeOuverte ? 2 : 1;
}

void TexteStatut(HWND w, UINT id)
{
  char texte[128] = "";
  LoadResString(id, texte, sizeof texte);
  SetDlgItemTextA(w, IDC_SCHEMA_STATUT, texte);
}

UINT TitreMode(int mode)
{
  // A mode that is neither initial nor plan gets the acts title.
  return mode == SCHEMA_MODE_INITIAL ? IDS_HISTO_TITRE_INITIAL : mode == SCHEMA_MODE_PLAN ? IDS_SCHEMA_TITRE_PLAN
                                                                                         : IDS_SCHEMA_TITRE_ACTES;
}

/* The tooth-history window shows the mode and is refilled. */
void SuitHistoDent(int mode)
{
  HWND h = GetFenetreHistoDent();
  if (!h) return;
  SetModeListeSchema(h, mode);
  const EtatSchemaDentaire *e = GetEtatSchema();
  RemplitListeSoinsDent(e->PositionCourante.quadrant, e->PositionCourante.dent);
}

/* The selected quote of combo 112 and its key (item data). */
int CleDevisChoisi(HWND w, LRESULT *cle)
{
  // Returns 1 only when an entry is selected. With no combo or no selection it returns 0 and
  // leaves `*cle` as the caller set it. `cle` may be NULL when only the answer matters.
  HWND combo = GetDlgItem(w, IDC_BOUCHE_DEVIS_LISTE);
  const LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) return 0;
  if (cle) *cle = SendMessageA(combo, CB_GETITEMDATA, (WPARAM)sel, 0);
  return 1;
}

/* The quote combo refilled with its selection kept, and the quote reloaded. */
void RechargeDevis(HWND w, int garderSelection)
{
  // The selection is kept by position, not by key: index 2 before the refill is index 2 after it.
  // The position has to be read before FillDevisCombo and put back before LoadDevisDansSchema,
  // which is given the combo to work from.
  HWND combo = GetDlgItem(w, IDC_BOUCHE_DEVIS_LISTE);
  const LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  FillDevisCombo(w, IDC_BOUCHE_DEVIS_LISTE);
  if (combo && garderSelection && sel != CB_ERR) SendMessageA(combo, CB_SETCURSEL, (WPARAM)sel, 0);
  LoadDevisDansSchema(w, IDC_BOUCHE_DEVIS_LISTE);
}

// Takes 1 to 4 and relies on the four button ids being consecutive: 3 sends IDC_BOUCHE_PROP1 + 2.
// Going through the command rather than setting PropositionSchema directly also repaints the
// buttons, the history window and the destination.
void MontreProposition(HWND w, int proposition) { Envoie(w, IDC_BOUCHE_PROP1 + proposition - 1); }

/* ---- Act entry (100) ---- */

/* The teeth selected for the assistant, kept to those present on the chart. */
void DentsAssistant(char *present, int taille)
{
  char dents[51] = "", absentes[51] = "";
  GetTexteDentsSelectionnees(dents, sizeof dents);
  // The text is ended by force at the last of the 51 bytes, because the strlen in the next call
  // needs a terminator.
  dents[50] = 0;
  Dedod_NormaliseIdentite(dents, (int)strlen(dents));
  present[0] = 0;
  FiltreDentsPresentes(dents, present, absentes, taille, 1);
}

int StatutAssistant(void)
{
  // The tests are ordered: a patient who meets both conditions gets 10, and the second is
  // evaluated only when the first fails. 0 means neither.
  if (IsPatientCourantC2S(TodayPacked())) return 10;
  sclient patient;
  AgregatPatientCourant(&patient);
  if (IsPatientACS(&patient, 0)) return 20;
  return 0;
}

/* The assistant of the CCAM library stands in for the pane. 0 when act
 * entry had to close (a validated proposition of the target quote). */
int LanceAssistant(HWND w)
{
  AxAssistantBiblioCCAMManager &a = AssistantBiblioCCAM();
  char dents[51];
  DentsAssistant(dents, sizeof dents);
  const int destination = GetDestinationSaisieActe();
  a.InitTalvoAssistant(GetAppHandles()->hMainWnd, Vizova_CurrentPractice(), NumPatientCourant(), StatutAssistant(),
                       NULL, NULL, dents, destination, 1);
  const EtatSchemaDentaire *e = GetEtatSchema();
  LRESULT cle = 0;
  // Both a selected quote and a non-zero proposition are needed; otherwise the pair 0 and 1 is
  // passed. Only the low word of the key goes through, so a key of 0x20005 gives quote number 5.
  if (CleDevisChoisi(w, &cle) && e->PropositionSchema)
    a.SetDevisProposition((int16_t)LOWORD(cle), (int16_t)e->PropositionSchema);
  else
    a.SetDevisProposition(0, 1);
  // For destination 110, one validated proposition among the four is enough to refuse. Act entry
  // is then closed here, so the caller must not carry on opening it; the 0 tells it so.
  if (destination == 110) {
    for (int p = 1; p <= 4; p++)
      if (GetPropositionValidee(p)) {
        ShowMessageId(w, IDS_SCHEMA_PROP_VALIDEE);
        FermeSaisieActe(w, 0);
        return 0;
      }
  }
  a.StartTalvoAssistant(GetAppHandles()->hMainWnd);
  return 1;
}

void OuvreSaisie(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatBoucheMain *b = GetEtatBoucheMain();
  /* the work line starts empty, for this patient, practice and date */
  LigneHisto *ligne = GetLigneHistoCourante();
  if (ligne) {
    memset(ligne, 0, sizeof *ligne);
    ligne->soin.numPatient = NumPatientCourant();
    ligne->soin.cabinet = CabinetCourant();
    ligne->soin.date = GetDateActeCourant();
  }
  // CommandeSaisie has already set SaisieActeOuverte, so VueCourante gives the act-entry bit, 2 or
  // 8. With two schemas the style is left alone.
  if (!e->ModeSchemaDouble) MajStyleSchema(w, VueCourante());
  DesactiveBoutonsHisto();
  HWND pane = GetFenetreSaisieActe();
  if (pane) {
    // A local copy is handed over by address, so whatever RafraichitListeActes writes there does
    // not reach familleMemorisee.
    int16_t famille = b->familleMemorisee;
    RafraichitListeActes(pane, &famille);
  }
  const BoucheMainLink *l = GetBoucheMainLink();
  if (l->ordoPatient) {
    // The link is given 0 and then the number, so it sees a change of patient even when the same
    // one is still current.
    l->ordoPatient(0);
    l->ordoPatient(NumPatientCourant());
  }
  AxAssistantBiblioCCAMManager &a = AssistantBiblioCCAM();
  /* without the assistant, whatever the setting says, the classic pane */
  if (!AncienModeSaisie() && a.IsAssistantCreated()) {
    // An assistant already on screen is left as it is. When LanceAssistant returns 0 it has closed
    // act entry itself, so nothing more is done here.
    if (!a.IsWindowVisible() && !LanceAssistant(w)) return;
  } else if (pane) {
    ShowWindowInFront(pane);
    FocusDlgItem(pane, IDC_SAISIE_RECHERCHE);
  }
  RedessineCorbeille();
}

void CommandeSaisie(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  // Act entry cannot open over a drawing that refuses to end. The button is then cleared again,
  // because the click may already have checked it while SaisieActeOuverte is still 0.
  if (GetEtatBoucheMain()->dessinEnCours && !e->SaisieActeOuverte && !TermineDessin(w)) {
    SetDlgItemCheck(w, IDC_BOUCHE_SAISIE, 0);
    return;
  }
  HWND pane = GetFenetreSaisieActe();
  if (pane && GetModeEditionActe()) {
    /* the edit is given up, act entry stays as it was */
    SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    SetDlgItemCheck(w, IDC_BOUCHE_SAISIE, e->SaisieActeOuverte);
    return;
  }
  // The flag changes before OuvreSaisie runs, because the style chosen there through VueCourante
  // depends on it.
  e->SaisieActeOuverte = !e->SaisieActeOuverte;
  SetDlgItemCheck(w, IDC_BOUCHE_SAISIE, e->SaisieActeOuverte);
  if (RadioSchemaOuvert()) {
    FermeRadioSchema();
    if (GetSchemaPrincipal()) InvalidateRect(GetSchemaPrincipal(), NULL, FALSE);
  }
  if (e->SaisieActeOuverte)
    OuvreSaisie(w);
  else
    FermeSaisieActe(w, 0);
}

/* Command 2: act entry closed first, then the chart. */
void CommandeAnnule(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  HWND pane = GetFenetreSaisieActe();
  // Without a visible act-entry pane the command means closing the chart. WM_CLOSE is posted, so
  // this command finishes, including its closing steps in CommandeBoucheMain, before the window
  // handles it.
  if (!e->SaisieActeOuverte || !pane || !IsWindowVisible(pane)) {
    PostMessageA(w, WM_CLOSE, 0, 0);
    return;
  }
  // An edit in progress is cancelled through the pane's own command while the pane is still shown;
  // the pane is hidden and the flag cleared only afterwards.
  if (GetModeEditionActe()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
  ShowWindow(pane, SW_HIDE);
  e->SaisieActeOuverte = 0;
  SetDlgItemCheck(w, IDC_BOUCHE_SAISIE, 0);
  FermeAssistants();
  if (!e->ModeSchemaDouble) MajStyleSchema(w, 1);
  ActiveBoutonsHisto();
  RedessineSchemasBouche();
}

/* ---- The drawing overlay (102, 128) ---- */

void CommandeDessin(HWND w)
{
  if (IsDlgItemChecked(w, IDC_BOUCHE_DESSIN)) {
    ChargeDessinPatient();
  } else {
    // Unchecking the box frees the drawing, so the tools must have let go of it first. If
    // TermineDessin refuses, the box is checked again and the drawing stays loaded.
    if (GetEtatBoucheMain()->dessinEnCours && !TermineDessin(w)) {
      SetDlgItemCheck(w, IDC_BOUCHE_DESSIN, 1);
      return;
    }
    LibereDessinPatient();
  }
  RedessineSchemasBouche();
}

void CommandeEditeDessin(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatBoucheMain *b = GetEtatBoucheMain();
  if (e->SaisieActeOuverte) {
    HWND pane = GetFenetreSaisieActe();
    // The two cancels are separate steps: the first gives up an edit, then FicheActeOuverte is
    // asked afresh and a second cancel goes out only if a sheet is still open. Act entry is closed
    // after both.
    if (pane && GetModeEditionActe()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    if (pane && FicheActeOuverte()) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    FermeSaisieActe(w, 0);
  }
  if (e->ModeSchemaDouble) {
    // BasculeDoubleSchema takes the wanted layout from the check box, so the box is cleared before
    // the call. Left checked, the call would set up two schemas again.
    SetDlgItemCheck(w, IDC_BOUCHE_DOUBLE, 0);
    BasculeDoubleSchema(w);
  }
  if (RadioSchemaOuvert()) FermeRadioSchema();
  if (!b->dessinEnCours) {
    MajStyleSchema(w, 16);
    // The drawing is loaded only when the overlay box was off; one already displayed is not loaded
    // a second time.
    if (!IsDlgItemChecked(w, IDC_BOUCHE_DESSIN)) {
      SetDlgItemCheck(w, IDC_BOUCHE_DESSIN, 1);
      ChargeDessinPatient();
    }
    // If the tools cannot be shown the flag stays 0. The lines below then clear the button and put
    // back the ordinary style instead of 16.
    b->dessinEnCours = AfficheOutilsDessin(w, 1) ? 1 : 0;
  } else {
    TermineDessin(w);
  }
  SetDlgItemCheck(w, IDC_BOUCHE_EDITE_DESSIN, b->dessinEnCours);
  if (!b->dessinEnCours) MajStyleSchema(w, VueCourante());
  RedessineSchemasBouche();
  ContexteAideBoucheMain();
}

/* ---- The X-ray pane and live video (104, 106) ---- */

void CommandeRadios(HWND w)
{
  // The modes in progress must end before the pane opens or closes. On refusal the button goes
  // back to the pane's real state, whatever the click did to it.
  if (!TermineModesSchema()) {
    SetDlgItemCheck(w, IDC_BOUCHE_RADIOS, RadioSchemaOuvert());
    return;
  }
  const BoucheMainLink *l = GetBoucheMainLink();
  if (RadioSchemaOuvert()) {
    FermeRadioSchema();
    // Live video does not outlast the pane: closing it also stops the live image and clears the
    // video button.
    if (l->setStvLive) l->setStvLive(0);
    SetDlgItemCheck(w, IDC_BOUCHE_VIDEO, 0);
  } else {
    if (AssistantBiblioCCAM().IsAssistantCreated()) AssistantBiblioCCAM().CloseTalvoAssistant();
    ResetDestinationSaisieActe();
    const ChartImagingLink *img = GetChartImagingLink();
    if (img->radioOpenPanel) img->radioOpenPanel(w);
    // The pane is asked again because opening may not have happened, for instance when the link
    // function is not set. SuitRadioSchema then brings the other controls in line with the real
    // state.
    if (!RadioSchemaOuvert()) SetDlgItemCheck(w, IDC_BOUCHE_VIDEO, 0);
  }
  SuitRadioSchema();
}


void CommandeVideo(HWND w)
{
  const BoucheMainLink *l = GetBoucheMainLink();
  const int on = IsDlgItemChecked(w, IDC_BOUCHE_VIDEO);
  // Only switching on requires the other modes to end; switching off goes straight to stopping the
  // live image and resetting the mode.
  if (on && !TermineModesSchema()) {
    SetDlgItemCheck(w, IDC_BOUCHE_VIDEO, 0);
    return;
  }
  if (!on) {
    if (l->setStvLive) l->setStvLive(0);
    if (l->setStvMode) l->setStvMode(0);
    return;
  }
  // CommandeRadios toggles, so it is called only while the pane is closed; called with the pane
  // open it would close it.
  if (!RadioSchemaOuvert()) CommandeRadios(w);
  HWND video = l->stvVideoWindow ? l->stvVideoWindow() : NULL;
  // The video window is looked up, opened if absent, then looked up again, since the opening
  // call's result is not used. The live image starts only once a window is there to receive the
  // focus.
  if (!video && l->openStvVideo) {
    l->openStvVideo(w);
    video = l->stvVideoWindow ? l->stvVideoWindow() : NULL;
  }
  if (!video) return;
  if (l->setStvMode) l->setStvMode(5);
  if (l->setStvLive) l->setStvLive(1);
  SetFocus(video);
}

/* ---- The quote's propositions (115-118, 201-204) ---- */

void CommandeProposition(HWND w, int proposition)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  // The previous number is read before it is overwritten so that both buttons are repainted: going
  // from 2 to 3 repaints IDC_BOUCHE_PROP1 + 1 and + 2. It can be 0 when no proposition was shown,
  // hence the range test.
  const int avant = e->PropositionSchema;
  e->PropositionSchema = proposition;
  AffichePropositionDevis(GetAppHandles()->hPanes[APP_PANE_DEVIS], proposition, 0, 0);
  if (avant >= 1 && avant <= 4) Repeint(w, IDC_BOUCHE_PROP1 + avant - 1);
  Repeint(w, IDC_BOUCHE_PROP1 + proposition - 1);
  Repeint(w, IDC_SCHEMA_DOUBLE);
  SuitHistoDent(GetModeListeSchema(GetSchemaDouble()));
  SetDestinationSaisieActe(SCHEMA_MODE_DEVIS);
}

void CommandeDuplique(HWND w)
{
  const int p = GetEtatSchema()->PropositionSchema;
  if (!PropositionHasContent(p)) return;
  const int nouvelle = DupliquePropositionSchema(p);
  // 0 means no copy was made, and the display is left alone. Otherwise the same quote is reloaded
  // with its position kept, and the copy becomes the current proposition.
  if (!nouvelle) return;
  RechargeDevis(w, 1);
  MontreProposition(w, nouvelle);
}

void CommandeEffaceProposition(HWND w)
{
  const int p = GetEtatSchema()->PropositionSchema;
  // The content test comes first, so an empty proposition never raises the question. After
  // erasing, proposition 1 is shown whichever one was erased.
  if (!PropositionHasContent(p) || !AskQuestionId(w, IDS_SCHEMA_EFFACE_PROP, 0)) return;
  EffacePropositionSchema(p);
  RechargeDevis(w, 1);
  MontreProposition(w, 1);
}

/* The chart state rebuilt after a validation, held by every open view. */
void ReconstruitApresValidation(void)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  // The history pane is disabled while the chart state it depends on is freed and refilled, so the
  // user cannot act on it halfway through.
  if (histo) EnableWindow(histo, FALSE);
  // The lock is dropped before the state is freed and set again only once it is refilled: 2 when
  // the history pane did the filling, 1 when the buffer was loaded without it.
  e->VerrouSchema = 0;
  LibereEtatSchema();
  ResetEtatSchema();
  if (histo)
    FillListeHisto();
  else
    ChargeBufferHistoSchema();
  e->VerrouSchema = histo ? 2 : 1;
  if (histo) {
    EnableWindow(histo, TRUE);
    InvalidateRect(histo, NULL, TRUE);
  }
  if (!AuMoinsUnActePlanSchema()) SetIndicateurPlanPatient('N');
  RafraichitListeHistoCourante();
}

void CommandeValide(HWND w)
{
  const int p = GetEtatSchema()->PropositionSchema;
  if (!PropositionHasContent(p)) return;
  // The button works both ways: on a proposition already validated it asks, undoes the validation
  // and stops here, without the checks and the rebuild that follow.
  if (GetPropositionValidee(p)) {
    if (!AskQuestionId(w, IDS_SCHEMA_DEVALIDE_PROP, 0)) return;
    DevalidePropositionSchema(p);
    RechargeDevis(w, 1);
    MontreProposition(w, p);
    return;
  }
  // At most one of the four propositions may be validated. Another one has to be undone by the
  // user first; it is not replaced silently.
  for (int autre = 1; autre <= 4; autre++)
    if (autre != p && GetPropositionValidee(autre)) {
      ShowMessageId(w, IDS_SCHEMA_AUTRE_PROP_VALIDEE);
      return;
    }
  LRESULT cle = 0;
  if (!CleDevisChoisi(w, &cle)) return;
  int drapeau;
  // The test separates keys whose high word is 0 or 1 from larger ones: 0x1FFFF gets the simple
  // question, 0x20000 the three-way one.
  if (cle <= 0x1FFFF) {
    if (!AskQuestionId(w, IDS_SCHEMA_VALIDE_PROP_SIMPLE, 0)) return;
    drapeau = 0;
  } else {
    // Both Yes and No validate, differing only in the flag passed on. Any other answer, Cancel
    // included, leaves everything as it was.
    const int r = AskYesNoCancelId(w, IDS_SCHEMA_VALIDE_PROP);
    if (r == IDYES) drapeau = 1;
    else if (r == IDNO) drapeau = 0;
    else return;
  }
  ValidePropositionSchema(p, drapeau);
  ReconstruitApresValidation();
  // The second schema is switched to its plan view through the tab's command, so the quote
  // controls, the destination and the layout follow as for a click.
  Envoie(w, IDC_BOUCHE_ONGLET_PLAN2);
}

void CommandeListeDevis(HWND w)
{
  const int on = IsDlgItemChecked(w, IDC_BOUCHE_LISTE_DEVIS);
  ShowDevisListWindow(on, w);
  // When the list window goes away, the quote selected in the combo is loaded again and its
  // current proposition redisplayed. A proposition outside 1 to 4 is not sent, as it has no
  // button.
  if (!on) {
    LoadDevisDansSchema(w, IDC_BOUCHE_DEVIS_LISTE);
    const int p = GetEtatSchema()->PropositionSchema;
    if (p >= 1 && p <= 4) MontreProposition(w, p);
  }
  // ChangeVueDouble reads this setting back on entering the quote view and then calls this
  // command, which writes the same value again.
  WriteProfileSetting("BoucheMain", "ListeDevis", on ? "1" : "0");
}

/* Practice switch: the pane, the balance window and the quote follow. */
void CommandeCabinet(HWND w, int id)
{
  HWND pane = GetFenetreSaisieActe();
  // The pane receives the same command id and, as the message is sent, has finished with it before
  // the balance totals are recomputed.
  if (pane) SendMessageA(pane, WM_COMMAND, (WPARAM)id, 0);
  HWND solde = GetFenetreSoldeSchema();
  if (solde) {
    RecalculeTotauxHisto(solde);
    AfficheNomPatientHisto(solde);
  }
  if (GetModeListeSchema(GetSchemaDouble()) == SCHEMA_MODE_DEVIS) {
    SetDlgItemCheck(w, IDC_BOUCHE_LISTE_DEVIS, 0);
    ShowDevisListWindow(FALSE, w);
    // The quote's storage is freed and allocated anew before the combo is refilled. The old
    // position is not restored, as it referred to the list of the previous practice.
    FreeDevisSchema();
    AllocDevisSchema();
    RechargeDevis(w, 0);
    MontreProposition(w, 1);
  }
}

void CommandeStyle(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  // A reference, so the change below goes straight into the frame's options. Each view has its own
  // bit: in view 4 a mask of 5 becomes 1 and the style 3; a second click gives 5 and style 2.
  uint16_t &masque = GetFrameState()->options.panoMask;
  const int bit = VueCourante();
  masque ^= (uint16_t)bit;
  e->StyleSchema = (masque & bit) ? 2 : 3;
  SetDlgItemCheck(w, IDC_BOUCHE_STYLE, e->StyleSchema == 2);
  Repeint(w, IDC_SCHEMA_PRINCIPAL);
}

}  // namespace

/* ---- Shared with the window's other files ---- */

int TermineDessin(HWND chart)
{
  // Returns 1 when no drawing is in progress or when it has ended, 0 when the tools refuse to
  // close. On 0 the flag and the edit button are unchanged, and callers must give up and restore
  // their own button.
  EtatBoucheMain *b = GetEtatBoucheMain();
  if (!b->dessinEnCours) return 1;
  if (!AfficheOutilsDessin(chart, 0)) {
    FocusDlgItem(chart, IDC_SCHEMA_DATE);
    return 0;
  }
  b->dessinEnCours = 0;
  SetDlgItemCheck(chart, IDC_BOUCHE_EDITE_DESSIN, 0);
  return 1;
}

void ChangeModePrincipal(HWND chart, int mode)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  HWND s1 = GetSchemaPrincipal();
  FermeListesNotesSchema();
  if (!s1) return;
  // Choosing the mode already shown skips the title, notes and repaint, but the destination of act
  // entry and the tooth-history window are still updated below.
  if (GetModeListeSchema(s1) != mode) {
    TexteStatut(chart, TitreMode(mode));
    // The new mode is stored before MajStyleSchema because VueCourante reads it to tell plan from
    // the others.
    SetModeListeSchema(s1, mode);
    MajNotesDents(mode, 1);
    if (!e->ModeSchemaDouble && !RadioSchemaOuvert()) MajStyleSchema(chart, VueCourante());
    InvalidateRect(s1, NULL, FALSE);
    for (int id = IDC_BOUCHE_ONGLET_ACTES; id <= IDC_BOUCHE_ONGLET_PLAN; id++) Repeint(chart, id);
  }
  SetDestinationSaisieActe(mode);
  SuitHistoDent(mode);
}

void ChangeVueDouble(HWND chart, int commande)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  HWND s2 = GetSchemaDouble();
  if (!s2) return;
  // Apart from the plan tab, the tab's command id is itself the list mode. A new tab must
  // therefore keep the two values equal or be translated here.
  const int mode = commande == IDC_BOUCHE_ONGLET_PLAN2 ? SCHEMA_MODE_PLAN : commande;
  SetModeListeSchema(s2, mode);
  // The panoramic and X-ray views leave the destination of act entry as it was.
  if (mode == SCHEMA_MODE_PLAN || mode == SCHEMA_MODE_DEVIS) SetDestinationSaisieActe(mode);
  // PropositionSchema is 0 outside the quote view and at least 1 inside it; the test that shows
  // the quote controls further down relies on this.
  e->PropositionSchema = mode == SCHEMA_MODE_DEVIS ? 1 : 0;
  AfficheVueRadioSchema(chart, mode == SCHEMA_MODE_PANO);
  // AfficheVueRadioSchema has just shown these two boxes for every mode but the panoramic one, so
  // they can be hidden only after it.
  if (mode == SCHEMA_MODE_RADIO) {
    ShowWindow(GetDlgItem(chart, IDC_BOUCHE_MANQUANTES), SW_HIDE);
    ShowWindow(GetDlgItem(chart, IDC_BOUCHE_REMPLACEES), SW_HIDE);
  }
  if (mode == SCHEMA_MODE_DEVIS) {
    FillDevisCombo(chart, IDC_BOUCHE_DEVIS_LISTE);
    HWND combo = GetDlgItem(chart, IDC_BOUCHE_DEVIS_LISTE);
    // With nothing selected, the second entry is taken, and only if there is one; a list with a
    // single entry stays unselected.
    if (combo && SendMessageA(combo, CB_GETCURSEL, 0, 0) == CB_ERR && SendMessageA(combo, CB_GETCOUNT, 0, 0) > 1)
      SendMessageA(combo, CB_SETCURSEL, 1, 0);
    const int p = LoadDevisDansSchema(chart, IDC_BOUCHE_DEVIS_LISTE);
    e->PropositionSchema = p > 0 ? p : 1;
    char liste[8] = "0";
    ReadProfileString("BoucheMain", "ListeDevis", liste, sizeof liste);
    // The box is set first because CommandeListeDevis decides from it whether to show the list
    // window.
    SetDlgItemCheck(chart, IDC_BOUCHE_LISTE_DEVIS, liste[0] == '1');
    CommandeListeDevis(chart);
  } else {
    ShowDevisListWindow(FALSE, chart);
  }
  AfficheControlesDevis(chart, e->PropositionSchema != 0);
  if (mode == SCHEMA_MODE_PANO) {
    RedessinePlageDents(s2, 48, 38);
    RedessinePlageDents(s2, 28, 18);
  } else {
    InvalidateRect(s2, NULL, FALSE);
  }
  /* the assistant the act-entry pane chose (505 radio, 506 bridge) */
  if (mode == SCHEMA_MODE_RADIO)
    OuvreAssistantChart(GetEtatBoucheMain()->argumentAssistant == 506 ? 506 : 505);
  else
    FermeAssistants();
  for (int id : {IDC_BOUCHE_ONGLET_PLAN2, IDC_BOUCHE_ONGLET_PANO, IDC_BOUCHE_ONGLET_DEVIS, IDC_BOUCHE_ONGLET_RADIO})
    Repeint(chart, id);
  if (mode == SCHEMA_MODE_DEVIS) CommandeProposition(chart, e->PropositionSchema);
  SuitHistoDent(mode);
  RECT client;
  // The layout is redone even though the window's size has not changed, because DisposeBoucheMain
  // shows or hides the quote combo and places visible buttons according to the new mode.
  GetClientRect(chart, &client);
  DisposeBoucheMain(chart, client.right, client.bottom);
}

void BasculeDoubleSchema(HWND chart)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatBoucheMain *b = GetEtatBoucheMain();
  if (b->dessinEnCours && !TermineDessin(chart)) {
    SetDlgItemCheck(chart, IDC_BOUCHE_DOUBLE, e->ModeSchemaDouble);
    return;
  }
  // The overlay is dropped when the layout changes in either direction; its box is then disabled
  // as long as two schemas are shown.
  if (IsDlgItemChecked(chart, IDC_BOUCHE_DESSIN)) {
    LibereDessinPatient();
    SetDlgItemCheck(chart, IDC_BOUCHE_DESSIN, 0);
  }
  const int dbl = IsDlgItemChecked(chart, IDC_BOUCHE_DOUBLE);
  // The flag is set before anything below runs: ChangeModePrincipal, the measurements and
  // DisposeBoucheMain all read the layout from it.
  e->ModeSchemaDouble = dbl;
  SetDlgItemCheck(chart, IDC_BOUCHE_STYLE, dbl);
  EnableWindow(GetDlgItem(chart, IDC_BOUCHE_STYLE), !dbl);
  HWND s1 = GetSchemaPrincipal(), s2 = GetSchemaDouble();
  UINT titre;
  if (dbl) {
    e->StyleSchema = 2;
    // The first schema's plan tab is hidden with two schemas, so a first schema in plan mode is
    // moved to the acts.
    if (GetModeListeSchema(s1) == SCHEMA_MODE_PLAN) ChangeModePrincipal(chart, SCHEMA_MODE_ACTES);
    ShowWindow(GetDlgItem(chart, IDC_BOUCHE_PANO), SW_HIDE);
    ShowWindow(GetDlgItem(chart, IDC_BOUCHE_MANQUANTES), SW_SHOW);
    ShowWindow(GetDlgItem(chart, IDC_BOUCHE_REMPLACEES), SW_SHOW);
    AfficheControlesDevis(chart, 0);
    e->PropositionSchema = 0;
    if (s2) {
      ShowWindow(s2, SW_SHOW);
      const int mode = b->ouverteParMain ? SCHEMA_MODE_PLAN : SCHEMA_MODE_PANO;
      SetModeListeSchema(s2, mode);
      if (mode == SCHEMA_MODE_PANO) AfficheVueRadioSchema(chart, 1);
      InvalidateRect(s2, NULL, FALSE);
    }
    titre = IDS_SCHEMA_TITRE_PLAN;
  } else {
    titre = GetModeListeSchema(s1) == SCHEMA_MODE_INITIAL ? IDS_HISTO_TITRE_INITIAL : IDS_SCHEMA_TITRE_ACTES;
    // Leaving the quote view through the plan tab hides the list window and the quote controls and
    // resets PropositionSchema before the second schema disappears.
    if (s2 && GetModeListeSchema(s2) == SCHEMA_MODE_DEVIS) ChangeVueDouble(chart, IDC_BOUCHE_ONGLET_PLAN2);
    if (s2) ShowWindow(s2, SW_HIDE);
    MajStyleSchema(chart, VueCourante());
    FermeAssistantsChart(0);
  }
  HWND plan = GetDlgItem(chart, IDC_BOUCHE_ONGLET_PLAN);
  if (plan) {
    EnableWindow(plan, !dbl);
    ShowWindow(plan, dbl ? SW_HIDE : SW_SHOW);
  }
  /* the layout's own rectangle, else the present width in the new layout */
  const RECT *garde = dbl ? &b->rectDouble : &b->rectSimple;
  RECT r;
  GetWindowRect(chart, &r);
  if (!IsRectEmpty(garde)) {
    r = *garde;
    SetWindowPos(chart, NULL, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (!IsZoomed(chart)) {
    /* the present width drives the height the new layout needs */
    const int bord = GetEtatBoucheMain()->pressionBordVertical;
    GetEtatBoucheMain()->pressionBordVertical = 0;
    RECT taille = r;
    // One pixel is added so that the width differs from the present one. With identical sizes
    // CalculeLimiteTaille would report no change and leave the height of the old layout.
    taille.right += 1;
    LimiteTailleBoucheMain(chart, WMSZ_RIGHT, &taille, 0);
    GetEtatBoucheMain()->pressionBordVertical = bord;
    SetWindowPos(chart, NULL, 0, 0, taille.right - taille.left, taille.bottom - taille.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  RECT client;
  GetClientRect(chart, &client);
  // Called explicitly, since a maximised window or one whose size stays the same is not resized
  // above, yet its controls must still move.
  DisposeBoucheMain(chart, client.right, client.bottom);
  TexteStatut(chart, titre);
  EnableWindow(GetDlgItem(chart, IDC_BOUCHE_DESSIN), !dbl);
  SuitHistoDent(GetModeListeSchema(s1));
  RedessineCorbeille();
  RedessineSchemasBouche();
}

// Returns FALSE only for an id not handled here. Handled commands return TRUE even when they were
// refused or cancelled.
BOOL CommandeBoucheMain(HWND w, int id, int code, HWND control)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  BOOL fait = TRUE;
  if (id >= IDM_CABINET && id <= IDM_CABINET + 9) {
    CommandeCabinet(w, id);
    FinCommandeBoucheMain(w);
    return TRUE;
  }
  switch (id) {
  case IDOK:
    // The Enter key moves the focus to the next control instead of closing the window.
    SendMessageA(w, WM_NEXTDLGCTL, 0, 0);
    break;
  case IDCANCEL: CommandeAnnule(w); break;
  case IDC_BOUCHE_SAISIE: CommandeSaisie(w); break;
  case IDC_BOUCHE_DESSIN: CommandeDessin(w); break;
  case IDC_BOUCHE_STYLE: CommandeStyle(w); break;
  case IDC_BOUCHE_RADIOS: CommandeRadios(w); break;
  case IDC_BOUCHE_VIDEO: CommandeVideo(w); break;
  case IDC_BOUCHE_ONGLET_PLAN2:
  case IDC_BOUCHE_ONGLET_PANO:
  case IDC_BOUCHE_ONGLET_DEVIS:
  case IDC_BOUCHE_ONGLET_RADIO: ChangeVueDouble(w, id); break;
  case IDC_BOUCHE_ZOOM1:
  case IDC_BOUCHE_ZOOM2: AfficheZoomSchema(id); break;
  case IDC_BOUCHE_DEVIS_LISTE:
    // Other notifications of the combo, such as its list dropping down, leave before
    // FinCommandeBoucheMain and reload nothing.
    if (code != CBN_SELCHANGE) return TRUE;
    LoadDevisDansSchema(w, IDC_BOUCHE_DEVIS_LISTE);
    MontreProposition(w, 1);
    break;
  case IDC_BOUCHE_HISTO_DENT:
    if (!RadioSchemaOuvert()) {
      HWND h = GetFenetreHistoDent();
      if (h) ShowWindow(h, IsDlgItemChecked(w, IDC_BOUCHE_HISTO_DENT) ? SW_SHOW : SW_HIDE);
    }
    break;
  case IDC_BOUCHE_DOUBLE: BasculeDoubleSchema(w); break;
  case IDC_BOUCHE_PROP1:
  case IDC_BOUCHE_PROP1 + 1:
  case IDC_BOUCHE_PROP1 + 2:
  case IDC_BOUCHE_PROP4: CommandeProposition(w, id - IDC_BOUCHE_PROP1 + 1); break;
  case IDC_BOUCHE_SOLDE: OuvreFermeSolde(IsDlgItemChecked(w, IDC_BOUCHE_SOLDE), w); break;
  case IDC_BOUCHE_NOTES:
    e->AfficheNotes = IsDlgItemChecked(w, IDC_BOUCHE_NOTES);
    RedessineSchemasBouche();
    break;
  case IDC_BOUCHE_REMPLACEES:
  case IDC_BOUCHE_MANQUANTES: Repeint(w, IDC_SCHEMA_DOUBLE); break;
  case IDC_BOUCHE_FEUILLES:
    if (GetAppHandles()->hMainWnd) PostMessageA(GetAppHandles()->hMainWnd, WM_COMMAND, IDM_FEUILLES_SCANNEES, 0);
    break;
  case IDC_BOUCHE_EDITE_DESSIN: CommandeEditeDessin(w); break;
  case IDC_BOUCHE_ONGLET_ACTES:
  case IDC_BOUCHE_ONGLET_INITIAL:
  case IDC_BOUCHE_ONGLET_PLAN: ChangeModePrincipal(w, id); break;
  case IDC_BOUCHE_ISO3950:
  case IDC_BOUCHE_ISO3950_NUMEROS:
    // Both boxes are read whichever of the two was clicked, so the two flags match the screen.
    e->AfficheIso3950 = IsDlgItemChecked(w, IDC_BOUCHE_ISO3950);
    e->AfficheNumerosIso3950 = IsDlgItemChecked(w, IDC_BOUCHE_ISO3950_NUMEROS);
    RedessineSchemasBouche();
    break;
  case IDC_BOUCHE_DUPLIQUE: CommandeDuplique(w); break;
  case IDC_BOUCHE_EFFACE_PROP: CommandeEffaceProposition(w); break;
  case IDC_BOUCHE_VALIDE_PROP: CommandeValide(w); break;
  case IDC_BOUCHE_LISTE_DEVIS: CommandeListeDevis(w); break;
  case IDC_BOUCHE_WEB:
    if (GetBoucheMainLink()->ouvreWebCabinet) GetBoucheMainLink()->ouvreWebCabinet();
    break;
  case IDC_BOUCHE_VISIONNEUSE:
    if (GetBoucheMainLink()->launchTalvoView) GetBoucheMainLink()->launchTalvoView();
    break;
  default: fait = FALSE;
  }
  (void)control;
  if (!fait) return FALSE;
  // The video command closes the note lists itself and leaves without FinCommandeBoucheMain, which
  // the other completed commands go through.
  if (id == IDC_BOUCHE_VIDEO) {
    FermeListesNotesSchema();
    return TRUE;
  }
  FinCommandeBoucheMain(w);
  return TRUE;
}

void SuitRadioSchema(void)
{
  HWND w = GetChartWindow();
  if (!w) return;
  // The state is taken from the pane, not from the button, so calling this after a failed opening
  // or a closing made elsewhere also puts the controls right.
  const int ouvert = RadioSchemaOuvert();
  SetDlgItemCheck(w, IDC_BOUCHE_RADIOS, ouvert);
  SetDlgItemCheck(w, IDC_BOUCHE_STYLE, ouvert);
  GetEtatSchema()->StyleSchema = 2;
  ShowWindow(GetDlgItem(w, IDC_SCHEMA_CORBEILLE), ouvert ? SW_HIDE : SW_SHOW);
  RedessineSchemasBouche();
  RedessineCorbeille();
  ContexteAideBoucheMain();
}
