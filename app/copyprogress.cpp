#include "app/copyprogress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace app {

CopyProgress::CopyProgress(QProgressBar& bar, std::function<bool()> closing)
    : m_bar(bar), m_closing(std::move(closing))
{}

void CopyProgress::SetProgress(int percent)
{
    m_bar.setValue(percent);
}

void CopyProgress::HandlePendingEvents()
{
    QCoreApplication::processEvents();
    if (m_closing()) {
        throw CopyAbandoned{};
    }
}

} // namespace app
