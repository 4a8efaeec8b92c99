/* The patient form's window: its pages under their tab numbers, the tab
 * buttons, the keyboard switch, the photo menu, Alt+E and the active dialog;
 * a screenshot of the form on each page. */
#include "tests/patientfile/FicheFixture.h"
#include "C/patientfile/Photos2.h"

namespace {

// A file-scope count, since the menu hook is a plain function with no state of its own; the photo
// test zeroes it before its first click.
int g_menus = 0;
// Stands in for the popup menu: it counts the call and answers a command at once, so no modal menu
// waits for a user.
int MenuAnswering12345(HWND, POINT)
{
  g_menus++;
  return IDM_PHOTO_AJOUTER;
}

/* The photo's file dialog cancelled. */
int ChoixAnnule(HWND, const char *, char *path)
{
  // A cancelled choice is told twice, by an empty path and by the answer 0.
  path[0] = 0;
  return 0;
}

// Answers the first checked tab in the tabs' order, 0 when none is. It reads the buttons alone, so
// tests compare it with ShownPage to see that button and page moved together.
int CheckedTab(HWND form)
{
  for (int id : {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_PAYEUR, IDC_FICHE_PAGE_CORRESP, IDC_FICHE_PAGE_DROITS,
                 IDC_FICHE_PAGE_ALD, IDC_FICHE_PAGE_AMC, IDC_FICHE_PAGE_DOCUMENTS})
    if (IsDlgButtonChecked(form, id) == BST_CHECKED) return id;
  return 0;
}

/* The property whose page is visible, 0 when none. */
int ShownPage(HWND form)
{
  for (int id : {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_PAYEUR, IDC_FICHE_PAGE_CORRESP, IDC_FICHE_PAGE_DROITS,
                 IDC_FICHE_PAGE_ALD, IDC_FICHE_PAGE_AMC, IDC_FICHE_PAGE_DOCUMENTS}) {
    // IsWindowVisible also wants every parent visible, so a page counts as shown only while the
    // form itself is on screen.
    HWND p = FichePage(form, id);
    if (p && IsWindowVisible(p)) return id;
  }
  return 0;
}

}  // namespace

TEST_F(FicheTest, PagesAreKeptUnderTheirTabNumbersNotTheirTemplates)
{
  // Each page is recognised by one control of its own template, so a page filed under another
  // tab's number fails the lookup.
  struct Case {
    int prop, control;
  } const cases[] = {
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_RDV},     {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_LUI_MEME},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_NUMSS},        {IDC_FICHE_PAGE_ALD, IDC_ALD_BOUTON_SANS7},
      {IDC_FICHE_PAGE_AMC, IDC_AMC_CASE1119},        {IDC_FICHE_PAGE_CORRESP, IDC_CORR_FILTRE},
      {IDC_FICHE_PAGE_DOCUMENTS, IDC_DOCS_IMAGES},
  };
  for (const Case &c : cases) {
    HWND page = Page(c.prop);
    ASSERT_TRUE(page != NULL) << c.prop;
    EXPECT_TRUE(GetDlgItem(page, c.control) != NULL) << "page " << c.prop << " holds " << c.control;
  }
  HWND docs = Page(IDC_FICHE_PAGE_DOCUMENTS);
  // The four sub-pages hang on the documents page and not on the form, hence the lookup with docs
  // as the parent.
  for (int sub : {IDC_DOCS_DOCUMENTS, IDC_DOCS_SCANS, IDC_DOCS_PHOTO, IDC_DOCS_IMAGES})
    EXPECT_TRUE(FichePage(docs, sub) != NULL) << sub;
  EXPECT_TRUE(GetDlgItem(FichePage(docs, IDC_DOCS_SCANS), IDC_SUB_OUVRIR) != NULL);
  EXPECT_TRUE(GetDlgItem(FichePage(docs, IDC_DOCS_PHOTO), IDC_PHOTO_CELLULES4) != NULL);
  EXPECT_EQ(IDC_FICHE_PAGE_CONTACT, ShownPage(form_));
  EXPECT_EQ(form_, GetAppHandles()->hPanes[APP_PANE_FICHE]);
  // The loop relies on the icon ids being consecutive. The value 3 is SS_ICON in the low style
  // bits.
  for (int id = IDC_FICHE_ICONE_ANTECEDENTS; id <= IDC_FICHE_ICONE_ADR_VALIDE; id++)
    EXPECT_EQ(3, GetWindowLongA(GetDlgItem(form_, id), GWL_STYLE) & 3) << "icon static " << id;
}

TEST_F(FicheTest, SwitchFicheTabWalksTheOrderAndWrapsBothWays)
{
  const int order[] = {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_PAYEUR, IDC_FICHE_PAGE_CORRESP, IDC_FICHE_PAGE_DROITS,
                       IDC_FICHE_PAGE_ALD,     IDC_FICHE_PAGE_AMC,    IDC_FICHE_PAGE_DOCUMENTS};
  // The form opens on order[0], so step 1 expects order[1], and step 7 expects order[7 % 7], the
  // first tab again: the forward wrap.
  for (int i = 1; i <= 7; i++) {
    ASSERT_EQ(1, SwitchFicheTab(TRUE));
    GuiPump();
    EXPECT_EQ(order[i % 7], CheckedTab(form_)) << "next, step " << i;
    EXPECT_EQ(order[i % 7], ShownPage(form_)) << "next, step " << i;
  }
  // The seven steps ended on the first tab, so one step back has to wrap to the last.
  ASSERT_EQ(1, SwitchFicheTab(FALSE));
  GuiPump();
  EXPECT_EQ(IDC_FICHE_PAGE_DOCUMENTS, CheckedTab(form_)) << "previous on 106 presses 112";
  EXPECT_EQ(IDC_FICHE_PAGE_DOCUMENTS, ShownPage(form_));
  GuiClose(form_);
  form_ = NULL;
  EXPECT_EQ(0, SwitchFicheTab(TRUE)) << "no form";
}

TEST_F(FicheTest, ClickingTheShownTabOrAMissingPageChangesNothing)
{
  GuiClick(form_, IDC_FICHE_PAGE_CONTACT);
  EXPECT_EQ(IDC_FICHE_PAGE_CONTACT, ShownPage(form_));
  /* A page whose creation failed is absent: its tab does nothing. */
  HWND amc = (HWND)RemovePropA(form_, MAKEINTATOM(IDC_FICHE_PAGE_AMC));
  // With its property removed the page window still exists, but the form can no longer find it, as
  // after a failed creation; the shown page must stay.
  GuiClick(form_, IDC_FICHE_PAGE_AMC);
  EXPECT_EQ(IDC_FICHE_PAGE_CONTACT, ShownPage(form_));
  // Putting the same handle back makes the tab work again, which shows that the lookup is made at
  // each click.
  SetPropA(form_, MAKEINTATOM(IDC_FICHE_PAGE_AMC), amc);
  GuiClick(form_, IDC_FICHE_PAGE_AMC);
  EXPECT_EQ(IDC_FICHE_PAGE_AMC, ShownPage(form_));
  EXPECT_FALSE(IsWindowVisible(Page(IDC_FICHE_PAGE_CONTACT)));
}

TEST_F(FicheTest, PhotoMenuOnlyWithAPatient)
{
  g_menus = 0;
  SetMenuPhotoFicheForTest(MenuAnswering12345);
  SetChoixFichierPhotoFn(ChoixAnnule);
  RECT r;
  GetWindowRect(GetDlgItem(form_, IDC_FICHE_PHOTO), &r);
  // The RECT is converted as two points, from screen to client coordinates, because WM_RBUTTONDOWN
  // carries client coordinates.
  MapWindowPoints(NULL, form_, (POINT *)&r, 2);
  const LPARAM inside = MAKELPARAM(r.left + 5, r.top + 5), outside = MAKELPARAM(2, 2);
  SendMessageA(form_, WM_RBUTTONDOWN, 0, inside);
  EXPECT_EQ(0, g_menus) << "no current patient: no menu";
  Patient();
  SendMessageA(form_, WM_RBUTTONDOWN, 0, outside);
  EXPECT_EQ(0, g_menus) << "outside the photo frame";
  SendMessageA(form_, WM_RBUTTONDOWN, 0, inside);
  EXPECT_EQ(1, g_menus);
  SetMenuPhotoFicheForTest(NULL);
  SetChoixFichierPhotoFn(NULL);
}

TEST_F(FicheTest, AltEPostsTheValidateCommand)
{
  MSG m;
  // Empties the queue of earlier commands, so that the one found below can come only from the key.
  while (PeekMessageA(&m, form_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  // Bit 29 of lParam (0x20000000) says that Alt is held. The key is sent, so its handler has
  // returned before the queue is looked at.
  SendMessageA(form_, WM_SYSKEYDOWN, 'E', 0x20000000);
  ASSERT_TRUE(PeekMessageA(&m, form_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(IDM_FICHE_VALIDER, LOWORD(m.wParam));
  SendMessageA(form_, WM_SYSKEYDOWN, 'X', 0x20000000);
  EXPECT_FALSE(PeekMessageA(&m, form_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << "another Alt key posts nothing";
}

TEST_F(FicheTest, TheFormBecomesTheActiveDialogOnFocus)
{
  // Cleared first, so that the handle read below was set by the focus message and not by the
  // form's opening.
  GetFrameState()->activeDialog = NULL;
  SendMessageA(form_, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(form_, ActiveDialog());
  GuiClose(form_);
  form_ = NULL;
  EXPECT_EQ(NULL, ActiveDialog()) << "a destroyed form is no longer active";
  EXPECT_EQ(NULL, GetAppHandles()->hPanes[APP_PANE_FICHE]);
}

TEST_F(FicheTest, ScreenshotOfEachPage)
{
  Patient();
  // The records must be stored before Fill() reads them. Dates are packed as (year - 1900) * 10000
  // + month * 100 + day: 1200101 is 01/01/2020, and the second row has 0 as its last date.
  Clients2Fixture fx;
  fx.tel3 = "0612345678";
  fx.email = "claire@exemple.fr";
  fx.droits = DroitsVides();
  SetCount(fx.droits, 4, 2);
  AldRow(fx.droits, 0, 1200101, 1231231, '1', "0100");
  AldRow(fx.droits, 1, 1240101, 0, '0', "0100");
  PutClients2(42, fx);
  PutClie4(42);
  ASSERT_EQ(1, Fill());
  const struct {
    int tab;
    const char *name;
  } shots[] = {{IDC_FICHE_PAGE_CONTACT, "fiche-coordonnees"}, {IDC_FICHE_PAGE_PAYEUR, "fiche-payeur"},
               {IDC_FICHE_PAGE_CORRESP, "fiche-correspondants"}, {IDC_FICHE_PAGE_DROITS, "fiche-amo"},
               {IDC_FICHE_PAGE_ALD, "fiche-ald"},             {IDC_FICHE_PAGE_AMC, "fiche-amc"},
               {IDC_FICHE_PAGE_DOCUMENTS, "fiche-documents"}};
  for (const auto &s : shots) {
    GuiClick(form_, s.tab);
    GuiPump(50);
    EXPECT_EQ(s.tab, ShownPage(form_));
    EXPECT_FALSE(GuiSaveScreenshot(host_, s.name).empty()) << s.name;
  }
}
