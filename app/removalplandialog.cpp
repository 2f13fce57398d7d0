#include "app/removalplandialog.h"

#include "app/core/removalwords.h"
#include "app/names/controlname.h"
#include "app/names/namebytes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

enum Column
{
    File,
    What,
    Action,
    Kept,
    Output,
    ColumnCount
};

QTableWidget* MakeTable(QWidget* parent, const std::vector<dedupe::DedupeFile>& files,
                        const pass::OverlapPlan& plan)
{
    const std::vector<RemovalRow> rows = DescribeRemoval(files, plan);
    auto* table = Named(new QTableWidget(static_cast<int>(rows.size()), ColumnCount, parent),
                        QStringLiteral("RemovalPlan"), QStringLiteral("What Remove Overlaps does"));
    table->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Is"),
                                      QStringLiteral("Action"), QStringLiteral("Kept"),
                                      QStringLiteral("Output")});
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const RemovalRow& text = rows[static_cast<std::size_t>(row)];
        QString output = DisplayName(text.output);
        const std::size_t input = plan.order[static_cast<std::size_t>(row)];
        // Written as OK writes a copy: an older file of the name gives way, which the user
        // should know before saying OK.
        if (!text.output.empty() && std::filesystem::exists(files[input].output)) {
            output += QStringLiteral(" (replaces the file there)");
        }
        const QStringList cells = {DisplayName(text.file), QString::fromLocal8Bit(text.what),
                                   QString::fromLocal8Bit(text.action),
                                   QString::fromLocal8Bit(text.kept), output};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(row, column, item);
        }
    }
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Archive names differ at their ends: the time and the station.
    table->setTextElideMode(Qt::ElideMiddle);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    return table;
}

QString Summary(const std::vector<dedupe::DedupeFile>& files, const std::string& outputDir)
{
    const auto outputs = std::ranges::count_if(
        files, [](const dedupe::DedupeFile& file) { return !file.output.empty(); });
    const QString satellite = QString::fromLocal8Bit(files.front().report.satellite);
    const QString of = QStringLiteral("%1 %2 files: ").arg(files.size()).arg(satellite);
    if (outputs == 0) {
        return of + QStringLiteral("no file needs trimming; nothing would be written.");
    }
    const QString where = outputDir.empty() ? QStringLiteral("beside the inputs")
                                            : QStringLiteral("to ") + DisplayName(outputDir);
    return of + QStringLiteral("OK writes %1 %2 %3, the inputs untouched.")
                    .arg(outputs)
                    .arg(outputs == 1 ? QStringLiteral("file") : QStringLiteral("files"), where);
}

} // namespace

bool ConfirmRemoval(QWidget* parent, const std::vector<dedupe::DedupeFile>& files,
                    const pass::OverlapPlan& plan, const std::string& outputDir)
{
    QDialog dialog(parent);
    Named(&dialog, QStringLiteral("RemovalPlanDialog"));
    dialog.setWindowTitle(QStringLiteral("Remove Overlaps"));
    auto* summary = new QLabel(Summary(files, outputDir), &dialog);
    summary->setObjectName(QStringLiteral("RemovalSummary"));
    summary->setAccessibleDescription(summary->text());
    summary->setWordWrap(true);
    QTableWidget* table = MakeTable(&dialog, files, plan);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(summary);
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
    // Wide enough for every column where the screen allows: archive names are long.
    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    const int widest = screen != nullptr ? screen->availableGeometry().width() - 40 : 1000;
    const int width = table->horizontalHeader()->length() + 40;
    dialog.resize(std::clamp(width, 480, std::max(480, widest)),
                  140 + table->rowHeight(0) * (table->rowCount() + 1));
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    return dialog.exec() == QDialog::Accepted;
}

} // namespace app
