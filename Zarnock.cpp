#include "platform/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    platform::TApplication application(argc, argv);
    application.Initialize();
    // Lets a desktop match the window with its menu entry and icon.
    application.SetAppId("io.github.zarnock.Tamvorik");
    application.SetTitle("Tamvorik");
    application.CreateForm(Form1);
    return application.Run();
}
