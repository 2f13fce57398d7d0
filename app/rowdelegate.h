#pragma once

#include <QStyledItemDelegate>

namespace app {

/// The item role holding how many steps a row is indented.
inline constexpr int kIndentRole = Qt::UserRole + 1;

/// Draws list rows of a fixed height, indented by their kIndentRole steps.
class RowDelegate : public QStyledItemDelegate
{
public:
    RowDelegate(int rowHeight, int indentStep, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_rowHeight;
    int m_indentStep;
};

} // namespace app
