/* The message box of the maker's library, with its scripted test seam and guard. */
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qx_msgex/QxMsgScript.h"

#include <deque>

namespace {
// Decides whether a box is shown or answered without a window. QxMsg_Box first hands its text,
// title and flags to QxMsgScript_Take, which asks the running script, then the guard; only when
// both are off does it open a choice box or MessageBoxA. Script and guard each exist once per
// program. The order of use is Begin, Answer, the boxes, End.
struct Script {
  bool active = false;
  std::deque<int> answers;
  std::vector<QxMsgShown> shown;
  std::string problems;
};
Script &TheScript()
{
  static Script s;
  return s;
}

struct Guard {
  bool on = false;
  std::string refused;
};
Guard &TheGuard()
{
  static Guard g;
  return g;
}
}  // namespace

// The script is asked before the guard, so a scripted box does not count as a guard problem.
int QxMsgScript_Take(const QxMsgShown &shown, int *answer)
{
  Script &s = TheScript();
  if (s.active) {
    QxMsgShown box = shown;
    box.answer = IDCANCEL;
    if (s.answers.empty()) {
      s.problems += "unexpected box: " + box.text + "\n";
    } else {
      box.answer = s.answers.front();
      s.answers.pop_front();
    }
    s.shown.push_back(box);
    *answer = box.answer;
    return 1;
  }
  if (TheGuard().on) {
    TheGuard().refused += "box outside a script: " + shown.text + "\n";
    *answer = IDCANCEL;
    return 1;
  }
  return 0;
}

int QxMsg_Box(HWND parent, const char *text, const char *title, UINT flags, int reserved)
{
  (void)reserved;
  int answer = IDCANCEL;
  if (QxMsgScript_Take(QxMsgShown{text ? text : "", title ? title : "", flags, IDCANCEL, parent}, &answer))
    return answer;
  // Both bits must be set; one alone goes on to MessageBoxA.
  if ((flags & QXMSG_TO_ALL) == QXMSG_TO_ALL) {
    /* Yes, yes to all, No, no to all; closing the box counts as No */
    OptionsBoiteChoix o = QxMsg_OptionsChoix("Oui\r\nOui pour tout\r\nNon\r\nNon pour tout", 3, GetSysColor(COLOR_WINDOWTEXT));
    static const int kAnswers[] = {IDYES, QXMSG_YES_ALL, IDNO, QXMSG_NO_ALL};
    // The second button gives 24 - 23 = 1, hence QXMSG_YES_ALL; IDCANCEL (2) gives -21 and becomes
    // IDNO.
    int pressed = QxMsg_BoiteChoix(parent, text, title, flags & MB_ICONMASK, &o) - QXMSG_CHOIX_1;
    return pressed >= 0 && pressed < 4 ? kAnswers[pressed] : IDNO;
  }
  return MessageBoxA(parent, text ? text : "", title ? title : "", flags);
}

void QxMsgScript_Begin(void)
{
  Script &s = TheScript();
  s = Script();
  s.active = true;
}

// Answers queued before Begin are lost, as Begin replaces the whole script.
void QxMsgScript_Answer(int buttonCode) { TheScript().answers.push_back(buttonCode); }

int QxMsgScript_End(std::string *problems)
{
  Script &s = TheScript();
  std::string p = s.problems;
  if (!s.answers.empty()) p += std::to_string(s.answers.size()) + " answer(s) left unused\n";
  s.active = false;
  // The recorded boxes are kept, readable until the next Begin.
  s.answers.clear();
  s.problems.clear();
  if (problems) *problems = p;
  return p.empty() ? 1 : 0;
}

const std::vector<QxMsgShown> &QxMsgScript_Shown(void) { return TheScript().shown; }

int QxMsgScript_Active(void) { return TheScript().active ? 1 : 0; }

void QxMsgScript_SetGuard(int on) { TheGuard().on = on != 0; }

int QxMsgScript_TakeGuardProblems(std::string *problems)
{
  std::string p = TheGuard().refused;
  TheGuard().refused.clear();
  if (problems) *problems = p;
  return p.empty() ? 1 : 0;
}
