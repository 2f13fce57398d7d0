#include "app/rowdelegate.h"

namespace app {

RowDelegate::RowDelegate(int rowHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), m_rowHeight(rowHeight), m_indentStep(indentStep)
{}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_rowHeight);
    size.rwidth() += index.data(kIndentRole).toInt() * m_indentStep;
    return size;
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + index.data(kIndentRole).toInt() * m_indentStep);
    QStyledItemDelegate::paint(painter, indented, index);
}

} // namespace app
