#include "app/overviewtable.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

namespace app {
namespace {

bool IsPickKey(const QKeyEvent& key)
{
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
                     key.key() == Qt::Key_Space);
}

} // namespace

OverviewTable::OverviewTable(QWidget* parent, std::function<void(const QModelIndex&)> pick)
    : QTableView(parent), m_pick(std::move(pick))
{}

bool OverviewTable::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsPickKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void OverviewTable::keyPressEvent(QKeyEvent* event)
{
    if (IsPickKey(*event) && currentIndex().isValid()) {
        m_pick(currentIndex());
        return;
    }
    // The context menu's key where a keyboard has no Menu key; the system sends that one as a
    // context menu request of its own.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, QCursor::pos());
        contextMenuEvent(&request);
        return;
    }
    QTableView::keyPressEvent(event);
}

void OverviewTable::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex()) {
        m_pick(index);
    }
}

void OverviewTable::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("OverviewSortMenu"));
    menu.setAccessibleDescription(menu.objectName());
    const int sorted = horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorOrder();
    for (int column = 0; column < model()->columnCount(); ++column) {
        QAction* sort = menu.addAction(QStringLiteral("Sort by ") +
                                       model()->headerData(column, Qt::Horizontal).toString());
        sort->setCheckable(true);
        sort->setChecked(column == sorted);
        // Chosen again, the column sorts the other way, as a second click on its heading does.
        const Qt::SortOrder next = column == sorted && order == Qt::AscendingOrder
                                       ? Qt::DescendingOrder
                                       : Qt::AscendingOrder;
        connect(sort, &QAction::triggered, this,
                [this, column, next] { sortByColumn(column, next); });
    }
    // From the keyboard, at the current cell rather than wherever the pointer rests.
    QPoint place = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse && currentIndex().isValid()) {
        place = viewport()->mapToGlobal(visualRect(currentIndex()).center());
    }
    menu.exec(place);
}

} // namespace app
