#include "app/overlapremoval.h"

#include "app/copyprogress.h"
#include "app/core/removalwords.h"
#include "app/errorbox.h"
#include "app/names/controlname.h"
#include "app/names/namebytes.h"
#include "app/removalplandialog.h"
#include "dedupe/dedupeplan.h"
#include "dedupe/dedupewrite.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <optional>

namespace app {
namespace {

/// A small window of its own for the reading and the writing, so that the user can follow
/// them file by file and cancel them with Escape or its button.
class RemovalProgress
{
public:
    RemovalProgress(QWidget* parent, const std::function<bool()>& closing)
        : m_dialog(parent), m_label(new QLabel(&m_dialog)), m_bar(new QProgressBar(&m_dialog)),
          m_copy(*m_bar, [this, closing] { return m_cancelled || closing(); })
    {
        m_dialog.setWindowTitle(QStringLiteral("Remove Overlaps"));
        Named(&m_dialog, QStringLiteral("RemovalProgress"));
        Named(m_bar, QStringLiteral("RemovalProgressBar"),
              QStringLiteral("Remove Overlaps progress"));
        m_label->setMinimumWidth(360);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &m_dialog);
        auto* layout = new QVBoxLayout(&m_dialog);
        layout->addWidget(m_label);
        layout->addWidget(m_bar);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &m_dialog, &QDialog::reject);
        QObject::connect(&m_dialog, &QDialog::rejected, [this] { m_cancelled = true; });
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.show();
    }

    /// Says what is under way; `percent` of the whole for reading, 0 for a file's write.
    void Show(const QString& text, int percent)
    {
        m_label->setText(text);
        m_bar->setValue(percent);
        m_copy.HandlePendingEvents();
    }

    gac::CopyObserver& Copy() { return m_copy; }

private:
    QDialog m_dialog;
    QLabel* m_label;
    QProgressBar* m_bar;
    bool m_cancelled = false;
    CopyProgress m_copy;
};

/// The files read, and those that cannot take part.
struct ReadFiles
{
    std::vector<dedupe::DedupeFile> files;
    std::vector<dedupe::DedupeFile> failed;
};

ReadFiles Read(const std::vector<std::string>& paths, RemovalProgress& progress)
{
    ReadFiles read;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        progress.Show(QStringLiteral("Reading ") + DisplayName(paths[i]),
                      static_cast<int>(i * 100 / paths.size()));
        dedupe::DedupeFile file = dedupe::ReadForDedupe(paths[i]);
        (file.unfit != dedupe::Unfit::None ? read.failed : read.files).push_back(std::move(file));
    }
    return read;
}

/// Shows in one error box why the first file that cannot take part cannot, naming it.
void ShowFailed(QWidget* parent, const std::vector<dedupe::DedupeFile>& failed)
{
    const dedupe::DedupeFile& first = failed.front();
    QString detail = DisplayName(first.report.file);
    if (failed.size() == 2) {
        detail += QStringLiteral("\nand 1 more file that cannot take part, left out");
    } else if (failed.size() > 2) {
        detail += QStringLiteral("\nand %1 more files that cannot take part, left out")
                      .arg(failed.size() - 1);
    }
    ShowErrorBox(parent, QString::fromLocal8Bit(UnfitText(first)), detail);
}

/// Why the outputs cannot all be written, in the window's words.
QString ClashText(const dedupe::OutputClash& clash, const std::vector<dedupe::DedupeFile>& files)
{
    const QString whose = DisplayName(files[*clash.writer].report.file);
    const QString other = DisplayName(files[clash.other].report.file);
    return clash.replacesInput
               ? QStringLiteral("The output of %1 would replace the input %2: nothing written")
                     .arg(whose, other)
               : QStringLiteral("The outputs of %1 and %2 would be one file: nothing written")
                     .arg(other, whose);
}

} // namespace

bool RemoveOverlaps(QWidget* parent, const std::vector<std::string>& paths,
                    const RemovalSettings& settings, std::vector<WrittenOutput>& written)
{
    ReadFiles read;
    {
        RemovalProgress progress(parent, settings.closing);
        read = Read(paths, progress);
    }
    if (!read.failed.empty()) {
        ShowFailed(parent, read.failed);
    }
    std::vector<dedupe::DedupeFile>& files = read.files;
    if (files.empty()) {
        return false;
    }
    if (const std::set<std::string> satellites = dedupe::SatellitesOf(files);
        satellites.size() > 1) {
        ShowErrorBox(parent, QString::fromLocal8Bit(SeveralSatellitesText(satellites)));
        return false;
    }
    const pass::OverlapPlan plan =
        dedupe::PlanDedupe(files, /*keepOdd=*/false, settings.dropBadLines);
    dedupe::NameOutputs(files, plan, settings.outputDir);
    if (const std::optional<dedupe::OutputClash> clash = dedupe::FindOutputClash(files)) {
        ShowErrorBox(parent, ClashText(*clash, files), DisplayName(clash->output));
        return false;
    }
    if (!ConfirmRemoval(parent, files, plan, settings.outputDir)) {
        return false;
    }

    RemovalProgress progress(parent, settings.closing);
    for (const std::size_t i : plan.order) {
        if (files[i].output.empty()) {
            continue;
        }
        progress.Show(QStringLiteral("Writing ") + DisplayName(files[i].output), 0);
        const pass::FilePlan& file = plan.files[i];
        dedupe::WriteDedupeOutput(files, i, file, settings.layout, settings.outputDir,
                                  progress.Copy());
        WrittenOutput output{
            .path = files[i].output, .firstLine = file.firstKept, .endLine = file.endKept};
        output.leftOut = file.leftOut;
        ReadLineTimes(files[i].report.file, output);
        written.push_back(std::move(output));
    }
    return true;
}

} // namespace app
