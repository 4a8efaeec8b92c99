/* The rules that ask the user: the TO45 exoneration, the G qualifier, the jaw. */
#include "C/care/ReglesFacturation.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/chart/LettresCles.h"
#include "C/quotes/RecDevis.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/CareIds.h"

/* TO acts of 60.00 and more are never exonerated this way. */
static const int32_t kCoefMaxTO45 = 6000;

void ExamineExonerationTO(HWND window, soinW *ligne, soinW2 *detail)
{
  if (!ligne || !detail) return;
  char lettres[6] = {0};
  memcpy(lettres, ligne->lettreCle, 5);
  // The coefficient is in hundredths: 5999 (59.99) still asks, 6000 does not. A flag already set
  // also ends it here, so the user is not asked twice for the same detail.
  if (!IsLettreCleTO(lettres) || ligne->coef >= kCoefMaxTO45 || (detail->flags & SOIN2_FLAG_TO45)) return;
  if (AskQuestionId(window, IDS_EXONERATION_TO45, 0)) {
    LOG(INFO) << "ExamineExonerationTO : Exoneration choisie";
    detail->flags |= SOIN2_FLAG_TO45;
  }
}

int ProcessingQualificatifDepG(soinW2 *detail, soinW *ligne)
{
  if (!detail || !ligne || !(detail->flags & SOIN2_FLAG_CCAM) || ligne->depassement[0] != 'G') return 0;
  /* The patient's tariff context and the refund base of the line. */
  sclient patient;
  // Zeroed first, so that without an installed patient link the tariff context is built from an
  // empty patient rather than from stray memory.
  memset(&patient, 0, sizeof patient);
  const ImpModulePatientLink *source = GetImpModuleState()->patient;
  if (source && source->aggregate) source->aggregate(&patient);
  ContexteBS contexte = getContexteBS(patient, ligne->date, 0);
  int32_t base = GetMontantActeCCAM(CabinetCourant(), detail, 0, 0, contexte);
  /* 0 and 1 are no amount: the detail's own base amount applies. */
  if (base == 0 || base == QXBTT_MONTANT_BASE_DETAIL) base = detail->baseCCAM;
  // The question is put only when there is an amount to refund; otherwise the act goes on as if
  // accepted.
  if (base < 1) return 0;
  char debut[256], fin[256], code[8] = {0};
  LoadResString(IDS_QUALIFICATIF_G, debut, sizeof debut);
  LoadResString(IDS_QUALIFICATIF_G_SUITE, fin, sizeof fin);
  memcpy(code, detail->codeCCAM, 7);
  // The sentence comes in two resource strings with the seven-character code set between them;
  // `code` has an eighth byte for the terminator.
  const std::string text = std::string(debut) + code + fin;
  LOG(INFO) << "ProcessingQualificatifDepG : montant > 0 avec code dépassement = G";
  // Only button 2 cancels the act. Button 3 accepts it but sets the print marks to 'N', and any
  // other answer accepts it with the line unchanged.
  switch (AskChoix(GetFocus(), text.c_str(), IDS_QUALIFICATIF_G_BOUTONS, MB_ICONQUESTION)) {
  case 2:
    return -1;
  case 3:
    memset(ligne->impression, 'N', sizeof ligne->impression);
    return 0;
  default:
    return 0;
  }
}

int AskMaxillaire(HWND window, int32_t date)
{
  (void)date;
  char text[128];
  LoadResString(IDS_MAXILLAIRE, text, sizeof text);
  // Any answer but the first button counts as the lower jaw.
  return AskChoix(window, text, IDS_MAXILLAIRE_BOUTONS, MB_ICONQUESTION) == 1 ? 1 : 0;
}

int DemandeDetartrageSupplementaire(HWND window, int nombre)
{
  char modele[512], texte[640];
  if (!LoadResString(IDS_DETARTRAGES_COMPTE, modele, sizeof modele)) return 0;
  // The resource text serves as the printf format, so it must hold one integer conversion for
  // `nombre` and double any literal percent sign. A result longer than the buffer is cut.
  snprintf(texte, sizeof texte, modele, nombre);
  // No is the default button, so pressing Enter at once does not accept the extra scaling.
  return MessageTexte(window, texte, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int DentsCCAMAcceptees(HWND window, const soinW *ligne, const soinW2 *detail, int32_t attendues)
{
  /* the library reads the line as the refund computation's line */
  SoinCalcul s;
  // Only the line and its detail are filled in; the rest of the computation record stays zero.
  memset(&s, 0, sizeof s);
  s.soin = *ligne;
  s.soin2 = *detail;
  int32_t force = 0;
  // The library is called first, even when no tooth is expected, because `force` has its answer
  // only after the call. The question appears only if the teeth do not suit, at least one is
  // expected and the rule is not forced.
  if (Qxbtt_DentsCompatiblesCCAM(window, &s, 1, &force) || attendues < 1 || force) return 1;
  return MessageTexteIdAvecTitre(window, IDS_DENTS_INCOMPATIBLES_CCAM, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) == IDYES;
}
