#include "start.h"

#include "platform/failure.h"
#include "platform/failurereport.h"

#include <QApplication>

int StartProgram(Form1::Services services) {
    try {
        Form1 form1(std::move(services));
        form1.Load();
        form1.show();
        return QApplication::exec();
    } catch (const platform::Failure& failure) {
        return platform::ReportFailure(QString::fromStdString(failure.what()));
    }
}
