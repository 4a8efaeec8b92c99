/* The three font styles of the patient file's print-outs: their keys and
 * defaults in section "IMPRESSION" of the workstation's print settings, the
 * LOGFONT of a style on the default printer, the sizes a face offers there,
 * and the printer's document properties. */
#include "C/patientfile/Impression.h"
#include "C/patientfile/ImpressionInterne.h"

#include "C/frame/Profile.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The first index is the fixed-pitch flag, the second the style. Each default is a type letter, a
// face name, a comma and a size: TArial,16 reads as T, Arial and 16, which is how
// DecoupeStyleImpression splits it.
const StyleImpression kStyles[2][STYLES_IMPRESSION] = {
    {{"Titre", "TArial,16", 60}, {"Tableau", "TArial,14", 80}, {"Condensé", "TArial,12", 100}},
    {{"Titre(fixe)", "TCourier New,14", 60}, {"Tableau(fixe)", "TCourier New,11", 80}, {"Condensé(fixe)", "TCourier New,9", 100}},
};
const char kSection[] = "IMPRESSION";

/* One font of a face, as EnumFontFamilies reports it. */
struct FontePolice {
  LOGFONTA logfont;
  TEXTMETRICA metrics;
  DWORD type;
};
struct FontesPolice {
  FontePolice fontes[64];
  int count;
};

int CALLBACK CollecteFonte(const LOGFONTA *lf, const TEXTMETRICA *tm, DWORD type, LPARAM param)
{
  FontesPolice *out = (FontesPolice *)param;
  // Returning 0 ends the enumeration, so a face with more fonts keeps the first 64.
  if (out->count >= (int)(sizeof out->fontes / sizeof out->fontes[0])) return 0;
  FontePolice &f = out->fontes[out->count++];
  f.logfont = *lf;
  f.metrics = *tm;
  f.type = type;
  return 1;
}

void FontesDuNom(HDC dc, const char *face, FontesPolice *out)
{
  out->count = 0;
  // A null name would make EnumFontFamilies list one font of each family, so nothing is enumerated
  // without a face.
  if (face && face[0]) EnumFontFamiliesA(dc, face, CollecteFonte, (LPARAM)out);
}

/* The size a raster font is listed under: (d + 10) / 20, one more when d
 * modulo 20 exceeds 10 (d: the character height without internal leading). */
int TailleRaster(const TEXTMETRICA &tm)
{
  // For d = 230 the result is 240 / 20 = 12; for d = 231 the remainder 11 adds one, giving 13.
  int d = tm.tmHeight - tm.tmInternalLeading;
  return (d + 10) / 20 + (d % 20 > 10 ? 1 : 0);
}

}  // namespace

const StyleImpression *GetStyleImpression(int style, int fixe)
{
  if (style < 0 || style >= STYLES_IMPRESSION) return NULL;
  return &kStyles[fixe ? 1 : 0][style];
}

void LitStyleImpression(int style, int fixe, char *value)
{
  // The caller's buffer must hold 161 bytes. It is emptied first, so an unknown style yields an
  // empty value.
  value[0] = 0;
  const StyleImpression *s = GetStyleImpression(style, fixe);
  if (!s) return;
  Vizova_PreparePrintProfile();
  Zeruda_ReadProfile(kSection, s->cle, s->defaut, value, 161, ZERUDA_PROFILE_PRINT);
}

int DecoupeStyleImpression(const char *value, char *kind, char *face, char *size)
{
  *kind = 0;
  face[0] = size[0] = 0;
  // The last comma is the separator, so a comma inside the face name survives. TCourier New,9
  // gives T, Courier New and 9.
  const char *comma = value ? strrchr(value, ',') : NULL;
  if (!comma) return 0;
  *kind = comma > value ? value[0] : 0;
  size_t n = comma > value ? (size_t)(comma - value - 1) : 0;
  // Face and size are cut to 31 and 15 characters, which is why callers pass buffers of 32 and 16
  // bytes.
  if (n > 31) n = 31;
  if (n) memcpy(face, value + 1, n);
  face[n] = 0;
  strncpy(size, comma + 1, 15);
  size[15] = 0;
  return 1;
}

char TypePolice(DWORD fontType)
{
  // TrueType is tested first, so a font with both flags counts as T; what is neither TrueType nor
  // a device font is a raster font, Z.
  if (fontType & TRUETYPE_FONTTYPE) return 'T';
  if (fontType & DEVICE_FONTTYPE) return 'I';
  return 'Z';
}

int PoliceStyle(HWND owner, LOGFONTA *font, int style, int fixe)
{
  if (!font || !GetStyleImpression(style, fixe)) return 0;
  char value[161], kind, face[32], sizeText[16];
  LitStyleImpression(style, fixe, value);
  if (!value[0]) {
    MessageImpression(owner, IDS_IMPR_POLICE_VIDE, MB_ICONEXCLAMATION);
    return 0;
  }
  if (!DecoupeStyleImpression(value, &kind, face, sizeText)) {
    MessageImpression(owner, IDS_IMPR_POLICE_IMPOSSIBLE, MB_ICONEXCLAMATION);
    return 0;
  }
  HDC dc = CreateDCImprimanteParDefaut();
  if (!dc) {
    MessageImpression(owner, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
    return 0;
  }
  int size = ProfileTextToInt(sizeText);
  // A negative height asks for the character height without internal leading: 12 points at 600
  // dots per inch gives -100.
  int height = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  FontesPolice *fontes = new FontesPolice;
  FontesDuNom(dc, face, fontes);
  // If the face has no font on this printer, the structure stays zeroed and the name comparison
  // below reports it.
  memset(font, 0, sizeof *font);
  if (fontes->count > 0) {
    if (kind == 'T' || kind == 'I') {
      *font = fontes->fontes[0].logfont;
      // Width 0 lets GDI choose the width that suits the height; the enumerated font's own width
      // would distort the scaled one.
      font->lfWidth = 0;
      font->lfHeight = height;
      font->lfOutPrecision = kind == 'T' ? OUT_TT_ONLY_PRECIS : OUT_DEVICE_PRECIS;
    } else {
      /* A raster face: the font listed under the stored size, else its first. */
      int chosen = 0;
      // A raster font keeps its enumerated height and width. If several are listed under the size,
      // the last one wins.
      for (int i = 0; i < fontes->count; i++)
        if (TailleRaster(fontes->fontes[i].metrics) == size) chosen = i;
      *font = fontes->fontes[chosen].logfont;
      font->lfOutPrecision = OUT_RASTER_PRECIS;
    }
    font->lfQuality = PROOF_QUALITY;
  }
  delete fontes;
  DeleteDC(dc);
  // An exact, case-sensitive comparison between the stored name and the one enumerated.
  if (strcmp(font->lfFaceName, face) != 0) {
    MessageImpression(owner, IDS_IMPR_POLICE_IMPOSSIBLE, MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

// Fills sizes with distinct values in ascending order and returns their number, at most max.
// Raster faces offer the sizes they list; the others are tried from 2 to 24 points and measured on
// the printer.
int TaillesPolice(HDC printer, const char *face, char kind, int caracteres, int *sizes, int max)
{
  if (!printer || !sizes || max <= 0) return 0;
  FontesPolice *fontes = new FontesPolice;
  FontesDuNom(printer, face, fontes);
  int candidates[64], widths[64], count = 0;
  if (kind == 'Z') {
    for (int i = 0; i < fontes->count && count < 64; i++) {
      candidates[count] = TailleRaster(fontes->fontes[i].metrics);
      widths[count++] = fontes->fontes[i].metrics.tmAveCharWidth;
    }
  } else if (fontes->count > 0) {
    for (int s = 2; s <= 24; s++) {
      LOGFONTA lf = fontes->fontes[0].logfont;
      lf.lfWidth = 0;
      lf.lfHeight = -MulDiv(s, GetDeviceCaps(printer, LOGPIXELSY), 72);
      lf.lfOutPrecision = kind == 'T' ? OUT_TT_ONLY_PRECIS : OUT_DEVICE_PRECIS;
      HFONT f = CreateFontIndirectA(&lf);
      HGDIOBJ old = SelectObject(printer, f);
      TEXTMETRICA tm = {};
      GetTextMetricsA(printer, &tm);
      // The font must leave the DC before it can be deleted.
      SelectObject(printer, old);
      DeleteObject(f);
      candidates[count] = s;
      widths[count++] = tm.tmAveCharWidth;
    }
  }
  delete fontes;
  int page = GetDeviceCaps(printer, HORZRES), n = 0;
  for (int i = 0; i < count; i++) {
    int s = candidates[i];
    // Drops sizes up to 6 and those too wide for the line, counting one extra pixel per character.
    // With 100 characters on 4800 pixels, width 47 just fits and 48 does not.
    if (s <= 6 || caracteres * (widths[i] + 1) > page) continue;
    int at = n;
    bool duplicate = false;
    for (int j = 0; j < n; j++) duplicate = duplicate || sizes[j] == s;
    if (duplicate || n >= max) continue;
    // Insertion in order: 10 arriving after 8 and 12 moves 12 up one place. Once max sizes are
    // held, later ones are dropped, even smaller ones.
    while (at > 0 && sizes[at - 1] > s) {
      sizes[at] = sizes[at - 1];
      at--;
    }
    sizes[at] = s;
    n++;
  }
  return n;
}

int ProprietesImprimante(HWND owner)
{
  char triplet[IMPRIMANTE_TRIPLET];
  if (!ImprimanteParDefaut(triplet)) {
    MessageImpression(owner, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
    if (owner) EndDialog(owner, 0);
    return 0;
  }
  HANDLE printer = NULL;
  if (!OpenPrinterA(triplet, &printer, NULL)) return 0;
  // Called with mode 0, it returns the bytes this driver needs, which can exceed sizeof(DEVMODEA).
  LONG size = DocumentPropertiesA(owner, printer, triplet, NULL, NULL, 0);
  int accepted = 0;
  if (size > 0) {
    DEVMODEA *mode = (DEVMODEA *)calloc(1, (size_t)size);
    if (mode) {
      // Shows the driver's own property sheet; a cancel or an error counts as not accepted.
      accepted = DocumentPropertiesA(owner, printer, triplet, mode, NULL, DM_IN_PROMPT | DM_UPDATE) == IDOK;
      free(mode);
    }
  }
  ClosePrinter(printer);
  return accepted;
}
