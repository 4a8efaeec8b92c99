/* The patient form's identity handed to the imaging bridge (command 352):
 * twenty texts in the bridge's order, then the patient by its number. */
#include "C/shell/MainServices.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ImagingApi.h"
#include "C/frame/Log.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

// GetDlgItemTextA cuts a longer field to 255 characters plus the zero, so these buffers always
// hold a terminated text.
enum { TEXTE_CHAMP = 256 };

// A null window gives an empty text, so a contact or payer page that does not exist yields empty
// fields instead of stopping the send.
std::string Item(HWND w, int item)
{
  char t[TEXTE_CHAMP] = "";
  if (w) GetDlgItemTextA(w, item, t, sizeof t);
  return t;
}

// Same reading as Item, then Dedod_NettoieTexte works on the buffer in place before it is copied
// out.
std::string Nettoye(HWND w, int item)
{
  char t[TEXTE_CHAMP] = "";
  if (w) GetDlgItemTextA(w, item, t, sizeof t);
  Dedod_NettoieTexte(t);
  return t;
}

// A null window counts as unchecked. Without a payer page every payer choice below is therefore
// false and the contact page is used.
bool Coche(HWND w, int item) { return w && IsDlgButtonChecked(w, item) == BST_CHECKED; }

/* A telephone or the third number: its stored form when the form converts them. */
std::string Telephone(const std::string &tape)
{
  if (!(GetFicheState()->optionsFichePat & FICHE_OPT_CONVERSION)) return tape;
  char t[TEXTE_CHAMP] = "";
  Qctrl_TelephoneStocke(tape.c_str(), t, 32);
  return t;
}

std::string NumSS(HWND form)
{
  char t[TEXTE_CHAMP] = "";
  // With the option set the number is compacted from the typed text; otherwise the field is read
  // padded, with 20 as its length.
  if (GetFicheState()->optionNumSS) {
    const std::string tape = Item(form, IDC_FICHE_NUMSS);
    Qctrl_NumSSCompact(tape.c_str(), (int)tape.size(), t, sizeof t);
  } else {
    Zeruda_GetItemTextPadded(form, IDC_FICHE_NUMSS, t, 20);
  }
  return t;
}

std::string Naissance(HWND form)
{
  const PackedDate d = DateTextToPacked(Item(form, IDC_FICHE_NAISSANCE).c_str());
  char t[16] = "";
  // A date that packs to 0 (empty field, for example) leaves the text empty instead of sending a
  // made-up birth date.
  if (d) Qxtype_DateTexteAAAAMMJJ(PackedDateYear(d), PackedDateMonth(d), PackedDateDay(d), t);
  return t;
}

}  // namespace

// Answers 1 without calling the bridge when the file number or the name is blank. Otherwise the
// first nonzero answer of the two bridge calls comes back, and 0 means that both went through.
int EnvoiePatientPasserelleImagerie(HWND form)
{
  char dossier[TEXTE_CHAMP] = "", nom[TEXTE_CHAMP] = "";
  if (form) {
    GetDlgItemTextA(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
    GetDlgItemTextA(form, IDC_FICHE_NOM, nom, sizeof nom);
  }
  Qctrl_Trim(dossier);
  Qctrl_Trim(nom);
  // A null form also leaves here, since both buffers are still empty, so the property reads below
  // have a real window.
  if (!dossier[0] || !nom[0]) return 1;
  // The form keeps its page windows as window properties keyed by control number. GetPropA answers
  // null for a page that is not there, which Item, Nettoye and Coche accept.
  HWND contact = (HWND)GetPropA(form, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT));
  HWND payeur = (HWND)GetPropA(form, MAKEINTATOM(IDC_FICHE_PAGE_PAYEUR));

  const bool luiMeme = Coche(payeur, IDC_PAYEUR_LUI_MEME);
  /* The payer's address stands for the patient's when the patient does not
   * pay and the payer page copies it. */
  const bool adressePayeur = !luiMeme && Coche(payeur, IDC_PAYEUR_COPIE_ADRESSE);
  // The payer page is read with the contact page's control numbers for the address lines and the
  // postcode; only the town has its own number there.
  HWND a = adressePayeur ? payeur : contact;
  const bool telPayeur = !luiMeme && Coche(payeur, IDC_PAYEUR_COPIE_TELEPHONE);

  char numero[16];
  snprintf(numero, sizeof numero, "%ld", (long)NumPatientCourant());
  // The position in the array is the meaning of each text, so the constant entries must keep their
  // places. Only the first telephone can come from the payer page.
  const std::string t[20] = {
      numero,
      Item(form, IDC_FICHE_NOM),
      Item(form, IDC_FICHE_PRENOM),
      Naissance(form),
      NumSS(form),
      "0",
      Nettoye(form, IDC_FICHE_CIVILITE),
      Item(contact, IDC_CONTACT_COMPLEMENT),
      dossier,
      Nettoye(contact, IDC_CONTACT_REF1),
      Item(a, IDC_CONTACT_ADRESSE1),
      Item(a, IDC_CONTACT_ADRESSE2),
      " ",
      Item(a, IDC_CONTACT_CODE_POSTAL),
      Item(a, adressePayeur ? IDC_PAYEUR_VILLE : IDC_CONTACT_VILLE),
      "",
      Telephone(Item(telPayeur ? payeur : contact, IDC_CONTACT_TEL1)),
      Telephone(Item(contact, IDC_CONTACT_TEL2)),
      Telephone(Nettoye(contact, IDC_CONTACT_TEL3)),
      Item(contact, IDC_CONTACT_EMAIL),
  };
  // These pointers borrow the strings of t, which must stay alive and unchanged until ImagingApi40
  // returns.
  const char *textes[20];
  for (int i = 0; i < 20; i++) textes[i] = t[i].c_str();
  const int r = ImagingApi40(textes);
  // The patient is selected by number only once the identity has been accepted.
  if (r != 0) return r;
  return ImagingApi50(numero);
}

// The window passed in is ignored; the form is looked up among the application's panes.
int EnvoieIdentiteImagerie(HWND) { return EnvoiePatientPasserelleImagerie(GetAppHandles()->hPanes[APP_PANE_FICHE]); }
