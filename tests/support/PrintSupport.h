/* The tests' printer: the queue "PDF" of a CUPS scheduler of the test
 * session (tests/support/print-session.sh), Wine's default printer, which
 * writes each job as a PDF file into the folder of the test that printed.
 *
 *   TestPrinterOutput out("radio-single");   // this test's folder, the printer's lock
 *   ASSERT_TRUE(out.Ready()) << out.Problem();
 *   ...print...
 *   std::string pdf = out.WaitForPdf();      // once the scheduler is done
 *   EXPECT_NE(std::string::npos, PdfText(pdf).find("Patient"));
 *
 * The test programs print in parallel: a TestPrinterOutput holds a lock of
 * the session (a named mutex) from its creation to its end, so that one
 * test at a time points the queue at its folder or changes the default
 * printer. */
#ifndef TESTS_PRINTSUPPORT_H
#define TESTS_PRINTSUPPORT_H

#include <windows.h>

#include <stdint.h>
#include <string>
#include <vector>

class TestPrinterOutput {
public:
  explicit TestPrinterOutput(const char *name);
  ~TestPrinterOutput();
  /* The printer answers and the queue writes into this test's folder. */
  bool Ready() const { return problem_.empty(); }
  const std::string &Problem() const { return problem_; }
  /* The (host) path of the PDF once the scheduler has finished every job;
   * "" when none came within `seconds`. */
  std::string WaitForPdf(int seconds = 90);
  /* Jobs the scheduler was given since this output began. */
  int JobsSince() const;
  /* PDF files in the folder now (host paths). */
  std::vector<std::string> PdfFiles() const;
  const std::string &Folder() const { return folder_; }   /* Windows path */

private:
  HANDLE lock_;
  std::string folder_, hostFolder_, problem_;
  int jobsBefore_;
};

/* The Windows default printer's device text ("PDF,wineps.drv,CUPS:PDF"). */
std::string DefaultPrinterDevice(void);
/* Sets it (null or "" removes it) while a TestPrinterOutput is held. */
void SetDefaultPrinterDevice(const char *device);

/* What poppler's tools say of a PDF (host path): its text (UTF-8, layout
 * kept), its pdfinfo lines, its page count. */
std::string PdfText(const std::string &pdf);
std::string PdfInfo(const std::string &pdf);
int PdfPages(const std::string &pdf);

/* Page 1 rendered at `dpi` (pdftoppm), RGB rows from the top. */
struct PdfRaster {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t *At(int x, int y) const { return &rgb[((size_t)y * width + x) * 3]; }
};
bool RenderPdfPage(const std::string &pdf, int dpi, PdfRaster *out);

/* UTF-8 of a CP1252 text (the program's texts, to look for them in PdfText). */
std::string Utf8FromAnsi(const char *text);

#endif
