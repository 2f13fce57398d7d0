#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

/// The About box: the program's picture, name, version and date, a credit line and a contact
/// line. Created hidden at start-up, after the main window, and kept until the program ends:
/// it is centred once on the primary screen when created, and afterwards stays wherever the
/// user leaves it. Modeless, and never keeps the program running on its own: closing the main
/// window ends the program while the box is open.
class TProgDetails : public QDialog
{
    Q_OBJECT

public:
    /// Builds the box hidden and centres it on the primary screen.
    explicit TProgDetails(QWidget* parent = nullptr);

    /// Help > About: shows the box and brings it to the front. While it is already shown this
    /// only brings it to the front; there is only ever this one box.
    void ShowAndRaise();

private:
    void FormCreate();
    QFrame* CreatePanel();
    void CreateLabels(QFrame* panel);
    void CreateButton();

    /// "&Close": hides the box, keeping its texts and its place.
    void Button1Click();

    QLabel* m_progname = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_date = nullptr;
};
