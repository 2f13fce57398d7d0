/*
 * Runs each test with a directory of its own as the current one, starts the main window there and
 * drives its lists with synthesised mouse events. Start comes before the list helpers, since they
 * look their controls up in the window it makes.
 */
#include "tests/app/mainformfixture.h"

#include <QTest>

#include <filesystem>

MainFormTest::MainFormTest() : m_previousDirectory(std::filesystem::current_path().string())
{
    std::filesystem::current_path(m_home.Path());
}

MainFormTest::~MainFormTest()
{
    // The window goes while its directory is still current; m_home is destroyed only after this
    // body, when the process has left that directory.
    m_form.reset();
    std::filesystem::current_path(m_previousDirectory);
}

TMainForm& MainFormTest::Start()
{
    return Start(app::PortablePlaces(std::filesystem::current_path().string()));
}

TMainForm& MainFormTest::Start(const app::StartupPlaces& places)
{
    // On a second call the new window is built before the assignment destroys the old one.
    m_form = std::make_unique<TMainForm>(places);
    m_form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    return *m_form;
}

void MainFormTest::ClickFile(const QString& name)
{
    auto* files = Control<QListWidget>("File001");
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport, not to
    // the list itself.
    const QRect place = files->visualItemRect(found.front());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, place.center());
}

void MainFormTest::OpenFolder(const QString& name)
{
    auto* folders = Control<QListWidget>("Dir001");
    const QList<QListWidgetItem*> found = folders->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    const QPoint place = folders->visualItemRect(found.front()).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, place);
}

QStringList MainFormTest::Rows(const char* listName) const
{
    QStringList rows;
    const auto* list = Control<QListWidget>(listName);
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}
