#pragma once

#include "app/mainform.h"
#include "tests/support/tempdir.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// A main window started in a directory of the test's own, which becomes its HomeDir.
class MainFormTest : public ::testing::Test
{
protected:
    MainFormTest();
    ~MainFormTest() override;

    /// Starts the window (reading any settings file written before) and shows it.
    TMainForm& Start();
    /// The same, with the settings and the help file where `places` says.
    TMainForm& Start(const app::StartupPlaces& places);

    /// A child control of the window by its name.
    template <typename Widget> Widget* Control(const char* name) const
    {
        return m_form->findChild<Widget*>(QString::fromLatin1(name));
    }

    /// Clicks the file list's entry named `name`, as a user picks a file.
    void ClickFile(const QString& name);

    /// Opens the folder list's entry named `name` as a user does: a click, then a double click.
    void OpenFolder(const QString& name);

    /// The texts of a list control's rows.
    QStringList Rows(const char* listName) const;

    testsupport::TempDir m_home;
    std::unique_ptr<TMainForm> m_form;

private:
    std::string m_previousDirectory;
};
