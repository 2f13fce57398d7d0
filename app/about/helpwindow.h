#pragma once

#include <QMainWindow>
#include <QString>

#include <filesystem>

class THelpBrowser;

/// A window that shows a compiled HTML help file, owned by the window it was opened for. It
/// never keeps the program running on its own and reports no errors: a help file that cannot
/// be opened is only mentioned on its own page. Esc closes it.
class THelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window hidden, as a separate window owned by `owner`.
    explicit THelpWindow(QWidget* owner);

    /// Opens `helpFile` at its default topic, or shows a page saying that it could not be
    /// opened. A relative `helpFile` is taken relative to the current directory of now.
    void OpenHelpFile(const std::filesystem::path& helpFile);

    /// The page view.
    THelpBrowser& Browser() const { return *m_browser; }
    /// The help file last opened, as an absolute path.
    const std::filesystem::path& HelpFile() const { return m_helpFile; }

private:
    void CreateToolBar();
    void ShowCannotOpen();
    void ShowNoPages();
    /// The help file's path as the pages show it.
    QString ShownHelpFile() const;

    THelpBrowser* m_browser = nullptr;
    std::filesystem::path m_helpFile;
};

/// Help > Program Help: shows `helpFile` at its default topic in the help window of `owner`,
/// creating that window the first time and reusing and raising it afterwards. The main window
/// passes itself and the help file of its start-up places. Raises no error and
/// shows no message box, also when the file is missing or unreadable. `owner` must not be null.
THelpWindow& ShowProgramHelp(QWidget* owner, const std::filesystem::path& helpFile);
