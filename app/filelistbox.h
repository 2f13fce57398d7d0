#pragma once

#include <QListWidget>

namespace app {

/// A list whose entries are picked by a click or by moving with the keyboard: every such
/// pick is announced, also a click on the entry already selected. Rows filled in by the
/// program announce nothing.
class FileListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget* parent);

signals:
    void picked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace app
