#include <optional>

#include "platform/Application.h"
#include "platform/Locale.h"
#include "teach/Language.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    // The teaching window speaks the user's language where it has it, else German; the main
    // window is German in every language.
    if (const std::optional<Language> language = LanguageOfCode(platform::UserLanguage()))
        SetCurrentLanguage(*language);
    platform::TApplication application(argc, argv);
    application.Initialize();
    // Lets a desktop match the window with its menu entry and icon.
    application.SetAppId("io.github.zarnock.Tamvorik");
    application.SetTitle("Tamvorik");
    application.CreateForm(Form1);
    return application.Run();
}
