#include "host/services/links/Links.h"

#include "engine/scene/Application.h"

void links::QuitApplication() {
    if (Boot::installed)
        Boot::installed->DoQuitApplication();
    else
        Application::Quit();
}
