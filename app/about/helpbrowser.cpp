/*
 * Serves QTextBrowser's requests for pages and their parts out of a help file. TopicUrl turns a
 * topic path into a chm URL, and loadResource turns such a URL back into an object path to read.
 * SetHelpFile has to name the file before a page is loaded.
 */
#include "app/about/helpbrowser.h"

#include "app/about/chmarchive.h"

#include <QTextDocument>

namespace {

const QString kScheme = QStringLiteral("chm");

} // namespace

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setAccessibleName(QStringLiteral("Help page"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

void THelpBrowser::SetHelpFile(const std::filesystem::path& absolutePath)
{
    m_helpFile = absolutePath;
}

QUrl THelpBrowser::TopicUrl(const QString& topicPath)
{
    QUrl url;
    url.setScheme(kScheme);
    // The fragment is kept apart because loadResource looks objects up by path alone: "/a.htm#b"
    // gives path "/a.htm" and fragment "b".
    const qsizetype hash = topicPath.indexOf(QLatin1Char('#'));
    url.setPath(topicPath.left(hash));
    if (hash >= 0) {
        url.setFragment(topicPath.mid(hash + 1));
    }
    return url;
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Other schemes end here and are not passed to the base class, which could read local files.
    if (url.scheme() != kScheme) {
        return {};
    }
    const ChmArchive archive(m_helpFile);
    if (const auto content = archive.Read(url.path())) {
        return *content;
    }
    if (type == QTextDocument::HtmlResource) {
        return tr("<html><head><title>Page not found</title></head><body>"
                  "<p>The page <b>%1</b> is not in the help file.</p></body></html>")
            .arg(url.path().toHtmlEscaped());
    }
    return {};
}
