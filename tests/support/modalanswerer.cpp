/*
 * Closes message boxes from a timer, because a modal box blocks the code that opened it while its
 * own event loop still delivers timeouts. Each poll handles at most one visible box, recording it
 * before closing it.
 */
#include "tests/support/modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

ModalAnswerer::ModalAnswerer(QStringList answers) : m_answers(std::move(answers))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
    m_timer.start(5);
}

QStringList ModalAnswerer::Texts() const
{
    QStringList texts;
    for (const Seen& seen : m_seen) {
        texts << seen.text;
    }
    return texts;
}

void ModalAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    Seen seen{box->windowTitle(), box->text(), box->informativeText(), {}, false};
    if (box->defaultButton() != nullptr) {
        seen.defaultButton = box->defaultButton()->text();
    }
    const QRect screen = box->screen()->geometry();
    // Centres may differ by 2 pixels per axis: against a screen centre of x 639, 641 passes and
    // 642 does not.
    seen.centred = qAbs(box->frameGeometry().center().x() - screen.center().x()) <= 2 &&
                   qAbs(box->frameGeometry().center().y() - screen.center().y()) <= 2;
    m_seen << seen;

    // The answer is used up even if no button bears its text; Escape is then pressed.
    const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    for (QAbstractButton* button : box->buttons()) {
        if (!answer.isEmpty() && button->text() == answer) {
            button->click();
            return;
        }
    }
    QTest::keyClick(box, Qt::Key_Escape);
}
