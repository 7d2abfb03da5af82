// The tool row of the pages after the grid's: its buttons are their actions, stand whole in a row of their
// own, and carry out the commands of the lists' menu, in both languages.
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/both_languages_test.h"
#include "tests/ui/main_window_parts.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/pages/page_tools.h"
#include "ui/texts/menu_reason.h"

namespace pnj {
namespace {

class PageToolsTest : public TShownWindowTest {
 protected:
  struct TPage {
    QWidget* page;
    QAction* picture;
  };
  std::vector<TPage> NewPages() const {
    const TPhysicsPages& p = *Parts(*form).physicsPages;
    return {{p.bandPage, p.bandChart->SaveImageAction()},
            {p.ionisationPage, p.ionisationChart->SaveImageAction()},
            {Parts(*form).measurementPage->page, Parts(*form).measurementPage->saveImageAction},
            {Parts(*form).transportPage->page, Parts(*form).transportPage->saveImageAction}};
  }
  std::vector<QAction*> RowActions(const TPage& page) const {
    const TPhysicsPages& p = *Parts(*form).physicsPages;
    return {p.openWorkspaceAction, p.saveWorkspaceAction, p.saveReportAction, page.picture,
            Parts(*form).measurementPage->openAction};
  }
  // The button of action on page: the row's, or the measurement page's own for its data.
  QToolButton* Button(QWidget* page, const QAction* action) const {
    if (page == Parts(*form).measurementPage->page && action == Parts(*form).measurementPage->openAction)
      return Parts(*form).measurementPage->openButton;
    const auto* row = page->findChild<TPageTools*>();
    return row != nullptr ? row->Button(action) : nullptr;
  }
  void Click(QWidget* page, const QAction* action) {
    Parts(*form).pages->setCurrentWidget(page);
    QToolButton* button = Button(page, action);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Every button of every new page shows what its action says.
  void ExpectButtonsFollowTheirActions(const char* state) {
    for (const TPage& page : NewPages()) {
      for (QAction* action : RowActions(page)) {
        const QToolButton* button = Button(page.page, action);
        ASSERT_NE(button, nullptr) << state << ": " << action->text().toStdString();
        EXPECT_EQ(button->text(), action->iconText()) << state;
        EXPECT_EQ(button->toolTip(), action->toolTip()) << state << ": " << action->text().toStdString();
        EXPECT_EQ(button->isEnabled(), action->isEnabled()) << state << ": " << action->text().toStdString();
      }
    }
  }

  QTemporaryDir folder;
};

TEST_P(PageToolsTest, EveryNewPageHasTheRowWholeAboveItsOwnControls) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Parts(*form).pages->widget(i)->findChild<TPageTools*>(), nullptr) << i;
  for (const TPage& page : NewPages()) {
    Parts(*form).pages->setCurrentWidget(page.page);
    QCoreApplication::processEvents();
    const auto* row = page.page->findChild<TPageTools*>();
    ASSERT_NE(row, nullptr);
    const std::string name =
        Parts(*form).pages->tabText(Parts(*form).pages->indexOf(page.page)).toStdString();
    ASSERT_NE(row->WorkspaceLabel(), nullptr);
    EXPECT_GE(row->WorkspaceLabel()->width(), row->WorkspaceLabel()->sizeHint().width()) << name;
    std::vector<QRect> taken = {row->WorkspaceLabel()->geometry()};
    for (QAction* action : RowActions(page)) {
      const QToolButton* button = Button(page.page, action);
      ASSERT_NE(button, nullptr) << name << ": " << action->text().toStdString();
      EXPECT_TRUE(button->isVisible()) << name;
      // Whole: as wide as its text asks, inside the page, over nothing else of the row.
      EXPECT_GE(button->width(), button->sizeHint().width()) << name << ": " << button->text().toStdString();
      const QRect place(button->mapTo(page.page, QPoint()), button->size());
      EXPECT_TRUE(page.page->rect().contains(place)) << name << ": " << button->text().toStdString();
      EXPECT_LE(place.bottom(), kToolRowHeight) << name;
      for (const QRect& other : taken)
        EXPECT_FALSE(place.intersects(other)) << name << ": " << button->text().toStdString();
      taken.push_back(place);
    }
    // The page's own controls stand under the row, or beside it.
    for (const QWidget* child : page.page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == row || child == Parts(*form).measurementPage->openButton || !child->isVisible()) continue;
      for (const QRect& place : taken)
        EXPECT_FALSE(child->geometry().intersects(place)) << name << ": " << child->metaObject()->className();
    }
  }
}

TEST_P(PageToolsTest, AButtonIsGreyedWithItsActionsReasonAndEnabledWithIt) {
  ExpectButtonsFollowTheirActions("at start");
  const TPhysicsPages& p = *Parts(*form).physicsPages;
  EXPECT_FALSE(p.saveWorkspaceAction->isEnabled());
  EXPECT_EQ(p.saveWorkspaceAction->toolTip(), NoWorkspaceReason());
  EXPECT_FALSE(p.saveReportAction->isEnabled());
  EXPECT_EQ(p.saveReportAction->toolTip(), NoReportReason());
  // Hovered, a greyed button tells why, as its menu entry does.
  Parts(*form).pages->setCurrentWidget(p.ionisationPage);
  QToolButton* save = Button(p.ionisationPage, p.saveWorkspaceAction);
  QTest::mouseMove(save);
  for (int wait = 0; wait < 60 && !QToolTip::isVisible(); ++wait) QTest::qWait(50);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), NoWorkspaceReason());
  QToolTip::hideText();
  // A greyed button asks nothing.
  Click(p.bandPage, p.saveWorkspaceAction);
  Click(Parts(*form).transportPage->page, p.saveReportAction);
  EXPECT_TRUE(dialogs.askedWith.empty());

  form->calculate();
  ExpectButtonsFollowTheirActions("calculated");
  EXPECT_TRUE(p.saveWorkspaceAction->isEnabled());
  EXPECT_EQ(p.saveWorkspaceAction->toolTip(), p.saveWorkspaceAction->text());
  EXPECT_TRUE(p.saveReportAction->isEnabled());
  // Without the menu having opened: the row follows the calculations themselves.
  form->Workspace().RemoveAll();
  EXPECT_FALSE(p.saveWorkspaceAction->isEnabled());
  ExpectButtonsFollowTheirActions("all removed");
  form->clearResults();
  EXPECT_FALSE(p.saveReportAction->isEnabled());
  ExpectButtonsFollowTheirActions("cleared");
}

TEST_P(PageToolsTest, EachButtonCarriesOutItsCommandOnEveryPage) {
  const TPhysicsPages& p = *Parts(*form).physicsPages;
  form->calculate();
  for (const TPage& page : NewPages()) {
    const QString stem = folder.filePath(QString::number(Parts(*form).pages->indexOf(page.page)));
    const std::string name =
        Parts(*form).pages->tabText(Parts(*form).pages->indexOf(page.page)).toStdString();
    SCOPED_TRACE(name);

    dialogs.fileAnswers = {(stem + ".json").toStdString()};
    Click(page.page, p.saveWorkspaceAction);
    EXPECT_TRUE(QFileInfo::exists(stem + ".json"));
    form->Workspace().RemoveAll();
    dialogs.fileAnswers = {(stem + ".json").toStdString()};
    Click(page.page, p.openWorkspaceAction);
    EXPECT_EQ(form->Workspace().Calculations().size(), 1u);

    dialogs.fileAnswers = {(stem + ".pdf").toStdString()};
    Click(page.page, p.saveReportAction);
    EXPECT_TRUE(QFileInfo::exists(stem + ".pdf"));

    // A picture of the page's chart; the transport page's button offers its two charts.
    dialogs.fileAnswers = {(stem + ".png").toStdString()};
    if (QMenu* charts = page.picture->menu<QMenu*>()) {
      ASSERT_EQ(charts->actions().size(), 2);
      QAction* hall = charts->actions().back();
      EXPECT_EQ(hall, Parts(*form).transportPage->hallImageAction);
      QTimer::singleShot(0, charts, [charts, hall] {
        QTest::mouseClick(charts, Qt::LeftButton, {}, charts->actionGeometry(hall).center());
      });
    }
    Click(page.page, page.picture);
    EXPECT_TRUE(QFileInfo::exists(stem + ".png"));
    EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();

    const std::string data = (stem + ".csv").toStdString();
    std::ofstream(data, std::ios::binary) << "T,n\n100,1e15\n200,2e15\n300,3e15\n";
    dialogs.measuredAnswers = {
        TMeasuredDataChoice{data, {0, 1, -1}, TMeasuredQuantity::Electrons, 1, std::nullopt, {}}};
    form->Workspace().SetMeasured(std::nullopt);
    Click(page.page, Parts(*form).measurementPage->openAction);
    ASSERT_TRUE(form->Workspace().Measured());
    EXPECT_EQ(form->Workspace().Measured()->points.size(), 3u);
  }
  // Each picture offered under the name of what it shows.
  ASSERT_EQ(dialogs.askedWith.size(), 4u * 4);
  for (std::size_t k = 0; k < 4; ++k) {
    const QString suggestion = QFileInfo(QString::fromStdString(dialogs.askedWith[4 * k + 3])).fileName();
    EXPECT_TRUE(suggestion.startsWith(
        NewPages()[k].page == Parts(*form).transportPage->page
            ? Parts(*form).transportPage->hallView->windowTitle()
            : Parts(*form).pages->tabText(Parts(*form).pages->indexOf(NewPages()[k].page))))
        << suggestion.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PageToolsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
}  // namespace pnj
