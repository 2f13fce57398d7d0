#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

/// Answers the modal boxes that the code under test opens: each one found is recorded (its
/// title and text) and closed by pressing the button whose text is the next answer in line,
/// or by Escape once the answers run out.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QStringList answers = {});

    struct Seen
    {
        QString title;
        QString text;
        QString detail; ///< the line below the text, if any
        QString defaultButton;
        bool centred = false;
    };

    const QList<Seen>& Boxes() const { return m_seen; }
    /// The texts of the boxes seen, in order.
    QStringList Texts() const;

private:
    void Poll();

    QStringList m_answers;
    QList<Seen> m_seen;
    QTimer m_timer;
};
