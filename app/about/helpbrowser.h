#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>

/// Shows the pages of a help file and follows their links. Pages, pictures and style sheets
/// are read from the help file itself through URLs of the form "chm:/page.htm"; nothing is
/// read from anywhere else. The help file is opened for each read and closed again at once.
class THelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit THelpBrowser(QWidget* parent = nullptr);

    /// The help file to read from from now on; `absolutePath` should not depend on the current
    /// directory, which the user may change while the help is open.
    void SetHelpFile(const std::filesystem::path& absolutePath);

    /// The URL under which the page at `topicPath` ("/index.htm#part") is shown.
    static QUrl TopicUrl(const QString& topicPath);

    /// Reads `name`, resolved against the page shown, from the help file. A page that is not
    /// in the help file gives a short page saying so; anything else missing gives nothing.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::filesystem::path m_helpFile;
};
