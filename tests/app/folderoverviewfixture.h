#pragma once

#include "app/folderoverviewmodel.h"
#include "app/foldertimeline.h"
#include "fixtures/gacfolder.h"
#include "tests/app/mainformfixture.h"

#include <QDockWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

/// The window started in a folder as fixtures::WriteGacFolder writes it, its overview at hand.
class FolderOverviewTest : public MainFormTest
{
protected:
    static constexpr int kWaitMs = 10'000;
    using Column = app::FolderOverviewModel::Column;

    FolderOverviewTest() { fixtures::WriteGacFolder(m_home.Path()); }

    QTableView* Table() const { return Control<QTableView>("FolderOverview"); }

    /// Starts the window, opens the overview with its shortcut and waits until every file
    /// is read.
    void StartAndOpen()
    {
        Start();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keySequence(m_form.get(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
        ASSERT_TRUE(Control<QDockWidget>("FolderOverviewDock")->isVisible());
        WaitUntilRead();
    }

    void WaitUntilRead() const
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !Control<QPushButton>("OverviewStop")->isEnabled(); }, kWaitMs));
    }

    /// The text of each row's cell in `column`, top to bottom as the table shows them.
    QStringList ColumnTexts(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Table()->model()->rowCount(); ++row) {
            texts << Table()->model()->index(row, column).data().toString();
        }
        return texts;
    }

    /// The table's row showing the file `name`.
    int RowOf(const QString& name) const
    {
        return static_cast<int>(ColumnTexts(Column::Name).indexOf(name));
    }

    QString Cell(const QString& name, int column) const
    {
        return Table()->model()->index(RowOf(name), column).data().toString();
    }

    /// Makes the window tall enough for the whole timeline, whatever room the test screen
    /// leaves it below the panels.
    void MakeRoomForTimeline() const
    {
        m_form->resize(m_form->width(), 1100);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Timeline()->height() >= 100; }, kWaitMs));
    }

    app::FolderTimeline* Timeline() const
    {
        return dynamic_cast<app::FolderTimeline*>(Control<QWidget>("FolderTimeline"));
    }

    /// The timeline's bar of the file `name`.
    int BarOf(const char* name) const
    {
        for (int bar = 0; bar < Timeline()->BarCount(); ++bar) {
            if (Timeline()->BarPath(bar) == m_home.File(name)) {
                return bar;
            }
        }
        return -1;
    }

    void ClickRow(const QString& name) const
    {
        const QRect place = Table()->visualRect(Table()->model()->index(RowOf(name), Column::Name));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, place.center());
    }
};
