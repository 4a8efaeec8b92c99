/* The record-operation report: its text, its box and its one log entry. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace {

/* Runs ErrBtrv with its box answered; the box and the log lines it wrote. */
struct Report {
  // Keeps its default contents when no box was shown.
  QxMsgShown box;
  std::vector<std::string> log;
};
// The log capture and the scripted answer must be in place before ErrBtrv runs, because the call
// shows its box and writes its log line before it returns. The script is then closed, which
// reports a mismatch in problems, and only after that are the box and the lines copied out.
Report RunErrBtrv(int status, const char *format)
{
  LogCapture log;
  QxMsgScript_Begin();
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ErrBtrv(status, format));
  std::string problems;
  EXPECT_EQ(1, QxMsgScript_End(&problems)) << problems;
  Report r;
  // Without this test a missing box would index an empty list; with it, the text comparison in the
  // caller fails instead.
  if (!QxMsgScript_Shown().empty()) r.box = QxMsgScript_Shown()[0];
  r.log = log.Lines();
  return r;
}

class ErrBtrvReport : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(LoadTestResources() != NULL);
    dir_ = FreshDataDir("errbtrv");
    // This directory is what the report puts in place of "%s", so the expected texts are built
    // from dir_.
    Vizova_SetDataDir(dir_.c_str());
  }
  std::string dir_;
};

TEST_F(ErrBtrvReport, HeadingPathAndTheStatusExplanation)
{
  struct Case {
    int status;
    const char *format;
    std::string text;
  };
  // Only "%s" is replaced, by the data directory; other percent sequences such as %d, %n and %x
  // must come out unchanged. A NULL format drops the "sur le fichier" part from the heading.
  const Case cases[] = {
      {B_FILE_NOT_FOUND, "%sSOINS.DAT",
       "Erreur Btrieve n° 12 sur le fichier " + dir_ + "SOINS.DAT\r\n\r\nFichier introuvable."},
      {B_FILE_LOCKED, NULL, "Erreur Btrieve n° 85\r\n\r\nLe fichier est verrouillé par un autre poste."},
      /* a full path comes out as it stands, even with % signs in it */
      {B_KEY_NOT_FOUND, "D:\\100%d%s\\CLIENTS.DAT",
       "Erreur Btrieve n° 4 sur le fichier D:\\100%d" + dir_ +
           "\\CLIENTS.DAT\r\n\r\nLa clé recherchée n'existe pas."},
      {B_RECORD_LOCKED, "C:\\Data\\%n%x.dat",
       "Erreur Btrieve n° 84 sur le fichier C:\\Data\\%n%x.dat\r\n\r\n"
       "L'enregistrement est verrouillé par un autre poste."},
      /* a status without its own text: the heading and the line breaks */
      {1234, "%scorresp.dat", "Erreur Btrieve n° 1234 sur le fichier " + dir_ + "corresp.dat\r\n\r\n"},
      {-1, NULL, "Erreur Btrieve n° -1\r\n\r\n"},
  };
  for (const Case &c : cases) {
    Report r = RunErrBtrv(c.status, c.format);
    EXPECT_EQ(c.text, r.box.text) << c.status;
    // 8208 is 0x2010: MB_TASKMODAL (0x2000) plus MB_ICONSTOP (0x10), with the plain OK button
    // adding nothing.
    EXPECT_EQ(8208u, r.box.flags) << "task-modal, stop icon";
    EXPECT_EQ("", r.box.title);
    EXPECT_TRUE(r.box.parent == NULL);
    // An assertion rather than an expectation, because the next line reads the first entry.
    ASSERT_EQ(1u, r.log.size()) << "one log entry per call";
    EXPECT_EQ("ErrBtrv : Error with Btrieve operation : " + c.text, r.log[0]);
  }
}

TEST_F(ErrBtrvReport, LongPathsAreCutNotOverrun)
{
  // The directory plus 400 letters is longer than both the path limit and what the whole message
  // may hold.
  std::string format = "%s" + std::string(400, 'x');
  Report r = RunErrBtrv(B_IO_ERROR, format.c_str());
  EXPECT_LE(r.box.text.size(), 511u);
  EXPECT_NE(std::string::npos, r.box.text.find("Erreur Btrieve n° 2 sur le fichier " + dir_ + "xxx"));
  // A path of 259 characters that begins with the directory cannot hold 300 letters in a row, so
  // finding such a run would mean the path was not cut.
  EXPECT_EQ(std::string::npos, r.box.text.find(std::string(300, 'x'))) << "the path stops at 259 characters";
}

}  // namespace
