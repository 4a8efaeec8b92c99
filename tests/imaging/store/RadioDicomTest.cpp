/* The DICOM export of a record: the patient's and the record's texts as
 * written, the file's name, and the export through its save dialog leaving
 * the record's pictures as they were. */
#include <gtest/gtest.h>

#include "C/imaging/store/DicomWriter.h"
#include "C/imaging/store/RadioExport.h"
#include "C/patients/PatientsState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/imaging/store/RadioStoreFixture.h"
#include "tests/support/TestDibs.h"

#include <string.h>

#include <string>

namespace {

/* The value of one text element of a written file ("" when absent). */
std::string ElementText(const std::string &file, uint16_t group, uint16_t element)
{
  // A DICOM file starts with a 128-byte preamble and the four letters DICM, so the first element
  // is at 132.
  size_t at = 132;
  while (at + 8 <= file.size()) {
    // Group and element are 16-bit numbers, low byte first.
    uint16_t g = (uint8_t)file[at] | (uint8_t)file[at + 1] << 8, e = (uint8_t)file[at + 2] | (uint8_t)file[at + 3] << 8;
    std::string vr = file.substr(at + 4, 2);
    // These types have two reserved bytes and then a long length at offset 8, so their header
    // takes 12 bytes. The others handled here have a 16-bit length at offset 6 and a header of 8.
    bool wide = vr == "OB" || vr == "OW" || vr == "SQ" || vr == "UN";
    size_t head = wide ? 12 : 8;
    size_t length = wide ? (uint8_t)file[at + 8] | (uint8_t)file[at + 9] << 8 | (size_t)(uint8_t)file[at + 10] << 16
                         : (uint8_t)file[at + 6] | (uint8_t)file[at + 7] << 8;
    if (g == group && e == element) {
      // DICOM values have an even length, so a 13-digit number is stored with one padding byte.
      // The trimming below lets the tests compare with the plain text.
      std::string v = file.substr(at + head, length);
      while (!v.empty() && (v.back() == ' ' || v.back() == 0)) v.pop_back();
      return v;
    }
    // An element that does not match is stepped over whole, header and value, without looking
    // inside it.
    at += head + length;
  }
  return "";
}

// Fills the current patient the way the record holds it: fixed-width text fields padded with
// blanks and no terminating null. Each text must fit its field, as the copies take the length from
// the text.
void SetPatient(const char *civility, const char *nom, const char *prenom, const char *nir, const char *dossier,
                int32_t birth)
{
  CLIENTW *c = ClientCourant();
  memset(c, 0, sizeof *c);
  memset(c->civilite, ' ', sizeof c->civilite);
  memcpy(c->civilite, civility, strlen(civility));
  memset(c->nom, ' ', sizeof c->nom);
  memcpy(c->nom, nom, strlen(nom));
  memset(c->prenom, ' ', sizeof c->prenom);
  memcpy(c->prenom, prenom, strlen(prenom));
  memset(c->numSS, ' ', sizeof c->numSS);
  memcpy(c->numSS, nir, strlen(nir));
  memset(c->dossier, ' ', sizeof c->dossier);
  // The file number is aligned to the right, so "42" takes the last two bytes with blanks before
  // it.
  memcpy(c->dossier + sizeof c->dossier - strlen(dossier), dossier, strlen(dossier));
  c->numero = 7;
  // The date is a number made of years since 1900, month and day: 850312 is 12 March 1985 and
  // 1240229 is 29 February 2024. Zero means no date.
  c->dateNaissance = birth;
}

class RadioDicomTest : public RadioStoreTest {
 protected:
  void TearDown() override
  {
    // The replacement dialog is set for the whole program, so it is removed here or later tests
    // would still get it.
    SetExportSaveDialogSeam(NULL);
    memset(ClientCourant(), 0, sizeof(CLIENTW));
    RadioStoreTest::TearDown();
  }
};

TEST(RadioDicomTexts, SexDatesAndFileNames)
{
  const struct {
    const char *civility, *sex;
  } sexes[] = {{"Mme", "F"}, {"Mll", "F"}, {"Mrs", "F"}, {"Ms ", "F"}, {"M. ", "M"}, {"Mr ", "M"}, {"Dr ", "M"}, {"   ", "O"}};
  for (const auto &s : sexes) EXPECT_STREQ(s.sex, DicomSexOfCivility(s.civility)) << s.civility;

  // Eight digits and the terminating null.
  char out[9];
  DicomDateOf("05/03/2021", out);
  EXPECT_STREQ("20210305", out);
  // Anything not in the dd/mm/yyyy form must give an empty text, not a partial date. The second
  // case has its slashes in place but only blanks between them.
  for (const char *bad : {"", "  /  /    ", "5/3/2021  ", "05-03-2021"}) {
    DicomDateOf(bad, out);
    EXPECT_STREQ("", out) << bad;
  }

  // An extension .dcm in any case is kept and another one is replaced. The dot in the folder
  // out.v2 must not be taken for an extension.
  const struct {
    const char *typed, *written;
  } names[] = {{"C:\\out\\radio", "C:\\out\\radio.dcm"},
               {"C:\\out\\RADIO.DCM", "C:\\out\\RADIO.DCM"},
               {"C:\\out\\radio.tif", "C:\\out\\radio.dcm"},
               {"C:\\out.v2\\radio", "C:\\out.v2\\radio.dcm"}};
  for (const auto &n : names) {
    char path[MAX_PATH];
    strcpy(path, n.typed);
    DicomFileName(path, sizeof path);
    EXPECT_STREQ(n.written, path);
  }
}

TEST_F(RadioDicomTest, ThePatientsAndRecordsTextsAreWritten)
{
  // The cases cover the fallbacks: an empty social security number gives "No ID - " and the
  // trimmed file number, while one with blanks loses only the outer ones. The modality is XC for a
  // photo, IO for an X-ray and PX for a panoramic one.
  const struct {
    const char *civility, *nir, *dossier;
    int32_t birth;
    int isXray, isPano;
    const char *sex, *id, *birthText, *modality;
  } cases[] = {
      {"Mme", "2850312345678", "  42", 850312, 0, 0, "F", "2850312345678", "19850312", "XC"},
      {"Mr ", "", "  42", 0, 1, 0, "M", "No ID - 42", "", "IO"},
      {"   ", "  1 23  ", "000042", 1240229, 1, 1, "O", "1 23", "20240229", "PX"},
  };
  HDIB dib = TestDib(4, 3, 8);
  std::string dir = inst->Folder("dicom");
  for (const auto &c : cases) {
    SetPatient(c.civility, "Dupont", "Hélène", c.nir, c.dossier, c.birth);
    std::string path = dir + "radio";
    ASSERT_EQ(1, SaveRadioDicom(path.c_str(), dib, "14/03/2026", c.isXray, c.isPano));
    std::string file = ReadWholeFile(path + ".dcm");
    ASSERT_FALSE(file.empty());
    // The accented letters are expected as single bytes, E9 and E8.
    EXPECT_EQ("Dupont H\xe9l\xe8ne", ElementText(file, 0x0010, 0x0010));
    EXPECT_EQ(c.id, ElementText(file, 0x0010, 0x0020));
    EXPECT_EQ(c.birthText, ElementText(file, 0x0010, 0x0030));
    EXPECT_EQ(c.sex, ElementText(file, 0x0010, 0x0040));
    EXPECT_EQ(c.modality, ElementText(file, 0x0008, 0x0060));
    // The study, series, acquisition and content dates all take the record's date.
    for (uint16_t e : {0x0020, 0x0021, 0x0022, 0x0023}) EXPECT_EQ("20260314", ElementText(file, 0x0008, e));
  }
  EXPECT_EQ(0, SaveRadioDicom((dir + "none").c_str(), NULL, "14/03/2026", 1, 0));
  // A failed save must not leave an empty file behind.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "none.dcm").c_str()));
  GlobalFree(dib);
}

OPENFILENAMEA g_asked;
std::string g_chosen;
BOOL ChooseFile(OPENFILENAMEA *ofn)
{
  g_asked = *ofn;
  g_asked.lpstrInitialDir = NULL;
  static std::string initial;
  // Copying the structure copies only its pointers. The folder's text is kept in a static string
  // so that it can still be compared once the export has returned.
  initial = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  g_asked.lpstrTitle = initial.c_str();   /* the start folder, kept for the test */
  // An empty choice plays the user pressing Cancel.
  if (g_chosen.empty()) return FALSE;
  snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", g_chosen.c_str());
  return TRUE;
}

TEST_F(RadioDicomTest, TheExportWritesACopyWhereTheUserChose)
{
  SetPatient("Mme", "Dupont", "Jeanne", "2850312345678", "42", 850312);
  std::string out = inst->Folder("export");
  ASSERT_TRUE(Zeruda_WriteProfile("Export", "Export", out.c_str(), ZERUDA_PROFILE_PROGRAM));
  SetExportSaveDialogSeam(ChooseFile);
  RadioInfo r = {};
  r.kind = 3;
  memcpy(r.date, "14/03/2026", 10);
  RadioHandles h = {};
  h.image = TestDib(6, 4, 8);
  h.unfiltered = TestDib(6, 4, 8);
  // The whole memory block is copied, header and palette included, so a change anywhere in the
  // picture shows in the comparison below.
  std::string before = std::string((const char *)GlobalLock(h.unfiltered), GlobalSize(h.unfiltered));
  GlobalUnlock(h.unfiltered);

  g_chosen = out + "film";
  EXPECT_EQ(1, ExportRadioDicom(NULL, &r, &h));
  EXPECT_STREQ("DICOM Images(*.dcm)", g_asked.lpstrFilter);
  // The filter is a pair of strings, label then pattern, each ended by a null. Stepping one past
  // the label's end reaches the pattern.
  EXPECT_EQ(std::string("*.dcm"), g_asked.lpstrFilter + strlen(g_asked.lpstrFilter) + 1);
  EXPECT_EQ(1u, g_asked.nFilterIndex);
  EXPECT_EQ(256u, g_asked.nMaxFile);
  EXPECT_EQ(out, g_asked.lpstrTitle) << "the folder of Export/Export";
  EXPECT_EQ((DWORD)(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), g_asked.Flags & (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY));
  std::string file = ReadWholeFile(out + "film.dcm");
  EXPECT_EQ("IO", ElementText(file, 0x0008, 0x0060));
  std::string after = std::string((const char *)GlobalLock(h.unfiltered), GlobalSize(h.unfiltered));
  GlobalUnlock(h.unfiltered);
  EXPECT_TRUE(before == after) << "the record's pictures untouched";
  EXPECT_TRUE(h.image != NULL);

  g_chosen.clear();
  EXPECT_EQ(0, ExportRadioDicom(NULL, &r, &h)) << "cancelled";
  RadioHandles none = {};
  RadioInfo missing = {};
  // With no loaded picture and a name that has no file, the export has nothing to write: it must
  // return 0 and create no file.
  missing.kind = RADIO_KIND_COLOUR;
  memcpy(missing.name, "NOFILE", 6);
  g_chosen = out + "never";
  EXPECT_EQ(0, ExportRadioDicom(NULL, &missing, &none)) << "no picture";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((out + "never.dcm").c_str()));
  GlobalFree(h.image);
  GlobalFree(h.unfiltered);
}

}  // namespace
