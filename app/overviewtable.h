#pragma once

#include <QTableView>

#include <functional>

namespace app {

/// A table whose rows are picked by a left click, or by Enter or Space on the current row;
/// moving with the keys only moves, so that going down a long table asks nothing of each file
/// passed. Enter stays with the table while it has the focus, never reaching the window's
/// default button. Its context menu (the Menu key, Shift+F10 or a right click) sorts by any
/// column, as a click on the column's heading does, so that sorting needs no mouse.
class OverviewTable : public QTableView
{
public:
    OverviewTable(QWidget* parent, std::function<void(const QModelIndex&)> pick);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void(const QModelIndex&)> m_pick;
};

} // namespace app
