/*
 * Creates the main window and runs it as the application's entry.
 */
#include "Tavilon.h"

GUI_APP_MAIN
{
    Tavilon window;
    window.Run();
}
