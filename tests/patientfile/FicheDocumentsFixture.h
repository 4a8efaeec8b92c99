/* The documents' sub-pages of the patient form in the tests: the form of
 * FicheTest with its data folder one level down (so that the scan folders
 * beside it are the test's own), patient 42 current, a note writer that
 * records what the pages note, sheet and document files made to order. */
#ifndef TESTS_PATIENTFILE_FICHEDOCUMENTSFIXTURE_H
#define TESTS_PATIENTFILE_FICHEDOCUMENTSFIXTURE_H

#include "tests/patientfile/FicheFixture.h"

#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestDibs.h"

/* What the pages noted: one line per note. */
struct NoteEcrite {
  int32_t date, patient;
  int practice;
  std::string label, texte;
};
inline std::vector<NoteEcrite> &NotesEcrites(void)
{
  static std::vector<NoteEcrite> notes;
  return notes;
}
inline int32_t FakeCreeLigne(HWND, int32_t date, int32_t patient, int practice, const char *label)
{
  NotesEcrites().push_back({date, patient, practice, label, ""});
  return (int32_t)NotesEcrites().size();
}
inline int FakeAjoute(HWND, int32_t, int32_t numSoin, const char *text)
{
  if (numSoin < 1 || numSoin > (int32_t)NotesEcrites().size()) return 0;
  NotesEcrites()[numSoin - 1].texte += text;
  return 1;
}

/* A 1-bit sheet w x h, white with a black block (bx, by, bw, bh); palette 0
 * white, 1 black (as a scanner hands it). */
inline HGLOBAL Sheet1Bit(int w, int h, int bx, int by, int bw, int bh)
{
  HGLOBAL g = TestDib(w, h, 1);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  uint8_t *rows = TestDibBits(bi);
  const size_t stride = TestDibStride(w, 1);
  for (int y = by; y < by + bh; y++)
    for (int x = bx; x < bx + bw; x++) rows[(size_t)(h - 1 - y) * stride + x / 8] |= (uint8_t)(0x80 >> (x % 8));
  GlobalUnlock(g);
  return g;
}

/* An 8-bit grey sheet, every pixel `grey`. */
inline HGLOBAL Sheet8Bit(int w, int h, uint8_t grey)
{
  HGLOBAL g = TestDib(w, h, 8);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  memset(TestDibBits(bi), grey, TestDibStride(w, 8) * h);
  GlobalUnlock(g);
  return g;
}

/* A file's last write (and creation, access) time set to a local date at noon. */
inline void SetFileDate(const std::string &path, int y, int m, int d)
{
  SYSTEMTIME st = {};
  st.wYear = (WORD)y;
  st.wMonth = (WORD)m;
  st.wDay = (WORD)d;
  st.wHour = 12;
  FILETIME local, utc;
  SystemTimeToFileTime(&st, &local);
  LocalFileTimeToFileTime(&local, &utc);
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
  SetFileTime(f, &utc, &utc, &utc);
  CloseHandle(f);
}

inline void WriteBytes(const std::string &path, const std::string &bytes)
{
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD n = 0;
  WriteFile(f, bytes.data(), (DWORD)bytes.size(), &n, NULL);
  CloseHandle(f);
}

class FicheDocumentsTest : public FicheTest {
protected:
  std::string data_, scan_, qm_;
  HWND docs_ = NULL;

  void SetUp() override
  {
    FicheTest::SetUp();
    data_ = dir_ + "data\\";
    CreateDirectoryA(data_.c_str(), NULL);
    Vizova_SetDataDir(data_.c_str());
    ResetFicheDocumentsState();
    NotesEcrites().clear();
    static const DadodorNoteWriter writer = {FakeCreeLigne, FakeAjoute};
    Dadodor_SetNoteWriter(&writer);
    Patient(42);
    scan_ = dir_ + "fscan\\42\\";
    qm_ = dir_ + "fscan\\QM\\42\\";
    docs_ = Page(IDC_FICHE_PAGE_DOCUMENTS);
  }
  void TearDown() override
  {
    Dadodor_SetNoteWriter(NULL);
    SetFicheImagingLink(NULL);
    SetDocumentsMenuForTest(NULL);
    SetDocumentShellForTest(NULL, NULL);
    FicheTest::TearDown();
    ResetFicheDocumentsState();
  }
  /* Shows the documents page and one of its sub-pages; the sub-page. */
  HWND ShowSub(int sub)
  {
    GuiClick(form_, IDC_FICHE_PAGE_DOCUMENTS);
    GuiPump(20);
    /* what the form's fill enables for a patient (AttribNewChamps), the
     * fixture's patient being put in the buffers by hand */
    EnableWindow(GetDlgItem(docs_, sub), TRUE);
    EXPECT_EQ(1, GuiClick(docs_, sub)) << "sub-page button " << sub;
    GuiPump(50);
    HWND page = FichePage(docs_, sub);
    EnableWindow(page, TRUE);
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) EnableWindow(c, TRUE);
    EnableWindow(GetDlgItem(page, IDC_SUB_FILTRE), sub != IDC_DOCS_IMAGES);
    EnableWindow(GetDlgItem(page, IDC_SUB_PDF), sub != IDC_DOCS_IMAGES);
    return page;
  }
};

#endif
