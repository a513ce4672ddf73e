#include "platform/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle(QStringLiteral("Tamvorik"));
    application.CreateForm(Form1);
    application.Run();
    return 0;
}
