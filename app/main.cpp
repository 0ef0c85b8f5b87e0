// The editor's program: the application object, then the start-up with the main window.
#include "ApplicationEvents.h"
#include "StartUp.h"
#include "TavMain.h"

int main(int argc, char** argv)
{
    TArdentaleApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Ardentale"));
    TStartUpSeams seams;
    seams.CreateMainWindow = [] { return new TFormTavMain; };
    return ProgramMain(seams) == TStartUpOutcome::Refused ? 1 : 0;
}
