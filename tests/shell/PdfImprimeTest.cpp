/* The PDF printer's documents: the PDF's name, what is deleted, and the
 * printer's settings put back. */
#include <gtest/gtest.h>

#include <string>

#include "C/shell/MainServices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks first the names worked out from a path, which touches no file, then the full treatment on
// real files and on the printer's key in the registry. The second test fills the key and the
// folder, calls TraitePdfImprime, then reads the key back through RegText and RegNumber. Its rows
// cover a plain name, a name with "=", and a PDF handed over directly.
TEST(PdfNomsImprime, ReplacesTheFileNamesExtensionOnly)
{
  // The extension is looked for in the file name alone: C:\dossier.v2\doc has none, so .pdf is
  // added. Only the last "=" of the file name becomes "_", as a=b=c gives a=b_c, and one in a
  // folder name stays.
  const struct {
    const char *path, *pdf, *renamed;
  } cases[] = {
      {"C:\\out\\doc.tmp", "C:\\out\\doc.pdf", "C:\\out\\doc.pdf"},
      {"C:\\out\\a=b.tmp", "C:\\out\\a=b.pdf", "C:\\out\\a_b.pdf"},
      {"C:\\out\\x.pdf", "C:\\out\\x.pdf", "C:\\out\\x.pdf"},
      {"C:\\out\\doc.ps", "C:\\out\\doc.pdf", "C:\\out\\doc.pdf"},
      {"C:\\dossier.v2\\doc", "C:\\dossier.v2\\doc.pdf", "C:\\dossier.v2\\doc.pdf"},
      {"C:\\a=b\\doc.tmp", "C:\\a=b\\doc.pdf", "C:\\a=b\\doc.pdf"},
      {"C:\\out\\a=b=c.long", "C:\\out\\a=b=c.pdf", "C:\\out\\a=b_c.pdf"},
  };
  for (const auto &c : cases) {
    std::string pdf, renamed;
    PdfNomsImprime(c.path, &pdf, &renamed);
    EXPECT_EQ(c.pdf, pdf) << c.path;
    EXPECT_EQ(c.renamed, renamed) << c.path;
  }
}

std::string RegText(HKEY key, const char *name)
{
  char v[1024] = "";
  DWORD size = sizeof v;
  return RegQueryValueExA(key, name, NULL, NULL, (BYTE *)v, &size) == ERROR_SUCCESS ? v : "<none>";
}
DWORD RegNumber(HKEY key, const char *name)
{
  // 99 remains when the value is missing, so it cannot be mistaken for the 0 and 5 expected below.
  DWORD v = 99, size = sizeof v;
  RegQueryValueExA(key, name, NULL, NULL, (BYTE *)&v, &size);
  return v;
}

TEST(TraitePdfImprime, KeepsThePdfAndPutsThePrinterSettingsBack)
{
  std::string dir = FreshDataDir("pdfimprime");
  Vizova_SetDataDir(dir.c_str());
  const struct {
    const char *output; /* the printer's first output, "" none */
    const char *pdf;    /* the PDF the printer wrote */
    const char *given;  /* the path handed over */
    const char *kept;   /* the PDF afterwards */
  } cases[] = {
      {"doc.tmp", "doc.pdf", "doc.tmp", "doc.pdf"},
      {"a=b.tmp", "a=b.pdf", "a=b.tmp", "a_b.pdf"},
      {"", "x.pdf", "x.pdf", "x.pdf"},
  };
  for (const auto &c : cases) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\TalvoSoftwarePDFprinter", 0, NULL, 0,
                                             KEY_ALL_ACCESS, NULL, &key, NULL));
    // The value starts as text, so the number 5 read back must have been written by the call. The
    // sizes 2 and 11 include the NUL.
    RegSetValueExA(key, "OutputMode", 0, REG_SZ, (const BYTE *)"x", 2);
    RegSetValueExA(key, "ModuleTalvo", 0, REG_SZ, (const BYTE *)"CONVERSION", 11);
    if (*c.output) {
      ASSERT_TRUE(WriteFileBytes(dir + c.output, "printer output"));
    }
    ASSERT_TRUE(WriteFileBytes(dir + c.pdf, "%PDF-1.4"));
    EXPECT_EQ(1, TraitePdfImprime((dir + c.given).c_str()));
    if (*c.output) {
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + c.output).c_str())) << c.given;
    }
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + c.kept).c_str())) << c.given;
    EXPECT_EQ(0u, RegNumber(key, "CourrierTalvo"));
    EXPECT_EQ(5u, RegNumber(key, "OutputMode"));
    EXPECT_EQ("", RegText(key, "OutputFile"));
    EXPECT_EQ("", RegText(key, "DefaultPrinter"));
    const char *folder = Vizova_DocumentFolder(NULL);
    EXPECT_EQ(std::string(folder ? folder : ""), RegText(key, "OutputFolder"));
    RegCloseKey(key);
    // Deleted after each row, so the next one starts without the settings written for this one.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TalvoSoftwarePDFprinter");
  }
  EXPECT_EQ(0, TraitePdfImprime(""));
  Vizova_SetDataDir(NULL);
}

}  // namespace
