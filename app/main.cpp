#include "app/about/progdetails.h"
#include "app/about/programicon.h"
#include "app/mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    TMainForm mainForm;
    TProgDetails progDetails;
    mainForm.SetAboutBox(progDetails);
    mainForm.show();
    return QApplication::exec();
}
